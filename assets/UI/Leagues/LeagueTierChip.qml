import Kit

// One tier on the league dialog's strip: behind me (ticked), mine (large, on gold) or ahead (dimmed).
StateSwitch {
    id: chip

    property string tier: "Beginner1"

    width: 150
    height: 170
    cases: ({ prev: done, current: ring, next: [] })

    RoundedRectangle {
        id: ring
        anchors.centerIn: badge
        width: 144
        height: 144
        radius: 72
        color: Theme.gold
        visible: false
    }
    Icon {
        id: badge
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 }
        size: chip.current === "current" ? 128 : 96
        source: "UI/Leagues/Badges/" + chip.tier
        opacity: chip.current === "next" ? 0.45 : 1
    }
    Glyph { id: done; anchors { right: badge.right; bottom: badge.bottom } size: 44; text: "check_circle"; color: Theme.go; visible: false }
}
