import Kit

// The round frame that a chat cell loads its author's picture into.
RoundedRectangle {
    width: 104
    height: 104
    radius: 52
    color: Theme.water
}
