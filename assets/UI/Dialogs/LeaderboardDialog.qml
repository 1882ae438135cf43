import Kit
import "../Widgets"
import "../Leaderboards"

DialogFrame {
    titleKey: "General/leaderboard_title"

    Script { name: "LeaderboardDialog" }
    TabBar {
        id: tabs
        width: contentWidth
        defaultTab: globalTab

        TabButton { id: globalTab; tabName: "Global"; key: "General/leaderboard_tab_global"; contents: globalPage }
        TabButton { id: friendsTab; tabName: "Friends"; key: "General/leaderboard_tab_friends"; contents: friendsPage }
    }
    Item {
        width: contentWidth
        height: 1100

        Item {
            id: globalPage
            anchors.fill: parent

            Script { name: "TabContent" }
            ScrollingListView { id: globalContents; anchors.fill: parent; spacing: 16; cell: LeaderboardRow {} }
            EmptyState { id: globalEmpty; anchors.centerIn: parent; width: parent.width; visible: false; emoji: "🏆"; key: "General/leaderboard_empty" }
            EmptyState { id: globalUnreached; anchors.centerIn: parent; width: parent.width; visible: false; emoji: "📡"; key: "General/leaderboard_unreached" }
        }
        Item {
            id: friendsPage
            anchors.fill: parent
            visible: false

            Script { name: "TabContent" }
            Item {
                id: connectedWithFriends
                anchors.fill: parent
                visible: false

                ScrollingListView { id: friendContents; anchors.fill: parent; spacing: 16; cell: LeaderboardRow {} }
            }
            Stack {
                id: connectedWithNoFriends
                anchors.centerIn: parent
                width: parent.width
                visible: false

                EmptyState { width: parent.width; emoji: "🐸"; key: "General/leaderboard_no_friends" }
                Button { id: inviteButton; width: 560; glyph: "share"; key: "General/leaderboard_invite_friends" }
            }
            Stack {
                id: notConnected
                anchors.centerIn: parent
                width: parent.width
                visible: false

                EmptyState { id: canConnectText; width: parent.width; emoji: "🤝"; key: "General/leaderboard_not_connected" }
                EmptyState { id: noNetworkText; width: parent.width; visible: false; emoji: "🤝"; key: "General/leaderboard_no_network" }
                PrimaryButton { id: connectButton; width: 560; glyph: "link"; key: "General/leaderboard_connect" }
            }
        }
    }
}
