import Kit

// The feature bar's place for the running offer that matters most. It hides itself while no offer runs.
Item {
    width: container.width
    height: 166
    visible: false

    Script {
        name: "LTOHUD"
        property list<Item> eventLayoutGroups: [group]
        property bool allInFirstGroup: true
        property int maxOffers: 1
        property bool hideWhenEmpty: true
    }
    Item {
        id: group
        anchors.fill: parent

        Script { name: "LTOHUDGroup" }
        Row { id: container; spacing: 18 }
        Item { id: fillerObject; Script { name: "LTOHUDFiller" } }
    }
}
