import Kit

// Bind it as `Elements<ChestOpenedRewardItem>`.
Grid {
    id: items

    property int count: 4
    property int size: 190
    property bool showName: false

    columns: 4
    spacing: 20
    rowSpacing: Theme.margin

    Repeater {
        model: items.count

        RewardItem { size: items.size; showName: items.showName }
    }
}
