import Kit

// The glowbug, egg and all, with a clip for each of its states. Every state starts from this pose.
Item {
    id: figure

    anchors.centerIn: parent
    width: 400
    height: 400

    Animator {
        // Each clip sets what it shows first, for a copy starts from the first pose.
        Clip {
            name: "Egg"
            loops: Animation.Infinite
            PropertyAction { targets: [egg]; property: "visible"; value: true }
            PropertyAction { target: bug; property: "visible"; value: false }
            // A twitch now and then: something stirs inside, and the rest of the time the egg lies still.
            PauseAnimation { duration: 2600 }
            NumberAnimation { target: egg; property: "rotation"; from: 0; to: 6; duration: 200; easing.type: Easing.InOutSine }
            NumberAnimation { target: egg; property: "rotation"; to: -6; duration: 400; easing.type: Easing.InOutSine }
            NumberAnimation { target: egg; property: "rotation"; to: 0; duration: 200; easing.type: Easing.InOutSine }
            PauseAnimation { duration: 1800 }
        }
        Clip {
            name: "Birth"
            next: "Idle"
            PropertyAction { target: egg; property: "visible"; value: true }
            PropertyAction { target: bug; property: "visible"; value: false }
            SequentialAnimation {
                loops: 3
                NumberAnimation { target: egg; property: "rotation"; to: 12; duration: 90 }
                NumberAnimation { target: egg; property: "rotation"; to: -12; duration: 180 }
                NumberAnimation { target: egg; property: "rotation"; to: 0; duration: 90 }
            }
            ParallelAnimation {
                NumberAnimation { target: egg; property: "scale"; to: 1.25; duration: 260; easing.type: Easing.OutQuad }
                NumberAnimation { target: egg; property: "opacity"; to: 0; duration: 260 }
                NumberAnimation { target: sparkle; property: "opacity"; from: 0; to: 1; duration: 200 }
            }
            PropertyAction { target: bug; property: "visible"; value: true }
            ParallelAnimation {
                NumberAnimation { target: bug; property: "scale"; from: 0.2; to: 1; duration: 600; easing.type: Easing.OutBack }
                NumberAnimation { target: sparkle; property: "scale"; from: 0.6; to: 1.4; duration: 600 }
                NumberAnimation { target: sparkle; property: "opacity"; to: 0; duration: 600 }
            }
        }
        Clip {
            name: "Idle"
            loops: Animation.Infinite
            PropertyAction { target: bug; property: "visible"; value: true }
            ParallelAnimation {
                NumberAnimation { target: bug; property: "anchors.verticalCenterOffset"; from: 0; to: -14; duration: 900; easing.type: Easing.InOutSine }
                NumberAnimation { target: wings; property: "flap"; from: 0; to: 10; duration: 900; easing.type: Easing.InOutSine }
            }
            ParallelAnimation {
                NumberAnimation { target: bug; property: "anchors.verticalCenterOffset"; to: 0; duration: 900; easing.type: Easing.InOutSine }
                NumberAnimation { target: wings; property: "flap"; to: 0; duration: 900; easing.type: Easing.InOutSine }
            }
        }
        Clip {
            name: "Hungry"
            loops: Animation.Infinite
            PropertyAction { target: bug; property: "visible"; value: true }
            PropertyAction { target: bug; property: "sad"; value: true }
            NumberAnimation { target: bug; property: "rotation"; from: 0; to: -7; duration: 500; easing.type: Easing.InOutSine }
            NumberAnimation { target: bug; property: "rotation"; to: 7; duration: 1000; easing.type: Easing.InOutSine }
            NumberAnimation { target: bug; property: "rotation"; to: 0; duration: 500; easing.type: Easing.InOutSine }
            PauseAnimation { duration: 600 }
        }
        Clip {
            name: "Eating"
            PropertyAction { target: bug; property: "visible"; value: true }
            PropertyAction { target: apple; property: "visible"; value: true }
            ParallelAnimation {
                SequentialAnimation {
                    loops: 4
                    NumberAnimation { target: bug; property: "squash"; to: 0.86; duration: 150; easing.type: Easing.OutQuad }
                    NumberAnimation { target: bug; property: "squash"; to: 1; duration: 200; easing.type: Easing.OutBack }
                }
                NumberAnimation { target: apple; property: "scale"; from: 1; to: 0.1; duration: 1400 }
            }
            PropertyAction { target: apple; property: "visible"; value: false }
            NumberAnimation { target: bug; property: "scale"; from: 1; to: 1.12; duration: 200; easing.type: Easing.OutQuad }
            NumberAnimation { target: bug; property: "scale"; to: 1; duration: 250; easing.type: Easing.OutBack }
        }
        Clip {
            name: "Flying"
            loops: Animation.Infinite
            PropertyAction { target: bug; property: "visible"; value: true }
            PropertyAction { target: bug; property: "scale"; value: 0.8 }
            ParallelAnimation {
                NumberAnimation { target: bug; property: "anchors.verticalCenterOffset"; from: -40; to: -70; duration: 700; easing.type: Easing.InOutSine }
                NumberAnimation { target: bug; property: "rotation"; from: -4; to: 4; duration: 700; easing.type: Easing.InOutSine }
                SequentialAnimation {
                    loops: 4
                    NumberAnimation { target: wings; property: "flap"; from: -10; to: 30; duration: 85 }
                    NumberAnimation { target: wings; property: "flap"; to: -10; duration: 90 }
                }
            }
            ParallelAnimation {
                NumberAnimation { target: bug; property: "anchors.verticalCenterOffset"; to: -40; duration: 700; easing.type: Easing.InOutSine }
                NumberAnimation { target: bug; property: "rotation"; to: -4; duration: 700; easing.type: Easing.InOutSine }
                SequentialAnimation {
                    loops: 4
                    NumberAnimation { target: wings; property: "flap"; to: 30; duration: 85 }
                    NumberAnimation { target: wings; property: "flap"; to: -10; duration: 90 }
                }
            }
        }
        Clip {
            name: "Crying"
            loops: Animation.Infinite
            PropertyAction { target: bug; property: "visible"; value: true }
            PropertyAction { target: bug; property: "sad"; value: true }
            PropertyAction { target: tears; property: "visible"; value: true }
            ParallelAnimation {
                NumberAnimation { target: tears; property: "fall"; from: 0; to: 1; duration: 1100; easing.type: Easing.InQuad }
                NumberAnimation { target: bug; property: "squash"; from: 1; to: 0.95; duration: 1100; easing.type: Easing.InOutSine }
            }
            NumberAnimation { target: bug; property: "squash"; to: 1; duration: 300 }
        }
    }

    Icon { id: sparkle; anchors.centerIn: parent; size: 420; opacity: 0; source: "UI/Art/Sparkles" }
    Icon {
        id: egg
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: 300
        height: 380
        transformOrigin: Item.Bottom
        visible: false
        source: "UI/Pets/Egg"
    }
    Item {
        id: bug

        // Lower eyelids of a sad pet; a squash flattens it onto its feet.
        property bool sad: false
        property real squash: 1

        anchors { centerIn: parent }
        width: 400
        height: 400
        visible: false
        transform: Scale { origin { x: 200; y: 380 } xScale: 2 - bug.squash; yScale: bug.squash }

        Item {
            id: wings

            property real flap: 0

            anchors.fill: parent

            Icon { x: -70; y: 120; width: 200; height: 140; source: "UI/Pets/Wing"; transform: Rotation { origin { x: 200; y: 140 } angle: -wings.flap } }
            Icon { x: 270; y: 120; width: 200; height: 140; source: "UI/Pets/Wing"; transform: [Scale { xScale: -1; origin.x: 100 }, Rotation { origin { x: 0; y: 140 } angle: wings.flap }] }
        }
        Icon { anchors.fill: parent; source: "UI/Pets/Glowbug" }
        Icon { x: 160; y: 206; width: 80; height: 40; source: bug.sad ? "UI/Pets/Frown" : "UI/Pets/Smile" }
        Item {
            id: tears

            property real fall: 0

            anchors.fill: parent
            visible: false
            opacity: 1 - tears.fall * 0.6

            Icon { x: 112; y: 214 + tears.fall * 110; width: 34; height: 52; source: "UI/Pets/Tear" }
            Icon { x: 254; y: 214 + tears.fall * 110; width: 34; height: 52; source: "UI/Pets/Tear" }
        }
        Icon { id: apple; x: 170; y: 236; size: 96; emoji: "🍎"; visible: false }
    }
}
