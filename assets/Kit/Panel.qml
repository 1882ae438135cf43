import QtQuick

// Glass on the sky, sand on cream.
Rectangle {
    radius: Theme.corner
    color: Theme.isOnLight(this) ? Theme.sand : Theme.glass
}
