import Kit
import "../Temple"
import "../Widgets"

// The temple: a row of chests over the doors' progress, the active door with the slots of its gems, and its board.
Item {
    objectName: "TempleScreenView"
    anchors.fill: parent

    Script {
        name: "TempleScreenView"
        property list<Item> doors: [door1Spec, door2Spec, door3Spec, door4Spec, door5Spec]
        property list<Item> pickaxeAmountLabel: [pickaxeLabel]
        property real gemScaleDur: 0.35
        property real gemMoveDur: 0.6
    }
    Item { id: door1Spec; Script { name: "TempleDoor"; property Item door: door1; property Item board: board1; property Item chest: chest1; property Item gems: board1.gemLayer; property Item boardTiles: board1.grid } }
    Item { id: door2Spec; Script { name: "TempleDoor"; property Item door: door2; property Item board: board2; property Item chest: chest2; property Item gems: board2.gemLayer; property Item boardTiles: board2.grid } }
    Item { id: door3Spec; Script { name: "TempleDoor"; property Item door: door3; property Item board: board3; property Item chest: chest3; property Item gems: board3.gemLayer; property Item boardTiles: board3.grid } }
    Item { id: door4Spec; Script { name: "TempleDoor"; property Item door: door4; property Item board: board4; property Item chest: chest4; property Item gems: board4.gemLayer; property Item boardTiles: board4.grid } }
    Item { id: door5Spec; Script { name: "TempleDoor"; property Item door: door5; property Item board: board5; property Item chest: chest5; property Item gems: board5.gemLayer; property Item boardTiles: board5.grid } }
    Sky {}
    Column {
        id: layout

        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; verticalCenterOffset: 20 }
        spacing: Theme.gap

        Item {
            id: header
            width: parent.width
            height: 150

            GlyphButton { id: backButton; x: 16; width: Theme.touch; height: Theme.touch; anchors.verticalCenter: parent.verticalCenter; glyph: "arrow_back_ios_new" }
            Heading { id: headerLabel; anchors { left: backButton.right; right: helpButton.left; margins: 8; verticalCenter: parent.verticalCenter } horizontalAlignment: Text.AlignHCenter }
            GlyphButton { id: helpButton; anchors { right: pickaxesButton.left; rightMargin: 4; verticalCenter: parent.verticalCenter } width: Theme.touch; height: Theme.touch; glyph: "help" }
            Pressable {
                id: pickaxesButton
                anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter }
                width: pickaxePill.width
                height: pickaxePill.height

                Panel {
                    id: pickaxePill
                    width: pickaxeRow.width + 2 * Theme.gap
                    height: 96
                    radius: height / 2

                    Row {
                        id: pickaxeRow
                        anchors.centerIn: parent
                        spacing: 10

                        Icon { anchors.verticalCenter: parent.verticalCenter; size: 70; source: "UI/Temple/Art/Pickaxe" }
                        Label { id: pickaxeLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.body }
                        Glyph { anchors.verticalCenter: parent.verticalCenter; text: "add_circle"; size: 60; color: Theme.go }
                    }
                }
            }
        }
        Item {
            id: chestRow
            width: parent.width
            height: 160

            ProgressBar { id: progressBar; anchors { left: parent.left; right: parent.right; leftMargin: 150; rightMargin: 150; verticalCenter: parent.verticalCenter } height: 28 }
            Row {
                anchors.centerIn: parent
                spacing: 40

            TempleChest { id: chest1; chestType: "wood" }
            TempleChest { id: chest2; chestType: "wood" }
            TempleChest { id: chest3; chestType: "silver" }
            TempleChest { id: chest4; chestType: "silver" }
            TempleChest { id: chest5; chestType: "gold" }
            }
        }
        Item {
            id: doorArea
            width: parent.width
            height: 430

        TempleDoorArt {
            id: door1
            anchors.centerIn: parent
            visible: false

            GemSlot { id: door1Slot1; source: "UI/Temple/Art/GemEmerald" }
            GemSlot { id: door1Slot2; source: "UI/Temple/Art/GemRuby" }
            GemSlot { id: door1Slot3; source: "UI/Temple/Art/GemSapphire" }
        }
        TempleDoorArt {
            id: door2
            anchors.centerIn: parent
            visible: false

            GemSlot { id: door2Slot1; source: "UI/Temple/Art/GemEmerald" }
            GemSlot { id: door2Slot2; source: "UI/Temple/Art/GemSapphire" }
            GemSlot { id: door2Slot3; source: "UI/Temple/Art/GemRuby" }
            GemSlot { id: door2Slot4; source: "UI/Temple/Art/GemTopaz" }
        }
        TempleDoorArt {
            id: door3
            anchors.centerIn: parent
            visible: false

            GemSlot { id: door3Slot1; source: "UI/Temple/Art/GemAmethyst" }
            GemSlot { id: door3Slot2; source: "UI/Temple/Art/GemEmerald" }
            GemSlot { id: door3Slot3; source: "UI/Temple/Art/GemSapphire" }
            GemSlot { id: door3Slot4; source: "UI/Temple/Art/GemRuby" }
        }
        TempleDoorArt {
            id: door4
            anchors.centerIn: parent
            visible: false

            GemSlot { id: door4Slot1; source: "UI/Temple/Art/GemAmethyst" }
            GemSlot { id: door4Slot2; source: "UI/Temple/Art/GemEmerald" }
            GemSlot { id: door4Slot3; source: "UI/Temple/Art/GemSapphire" }
            GemSlot { id: door4Slot4; source: "UI/Temple/Art/GemEmerald" }
            GemSlot { id: door4Slot5; source: "UI/Temple/Art/GemTopaz" }
        }
        TempleDoorArt {
            id: door5
            anchors.centerIn: parent
            visible: false

            GemSlot { id: door5Slot1; source: "UI/Temple/Art/GemAmethyst" }
            GemSlot { id: door5Slot2; source: "UI/Temple/Art/GemAmethyst" }
            GemSlot { id: door5Slot3; source: "UI/Temple/Art/GemEmerald" }
            GemSlot { id: door5Slot4; source: "UI/Temple/Art/GemSapphire" }
            GemSlot { id: door5Slot5; source: "UI/Temple/Art/GemRuby" }
            GemSlot { id: door5Slot6; source: "UI/Temple/Art/GemTopaz" }
        }
            TempleDoorArt { id: lastTemple; anchors.centerIn: parent; visible: false; last: true }
            Label { anchors { horizontalCenter: parent.horizontalCenter; top: parent.bottom; topMargin: 3 * Theme.gap } width: 860; visible: lastTemple.visible; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; key: "General/temple_all_open" }
        }
        Item {
            id: boardArea
            anchors.horizontalCenter: parent.horizontalCenter
            width: 860
            height: 860

        TempleBoard {
            id: board1
            anchors.fill: parent
            visible: false
            gridSize: 4

            BoardGem { cellsWide: 2; cellsHigh: 1; source: "UI/Temple/Art/GemEmerald"; doorGem: door1Slot1.gem }
            BoardGem { cellsWide: 1; cellsHigh: 1; source: "UI/Temple/Art/GemRuby"; doorGem: door1Slot2.gem }
            BoardGem { cellsWide: 1; cellsHigh: 2; source: "UI/Temple/Art/GemSapphire"; doorGem: door1Slot3.gem }
        }
        TempleBoard {
            id: board2
            anchors.fill: parent
            visible: false
            gridSize: 4

            BoardGem { cellsWide: 2; cellsHigh: 1; source: "UI/Temple/Art/GemEmerald"; doorGem: door2Slot1.gem }
            BoardGem { cellsWide: 1; cellsHigh: 2; source: "UI/Temple/Art/GemSapphire"; doorGem: door2Slot2.gem }
            BoardGem { cellsWide: 1; cellsHigh: 1; source: "UI/Temple/Art/GemRuby"; doorGem: door2Slot3.gem }
            BoardGem { cellsWide: 1; cellsHigh: 1; source: "UI/Temple/Art/GemTopaz"; doorGem: door2Slot4.gem }
        }
        TempleBoard {
            id: board3
            anchors.fill: parent
            visible: false
            gridSize: 5

            BoardGem { cellsWide: 2; cellsHigh: 2; source: "UI/Temple/Art/GemAmethyst"; doorGem: door3Slot1.gem }
            BoardGem { cellsWide: 2; cellsHigh: 1; source: "UI/Temple/Art/GemEmerald"; doorGem: door3Slot2.gem }
            BoardGem { cellsWide: 1; cellsHigh: 2; source: "UI/Temple/Art/GemSapphire"; doorGem: door3Slot3.gem }
            BoardGem { cellsWide: 1; cellsHigh: 1; source: "UI/Temple/Art/GemRuby"; doorGem: door3Slot4.gem }
        }
        TempleBoard {
            id: board4
            anchors.fill: parent
            visible: false
            gridSize: 5

            BoardGem { cellsWide: 2; cellsHigh: 2; source: "UI/Temple/Art/GemAmethyst"; doorGem: door4Slot1.gem }
            BoardGem { cellsWide: 2; cellsHigh: 1; source: "UI/Temple/Art/GemEmerald"; doorGem: door4Slot2.gem }
            BoardGem { cellsWide: 1; cellsHigh: 2; source: "UI/Temple/Art/GemSapphire"; doorGem: door4Slot3.gem }
            BoardGem { cellsWide: 2; cellsHigh: 1; source: "UI/Temple/Art/GemEmerald"; doorGem: door4Slot4.gem }
            BoardGem { cellsWide: 1; cellsHigh: 1; source: "UI/Temple/Art/GemTopaz"; doorGem: door4Slot5.gem }
        }
        TempleBoard {
            id: board5
            anchors.fill: parent
            visible: false
            gridSize: 6

            BoardGem { cellsWide: 2; cellsHigh: 2; source: "UI/Temple/Art/GemAmethyst"; doorGem: door5Slot1.gem }
            BoardGem { cellsWide: 2; cellsHigh: 2; source: "UI/Temple/Art/GemAmethyst"; doorGem: door5Slot2.gem }
            BoardGem { cellsWide: 2; cellsHigh: 1; source: "UI/Temple/Art/GemEmerald"; doorGem: door5Slot3.gem }
            BoardGem { cellsWide: 1; cellsHigh: 2; source: "UI/Temple/Art/GemSapphire"; doorGem: door5Slot4.gem }
            BoardGem { cellsWide: 1; cellsHigh: 1; source: "UI/Temple/Art/GemRuby"; doorGem: door5Slot5.gem }
            BoardGem { cellsWide: 1; cellsHigh: 1; source: "UI/Temple/Art/GemTopaz"; doorGem: door5Slot6.gem }
        }
            RoundedRectangle { id: boardOverlay; anchors { fill: parent; margins: -16 } radius: Theme.corner; visible: false; color: Theme.dusk }
        }
    }
    Item { id: gemAnimContainer; anchors.fill: parent }
    Component { id: flyingGemTemplate; Icon {} }
    TemplePickaxe { id: pickaxe }
    Item {
        id: tutorialContainer

        anchors.fill: parent
        visible: false

        Scrim {}
        StateSwitch { id: tutorialTextSwitch; cases: ({ normal: normalText, variant: variantText }) }
        Panel {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 160 }
            width: 900
            height: normalText.visible ? normalText.implicitHeight + 2 * Theme.margin : variantText.implicitHeight + 2 * Theme.margin

            Body { id: normalText; anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.margin } key: "General/temple_tutorial_tap" }
            Body { id: variantText; anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Theme.margin } visible: false; key: "General/temple_tutorial_tap_variant" }
        }
        Icon { id: tutorialHand; size: 130; emoji: "👈" }
    }
    Component { id: tutorialCellTemplate; TempleTileView {} }
    Item { id: clickCatch; anchors.fill: parent; visible: false; readonly property bool solid: true }
}
