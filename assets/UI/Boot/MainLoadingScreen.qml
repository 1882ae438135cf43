import Kit

Item {
    id: screen

    readonly property bool solid: true

    anchors.fill: parent

    Script { name: "MainLoadingScreen" }
    Animator {
        id: animator
        initial: "Intro"

        Clip {
            name: "Intro"
            next: "Hop"
            ScriptAction { script: { animator.raise("RaiseLogo"); animator.raise("PopConfetti") } }
            PauseAnimation { duration: 300 }
        }
        Clip {
            name: "Hop"
            loops: Animation.Infinite
            NumberAnimation { target: mascot; property: "y"; to: -28; duration: 420; easing.type: Easing.InOutSine }
            NumberAnimation { target: mascot; property: "y"; to: 0; duration: 420; easing.type: Easing.InOutSine }
        }
    }
    Sky {}
    Grid {
        id: backdrop

        readonly property int side: 540
        property real u: 0
        property real v: 0

        x: -(u % 1) * side
        y: -(v % 1) * side
        columns: Math.ceil(screen.width / side) + 1

        Script { name: "LoadingScreenBackdropImageScroller"; property real xSpeed: 0.0006; property real ySpeed: 0.0009 }
        Repeater {
            model: backdrop.columns * (Math.ceil(screen.height / backdrop.side) + 1)

            Icon { size: backdrop.side; source: "UI/Art/TilePattern" }
        }
    }
    Icon { id: confetti; anchors { centerIn: parent; verticalCenterOffset: -440 } size: 1080; source: "UI/Art/Sparkles"; opacity: 0 }
    Icon { id: mainLogo; anchors { centerIn: parent; verticalCenterOffset: -240 } width: 930; height: 542; source: "UI/Art/Logo" }
    Item {
        anchors { centerIn: parent; verticalCenterOffset: 170 }
        width: 480
        height: 440

        Icon { id: mascot; width: parent.width; height: parent.height; source: "UI/Art/Mascot" }
    }
    Panel {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 170 }
        width: 860
        height: 250

        Label { id: loadingText; x: loadingBar.x; y: Theme.margin; width: 560 }
        Label { id: percentProgress; anchors { right: loadingBar.right; top: loadingText.top } color: Theme.gold }
        ProgressBar { id: loadingBar; anchors { centerIn: parent; verticalCenterOffset: 4 } width: parent.width - 4 * Theme.gap }
        Caption { id: currentTaskLabel; x: loadingBar.x; y: 172; width: loadingBar.width; color: Theme.water }
        Body { id: adLoadingText; anchors { bottom: parent.top; bottomMargin: Theme.gap } key: "System/loading_ad"; visible: false }
    }
    Caption { id: versionLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 60 } color: Theme.water }
    Item {
        id: longOperation
        anchors.fill: parent
        visible: false

        Scrim { color: Theme.deepScrim }
        Stack {
            anchors.verticalCenter: parent.verticalCenter

            LoadingSpinner {}
            Title { id: longOperationTitle; width: 900; horizontalAlignment: Text.AlignHCenter }
            Body { id: longOperationBody; width: 860; soft: true }
        }
    }
}
