import Kit
import "../Widgets"

DialogFrame {
    titleKey: "General/player_details_title"

    Script { name: "PlayerDetailsDialog" }
    Item {
        width: 260
        height: 260

        Rectangle { id: picture; anchors.fill: parent; radius: width / 2; color: Theme.mist }
        TeamEmblem { id: emblem; anchors { right: parent.right; bottom: parent.bottom } }
    }
    Heading { id: screenName; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Row {
        spacing: Theme.gap

        Panel {
            width: 400
            height: 170

            Caption { y: 22; anchors.horizontalCenter: parent.horizontalCenter; key: "General/player_details_level" }
            Heading { id: levelLabel; y: 72; anchors.horizontalCenter: parent.horizontalCenter }
        }
        Panel {
            width: 400
            height: 170

            Caption { y: 22; anchors.horizontalCenter: parent.horizontalCenter; key: "General/player_details_last_seen" }
            Heading { id: lastSeen; x: 20; y: 72; width: 360; horizontalAlignment: Text.AlignHCenter }
        }
    }
    PrimaryButton { id: okButton; key: "General/ok" }
}
