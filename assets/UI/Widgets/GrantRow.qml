import Kit

// Cells for `PopulateShopBundleItemsFromGrants`. Bind it as `Elements<ShopBundleSingleItem>`.
Grid {
    id: row

    property int count: 3
    property int size: 210
    property bool showName: false

    columns: Math.min(count, 4)
    spacing: Theme.gap
    rowSpacing: 2 * Theme.gap

    Repeater {
        model: row.count

        GrantCell { size: row.size; showName: row.showName }
    }
}
