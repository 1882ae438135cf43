import Kit
import "../Help"

DialogFrame {
    titleKey: "General/daily_challenge_help_title"

    component Cell: RoundedRectangle {
        property string letter
        property bool hinted: false

        width: 92
        height: 92
        radius: Theme.smallCorner
        color: letter ? (hinted ? Theme.magic : Theme.cream) : Theme.frost

        Label { anchors.centerIn: parent; size: 56; text: parent.letter; color: parent.hinted ? Theme.white : Theme.ink }
    }

    Script { name: "DailyChallengeHelpDialog" }
    Illustration {
        height: 330

        Column {
            anchors.centerIn: parent
            spacing: 14

            // A word of the player's language, and the first letter of another, which a hint has lit.
            Row { spacing: 10; Repeater { model: Array.from(Texts.revision ? Texts.find("General/daily_challenge_help_example") : ""); Cell { required property string modelData; letter: modelData } } }
            Row { spacing: 10; Repeater { model: [Texts.revision ? Texts.find("General/daily_challenge_help_example_hint") : "", "", "", "", "", ""]; Cell { required property string modelData; letter: modelData; hinted: true } } }
            Row { spacing: 10; Repeater { model: 7; Cell { } } }
        }
    }
    Body { key: "General/daily_challenge_help_body" }
    Body { key: "General/daily_challenge_help_hints"; size: Theme.caption; soft: true }
    PrimaryButton { id: okButton; key: "General/help_got_it" }
}
