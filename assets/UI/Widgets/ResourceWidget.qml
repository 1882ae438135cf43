import Kit

// A balance on a strip. Its view calls `Init`, unless `script` names a widget that knows its resource.
Item {
    id: widget

    // Whether a tap leads somewhere, and whether a plus says so.
    property bool tappable: plus
    property bool plus: false
    property string statsSource
    property alias script: script.name
    readonly property alias currencyLabel: currencyLabel
    readonly property alias buttonPlus: buttonPlus
    readonly property alias strip: strip
    readonly property alias button: button

    implicitWidth: plus ? 290 : 230
    implicitHeight: 84

    Script { id: script; name: "ResourceWidget"; property Item dooberMarker: icon }
    Panel { id: strip; anchors.fill: parent; radius: height / 2 }
    Item { id: icon; x: 16; anchors.verticalCenter: parent.verticalCenter; width: widget.height * 0.74; height: width }
    Figures {
        id: currencyLabel
        anchors { left: icon.right; right: parent.right; leftMargin: 8; rightMargin: buttonPlus.visible ? 88 : Theme.gap; verticalCenter: parent.verticalCenter }
        size: 40
        horizontalAlignment: Text.AlignHCenter
    }
    Slab {
        id: buttonPlus
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        visible: widget.plus
        width: 64
        height: 69
        lip: 5
        radius: 32
        color: Theme.go
        sunk: button.pressed

        Glyph { anchors.centerIn: parent; size: 46; text: "add" }
    }
    Badge {
        id: badgeContainer
        anchors { right: parent.right; top: parent.top; margins: -18 }
        visible: false
        width: Math.max(height, badgeLabel.width + 28)

        Label { id: badgeLabel; anchors.centerIn: parent; size: Theme.caption }
    }
    Pressable { id: button; anchors.centerIn: parent; width: parent.width; visible: widget.tappable }
}
