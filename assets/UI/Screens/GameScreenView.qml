import Kit
import "../Game"
import "../Help"
import "../MatchEnd"
import "../RaceMode"
import "../Rewards"
import "../Widgets"

Item {
    id: screen

    property bool daily: false
    // My tiles and buttons are on show.
    property bool myTurn: false
    // "hard_opponent", "very_hard_opponent" or ""
    property string hardBot

    anchors.fill: parent

    Script {
        name: "GameScreenView"
        property var feedbackLocKeys: ["praise_nice", "praise_lovely", "praise_brilliant", "praise_hoppy", "praise_glowing", "praise_splendid"]
        property Item shuffleSwitch: turnButtons.shuffleSwitch
        property Item shuffleButton: turnButtons.shuffleButton
        property Item swapSwitch: turnButtons.swapSwitch
        property Item swapButton: turnButtons.swapButton
        property Item swapVideoButton: turnButtons.swapVideoButton
        property Item extraLetterSwitch: turnButtons.extraLetterSwitch
        property Item extraLetterButton: turnButtons.extraLetterButton
        property Item hintButton: turnButtons.hintButton
        property Item hintActivated: turnButtons.hintActivated
        property Item turnRewardSwitch: turnButtons.turnRewardSwitch
        property Item turnRewardButton: turnButtons.turnRewardButton
        property Item turnRewardGem: turnButtons.turnRewardGem
        property Item dailyStartDay: dailyStart.dayLabel
        property Item dailyStartMonth: dailyStart.monthLabel
        property real dailyStartSeconds: 1.5
    }
    Component { id: flyingBooster; BonusSquare { anchors.centerIn: parent; scale: 3; border { width: 6; color: Theme.gold } } }
    Component { id: flyingGem; Icon { emoji: "💎" } }

    Item {
        id: header
        width: parent.width
        height: 160

        GlyphButton { id: backButton; x: 12; anchors.verticalCenter: parent.verticalCenter; glyph: "arrow_back_ios_new" }
        GlyphButton { id: settingsButton; x: 126; anchors.verticalCenter: parent.verticalCenter; glyph: "settings" }
        Pill { id: roundLabel; anchors.centerIn: parent; Highlightable { key: "RoundLabel" } }
        ResourceWidget {
            id: coinWidget
            anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter }

            Highlightable { key: "ftue_gem_marker"; dupeIsError: false }
        }
    }
    Scoreboard {
        id: scoreboard
        anchors { top: header.bottom; topMargin: Math.min(40, (screen.height - 1920) / 10) }
        hardBot: screen.hardBot
        middleTaken: chestMeter.visible || turnTimer.visible
        middleReachesNames: chestMeter.visible && turnTimer.visible
    }
    Item {
        anchors.fill: scoreboard
        visible: screen.daily

        GlyphButton { id: dailyHelpButton; x: Theme.margin; anchors.verticalCenter: parent.verticalCenter; glyph: "help" }
        Panel {
            anchors.centerIn: parent
            width: dayRow.width + 2 * Theme.margin
            height: 120
            radius: height / 2

            Row {
                id: dayRow
                anchors.centerIn: parent
                spacing: 16

                Icon { anchors.verticalCenter: parent.verticalCenter; size: 80; emoji: "🗓️" }
                Label { id: dailyDayLabel; anchors.verticalCenter: parent.verticalCenter; size: 60 }
            }
        }
        DailyChallengeMetaTimer { id: dailyTimer; anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter } }
    }
    // Alone, the chest or the clock stands level with the scores, below the names, which keep the room above it.
    Column {
        anchors { horizontalCenter: scoreboard.horizontalCenter; verticalCenter: scoreboard.verticalCenter; verticalCenterOffset: scoreboard.middleReachesNames ? 0 : 20 }
        spacing: 14

        // Narrow enough to swell by 1.3 as a turn's points reach it and stay clear of both scores.
        ChestMeter { id: chestMeter; width: 240; anchors.horizontalCenter: parent.horizontalCenter }
        Panel {
            id: turnTimer

            property bool runningOut: false

            anchors.horizontalCenter: parent.horizontalCenter
            width: 190
            height: 76
            radius: height / 2
            color: runningOut ? Theme.alert : Theme.glass

            Highlightable { key: "TurnTimer" }
            Glyph { x: 20; anchors.verticalCenter: parent.verticalCenter; size: 50; text: "timer" }
            Label { id: turnTimeLeft; x: 72; width: 100; height: parent.height; horizontalAlignment: Text.AlignHCenter }
        }
    }
    Gameboard {
        id: board

        readonly property real room: letterArea.y - scoreboard.y - scoreboard.height - 2 * Theme.margin

        x: Theme.margin
        y: letterArea.y - Theme.margin - height - (room - height) / 2
        height: Math.min(room, 1120)

        Highlightable { key: "Gameboard" }
    }
    TurnButtons {
        id: turnButtons
        anchors { bottom: parent.bottom; bottomMargin: 56 + Math.min(70, (screen.height - 1920) / 6) }
        visible: screen.myTurn
        daily: screen.daily
    }
    LetterArea { id: letterArea; anchors { bottom: turnButtons.top; bottomMargin: 44 } open: screen.myTurn }
    NotMyTurnOverlay { id: notMyTurn; anchors { left: parent.left; right: parent.right; top: letterArea.top; bottom: parent.bottom } visible: false }
    Item { id: letterPool; visible: false }
    Item { id: rollStart; x: screen.width / 2; y: screen.height + 160 }
    Item { id: rollMiddle; x: screen.width / 2; y: letterArea.y - 260 }
    Icon { id: letterPointer; x: 190; y: letterArea.y + 290; visible: false; size: 140; emoji: "👆" }
    RoundedRectangle {
        id: zorbickBall
        visible: false
        width: 130
        height: 130
        radius: 65
        color: Qt.alpha(Theme.gold, 0.3)

        RoundedRectangle { anchors { fill: parent; margins: 24 } radius: width / 2; color: Theme.gold }
        RoundedRectangle { anchors { fill: parent; margins: 42 } radius: width / 2; color: Theme.white }
    }

    GameBanner { id: praiseBanner; anchors.centerIn: letterArea; hold: 350 }
    GameBanner { id: skippedBanner; anchors.centerIn: board; color: Theme.calm; hold: 1000; sparkles: false }
    GameBanner { id: timesOutBanner; anchors.centerIn: board; color: Theme.alert; hold: 900; sparkles: false; key: "General/game_times_up" }
    ZorbickBanner { id: zorbickBanner; Icon { id: goldenGem; anchors { centerIn: parent; verticalCenterOffset: 420 } visible: false; size: 130; emoji: "💎" } }

    DailyCompleteBanner { id: dailyCompleteBanner; anchors.centerIn: board }
    DailyCompleteBanner { id: dailyMetaCompleteBanner; anchors.centerIn: board; calendar: true }

    JokerSelectionOverlay { id: jokerOverlay; stageBottom: letterArea.y + letterArea.stageArea.height }
    ExtraBoosterMatchOverlay { id: extraBoosterOverlay }
    RoundStartOverlay { id: roundStart }
    MatchStartOverlay { id: matchStart; hardBot: screen.hardBot }
    MatchEndOverlay { id: matchEnd; visible: false }
    DailyChallengeCompleteOverlay { id: dailyComplete }
    DailyChallengeMetaCompleteOverlay { id: dailyMetaComplete }
    EventGameEndOverlay { id: eventGameEnd }
    Item { id: raceModeContainer; anchors.fill: parent; visible: false; RaceModeGameScreenView { id: raceModeView } }
    ChestOverlay { id: chestOverlay; visible: false }
    GameSettingsOverlay { id: settingsOverlay; visible: false }
    DailyChallengeStartOverlay { id: dailyStart }
}
