import Kit

// The game's canvases, from the back to the front.
Item {
    id: uiRoot

    property alias systemLayer: systemCanvas.data

    anchors.fill: parent

    component Layer: Item {
        width: parent.width
        height: parent.height
    }
    component Shade: Icon {
        readonly property bool solid: true

        plain: true
    }

    Script {
        name: "SceneBindings"
        property list<Item> spotlightTopBottom: [above, below]
        property list<Item> spotlightEdges: [above, below, leftOf, rightOf]
    }
    Item {
        id: muteDetector

        Script { name: "MuteSwitchDetector" }
        Script { name: "MuteSwitchDetectorQuillfenWrapper" }
    }
    Surround { canvas: uiRoot }
    Sky {}
    Layer { id: backgroundCanvas }
    Blur { id: blurOverlay; visible: false }
    Item {
        id: safeArea

        property real reserveTop: 0
        property real reserveBottom: 0

        width: parent.width
        y: reserveTop
        height: parent.height - reserveTop - reserveBottom

        Script { name: "SafeAreaLayout" }
        Layer { id: sceneCanvas }
        Layer { id: hudCanvas }
        Layer { id: featureBarCanvas }
        Layer { id: dialogCanvas }
    }
    Layer { id: adBarCanvas }
    Layer {
        id: ftueCanvas

        Rectangle { id: ftueClickCatch; anchors.fill: parent; visible: false; color: Theme.night; readonly property bool solid: true }
        Layer {
            id: spotlightStage
            visible: false

            Item {
                id: spotlightRect

                Icon { id: spotlightImage; anchors.fill: parent; property bool solid: true }
                Shade { id: above; y: -height; height: uiRoot.height }
                Shade { id: below; y: parent.height; height: uiRoot.height }
                Shade { id: leftOf; x: -width; y: -uiRoot.height; width: uiRoot.width; height: 3 * uiRoot.height }
                Shade { id: rightOf; x: parent.width; y: leftOf.y; width: leftOf.width; height: leftOf.height }
            }
        }
        Layer { id: highlightContainer }
        Layer { id: highlightStage }
        Caption { id: ftueDebugText; x: Theme.margin }
    }
    Layer { id: systemCanvas }
}
