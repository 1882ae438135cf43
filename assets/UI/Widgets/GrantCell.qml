import Kit

// One reward. Its script is a `ShopBundleSingleItem`. A cell with a hint shows `hintArt` for the loot table it matches.
Panel {
    id: cell

    property int size: 210
    property bool showName: false
    property alias includeXInQuantity: script.includeXInQuantity
    property alias hintGrantType: script.hintGrantType
    property alias hintSubjectEtid: script.hintSubjectEtid
    property alias hintSubject: script.hintSubject
    property alias hintArt: image.source

    width: size
    height: size + (showName ? 44 : 10)
    radius: Theme.smallCorner

    Script {
        id: script

        property bool includeXInQuantity: false
        property string hintGrantType
        property int hintSubjectEtid
        property string hintSubject
        property Item itemName: cell.showName ? nameLabel : null

        name: "ShopBundleSingleItem"
    }
    StateSwitch { id: stateSwitch; cases: ({ normal: amount, expiring_resource: amount, expiring_discount: amount, tile_style: [] }) }
    Stack {
        id: amount
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Icon { id: image; size: cell.size * 0.52 }
        Label { id: quantity; visible: text !== ""; width: parent.width - 20; topPadding: 6; size: cell.size * 0.21; horizontalAlignment: Text.AlignHCenter }
        Caption { id: nameLabel; visible: false; width: parent.width - 20; size: 30; horizontalAlignment: Text.AlignHCenter }
    }
    Item { id: tileImage; anchors.centerIn: parent; visible: false; width: cell.size * 0.66; height: width }
    // Few cells show these, so each is made when its cell first shows it.
    Component { id: expireTimeContainer; Tag { anchors.horizontalCenter: parent.horizontalCenter; y: -30; glyph: "schedule" } }
    Component { id: specialNoticeContainer; Tag { anchors.horizontalCenter: parent.horizontalCenter; y: cell.height - 18; color: Theme.alert } }
}
