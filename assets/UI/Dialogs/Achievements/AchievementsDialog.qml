import Kit
import "../../Achievements"

// The achievements list over whatever screen opened it.
Item {
    id: dialog

    anchors.fill: parent

    Script {
        name: "AchievementsDialog"
        property Item closeButton: header.backButton
        property Item achievementsUI: list
    }
    Sky { anchors.fill: parent }
    ScreenHeader { id: header; titleKey: "General/achievements_title" }
    GlyphButton { id: helpButton; anchors { right: parent.right; rightMargin: 16; verticalCenter: header.verticalCenter } glyph: "help" }
    AchievementsList { id: list; anchors { fill: parent; topMargin: header.height } flyTarget: header.titleLabel }
}
