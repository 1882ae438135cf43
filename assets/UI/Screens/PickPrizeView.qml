import Kit
import "../PickPrize"

// The pick-a-prize board: a trip through space up a ladder of stages, a row of cards to pick from, and the prizes won.
Item {
    id: board

    objectName: "PickPrizeView"
    anchors.fill: parent

    component Marker: Item { width: 1; height: 1 }

    Script {
        name: "PickPrizeView"
        property real moveDuration: 1.2
        property real stageItemSize: 150
        property real handleFrom: 220
        property real handleTo: 90
        property real spaceFrom: 700
        property real spaceTo: 1700
        property real shakeFrequency: 0.05
        property real shakeForgroundForce: 14
        property real shakeBackgroundForce: 6
        property list<Item> fromMarkers: [from0, from1, from2, from3, from4]
        property list<Item> toMarkers: [to0, to1, to2, to3, to4]
        property list<Item> shakeForgroundObjs: [cardArea, header]
        property list<Item> shakeBackgroundObjs: [windowArt]
    }
    Sky {}
    // The space that scrolls by as the run climbs: it grows from the bottom.
    Rectangle {
        id: spaceRect
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 700
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.night }
            GradientStop { position: 1; color: Theme.skyTop }
        }
        opacity: 0.8
    }
    Item {
        id: windowArt
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 220 }
        height: 900

        Marker { id: moonFromMarker; anchors { right: parent.right; rightMargin: 200; bottom: parent.bottom; bottomMargin: 120 } scale: 0.35 }
        Marker { id: moonToMarker; anchors { right: parent.right; rightMargin: 260; top: parent.top; topMargin: 160 } }
        Item {
            id: moon
            width: 320
            height: 320

            RoundedRectangle { anchors.fill: parent; radius: 160; color: Theme.cream }
            RoundedRectangle { x: 60; y: 80; width: 70; height: 70; radius: 35; color: Theme.sand }
            RoundedRectangle { x: 190; y: 170; width: 50; height: 50; radius: 25; color: Theme.sand }
        }
        Marker { id: asteroidMarkerFrom; anchors { left: parent.left; top: parent.top } scale: 0.3 }
        Marker { id: asteroidMarkerTo1; anchors.centerIn: parent; scale: 1.6 }
        Marker { id: asteroidMarkerTo2; anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: 120; verticalCenter: parent.verticalCenter; verticalCenterOffset: 80 } scale: 1.2 }
        Item {
            id: brokenGlass
            anchors.fill: parent
            visible: false

            Glyph { anchors.centerIn: parent; text: "flare"; size: 420; color: Theme.frost }
        }
    }
    // The handle that is pulled at each pick.
    RoundedRectangle {
        id: handleRect
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter; verticalCenterOffset: 300 }
        width: 30
        height: 220
        radius: 15
        color: Theme.creamLip

        RoundedRectangle { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } width: 70; height: 70; radius: 35; color: Theme.alert }
    }
    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 40 }
        height: 170

        GlyphButton { id: backButton; x: 16; width: Theme.touch; height: Theme.touch; anchors.verticalCenter: parent.verticalCenter; glyph: "arrow_back_ios_new"; color: Theme.white }
        Column {
            anchors { left: backButton.right; right: helpButton.left; margins: 8; verticalCenter: parent.verticalCenter }
            spacing: 4

            Heading { width: parent.width; horizontalAlignment: Text.AlignHCenter; key: "General/pick_prize_title"; color: Theme.white }
            StateSwitch { id: jackpotStateSwitch; cases: ({ "default": nextJackpotRow, "jackpot": jackpotNow }) }
            Row {
                id: nextJackpotRow
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10

                Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/pick_prize_next_jackpot"; color: Theme.gold }
                Caption { id: nextJackpotLabel; anchors.verticalCenter: parent.verticalCenter; color: Theme.gold }
            }
            Caption { id: jackpotNow; anchors.horizontalCenter: parent.horizontalCenter; key: "General/pick_prize_jackpot_now"; color: Theme.gold; visible: false }
        }
        GlyphButton { id: helpButton; anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter } width: Theme.touch; height: Theme.touch; glyph: "help"; color: Theme.white }
    }
    RecyclingList {
        id: stageItemScroller
        anchors { left: parent.left; top: header.bottom; topMargin: Theme.gap; bottom: introText.top; bottomMargin: Theme.gap }
        width: 300
        spacing: 0
    }
    Component { id: stageItemTemplate; PickPrizeStageCell {} }
    Caption {
        id: introText
        anchors { horizontalCenter: parent.horizontalCenter; bottom: cardArea.top; bottomMargin: Theme.gap }
        width: parent.width - 2 * Theme.margin
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        key: "General/pick_prize_intro"
        color: Theme.white
        size: Theme.body
    }
    Item {
        id: cardArea
        anchors { left: parent.left; right: parent.right; bottom: prizesPanel.top; bottomMargin: 40 }
        height: 280

        Row { id: buttonContainer; anchors.centerIn: parent; spacing: 16 }
        Marker { id: from0; anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: parent.verticalCenter } scale: 0.4 }
        Marker { id: from1; anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: -410; verticalCenter: parent.verticalCenter } scale: 0.4 }
        Marker { id: from2; anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: -205; verticalCenter: parent.verticalCenter } scale: 0.4 }
        Marker { id: from3; anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: 205; verticalCenter: parent.verticalCenter } scale: 0.4 }
        Marker { id: from4; anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: 410; verticalCenter: parent.verticalCenter } scale: 0.4 }
        Marker { id: to0; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.top; bottomMargin: 200 } scale: 1.6 }
        Marker { id: to1; anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: -410; bottom: parent.top; bottomMargin: 40 } }
        Marker { id: to2; anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: -205; bottom: parent.top; bottomMargin: 40 } }
        Marker { id: to3; anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: 205; bottom: parent.top; bottomMargin: 40 } }
        Marker { id: to4; anchors { horizontalCenter: parent.horizontalCenter; horizontalCenterOffset: 410; bottom: parent.top; bottomMargin: 40 } }
    }
    Component { id: buttonItemTemplate; PickPrizeButton {} }
    Panel {
        id: prizesPanel
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.margin; bottomMargin: 60 }
        height: 360
        color: Theme.glass

        Caption { id: prizesTitle; anchors { left: parent.left; top: parent.top; margins: Theme.gap } key: "General/pick_prize_your_prizes"; color: Theme.mist }
        Row { id: rewardListScrollRect; anchors { left: parent.left; leftMargin: Theme.gap; top: prizesTitle.bottom; topMargin: 8 } spacing: 12 }
        Button { id: collectButton; anchors { right: parent.right; bottom: parent.bottom; margins: Theme.gap } width: 380; height: 110; color: Theme.go; key: "General/pick_prize_collect" }
    }
    Component { id: rewardItemTemplate; PickPrizeRewardEntry {} }
    Component { id: flyingRewardTemplate; PickPrizeRewardEntry {} }
    Item {
        id: rewardAnimContainer
        anchors.fill: parent

        PickPrizeRewardEntry { id: rewardItem; visible: false }
        Item {
            id: asteroid
            width: 160
            height: 160
            visible: false

            RoundedRectangle { anchors.fill: parent; radius: 80; color: Theme.softInk; border.color: Theme.warm; border.width: 10 }
            Glyph { anchors.centerIn: parent; text: "local_fire_department"; size: 90; color: Theme.warm }
        }
    }
}
