import Kit
import "../Widgets"

// The league's main screen, inside the lobby's leagues tab: the season's time left, the strip of tiers with mine in
// the middle, my league's badge with the ways to learn more, the booster, and my league's board. Its script is a
// `LeagueDialog`.
Item {
    id: dialog

    readonly property var tierIds: ["Beginner1", "Beginner2", "Beginner3", "Rookie1", "Rookie2", "Rookie3", "Pro1", "Pro2", "Pro3", "Genius", "Genius2", "Genius3", "Champion"]

    anchors.fill: parent

    Script {
        name: "LeagueDialog"

        property list<Item> remainingTime: [remainingTime]
        property Item leagueIcons: leagueIconsHolder
        property Item leagueTiers: leagueTiersContainer
    }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
        height: 120

        Title { anchors { left: parent.left; right: timePill.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } key: "General/leagues_title" }
        Panel {
            id: timePill
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: timeRow.width + 2 * Theme.gap
            height: 84
            radius: height / 2

            Row {
                id: timeRow
                anchors.centerIn: parent
                spacing: 10

                Glyph { anchors.verticalCenter: parent.verticalCenter; size: 48; text: "schedule" }
                Label { id: remainingTime; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption + 4 }
            }
        }
    }
    Item {
        id: tierStrip
        anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 8 }
        height: 170
        clip: true

        Row {
            id: leagueTiersContainer
            // From the strip's left edge: the script moves it to bring my tier to the middle.
            x: 0
            spacing: 0

            Repeater { model: dialog.tierIds; LeagueTierChip { tier: modelData } }
        }
    }
    Slab {
        id: myLeague
        anchors { left: parent.left; right: parent.right; top: tierStrip.bottom; topMargin: 8; leftMargin: Theme.margin; rightMargin: Theme.margin }
        height: 200
        color: Theme.cream

        Item {
            id: leagueIconsHolder
            x: Theme.gap
            y: (parent.height - Theme.lip - height) / 2
            width: 150
            height: 150

            Repeater { model: dialog.tierIds; Icon { objectName: modelData; size: 150; source: "UI/Leagues/Badges/" + modelData; visible: false } }
        }
        Row {
            anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: Theme.gap

            InfoButton {
                id: pointsInfoButton
                glyph: "emoji_events"
                key: "General/leagues_how_to_earn_button"
                color: Theme.go

                Badge { id: pointsBadge; anchors { right: parent.right; top: parent.top; margins: -6 } text: "!" }
            }
            InfoButton { id: divisionsInfoButton; glyph: "signal_cellular_alt"; key: "General/leagues_divisions_button"; color: Theme.calm }
            InfoButton { id: tutorialButton; glyph: "help"; key: "General/leagues_help_button"; color: Theme.magic }
        }
    }
    LeagueBoosterTier {
        id: leagueBoosterTier
        anchors { left: parent.left; right: parent.right; top: myLeague.bottom; topMargin: Theme.gap; leftMargin: Theme.margin; rightMargin: Theme.margin }
        embedded: true
    }
    Item {
        id: board
        anchors { left: parent.left; right: parent.right; top: leagueBoosterTier.visible ? leagueBoosterTier.bottom : myLeague.bottom; bottom: parent.bottom; topMargin: Theme.gap; bottomMargin: 44; leftMargin: Theme.gap; rightMargin: Theme.gap }

        LeagueListView { id: leaderboardContents; anchors.fill: parent }
        EmptyState {
            id: scorePointsMessage
            anchors.centerIn: parent
            visible: false
            emoji: "🏆"
            key: "General/leagues_score_points_message"
        }
        EmptyState {
            id: boardUnreachableMessage
            anchors.centerIn: parent
            visible: false
            emoji: "📡"
            key: "General/leagues_board_unreachable_message"
        }
    }

    component InfoButton: Card {
        id: info

        property alias glyph: glyph.text
        property alias key: caption.key

        width: 230
        height: 150
        radius: Theme.smallCorner

        Glyph { id: glyph; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 10 } size: 64 }
        Label { id: caption; anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8; bottomMargin: Theme.lip + 6 } size: Theme.caption; horizontalAlignment: Text.AlignHCenter }
    }
}
