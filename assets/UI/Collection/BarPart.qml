import Kit

// One layer of a stacked bar.
RoundedRectangle {
    property real fill: 1

    width: fill > 0 ? Math.max(height, parent.width * fill) : 0
    height: parent.height
    radius: height / 2
}
