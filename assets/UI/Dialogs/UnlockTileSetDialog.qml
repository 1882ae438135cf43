import Kit
import "../Rewards"

Item {
    anchors.fill: parent

    Script { name: "UnlockTileSetDialog" }

    Curtain {}

    Stack {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 110

        Ribbon { z: 1; width: 820; key: "General/tile_set_unlocked_title" }

        Prize {
            id: stage

            raySize: 1100

            Slab { anchors.fill: parent; radius: 80; lip: 24; Item { id: tileSetImage; anchors.centerIn: parent; width: 200; height: 200 } }
        }

        Body { id: tileSetName; size: 88; color: Theme.gold }
        Heading { id: tapToContinue; key: "General/tap_to_continue" }
    }

    Pressable { id: closeButton; anchors.fill: parent; playClickSound: false }
}
