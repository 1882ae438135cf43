import QtQuick
import Engine

// Scales the item that it stands in to fit its parent.
Script {
    property bool expand: true
    property bool shrink: true
    property bool fillParent: false

    name: "FitParentScaler"
}
