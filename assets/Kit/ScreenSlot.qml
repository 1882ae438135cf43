import QtQuick

// One screen of a scene. The screen is made from `assetPath` when it is first shown, unless it stands in here already.
Item {
    property string screenId
    property string assetPath

    anchors.fill: parent
}
