import Kit

// The open step of each chain of the world's tasks.
Column {
    id: list

    spacing: Theme.gap

    Script { name: "TaskListView" }
    Component { id: itemViewTemplate; TaskListItem { width: list.width } }
    Column { id: itemContainer; width: parent.width; spacing: Theme.gap }
}
