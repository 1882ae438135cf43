import QtQuick
import Kit
import "../Rewards"

// Winter Glow has begun: what the snowflakes open, and how long it runs.
DialogFrame {
    id: frame

    component Prize: Stack {
        property alias label: amount
        property alias picture: slot.data

        width: 250
        spacing: 4

        Item { id: slot; width: 170; height: 170 }
        Row {
            spacing: 6
            Icon { size: 40; emoji: "💎"; anchors.verticalCenter: parent.verticalCenter }
            Label { id: amount; size: 38; anchors.verticalCenter: parent.verticalCenter }
        }
    }

    // The snowflakes that open a chest, under it.
    component Goal: Item {
        readonly property alias label: figure

        width: 250
        height: 44

        Row {
            anchors.centerIn: parent
            spacing: 6
            Icon { size: 38; emoji: "❄️"; anchors.verticalCenter: parent.verticalCenter }
            Label { id: figure; size: 34; soft: true; anchors.verticalCenter: parent.verticalCenter }
        }
    }

    titleKey: "Achievements/seasonal_winter_name"
    ribbonColor: Theme.magic

    Script {
        name: "SeasonalAchievementStartingDialog"
        property list<Item> xpRewardLabels: [woodPrize.label, silverPrize.label, goldPrize.label]
        property list<Item> gemRewardLabels: [fewPrize.label, somePrize.label, manyPrize.label]
        property list<Item> pointsLabels: [woodGoal.label, silverGoal.label, goldGoal.label]
    }
    StateSwitch { id: stateSwitch; cases: ({ gems: gemRow, chests: chestRow }) }

    Icon { size: 150; source: "UI/Seasonal/SnowflakeIcon" }
    Body { key: "General/seasonal_winter_intro_body" }
    Row {
        id: chestRow
        Prize { id: woodPrize; picture: Chest { size: 170; type: "wood" } }
        Prize { id: silverPrize; picture: Chest { size: 170; type: "silver" } }
        Prize { id: goldPrize; picture: Chest { size: 170; type: "gold" } }
    }
    Row {
        id: gemRow
        visible: false
        Prize { id: fewPrize; picture: Icon { anchors.centerIn: parent; size: 100; emoji: "💎" } }
        Prize { id: somePrize; picture: Icon { anchors.centerIn: parent; size: 130; emoji: "💎" } }
        Prize { id: manyPrize; picture: Icon { anchors.centerIn: parent; size: 160; emoji: "💎" } }
    }
    Row {
        Goal { id: woodGoal }
        Goal { id: silverGoal }
        Goal { id: goldGoal }
    }
    Caption { id: timerLabel; soft: true }
    PrimaryButton { id: playButton; key: "General/seasonal_play_now" }
}
