import Kit
import "../Collection"
import "../Game"
import "../Rewards"
import "../Widgets"

Item {
    id: dialog

    property bool equipped: false

    anchors.fill: parent

    NumberAnimation on opacity { from: 0; to: 1; duration: 160 }

    Script {
        property Item collectionLevel: collectionLevelButton.widget
        property Item getCollectionLevelAmount: getGain.label
        property Item boostCollectionLevelAmount: boostGain.label
        property Item upgradeCurrencyPlus: upgradeCurrency.button

        name: "TileEquipDialog"
    }
    Sky { readonly property bool solid: true }
    Rays { id: fullShine; anchors.centerIn: tileContainer; visible: false; size: 1500 }

    // The dialog can stand twice on the stack (a chest claimed on the collection ladder that it opens offers a style
    // of its own), so its keys may be offered twice.
    Item {
        id: hud
        anchors { left: parent.left; right: parent.right; leftMargin: 16; rightMargin: Theme.margin }
        height: 170

        GlyphButton { id: closeButton; anchors.verticalCenter: parent.verticalCenter; glyph: "arrow_back_ios_new"; eventButtonId: "TileDialogClose"; Highlightable { key: "TileDialogClose"; dupeIsError: false } }
        ResourceWidget { id: upgradeCurrency; plus: true; anchors { right: setCurrency.visible ? setCurrency.left : collectionLevelButton.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } }
        ResourceWidget { id: setCurrency; anchors { right: collectionLevelButton.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } }
        LadderButton { id: collectionLevelButton; anchors { right: parent.right; verticalCenter: parent.verticalCenter } }
    }
    Stack {
        id: tileHeader
        anchors { bottom: tileContainer.top; bottomMargin: 100 }
        spacing: 8

        Title { id: tileName; width: parent.width - 2 * Theme.margin; size: 96; horizontalAlignment: Text.AlignHCenter }
        Label { id: tileLevel; color: Theme.gold }
    }
    AnimatedLabel {
        id: upgradedText
        anchors { horizontalCenter: parent.horizontalCenter; bottom: tileContainer.top; bottomMargin: 170 }
        visible: false
        size: 120
        color: Theme.gold
    }
    Item {
        id: tileContainer
        anchors { centerIn: parent; verticalCenterOffset: -170 }
        width: tile.width
        height: tile.height

        RoundedRectangle { anchors.centerIn: parent; width: 640; height: 640; radius: 320; color: Qt.alpha(Theme.white, 0.07) }
        GameLetter { id: tile; size: 400 }
    }
    Confetti { id: particles; anchors.centerIn: tileContainer; visible: false }

    Stack {
        id: actions
        anchors { top: tileContainer.bottom; topMargin: 120 }
        spacing: 44

        Panel {
            width: sample.width + 2 * Theme.margin
            height: 170

            Row {
                id: sample
                anchors.centerIn: parent
                spacing: Theme.gap

                GameLetter { id: tileCard; size: 116 }
                Label { height: tileCard.height; key: dialog.equipped ? "General/tile_preview_in_use" : "General/tile_preview" }
            }
        }
        Card {
            id: getButton
            width: 700
            height: 150
            color: Theme.go
            eventButtonId: "TileGetButton"

            Highlightable { key: "TileGetButton"; dupeIsError: false }
            Row {
                anchors.centerIn: parent
                spacing: 14

                Heading { height: 72; rightPadding: 14; key: "General/tile_get" }
                Item { id: getCostIcon; width: 72; height: 72 }
                Heading { id: getCostLabel; height: 72 }
            }
            CollectionGain { id: getGain }
        }
        Card {
            id: boostButton
            width: 700
            height: 150
            color: Theme.go
            eventButtonId: "TileBoostButton"

            Highlightable { key: "TileBoostButton"; dupeIsError: false }
            Row {
                anchors.centerIn: parent
                spacing: 10

                Heading { height: 64; rightPadding: 14; key: "General/tile_boost" }
                Item { id: boostCostIconUpgrade; width: 64; height: 64 }
                Label { id: boostCostLabelUpgrade; height: 64; rightPadding: 10 }
                Item { id: boostCostIconSet; width: 64; height: 64 }
                Label { id: boostCostLabelSet; height: 64 }
            }
            CollectionGain { id: boostGain }
        }
        Button { id: equipButton; width: 700; key: "General/tile_equip" }
        Stack {
            id: partsContainer

            FillBar { id: partsSlider; height: 76 }
            Body { id: partsHint; width: parent.width - 4 * Theme.margin }
        }
        Body { id: hint; width: parent.width - 4 * Theme.margin; size: 38 }
    }
    PrimaryButton {
        id: confirmButton
        anchors { horizontalCenter: parent.horizontalCenter; top: tileContainer.bottom; topMargin: 340 }
        visible: false
        width: 620
        height: 150
        key: "General/continue"
    }
}
