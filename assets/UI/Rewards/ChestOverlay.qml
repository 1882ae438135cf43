import Kit

Item {
    id: overlay

    readonly property bool light: false

    anchors.fill: parent
    visible: false

    Script { name: "TurnProgressChestOverlay"; property real autoOpenAfterSeconds: 2.5 }

    Curtain {}
    StateSwitch { id: chestSwitch; cases: ({ wood: [], silver: [], gold: [] }) }

    Item {
        id: chestContainer

        anchors.centerIn: parent
        width: parent.width
        height: 1760

        Animator {
            Clip {
                name: "Intro"

                PropertyAction { target: chest; property: "open"; value: false }
                PropertyAction { targets: [rewardItems, tileParts]; property: "opacity"; value: 0 }
                PropertyAction { targets: [chest, chestPlace]; property: "scale"; value: 1 }
                NumberAnimation { target: chest; property: "y"; from: -1500; to: 0; duration: 600; easing.type: Easing.InQuad }
                NumberAnimation { target: chest; property: "scale"; from: 0.8; to: 1; duration: 450; easing.type: Easing.OutElastic }

                SequentialAnimation {
                    loops: 2

                    PauseAnimation { duration: 250 }
                    NumberAnimation { target: chest; property: "rotation"; to: -5; duration: 90 }
                    NumberAnimation { target: chest; property: "rotation"; to: 5; duration: 160 }
                    NumberAnimation { target: chest; property: "rotation"; to: 0; duration: 90 }
                }
            }

            Opening { name: "Open"; shown: rewardItems }
            Opening { name: "OpenCards"; shown: tileParts }
        }

        Rays { anchors.centerIn: chestPlace; size: chest.open ? 1300 : 800 }

        Item {
            id: chestPlace

            anchors.horizontalCenter: parent.horizontalCenter
            y: 360
            width: chest.width
            height: chest.height

            Chest { id: chest; size: 560; type: chestSwitch.current; transformOrigin: Item.Bottom }
        }

        Confetti { anchors.centerIn: chestPlace; visible: chest.open }
        Ribbon { id: eventHeader; anchors.horizontalCenter: parent.horizontalCenter; y: 40; width: 760; key: "General/chest_title_" + (["silver", "gold"].includes(chest.type) ? chest.type : "wood") }
        Body { id: headerLabel; x: 90; y: 220; width: parent.width - 180 }
        RewardItems { id: rewardItems; anchors.horizontalCenter: parent.horizontalCenter; y: 980; count: 8; size: 224; showName: true }
        Body { id: rewardNoteLabel; anchors.top: rewardItems.bottom; anchors.topMargin: 40; x: 90; width: parent.width - 180; visible: text !== "" && rewardItems.visible; opacity: rewardItems.opacity }

        Item {
            id: tileParts

            y: 940
            width: parent.width

            Row {
                id: tilePartViews

                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 16

                Repeater { model: 3; TilePartView {} }
            }
        }

        Heading { anchors.horizontalCenter: parent.horizontalCenter; y: 1060; visible: openButton.visible; key: "General/tap_to_open" }
        Heading { anchors.horizontalCenter: parent.horizontalCenter; y: 1620; visible: tapToContinueButton.visible; soft: true; key: "General/tap_to_continue" }
        Pressable { id: openButton; anchors.fill: parent; playClickSound: false }
        Pressable { id: tapToContinueButton; anchors.fill: parent }

        PrimaryButton {
            id: collectButton

            anchors.horizontalCenter: parent.horizontalCenter
            // Below the note under a second row of rewards.
            y: Math.max(1590, rewardNoteLabel.visible ? rewardNoteLabel.y + rewardNoteLabel.height + Theme.margin : 0)
            key: "General/collect"

            Highlightable { key: "ChestCollectButton"; dupeIsError: false }
        }
    }

    Stack {
        id: tileContainer

        anchors.verticalCenter: parent.verticalCenter
        visible: false
        spacing: 48

        Item { id: tileSetIcon; width: 150; height: 150 }
        Body { id: tileHeaderLabel; width: 900; size: Theme.heading }

        ProgressBar {
            id: tileCurrencyProgressBar

            height: 64
            fillColor: Theme.go

            Label { id: tileCurrencyProgressLabel; anchors.centerIn: parent; size: Theme.caption }
        }

        Grid { id: tileViews; columns: 3; spacing: Theme.gap; Repeater { model: 6; Item { width: 300; height: 380 } } }
        PrimaryButton { id: tileContinueButton; key: "General/continue" }
    }

    component Opening: Clip {
        id: opening

        property Item shown

        PropertyAction { target: chest; properties: "y,rotation"; value: 0 }
        PropertyAction { targets: [rewardItems, tileParts]; property: "opacity"; value: 0 }
        NumberAnimation { target: chest; property: "scale"; to: 0.82; duration: 140 }
        PropertyAction { target: chest; property: "open"; value: true }

        ParallelAnimation {
            NumberAnimation { target: chest; property: "scale"; to: 1; duration: 420; easing { type: Easing.OutBack; overshoot: 4 } }
            NumberAnimation { target: opening.shown; property: "opacity"; to: 1; duration: 250 }
            NumberAnimation { target: opening.shown; property: "scale"; from: 0.2; to: 1; duration: 480; easing.type: Easing.OutBack }
        }
    }
}
