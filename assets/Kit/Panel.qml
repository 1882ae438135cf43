import QtQuick
import Engine

// Glass on the sky, sand on cream.
RoundedRectangle {
    radius: Theme.corner
    color: Surfaces.isOnLight(this) ? Theme.sand : Theme.glass
}
