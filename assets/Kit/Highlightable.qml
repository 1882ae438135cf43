import QtQuick
import Engine

// Lets a tutorial point at the item that it stands in.
Script {
    property string key
    property bool registerOnStart: true
    property bool registerOnEnable: true
    property bool registerOnDisable: true
    property bool registerOnDestroy: true
    property bool dupeIsError: true
    property bool cloneElement: true
    property bool raycastSpotlight: true
    property color spotlightEdgeColor: Theme.scrim
    property list<Item> toggledObjects

    name: "UXHighlightableElement"
}
