import Kit
import "../Lobby"
import "../Widgets"

// The lobby's achievements tab: the player's badge, the list of achievements and its help. Its script is an
// `AchievementsTabContent`.
TabPage {
    script: "AchievementsTabContent"
    readonly property alias playerProfile: playerProfile
    readonly property alias achievementsUI: achievementsList
    readonly property alias helpButton: achievementsHelpButton

    PlayerBadge { id: playerProfile; x: Theme.margin; y: Theme.margin; showLevel: true }
    Heading { anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: playerProfile.verticalCenter } key: "General/tab_achievements" }
    GlyphButton { id: achievementsHelpButton; anchors { right: parent.right; rightMargin: 16; verticalCenter: playerProfile.verticalCenter } glyph: "help" }
    AchievementsList {
        id: achievementsList
        anchors { fill: parent; topMargin: playerProfile.y + playerProfile.height + Theme.gap }
        flyTarget: playerProfile
    }
}
