import Kit

// The lobby carousel's item for the active season, which loads the season's own widget into its holder.
Item {
    width: 780
    height: 280

    Script { name: "SeasonalAchievementCarouselItem" }
    Item { id: holder; anchors.fill: parent }
}
