import Kit

// The achievements tab's cell for the active season, which loads the season's own widget into its holder.
Item {
    width: 1008
    height: 340

    Script { name: "SeasonalAchievementListItem" }
    Item { id: holder; anchors.fill: parent }
}
