import Kit
import "../Widgets"
import "../TeamChat"
import "../TeamEvents"
import "../Teams"

// The team hub: my team and its roster, the search, the join requests, the team chat and the team event, with my
// coins. Its script is a `TeamDialog`.
DialogFrame {
    titleKey: "General/teamscreens_title"
    ribbonColor: Theme.magic

    Script { name: "TeamDialog"; property list<Item> memberCountLabels: [memberCountLabel]; property list<Item> myTeamNameLabels: [myTeamNameLabel]; property list<Item> myTeamEmblems: [myTeamEmblem] }
    Item {
        width: contentWidth
        height: 96

        Card {
            id: coinsButton
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 290
            height: 88
            color: Theme.cream

            Item {
                id: coinCurrencySection
                anchors.fill: parent

                Icon { id: coinDooberTarget; x: 16; anchors.verticalCenter: parent.verticalCenter; size: 60; source: "UI/Icons/Resource/GemsIcon" }
                Figures { id: coinCount; anchors { left: coinDooberTarget.right; right: plus.left; margins: 8; verticalCenter: parent.verticalCenter } size: 40; horizontalAlignment: Text.AlignHCenter }
                Glyph { id: plus; anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter } size: 52; text: "add_circle"; color: Theme.go }
            }
        }
    }
    Item {
        width: contentWidth
        height: Theme.touch

        TabBar {
            id: tabButtons
            anchors.fill: parent

            TabButton { id: myTeamTab; tabName: "MyTeam"; key: "General/teamscreens_tab_my_team"; contents: myTeamPage }
            TabButton { id: searchTab; tabName: "Search"; key: "General/teamscreens_tab_search"; contents: searchPage }
            TabButton { id: requestsTab; tabName: "Requests"; key: "General/teamscreens_tab_requests"; contents: requestsPage }
            TabButton { id: chatTab; tabName: "ChatTab"; key: "General/teamscreens_tab_chat"; contents: chatPage }
            TabButton { id: eventTab; tabName: "EventTab"; key: "General/teamscreens_tab_event"; contents: eventPage }
        }
        Badge {
            id: pendingRequestsBadge
            x: requestsTab.x + requestsTab.width - width
            y: -20
            visible: false
            width: Math.max(height, pendingRequestsBadgeAmount.implicitWidth + 28)

            AnimatedLabel { id: pendingRequestsBadgeAmount; anchors.centerIn: parent; size: Theme.caption }
        }
        Badge { id: chatBadge; x: chatTab.x + chatTab.width - width; y: -20; visible: false }
    }
    Item {
        width: contentWidth
        height: 1180

        Item {
            id: myTeamPage
            anchors.fill: parent
            visible: false

            Script { name: "TabContent" }
            Item {
                id: hasTeamState
                anchors.fill: parent

                Item {
                    id: teamHeader
                    width: parent.width
                    // A long name takes a second line, and the header the room for it.
                    height: Math.max(160, teamTitle.height + Theme.gap)

                    Item {
                        id: emblemHolder
                        anchors.verticalCenter: parent.verticalCenter
                        width: 144
                        height: 144

                        Icon { id: myTeamEmblem; anchors.fill: parent; size: 144; emoji: "🛡️" }
                    }
                    Column {
                        id: teamTitle
                        anchors { left: emblemHolder.right; right: infoButton.left; margins: Theme.gap; verticalCenter: parent.verticalCenter }

                        NameLabel { id: myTeamNameLabel; width: parent.width; size: Theme.heading }
                        Row {
                            spacing: 10

                            Glyph { size: 44; text: "group"; color: Theme.calm }
                            Label { id: memberCountLabel }
                        }
                    }
                    Button { id: infoButton; anchors { right: parent.right; verticalCenter: parent.verticalCenter } width: 200; height: Theme.touch; glyph: "info"; size: Theme.caption; key: "General/teamscreens_info_button" }
                }
                Caption { id: editPromptLabel; anchors { top: teamHeader.bottom; horizontalCenter: parent.horizontalCenter } visible: false; key: "General/teamscreens_edit_prompt" }
                ScrollingListView { id: myTeamRosterContents; anchors { fill: parent; topMargin: teamHeader.height + 56 } spacing: 16; cell: TeamMemberCell {} }
                Spinner { id: myTeamRosterLoadingState; anchors.centerIn: parent; visible: false }
            }
            Stack {
                id: hasNoTeamState
                anchors.centerIn: parent
                width: parent.width
                visible: false

                EmptyState { width: parent.width; emoji: "🏰"; key: "General/teamscreens_no_team" }
                PrimaryButton { id: createTeamButton; width: 560; glyph: "add"; key: "General/teamscreens_create_button" }
            }
        }
        Item {
            id: searchPage
            anchors.fill: parent
            visible: false

            Script { name: "TabContent" }
            Row {
                id: searchRow
                spacing: Theme.gap

                TextField { id: searchInput; width: contentWidth - 150 - Theme.gap; limit: 36; placeholderKey: "General/teamscreens_search_placeholder" }
                PrimaryButton { id: searchButton; width: 150; height: searchInput.height; glyph: "search"; size: Theme.heading }
            }
            Body { id: searchErrorText; anchors { top: searchRow.bottom; topMargin: 12 } soft: true; size: Theme.caption }
            Caption { id: recommendationsLabel; anchors { top: searchRow.bottom; topMargin: 64; left: parent.left; leftMargin: 12 } visible: false; key: "General/teamscreens_recommended" }
            TeamRowList { id: searchContents; anchors { fill: parent; topMargin: searchRow.height + 120 } visible: false; spacing: 16; cell: TeamCell {} }
            TeamRowList { id: recommendedSearchContents; anchors { fill: parent; topMargin: searchRow.height + 120 } visible: false; spacing: 16; cell: TeamCell {} }
            Spinner { id: searchLoadingScreen; anchors.centerIn: parent; visible: false }
        }
        Item {
            id: requestsPage
            anchors.fill: parent
            visible: false

            Script { name: "TabContent" }
            Item {
                id: hasPendingRequestsState
                anchors.fill: parent
                visible: false

                ScrollingListView { id: pendingRequestContents; anchors.fill: parent; spacing: 16; cell: JoinRequestCell {} }
                Spinner { id: requestsLoadingState; anchors.centerIn: parent; visible: false }
            }
            EmptyState { id: hasNoPendingRequestsState; anchors.centerIn: parent; width: parent.width; visible: false; emoji: "📭"; key: "General/teamscreens_no_requests" }
        }
        Item {
            id: chatPage
            anchors.fill: parent
            visible: false

            Script { name: "TabContent" }
            TeamChatView { id: teamChat; anchors.fill: parent; chatBadge: chatBadge; chatBadgeLabel: chatBadge.label }
        }
        Item {
            id: eventPage
            anchors.fill: parent
            visible: false

            Script { name: "TabContent" }
            TeamEventView { id: teamEventView; anchors.fill: parent }
        }
    }
}
