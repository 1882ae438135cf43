import Kit
import "../Widgets"

// One entry of the list that shows while the opponent plays.
Card {
    id: cell

    property bool isVideo: false
    readonly property string kind: isVideo ? "video" : mainStateSwitch.current
    readonly property bool hasPlayer: ["existing", "challenge", "suggested"].includes(kind)
    // The picture and the title of the kinds without a player.
    readonly property var look: ({
        video: ["🎬", "General/waiting_video"],
        "new": ["🎲", "General/play_new_game"],
        daily_challenge: ["🗓️", "General/waiting_daily_challenge"],
        high_score: ["🏅", "General/waiting_high_score"],
        total_score: ["🎯", "General/waiting_total_score"]
    })[kind] ?? ["", ""]

    Script { name: "NotMyTurnOverlayCellView" }

    StateSwitch {
        id: mainStateSwitch
        cases: ({ "new": [], existing: points, challenge: wins, daily_challenge: daily, suggested: suggestion, high_score: [], total_score: [] })
    }
    StateSwitch { id: dailyChallengeSwitch; cases: ({ none: [], streak: streak, broken: broken }) }
    StateSwitch { id: progressSwitch; cases: ({ none: [], progress: progressFill }) }
    StateSwitch { id: suggestedMatchSwitch; cases: ({ AverageScore: [], HighestScore: [], HighestWinStreak: [], DorizRate: [], BestWordScore: [], AverageWordScore: [] }) }
    StateSwitch { id: suggestedMatchBgSwitch; cases: ({ 1: [], 2: [], 3: [], 4: [] }) }

    RoundedRectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 18
        width: 148
        height: 148
        radius: 74
        color: cell.kind !== "suggested" ? Theme.sand : [Theme.go, Theme.gold, Theme.warm, Theme.magic][suggestedMatchBgSwitch.current % 4]

        Icon { anchors.centerIn: parent; visible: !cell.hasPlayer; size: 96; emoji: cell.look[0] }
        PlayerBadge { id: playerProfile; anchors.centerIn: parent; visible: cell.hasPlayer; nameText: nameLabel }
        RoundedRectangle { id: onlineBadge; x: 108; y: 108; width: 36; height: 36; radius: 18; color: Theme.go; border { width: 5; color: Theme.white } }
    }

    Line { id: nameLabel; y: 170; visible: cell.hasPlayer; size: 38; soft: false }
    Line { y: 170; visible: !cell.hasPlayer; size: 38; soft: false; key: cell.look[1] }

    Item {
        y: 220
        width: parent.width
        height: 44

        Detail { id: points; Caption { id: myPointsText } Caption { text: "–" } Caption { id: theirPointsText } }
        Detail { id: wins; Caption { key: "General/match_end_wins" } Caption { id: myWinsText } Caption { text: "–" } Caption { id: theirWinsText } }
        Detail { visible: cell.isVideo; Icon { size: 42; source: "UI/Icons/Resource/GemsIcon" } Caption { id: waitingRvGemAmount } }
        Line { id: suggestion; visible: false; key: suggestedMatchSwitch.current ? "General/waiting_suggested_" + suggestedMatchSwitch.current : "" }

        Item {
            id: daily

            anchors.fill: parent
            visible: false

            Detail { id: streak; opacity: progressFill.visible ? 0 : 1; Icon { size: 42; emoji: "🔥" } Caption { id: dailyChallengeStreak } }
            Line { id: broken; opacity: streak.opacity; key: "General/daily_streak_broken" }
            ProgressBar { id: progressFill; x: 30; width: parent.width - 60; Label { id: progressText; anchors.centerIn: parent; size: 30 } }
        }
    }

    Slab {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 20 }
        height: 84
        lip: 8
        radius: Theme.smallCorner
        color: cell.isVideo ? Theme.magic : Theme.go

        Line { id: playButtonText; height: parent.height; visible: points.visible || wins.visible; size: 40; soft: false }
        Line { height: parent.height; visible: !playButtonText.visible; size: 40; soft: false; key: cell.isVideo ? "General/watch_video" : "Embedded/play_ex" }
    }

    component Line: Caption { x: 14; width: parent.width - 28; horizontalAlignment: Text.AlignHCenter }
    component Detail: Row { anchors.horizontalCenter: parent.horizontalCenter; visible: false; spacing: 8 }
}
