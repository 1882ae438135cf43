import Kit

// A boss of the duel journey, as the opponent of a match.
RoundedRectangle {
    radius: width / 2
    color: Qt.tint(Theme.white, Qt.alpha(Theme.go, 0.4))

    Icon { anchors.centerIn: parent; size: parent.width * 0.84; source: "UI/DuelJourney/Bosses/BaronCroak" }
}
