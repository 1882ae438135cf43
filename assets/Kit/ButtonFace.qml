import QtQuick

// The look of a `Button`, for a face that its layout fills itself: it makes none of the caption's parts, which such a
// button would leave empty and hidden.
Card {
    implicitWidth: 480
    implicitHeight: 132
    color: Theme.calm
    radius: Math.min(Theme.corner + 8, height * 0.38)
}
