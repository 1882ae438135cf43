import QtQuick

// A title's band. Left to its own width, it grows with a long title up to `widest`. A title longer still takes a second
// line at its own size, the band growing taller for it; only a single word too long for the band shrinks.
Slab {
    id: band

    property alias key: label.key
    readonly property alias label: label
    // Over a dialog, as wide as the close button in its corner leaves it.
    property real widest: 730
    readonly property real room: width - 2 * Theme.margin
    // Whether the title goes on over a second line at the band's width.
    readonly property bool twoLines: natural.advanceWidth + 2 > room && label.text.trim().indexOf(" ") > 0

    implicitWidth: Math.max(660, Math.min(widest, natural.advanceWidth + 2 * Theme.margin + 2))
    implicitHeight: twoLines ? 232 : 150
    color: Theme.magic

    Title {
        id: label
        anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
        horizontalAlignment: Text.AlignHCenter
        states: State {
            when: band.twoLines

            PropertyChanges { target: label; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.Fit; elide: Text.ElideNone; lineHeight: 0.92 }
        }
    }
    TextMetrics { id: natural; font: label.font; text: label.text }
}
