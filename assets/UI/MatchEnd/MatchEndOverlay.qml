import Kit
import "../Game"
import "../Rewards"
import "../Widgets"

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
        property Item myOldWinStreakContainer: me.oldStreak
        property Item myOldWinStreakLabel: me.oldStreakLabel
        property Item myOldWinStreakStateSwitch: me.oldStreakSwitch
        property Item theirOldWinStreakContainer: them.oldStreak
        property Item theirOldWinStreakLabel: them.oldStreakLabel
        property Item theirOldWinStreakStateSwitch: them.oldStreakSwitch
        property Item newGameButtonSwitch: play.newGameButtonSwitch
        property Item nextGameBadgeLabel: play.nextGameBadgeLabel
        property Item newGameButton: play.newGameButton
        property Item nextGameButton: play.nextGameButton
        // Where the features' panels stand (`MatchEndParts`), each made right after its place.
        property list<Item> places: [leaguePointsPlace, piggyBankPlace, seasonalPlace, duelJourneyPanelPlace, dailyGoalsPlace,
            featureTeasersPlace, duelJourneyPromptPlace, friendsPlace, me.petBondPlace, them.petBondPlace, leagueBoardPlace]

        name: "MatchEndOverlay"
    }

    NumberAnimation on opacity { running: overlay.visible; from: 0; to: 1; duration: 250 }

    StateSwitch { id: headerSwitch; cases: ({ win: [trophy, confetti], lose: mascot, draw: handshake }) }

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

            // One line above the duellists, which it never runs into.
            Label { id: headerLoseLabel; x: Theme.margin; y: 78; width: parent.width - 2 * Theme.margin; size: 38; soft: true; horizontalAlignment: Text.AlignHCenter; opacity: overlay.won || overlay.lost ? 1 : 0 }
            Duellist { id: me; x: 30; y: 156; isMe: true; won: overlay.won }
            Duellist { id: them; x: parent.width - width - 30; y: 156; won: overlay.lost }

            Stack {
                id: winsContainer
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

            Place { id: friendsPlace }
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
            id: lower

            y: 1272
            width: parent.width
            height: parent.height - y

            Place { id: leaguePointsPlace }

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

                        key: "General/collect"

                        Highlightable { key: "MatchEndCollectButton" }
                    }
                }
            }

            // The bank fills where the rewards stood; when the buttons are up already (a level-up opened over them),
            // it fills beside the trophy instead, in front of nothing that the player may tap.
            Place {
                id: piggyBankPlace

                function arrange(item) {
                    item.x = Qt.binding(() => buttons.visible ? emblem.x / 2 - item.width / 2 : 0)
                    item.y = Qt.binding(() => buttons.visible ? emblem.y + emblem.height / 2 - lower.y - item.height / 2 : 0)
                    item.scale = Qt.binding(() => buttons.visible ? 0.6 : 1)
                }
            }

            // The active season's panel, or else the daily goals, above the buttons.
            Item {
                id: sidePanels

                width: parent.width
                height: parent.height - buttons.height - Theme.gap

                Place { id: seasonalPlace }
                Place { id: duelJourneyPanelPlace; function arrange(item) { item.anchors.bottom = item.parent.bottom } }
                Place { id: dailyGoalsPlace }
                Place { id: featureTeasersPlace }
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

                Place { id: duelJourneyPromptPlace }
                PrimaryButton { id: ftueButton; width: 600; height: 150; key: "General/continue"; Highlightable { key: "MatchEndFtueButton" } }
            }
        }

        Confetti { id: confetti; anchors { horizontalCenter: parent.horizontalCenter } y: 380 }
    }

    // Over the whole overlay, as a league's board after its points were collected.
    Place { id: leagueBoardPlace }

    ResourceWidget { id: coinWidget; anchors { right: parent.right; top: parent.top; margins: Theme.margin } }

    component Flash: Rays {
        id: flash

        z: -1
        anchors.centerIn: parent
        size: 190

        NumberAnimation on opacity { running: flash.visible; from: 1; to: 0; duration: 1000; easing.type: Easing.InQuad }
    }
}
