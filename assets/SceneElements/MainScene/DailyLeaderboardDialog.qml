import Kit
import "../../UI/Widgets"
import "../../UI/Leaderboards"

// The boards of the day and of the week.
DialogFrame {
    titleKey: "General/daily_leaderboard_title"

    Script { name: "DailyLeaderboardDialog" }
    TabBar {
        id: tabs
        width: contentWidth
        defaultTab: dailyTab

        TabButton { id: dailyTab; tabName: "daily"; key: "General/daily_leaderboard_tab_daily"; contents: dailyPage }
        TabButton { id: weeklyTab; tabName: "weekly"; key: "General/daily_leaderboard_tab_weekly"; contents: weeklyPage }
    }
    Item {
        width: contentWidth
        height: 1180

        DailyLeaderboardTab { id: dailyPage; anchors.fill: parent; isDaily: true }
        DailyLeaderboardTab { id: weeklyPage; anchors.fill: parent; isDaily: false; visible: false }
    }
    PrimaryButton { id: playButton; width: 560; glyph: "play_arrow"; key: "General/daily_leaderboard_play" }
}
