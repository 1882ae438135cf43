import Kit
import "../Rewards"
import "../Widgets"

// The end of a league season, one slide after the other: up, down or stayed; the final board; the chest to tap;
// what it held; and the next season on the pyramid. Its script is a `LeagueRewardsDialog`.
Item {
    id: dialog

    anchors.fill: parent

    Script {
        name: "LeagueRewardsDialog"

        property list<Item> canvases: [introCanvas, finalLeaderboardCanvas, rewardPreviewCanvas, rewardDetailsCanvas, nextSeasonCanvas]
        property Item rewards: rewards
    }
    Scrim { property bool solid: true }
    Sky {}

    Slide {
        id: introCanvas

        Title { id: introTitle; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 130 } key: "General/leagues_season_over_title" }
        Column {
            anchors { horizontalCenter: parent.horizontalCenter; top: introTitle.bottom; topMargin: 12 }

            Outcome { id: promotedState; glyph: "keyboard_double_arrow_up"; tint: Theme.go; key: "General/leagues_promoted_message" }
            Outcome { id: demotedState; glyph: "keyboard_double_arrow_down"; tint: Theme.alert; key: "General/leagues_demoted_message" }
            Outcome { id: stayState; glyph: "drag_handle"; tint: Theme.calm; key: "General/leagues_stayed_message" }
        }
        PrimaryButton { id: introContinueButton; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 130 } key: "General/continue" }
    }
    Slide {
        id: finalLeaderboardCanvas

        Title { id: boardTitle; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 130 } key: "General/leagues_final_board_title" }
        LeagueListView {
            id: leaderboardContents
            anchors { left: parent.left; right: parent.right; top: boardTitle.bottom; bottom: leaderboardContinueButton.top; margins: Theme.margin }
        }
        PrimaryButton { id: leaderboardContinueButton; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 130 } key: "General/continue" }
    }
    Slide {
        id: rewardPreviewCanvas

        Column {
            anchors.centerIn: parent
            spacing: Theme.margin

            Title { anchors.horizontalCenter: parent.horizontalCenter; key: "General/leagues_chest_title" }
            Pressable {
                id: rewardChestButton
                anchors.horizontalCenter: parent.horizontalCenter
                width: 560
                height: 560

                Icon { id: rewardClosedChest; anchors.fill: parent; size: 560; source: "UI/Leagues/Chests/LeaguePrizeTierIcon2" }
            }
            Body { width: 900; key: "General/leagues_chest_tap"; soft: true }
        }
    }
    Slide {
        id: rewardDetailsCanvas

        Column {
            anchors.centerIn: parent
            spacing: Theme.margin

            Title { anchors.horizontalCenter: parent.horizontalCenter; key: "General/your_rewards" }
            Icon { id: rewardOpenedChest; anchors.horizontalCenter: parent.horizontalCenter; size: 420; source: "UI/Leagues/Chests/LeaguePrizeTierIcon2_Open" }
            RewardItems { id: rewards; anchors.horizontalCenter: parent.horizontalCenter; count: 4; columns: 4; size: 200 }
        }
        PrimaryButton { id: rewardsNextButton; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 170 } key: "General/continue" }
    }
    Slide {
        id: nextSeasonCanvas

        Title { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 130 } key: "General/leagues_next_season_title" }
        Item {
            id: okGroup
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 130 }
            width: nextSeasonOkButton.width
            height: nextSeasonOkButton.height

            PrimaryButton { id: nextSeasonOkButton; key: "General/leagues_next_season_button" }
        }
        Confetti { id: confetti; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 360 } visible: false }
    }
    // The pyramid stands under the first slide and the last: where I played, and where I go next.
    LeagueDivisionPyramid {
        id: divisionsView
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: 330; bottom: parent.bottom; bottomMargin: 310; leftMargin: Theme.margin; rightMargin: Theme.margin }
        opacity: Math.max(introCanvas.visible ? introCanvas.opacity : 0, nextSeasonCanvas.visible ? nextSeasonCanvas.opacity : 0)
        visible: opacity > 0
        okButtonCanvasGroup: okGroup
    }

    component Slide: Item {
        anchors.fill: parent
        visible: false
        opacity: 0
    }
    component Outcome: Row {
        property alias glyph: mark.text
        property alias tint: mark.color
        property alias key: text.key

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap
        visible: false

        Glyph { id: mark; anchors.verticalCenter: parent.verticalCenter; size: 80 }
        Label { id: text; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, 820); size: Theme.heading }
    }
}
