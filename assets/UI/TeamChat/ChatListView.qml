import Kit

// The chat's recycling list and the templates of its cells. Its script is a `ChatListView`.
Item {
    Script { name: "ChatListView" }
    Component { id: myMessagePrefab; ChatMessageMine {} }
    Component { id: otherMessagePrefab; ChatMessageOther {} }
    Component { id: teamUpdatePrefab; ChatMessageTeamUpdate {} }
    Component { id: systemMessagePrefab; ChatMessageSystem {} }
    Component { id: myGiftRequestPrefab; ChatMessageMyRequest {} }
    Component { id: otherGiftRequestPrefab; ChatMessageOtherRequest {} }
    Component { id: clickRequestPrefab; ChatMessageClicker {} }
    Component { id: emptyMessagePrefab; ChatMessageEmpty {} }
    EmptyState {
        id: emptyState
        anchors.verticalCenter: parent.verticalCenter
        emoji: "💬"
        key: "General/teamchat_empty"
        visible: false
    }
    RecyclingList {
        id: scroller
        anchors.fill: parent
        spacing: 18
        padding: 20
    }
}
