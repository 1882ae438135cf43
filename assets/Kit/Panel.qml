import QtQuick
import Engine

// Glass on the sky, sand on cream.
RoundedRectangle {
    radius: Theme.corner
    color: Theme.isOnLight(this) ? Theme.sand : Theme.glass
}
