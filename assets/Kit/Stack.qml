import QtQuick

// A column as wide as its parent that centres its children.
Column {
    id: stack

    function centerChildren() {
        for (let index = 0; index < children.length; ++index)
            children[index].anchors.horizontalCenter = stack.horizontalCenter
    }

    width: parent.width
    spacing: Theme.gap
    onChildrenChanged: centerChildren()
    Component.onCompleted: centerChildren()
}
