import Kit

// One emblem of the emblem picker, ringed while it is the choice. Its script is a `TeamEmblemOptionCell`.
Card {
    id: cell
    width: 190
    height: 190
    color: Theme.white

    Script { name: "TeamEmblemOptionCell" }
    RoundedRectangle { id: selectedState; anchors.fill: parent; anchors.bottomMargin: Theme.lip; radius: Theme.corner; color: Theme.clear; border { width: 8; color: Theme.go } visible: false }
    Icon { id: imageContainer; anchors.centerIn: parent; anchors.verticalCenterOffset: -Theme.lip / 2; size: 140 }
}
