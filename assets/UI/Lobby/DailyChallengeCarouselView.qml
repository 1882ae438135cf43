import Kit

CardCell {
    script: "DailyChallengeCarouselView"
    width: 780
    height: 280
    inset: 0
    card: DailyChallengeCard {}
}
