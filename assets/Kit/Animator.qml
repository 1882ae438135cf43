import QtQuick
import Engine

// Holds an item's `Clip`s.
Script {
    // The clip to play whenever the item is shown.
    property string initial

    name: "Animator"
}
