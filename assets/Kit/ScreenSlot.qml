import QtQuick

// One screen of a scene. The screen is made from `assetPath` when it is first shown, unless it stands in here already.
// Once a switch has hidden it, it is released, unless it is `keptHidden`, for it comes back often and quickly.
Item {
    property string screenId
    property string assetPath
    property bool keptHidden

    anchors.fill: parent
}
