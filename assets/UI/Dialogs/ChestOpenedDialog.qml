import Kit
import "../Rewards"

Item {
    anchors.fill: parent

    Script { name: "ChestOpenedDialog" }
    Component { id: rewardItemTemplate; RewardItem { size: 230; showName: true } }

    Curtain {}

    Stack {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 48

        Item {
            id: chest

            width: 520
            height: 520

            Animator {
                Clip {
                    name: "Open"

                    NumberAnimation { target: picture; property: "scale"; from: 1; to: 0.8; duration: 300 }
                    PropertyAction { target: picture; property: "open"; value: true }
                    NumberAnimation { target: picture; property: "scale"; to: 1; duration: 420; easing { type: Easing.OutBack; overshoot: 4 } }
                }
            }

            Rays { anchors.centerIn: parent; size: 1100 }
            Chest { id: picture; size: 520; type: "gold"; transformOrigin: Item.Bottom }
            Confetti { anchors.centerIn: parent; visible: picture.open }
        }

        Row { id: rewardItemContainer; spacing: Theme.gap }
        Row { id: rewardItemContainer2; spacing: Theme.gap }

        Stack {
            id: closeContainer

            PrimaryButton { id: closeButton; key: "General/collect" }
            Button { id: watchAgainButton; color: Theme.magic; glyph: "smart_display"; key: "General/watch_again" }
        }
    }

    StateSwitch { id: buttonLayouts; cases: ({ normal: [], w2e: watchAgainButton }) }
}
