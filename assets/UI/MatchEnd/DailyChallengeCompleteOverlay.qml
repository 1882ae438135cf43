import Kit
import "../Rewards"
import "../Widgets"

// Over the board once the day's challenge is complete: the streak, this page of its days with today's reward, then
// the buttons that lead on.
Item {
    id: overlay

    anchors.fill: parent
    visible: false

    Script {
        name: "DailyChallengeCompleteOverlay"
        property list<Item> buttonsContainer: [play, homeButton]
        property Item newGameButtonSwitch: play.newGameButtonSwitch
        property Item nextGameBadgeLabel: play.nextGameBadgeLabel
        property Item newGameButton: play.newGameButton
        property Item nextGameButton: play.nextGameButton
    }

    NumberAnimation on opacity { running: overlay.visible; from: 0; to: 1; duration: 250 }

    Sky { property bool solid: true }

    PlayerBadge { id: myProfile; x: Theme.margin; y: Theme.margin; showLevel: true }
    ResourceWidget { id: coinWidget; anchors { right: parent.right; top: parent.top; margins: Theme.margin } }

    Stack {
        anchors.centerIn: parent
        width: 1080 - 2 * Theme.margin
        spacing: Theme.margin

        Item {
            width: 360
            height: 360

            NumberAnimation on scale { running: overlay.visible; from: 0; to: 1; duration: 700; easing { type: Easing.OutBack; overshoot: 2.5 } }
            Rays { anchors.centerIn: parent; size: 560 }
            Icon { anchors.centerIn: parent; size: 320; source: "UI/Art/Flame" }
            Icon { anchors { right: parent.right; bottom: parent.bottom } size: 130; emoji: "🗓️" }
        }
        Title { key: "General/daily_complete_title"; width: parent.width; horizontalAlignment: Text.AlignHCenter }
        Panel {
            width: streakRow.width + 2 * Theme.margin
            height: 96
            radius: height / 2

            Row {
                id: streakRow
                anchors.centerIn: parent
                spacing: 14

                Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; emoji: "🔥" }
                Label { id: currentStreakLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
            }
        }

        Item {
            width: parent.width
            height: 520

            Slab {
                id: rewardsContainer

                width: parent.width
                height: 520
                radius: Theme.largeCorner
                lip: 18
                visible: false

                Stack {
                    y: 30

                    Heading { key: "General/daily_complete_rewards"; soft: true }
                    Row {
                        id: rewardCells
                        spacing: 8

                        DailyChallengeCompleteNode {}
                        DailyChallengeCompleteNode {}
                        DailyChallengeCompleteNode {}
                        DailyChallengeCompleteNode {}
                        DailyChallengeCompleteNode {}
                        DailyChallengeCompleteNode {}
                        DailyChallengeCompleteNode {}
                    }
                    PrimaryButton { id: collectButton; key: "General/collect" }
                }
            }
            Stack {
                id: buttonsCanvasGroup

                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.margin

                NextGameButton { id: play }
                Button { id: homeButton; width: 480; height: 116; glyph: "home"; key: "General/match_end_home" }
                // The challenge leaves the lobby until the next day's is there.
                Body { soft: true; key: "General/daily_challenge_next" }
            }
        }
    }
}
