import Kit

// A strip of night sky in a dialog, on which tiles and squares look as they do in play.
RoundedRectangle {
    readonly property bool light: false

    width: parent.width
    radius: Theme.corner
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.skyTop }
        GradientStop { position: 1; color: Theme.skyMiddle }
    }
}
