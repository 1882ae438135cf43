import Kit
import "../Leaderboards"

// A board has ended: the player's final row, before the chest.
DialogFrame {
    titleKey: dailySwitch.current === "weekly" ? "General/ranking_over_title_weekly" : "General/ranking_over_title_daily"
    ribbonColor: dailySwitch.current === "weekly" ? Theme.magic : Theme.calm

    Script { name: "DailyLeaderboardOverDialog" }
    StateSwitch { id: dailySwitch; cases: ({ daily: [], weekly: [] }) }
    Icon { size: 150; emoji: "🏆" }
    Body { key: "General/ranking_over_body" }
    DailyLeaderboardRow { id: leaderboardCellView; width: contentWidth }
    PrimaryButton { id: okButton; width: 480; key: "General/ranking_over_button" }
}
