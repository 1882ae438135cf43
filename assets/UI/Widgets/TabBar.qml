import Kit

// A strip of `TabButton`s that share its width. Its script is a `TabContainer`.
//
//     TabBar { TabButton { tabName: "all"; contents: allPage } }
//     Item { id: allPage; Script { name: "TabContent" } }
Item {
    id: bar

    property Item defaultTab
    property Item tabButtonPrefab
    default property alias tabs: tabButtonContainer.data

    width: parent.width
    implicitHeight: Theme.touch

    Script { name: "TabContainer" }
    Panel { anchors.fill: parent }
    Row { id: tabButtonContainer; anchors.fill: parent }
}
