import Kit
import "../Help"

DialogFrame {
    titleKey: "General/race_mode_tutorial_title"
    ribbonColor: Theme.magic

    Script { name: "RaceModeTutorialDialog" }
    StateSwitch { id: presentationStateSwitch; cases: ({ pond: pondDesc }) }

    Medallion { anchors.horizontalCenter: parent.horizontalCenter; emoji: "🎈" }
    Column {
        width: parent.width
        spacing: Theme.gap

        Row {
            width: parent.width
            spacing: Theme.gap

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 80; emoji: "🐸" }
            Label { anchors.verticalCenter: parent.verticalCenter; size: Theme.caption; wrapMode: Text.Wrap; fontSizeMode: Text.FixedSize; elide: Text.ElideNone; width: parent.width - 80 - Theme.gap; key: "General/race_mode_tutorial_join" }
        }
        Row {
            width: parent.width
            spacing: Theme.gap

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 80; emoji: "⭐" }
            Label { anchors.verticalCenter: parent.verticalCenter; size: Theme.caption; wrapMode: Text.Wrap; fontSizeMode: Text.FixedSize; elide: Text.ElideNone; width: parent.width - 80 - Theme.gap; key: "General/race_mode_tutorial_score" }
        }
        Row {
            width: parent.width
            spacing: Theme.gap

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 80; emoji: "🏆" }
            Label { anchors.verticalCenter: parent.verticalCenter; size: Theme.caption; wrapMode: Text.Wrap; fontSizeMode: Text.FixedSize; elide: Text.ElideNone; width: parent.width - 80 - Theme.gap; key: "General/race_mode_tutorial_win" }
        }
    }
    Body { id: pondDesc; soft: true; key: "General/race_mode_tutorial_pond" }
    PrimaryButton { id: okButton; anchors.horizontalCenter: parent.horizontalCenter; width: 480; key: "General/ok" }
}
