import Kit
import "../../Help"

// Announces the achievements.
DialogFrame {
    titleKey: "General/achievements_new_feature_title"
    ribbonColor: Theme.magic

    Script { name: "AchievementsNewFeatureDialog" }
    Medallion { anchors.horizontalCenter: parent.horizontalCenter; emoji: "🏅" }
    Body { key: "General/achievements_new_feature_body" }
    PrimaryButton { id: okButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/achievements_new_feature_button" }
}
