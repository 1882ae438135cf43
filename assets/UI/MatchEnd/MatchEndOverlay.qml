import Kit
import "../Game"
import "../Leagues"
import "../PiggyBank"
import "../Rewards"
import "../Widgets"
import "../Achievements"
import "../DuelJourney"

Item {
    id: overlay

    readonly property bool light: false
    readonly property bool won: headerSwitch.current === "win"
    readonly property bool lost: headerSwitch.current === "lose"

    anchors.fill: parent
    visible: false

    Script {
        property Item myProfile: me.badge
        property Item theirProfile: them.badge
        property Item myScoreLabel: me.scoreLabel
        property Item theirScoreLabel: them.scoreLabel
        property Item myZorbickContainer: me.zorbickMark
        property Item theirZorbickContainer: them.zorbickMark
        property Item myPetBondContainer: me.petBond
        property Item theirPetBondContainer: them.petBond
        property Item myPetBondLevelLabel: me.petBondLabel
        property Item theirPetBondLevelLabel: them.petBondLabel
        property Item newGameButtonSwitch: play.newGameButtonSwitch
        property Item nextGameBadgeLabel: play.nextGameBadgeLabel
        property Item newGameButton: play.newGameButton
        property Item nextGameButton: play.nextGameButton
        property list<Item> dailyGoalViews: [dailyGoalsContainer.firstGoal, dailyGoalsContainer.secondGoal]

        name: "MatchEndOverlay"
    }

    NumberAnimation on opacity { running: overlay.visible; from: 0; to: 1; duration: 250 }

    StateSwitch { id: headerSwitch; cases: ({ win: [trophy, confetti], lose: mascot, draw: handshake }) }
    StateSwitch { id: rewardClaimButtonStateSwitch; cases: ({ "default": [], leagues: [] }) }
    StateSwitch { id: friendAddingStateSwitch; cases: ({ notFriend: addFriendButton, alreadyFriend: friendMark }) }

    Sky { property bool solid: true }

    Item {
        id: content

        anchors.centerIn: parent
        width: 1080 - 2 * Theme.margin
        height: 1840

        Item {
            id: emblem

            anchors.horizontalCenter: parent.horizontalCenter
            y: 20
            width: 300
            height: 300

            NumberAnimation on scale { running: overlay.visible; from: 0; to: 1; duration: 700; easing { type: Easing.OutBack; overshoot: 2.5 } }

            Item { id: trophy; anchors.fill: parent; Rays { anchors.centerIn: parent } Icon { size: 300; source: "UI/Art/Trophy" } }
            Icon { id: mascot; size: 300; source: "UI/Art/Mascot" }
            Icon { id: handshake; x: 60; y: 100; size: 180; emoji: "🤝" }
        }

        Panel {
            y: 390
            width: parent.width
            height: 610

            Body { id: headerLoseLabel; y: 78; size: 38; soft: true; opacity: overlay.won || overlay.lost ? 1 : 0 }
            Duellist { id: me; x: 30; y: 156; isMe: true; won: overlay.won }
            Duellist { id: them; x: parent.width - width - 30; y: 156; won: overlay.lost }

            Stack {
                y: 200
                spacing: 0

                Caption { key: "General/match_end_wins" }

                Row {
                    spacing: 16

                    Heading { id: myWins; size: 64; Flash { id: myWinsVfx } }
                    Heading { size: 64; soft: true; text: "–" }
                    Heading { id: theirWins; size: 64; Flash { id: theirWinsVfx } }
                }
            }

            RoundButton { id: addFriendButton; x: parent.width - 150; y: 136; size: 80; color: Theme.go; glyph: "person_add" }
            Glyph { id: friendMark; x: parent.width - 116; y: 156; size: 52; color: Theme.mist; text: "group" }
        }

        Ribbon {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 310
            color: overlay.won ? Theme.warm : overlay.lost ? Theme.calm : Theme.magic
            key: overlay.won ? "General/match_end_win" : overlay.lost ? "General/match_end_lose" : "General/match_end_draw"
        }

        Panel {
            id: bestWordContainer

            y: 1024
            width: parent.width
            height: 224

            PlayerBadge { id: bestWordProfile; x: 30; anchors.verticalCenter: parent.verticalCenter }
            Caption { x: 192; y: 22; key: "General/match_end_best_word" }
            Label { id: bestWordPointsLabel; anchors { right: parent.right; rightMargin: Theme.margin } y: 18; size: 40; color: Theme.gold }
            Row { id: bestWordLetters; x: 192; y: 86; spacing: 10; Repeater { model: 7; GameLetter { size: 102 } } }
        }

        Item {
            y: 1272
            width: parent.width
            height: parent.height - y

            Slab {
                id: leaguePointsContainer

                width: parent.width
                height: 440

                Stack {
                    y: Theme.margin
                    spacing: 14

                    Heading { key: "General/league_points_title" }
                    PointsLine { key: "General/league_points_game"; Figure { id: leagueGamePointsLabel } }
                    PointsLine { key: "General/league_points_won"; Figure { id: leagueWonPointsLabel } }
                    PointsLine { key: "General/match_end_zorbick"; Figure { id: leagueDorizPointsLabel } }

                    Item {
                        width: 260
                        height: 84

                        Icon { id: leagueTotalPointsIcon; size: 84; source: "UI/Icons/Resource/LeagueCupIcon" }
                        Title { id: leagueTotalPointsLabel; x: 100; color: Theme.warm }
                    }
                }
            }

            Slab {
                id: rewardsContainer

                width: parent.width
                height: 540
                radius: Theme.largeCorner
                lip: 18

                Stack {
                    y: 30

                    Heading { key: "General/your_rewards"; soft: true }
                    RewardItems { id: rewardItems; count: 5; columns: 5; size: 176; spacing: 16 }
                    Item { width: 1; height: 1 }

                    PrimaryButton {
                        id: collectButton

                        emoji: rewardClaimButtonStateSwitch.current === "leagues" ? "🏆" : ""
                        key: "General/collect"

                        Highlightable { key: "MatchEndCollectButton" }
                    }
                }
            }

            Item {
                id: piggyBankContainer

                width: parent.width
                height: 540
                visible: false

                PiggyBankCelebration { id: piggyBankCelebration; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.gap } }
            }

            // The active season's panel, or else the daily goals, above the buttons.
            Item {
                id: sidePanels

                width: parent.width
                height: parent.height - buttons.height - Theme.gap

                Item { id: seasonalContainer; anchors.fill: parent; visible: false }
                DuelJourneyMatchEndPanel { id: duelJourneyPanel; anchors.bottom: parent.bottom }
                DailyGoalsContainer {
                    id: dailyGoalsContainer

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width / scale
                    scale: Math.min(1, parent.height / height)
                    transformOrigin: Item.Top
                    visible: false
                    sideBySide: true
                }
            }

            Stack {
                id: buttons

                anchors.bottom: parent.bottom
                anchors.bottomMargin: sidePanels.visibleChildren.length > 0 ? 0 : 130

                Stack {
                    id: buttonsContainer

                    spacing: Theme.margin

                    Row {
                        id: normalPlayButtons
                        spacing: Theme.gap

                        Button { id: rematchButton; height: 144; color: Theme.warm; glyph: "replay"; key: "General/match_end_rematch"; Highlightable { key: "MatchEndRematchButton" } }
                        NextGameButton { id: play; Highlightable { key: "MatchEndPlayButton" } }
                    }

                    Row {
                        spacing: Theme.gap

                        Button { id: homeButton; width: 380; height: 116; glyph: "home"; key: "General/match_end_home"; Highlightable { key: "MatchEndHomeButton" } }
                        Button { id: viewBoardButton; width: 380; height: 116; glyph: "grid_view"; key: "General/match_end_view_board" }
                    }
                }

                DuelJourneyMatchEndPrompt { id: duelJourneyPromptContainer }
                PrimaryButton { id: ftueButton; width: 600; height: 150; key: "General/continue"; Highlightable { key: "MatchEndFtueButton" } }
            }
        }

        Confetti { id: confetti; anchors { horizontalCenter: parent.horizontalCenter } y: 380 }
    }

    // My league's board after the points were collected: my row climbs from where I saw it last.
    Item {
        id: leaguesContent

        anchors.fill: parent
        visible: false
        opacity: 0

        Heading { id: leaguesTitle; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 150 } key: "General/leagues_match_end_title" }
        LeagueListView {
            id: leaguesListView
            // Room at the sides for my row, which grows a little as it climbs.
            anchors { left: parent.left; right: parent.right; top: leaguesTitle.bottom; bottom: leaguesContinueButton.top; margins: Theme.margin; leftMargin: 72; rightMargin: 72 }
            showMessage: false
        }
        PrimaryButton { id: leaguesContinueButton; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 130 } key: "General/continue" }
    }

    ResourceWidget { id: coinWidget; anchors { right: parent.right; top: parent.top; margins: Theme.margin } }

    component Flash: Rays {
        id: flash

        z: -1
        anchors.centerIn: parent
        size: 190

        NumberAnimation on opacity { running: flash.visible; from: 1; to: 0; duration: 1000; easing.type: Easing.InQuad }
    }

    component PointsLine: Label { width: 620; size: 40; soft: true }
    component Figure: Label { anchors.right: parent.right; size: 40 }
}
