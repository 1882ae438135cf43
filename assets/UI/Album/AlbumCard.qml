import QtQuick
import Kit

// One album card. Face down it shows the mascot; face up its picture, name and stars. Its script is an `AlbumCardUI`,
// which turns it over with the clip "Flip" and moves its `cardContainer` while the pack is dealt.
Item {
    id: card

    width: 220
    height: 300

    Script { name: "AlbumCardUI" }
    StateSwitch { id: ownedSwitch; cases: ({ owned: [], not_owned: notOwnedVeil }) }
    StateSwitch { id: starsSwitch; initial: "1"; cases: ({ "1": [], "2": [], "3": [], "4": [], "5": [], "6": [] }) }

    Item {
        id: cardContainer
        width: card.width
        height: card.height

        Item {
            id: cardAnimation
            Animator {
                Clip {
                    name: "Flip"

                    PropertyAction { target: frontTurn; property: "xScale"; value: 0 }
                    NumberAnimation { target: backTurn; property: "xScale"; from: 1; to: 0; duration: 160; easing.type: Easing.InQuad }
                    NumberAnimation { target: frontTurn; property: "xScale"; from: 0; to: 1; duration: 160; easing.type: Easing.OutQuad }
                }
            }
        }
        Slab {
            id: cardFront
            anchors.fill: parent
            radius: Theme.smallCorner
            lip: 10
            color: starsSwitch.current === "6" ? Theme.gold : Theme.cream
            transform: Scale { id: frontTurn; origin.x: card.width / 2 }

            Item {
                id: iconContainer
                x: 14
                y: 14
                width: parent.width - 28
                height: width
            }
            RoundedRectangle { id: notOwnedVeil; x: 14; y: 14; width: parent.width - 28; height: width; radius: 28; color: Theme.scrim; visible: false
                Glyph { anchors.centerIn: parent; text: "question_mark"; size: 96; color: Theme.mist }
            }
            Item {
                id: cardName
                anchors { left: parent.left; right: parent.right; margins: 10 }
                y: iconContainer.y + iconContainer.height + 2
                height: 40

                Label { anchors.fill: parent; size: Theme.caption; color: Theme.ink; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter; }
            }
            Row {
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 14 }
                spacing: 0
                Repeater {
                    model: Number(starsSwitch.current)
                    Glyph { text: "star"; size: 32; color: starsSwitch.current === "6" ? Theme.warm : Theme.gold }
                }
            }
            RoundedRectangle { id: cardDisabled; anchors.fill: parent; radius: Theme.smallCorner; color: Theme.dusk; visible: false }
        }
        Slab {
            id: cardBack
            anchors.fill: parent
            radius: Theme.smallCorner
            lip: 10
            color: Theme.magic
            visible: false
            transform: Scale { id: backTurn; origin.x: card.width / 2 }

            RoundedRectangle { anchors { fill: parent; margins: 16 } radius: Theme.smallCorner - 10; color: Theme.clear; border { color: Theme.gold; width: 6 } }
            Icon { anchors.centerIn: parent; size: 120; source: "UI/Art/Mascot" }
        }
        Badge { id: newBadge; x: card.width - width * 0.8; y: -16; height: 50; key: "General/album_new"; visible: false }
    }
}
