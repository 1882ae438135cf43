import Kit
import "../Seasonal"

// The achievements list, as the lobby's tab and the achievements dialog host it. Its script is an `AchievementsUI`;
// claimed rewards fly to `flyTarget`.
Item {
    id: list

    property Item flyTarget: list

    Script { name: "AchievementsUI"; property Item dooberXpTo: list.flyTarget }
    EmptyState { id: emptyState; anchors.centerIn: parent; width: parent.width; emoji: "🏅"; key: "General/achievements_empty"; visible: false }
    RecyclingList { id: scroller; anchors.fill: parent; padding: 16; spacing: 8 }
    Component { id: achievementUITemplate; AchievementCell {} }
    Component { id: achievementDailyUITemplate; DailyGoalsContainer {} }
    Component { id: achievementDailyTaskUITemplate; DailyTasksContainer {} }
    Component { id: seasonalAchievementListItem; SeasonalListItem {} }
}
