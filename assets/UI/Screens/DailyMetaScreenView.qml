import Kit
import "../Widgets"
import "../DailyChallenge"
import "../Rewards"

Item {
    objectName: "DailyMetaScreenView"
    anchors.fill: parent

    Script {
        name: "DailyMetaScreenView"
        property list<Item> streakLabels: [streakLabel]
        property list<Item> rewardsTierLabels: [tier1.label, tier2.label, tier3.label, tier4.label]
        property list<Item> rewardsMilestoneStates: [tier1.milestone, tier2.milestone, tier3.milestone, tier4.milestone]
        property list<Item> rewardsMilestoneBouncers: [tier1.bouncer, tier2.bouncer, tier3.bouncer, tier4.bouncer]
        property list<Item> buttonLabel: [playFreeLabel, playAdLabel]
    }
    StateSwitch { id: streakSwitch; cases: ({ streak: flame, broken: brokenHeart, none: flameOff }) }
    StateSwitch { id: buttonSwitch; cases: ({ playFree: playFreeLabel, playAd: playAd, off: allDone }) }

    Item {
        id: header
        width: parent.width
        height: 170

        GlyphButton { id: homeButton; x: 16; anchors.verticalCenter: parent.verticalCenter; glyph: "arrow_back_ios_new" }
        Heading { anchors.centerIn: parent; width: parent.width - 320; horizontalAlignment: Text.AlignHCenter; key: "General/daily_meta_title" }
        GlyphButton { id: helpButton; anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter } glyph: "help_outline" }
    }
    ScrollView {
        id: listContainerRectT
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: footer.top }

        Column {
            id: layoutGroup
            width: listContainerRectT.width
            spacing: Theme.gap

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.gap

                Panel {
                    width: 492
                    height: 110
                    radius: height / 2

                    Item {
                        x: 24
                        width: 70
                        height: parent.height

                        Icon { id: flame; anchors.centerIn: parent; size: 64; emoji: "🔥" }
                        Icon { id: brokenHeart; anchors.centerIn: parent; size: 64; emoji: "💔" }
                        Icon { id: flameOff; anchors.centerIn: parent; size: 64; emoji: "🔥"; opacity: 0.35 }
                    }
                    Column {
                        x: 112
                        anchors.verticalCenter: parent.verticalCenter

                        Caption { key: streakSwitch.current === "broken" ? "General/daily_streak_broken" : "General/daily_meta_streak"; width: 350; color: Theme.mist; size: 28 }
                        Label { id: streakLabel; width: 350; size: 40 }
                    }
                }
                Panel {
                    width: 492
                    height: 110
                    radius: height / 2

                    Icon { x: 24; anchors.verticalCenter: parent.verticalCenter; size: 64; emoji: "⭐" }
                    Column {
                        x: 112
                        anchors.verticalCenter: parent.verticalCenter

                        Caption { key: "General/daily_meta_stars"; color: Theme.mist; size: 28 }
                        Label { id: rewardsProgressLabel; width: 350; size: 40 }
                    }
                }
            }
            DailyMetaCalendar { id: soloMetaCalendar; anchors.horizontalCenter: parent.horizontalCenter }
            Panel {
                id: chestBar
                anchors.horizontalCenter: parent.horizontalCenter
                width: 1008
                height: 300

                ProgressBar { id: progressSlider; x: 110; y: 196; width: parent.width - 220; height: 30 }
                MonthChest { id: tier1; x: progressSlider.x + 0.25 * progressSlider.width - width / 2; sliderValue: 0.25; type: "wood" }
                MonthChest { id: tier2; x: progressSlider.x + 0.5 * progressSlider.width - width / 2; sliderValue: 0.5; type: "silver" }
                MonthChest { id: tier3; x: progressSlider.x + 0.75 * progressSlider.width - width / 2; sliderValue: 0.75; type: "gold" }
                MonthChest { id: tier4; x: progressSlider.x + progressSlider.width - width / 2; sliderValue: 1; type: "gold" }
                // The chests that can be claimed bounce: a tap on any of them claims.
                Pressable {
                    id: claimButton
                    width: parent.width
                    height: 180
                    visible: tier1.claimable || tier2.claimable || tier3.claimable || tier4.claimable
                }
            }
            // The scroll ends a gap above the play button's badge, which stands out over the button's top, so that
            // the bar shows whole above them when the month's six weeks leave it below the fold.
            Item { width: 1; height: -playAdPay.y }
        }
    }
    Item {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: Theme.margin }
        height: 132 + Theme.gap + 56

        Card {
            id: playButton
            anchors.horizontalCenter: parent.horizontalCenter
            width: 660
            height: 132
            color: buttonSwitch.current === "playAd" ? Theme.magic : Theme.go
            interactable: buttonSwitch.current !== "off"

            Label { id: playFreeLabel; anchors.centerIn: parent; width: 560; horizontalAlignment: Text.AlignHCenter; size: 50 }
            Row {
                id: playAd
                anchors.centerIn: parent
                spacing: 14

                Glyph { visible: !playAdPay.skips; anchors.verticalCenter: parent.verticalCenter; size: 60; text: playAdPay.videoGlyph }
                Icon { visible: playAdPay.skips; anchors.verticalCenter: parent.verticalCenter; size: 60; source: playAdPay.icon }
                Label { id: playAdLabel; anchors.verticalCenter: parent.verticalCenter; width: 480; size: 50 }
            }
            VideoPayment { id: playAdPay; note: buttonSwitch.current === "playAd" }
            Label { id: allDone; anchors.centerIn: parent; width: 560; horizontalAlignment: Text.AlignHCenter; size: 50; key: "General/daily_meta_all_done" }
        }
        Caption { id: nextPuzzleLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom } width: 900; horizontalAlignment: Text.AlignHCenter; color: Theme.mist }
    }
}
