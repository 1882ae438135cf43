import QtQuick

// A column as wide as its parent that centres its children.
Column {
    id: stack

    function centerChildren() {
        for (let index = 0; index < children.length; ++index)
            children[index].anchors.horizontalCenter = stack.horizontalCenter
    }

    // Each child that a layout makes would otherwise centre all those made before it, once more each time.
    property bool complete: false

    width: parent.width
    spacing: Theme.gap
    onChildrenChanged: if (complete) centerChildren()
    Component.onCompleted: {
        complete = true
        centerChildren()
    }
}
