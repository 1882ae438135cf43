import QtQuick

// A centred paragraph as wide as its parent.
Label {
    width: parent.width
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    fontSizeMode: Text.FixedSize
    elide: Text.ElideNone
}
