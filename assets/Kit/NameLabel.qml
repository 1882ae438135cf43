import QtQuick

// A player's or a team's name. One that its line holds at its size stands on one line; a longer one takes a second,
// broken between its words, and shrinks only as far as a word wider than a line needs.
Label {
    id: name

    wrapMode: Text.WordWrap
    maximumLineCount: 2
    fontSizeMode: Text.Fit
    lineHeight: 0.9
    height: Math.ceil(natural.advanceWidth <= width ? lines.height : 2 * lineHeight * lines.height + 2)

    TextMetrics { id: natural; font: name.font; text: name.text }
    FontMetrics { id: lines; font: name.font }
}
