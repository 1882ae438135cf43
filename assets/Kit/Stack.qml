import QtQuick

// A column as wide as its parent that centres its children.
Column {
    id: stack

    function centerChildren() {
        for (const child of children)
            child.anchors.horizontalCenter = stack.horizontalCenter
    }

    width: parent.width
    spacing: Theme.gap
    Component.onCompleted: {
        centerChildren()
        childrenChanged.connect(centerChildren)
    }
}
