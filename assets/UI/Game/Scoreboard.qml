import Kit
import "../Widgets"

Item {
    id: scoreboard

    // "vs", "solo", "event" or "daily_challenge"
    property string mode: "vs"
    // "none", "high_score", "total_score" or "team_high_score"
    property string eventKind: "none"
    // "thinking", "away" or ""
    property string theirStatus
    property string hardBot
    property bool theyAreOnline: false
    property bool myZorbick: false
    property bool theirZorbick: false
    // Something else lies between the two players.
    property bool middleTaken: false
    // What lies between them stands as high as their names, which then keep to their own side.
    property bool middleReachesNames: false

    // A name on one line stands level with the top of the badges; on two it starts at the top.
    function nameY(nameHeight) { return nameHeight > 60 ? 0 : 20 }

    component Bonus: Icon { size: 64; emoji: "🌟" }

    width: 1080
    height: 190

    Script { name: "GameScoreboard" }
    Item {
        anchors.fill: parent
        visible: scoreboard.mode !== "daily_challenge"

        Highlightable { key: "Scoreboard" }
        PlayerBadge { id: myProfile; x: Theme.margin; y: 16; size: 152; ringColor: Theme.gold; nameText: myName; showMyNameAsYou: true }
        // A name reaches toward the middle unless what stands there rises to its height; one that its room does not
        // hold takes a second line, raised to the top and pushing the score down.
        NameLabel { id: myName; x: 206; y: scoreboard.nameY(height); width: scoreboard.middleReachesNames ? 176 : 276; size: 36 }
        Figures { id: myTotal; x: 206; y: myName.y + myName.height; width: 176; height: 106; size: 88; color: Theme.gold }
        Bonus { x: 20; y: 116; visible: scoreboard.myZorbick }
    }
    Pill {
        anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter }
        visible: scoreboard.mode === "event"
        emoji: "🏆"
        key: scoreboard.eventKind === "total_score" ? "General/game_total_score" : scoreboard.eventKind === "team_high_score" ? "General/game_team_high_score" : "General/game_high_score"
    }
    Item {
        anchors.fill: parent
        visible: scoreboard.mode === "vs"

        Label { anchors.centerIn: parent; visible: !scoreboard.middleTaken; soft: true; key: "General/game_versus" }
        NameLabel { id: theirName; x: scoreboard.middleReachesNames ? 698 : 598; y: scoreboard.nameY(height); width: scoreboard.middleReachesNames ? 176 : 276; size: 36; horizontalAlignment: Text.AlignRight }
        Figures { id: theirTotal; x: 698; y: theirName.y + theirName.height; width: 176; height: 106; size: 88; horizontalAlignment: Text.AlignRight }
        PlayerBadge { id: theirProfile; x: 892; y: 16; size: 152; ringColor: scoreboard.hardBot ? Theme.alert : Theme.white; nameText: theirName }
        RoundedRectangle { x: 1006; y: 18; visible: scoreboard.theyAreOnline; width: 38; height: 38; radius: 19; color: Theme.go; border { width: 5; color: Theme.white } }
        Icon { x: 876; y: 4; visible: scoreboard.hardBot !== ""; size: 58; emoji: scoreboard.hardBot === "very_hard_opponent" ? "💀" : "🔥" }
        Bonus { x: 996; y: 116; visible: scoreboard.theirZorbick }
        Badge {
            id: status
            anchors { right: parent.right; rightMargin: Theme.gap }
            y: 158
            height: 50
            visible: scoreboard.theirStatus !== ""
            color: scoreboard.theirStatus === "thinking" ? Theme.magic : Theme.calm
            key: scoreboard.theirStatus === "thinking" ? "General/game_thinking" : "General/game_away"
        }
    }
}
