import Kit

CardCell {
    script: "QuibboCarouselView"
    width: 780
    height: 280
    inset: 0
    card: QuibboCard {}
}
