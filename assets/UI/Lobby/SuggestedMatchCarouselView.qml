import Kit

CardCell {
    script: "SuggestedMatchCarouselView"
    width: 780
    height: 280
    inset: 0
    card: SuggestedMatchCard {}
}
