import Kit

// Behind a celebration: darker than a dialog's scrim, since text stands right on it.
Scrim {
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.alpha(Theme.night, 0.97) }
        GradientStop { position: 0.45; color: Qt.alpha(Theme.skyTop, 0.98) }
        GradientStop { position: 1; color: Qt.alpha(Theme.night, 0.97) }
    }
}
