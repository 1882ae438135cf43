import Kit

// A list of team rows of one kind. `cell` has a height, and a script that derives from `IScrollerCellView`.
RecyclingList {
    id: scroller

    property Component cell

    Script { name: "TeamRowList" }
}
