import QtQuick
import Kit

// Winter Glow is still on: how far the chests are.
DialogFrame {
    id: frame

    titleKey: "Achievements/seasonal_winter_name"
    ribbonColor: Theme.magic

    Script { name: "SeasonalAchievementReminderDialog" }

    Body { key: "General/seasonal_winter_reminder_body" }
    SeasonalWidget { id: ui; width: frame.contentWidth; height: 340; claimFlow: "carousel"; chestSize: 100 }
}
