import Kit
import "../Widgets"

Item {
    id: overlay

    property string hardBot
    // Runs through the strangers on the reel, and ends on the opponent.
    property real spin: 1
    readonly property int reelSize: 6

    component Banner: Slab { width: 1000; height: 340; lip: 18; radius: Theme.largeCorner; rotation: -4 }
    component Entrance: ParallelAnimation {
        NumberAnimation { target: mine; property: "x"; from: -1100; to: -80; duration: 450; easing.type: Easing.OutBack }
        NumberAnimation { target: theirs; property: "x"; from: 1180; to: 160; duration: 450; easing.type: Easing.OutBack }
        NumberAnimation { target: versus; property: "scale"; from: 0; to: 1; duration: 900; easing.type: Easing.OutElastic }
    }

    anchors.fill: parent
    visible: false

    Script { name: "MatchStartOverlay" }
    Sky { readonly property bool solid: true }
    Item {
        id: stage
        anchors.centerIn: parent
        width: parent.width
        height: 1400

        Animator {
            Clip {
                name: "IntroMatchStartNew"
                Entrance {}
                PauseAnimation { duration: 1000 }
            }
            Clip {
                name: "IntroMatchStartSlot"
                ParallelAnimation {
                    Entrance {}
                    NumberAnimation { target: overlay; property: "spin"; from: 0; to: 1; duration: 1900; easing.type: Easing.OutSine }
                }
                PauseAnimation { duration: 1000 }
            }
        }
        Label { width: parent.width; horizontalAlignment: Text.AlignHCenter; size: 92; key: "General/game_match_start" }
        Banner {
            id: mine
            x: -80
            y: 230
            color: Theme.calm

            PlayerBadge { id: myProfile; x: 160; anchors.verticalCenter: parent.verticalCenter; size: 240; ringColor: Theme.gold; nameText: myName; showWinStreak: true }
            Title { id: myName; x: 440; anchors.verticalCenter: parent.verticalCenter; width: 520 }
        }
        Banner {
            id: theirs
            x: 160
            y: 700
            color: overlay.hardBot ? Theme.alert : Theme.warm

            Item {
                anchors.fill: parent
                visible: overlay.spin > 0.95

                PlayerBadge { id: theirProfile; x: 600; anchors.verticalCenter: parent.verticalCenter; size: 240; nameText: theirName; showWinStreak: true }
                Title { id: theirName; x: 40; anchors.verticalCenter: parent.verticalCenter; width: 520; horizontalAlignment: Text.AlignRight }
                Label { x: 40; y: 220; width: 520; visible: overlay.hardBot !== ""; horizontalAlignment: Text.AlignRight; key: overlay.hardBot === "very_hard_opponent" ? "General/game_very_hard_opponent" : "General/game_hard_opponent" }
            }
            Item {
                id: reel
                x: 600
                y: 40
                visible: overlay.spin <= 0.95

                Repeater { model: overlay.reelSize; PlayerBadge { required property int index; size: 240; visible: Math.floor(overlay.spin * 18) % overlay.reelSize === index } }
            }
        }
        Slab {
            id: versus
            anchors.horizontalCenter: parent.horizontalCenter
            y: 520
            width: 220
            height: 234
            lip: 14
            radius: 110
            color: Theme.gold

            Label { anchors.centerIn: parent; size: 100; font.capitalization: Font.AllUppercase; key: "General/game_versus" }
        }
        Panel {
            id: wins
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1130
            width: 640
            height: 130

            Title { id: myWins; x: 48; height: parent.height; color: Theme.gold }
            Label { anchors.centerIn: parent; soft: true; key: "General/game_head_to_head" }
            Title { id: theirWins; anchors { right: parent.right; rightMargin: 48 } height: parent.height }
        }
        Pill { id: energySpend; anchors.horizontalCenter: parent.horizontalCenter; y: 1300; height: 100; emoji: "⚡" }
    }
}
