import Kit
import "../Widgets"

DialogFrame {
    titleKey: "General/player_details_title"

    Script { name: "PlayerDetailsDialog" }
    Item {
        width: 260
        height: 260

        RoundedRectangle { id: picture; anchors.fill: parent; radius: width / 2; color: Theme.mist }
        TeamEmblem { id: emblem; anchors { right: parent.right; bottom: parent.bottom } }
    }
    Heading { id: screenName; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Panel {
        width: 360
        height: 110

        Row {
            anchors.centerIn: parent
            spacing: 16

            Label { height: 70; soft: true; key: "General/player_details_level" }
            Heading { id: levelLabel; height: 70 }
        }
    }
    Body { id: lastSeen; soft: true }
    PrimaryButton { id: okButton; key: "General/ok" }
}
