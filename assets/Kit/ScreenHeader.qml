import QtQuick

// The top of a full screen: a back button and a title.
Item {
    property alias titleKey: title.key
    readonly property alias titleLabel: title
    readonly property alias backButton: back

    width: parent.width
    height: 170

    GlyphButton { id: back; x: 16; anchors.verticalCenter: parent.verticalCenter; glyph: "arrow_back_ios_new" }
    Heading { id: title; anchors.centerIn: parent; width: parent.width - 320; horizontalAlignment: Text.AlignHCenter }
}
