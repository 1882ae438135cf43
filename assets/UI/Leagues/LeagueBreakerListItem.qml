import Kit

// The line between the zones of a league's board: who stays above it goes up, who falls below it goes down.
// Its script is a `LeagueBreakerListItem`.
Item {
    width: parent ? parent.width : 980
    height: 72

    Script { name: "LeagueBreakerListItem" }
    Row {
        id: promotionState
        anchors.centerIn: parent
        spacing: 12

        Glyph { anchors.verticalCenter: parent.verticalCenter; size: 48; text: "keyboard_double_arrow_up"; color: Theme.go }
        Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/leagues_promotion_zone"; soft: false }
    }
    Row {
        id: demotionState
        anchors.centerIn: parent
        spacing: 12

        Glyph { anchors.verticalCenter: parent.verticalCenter; size: 48; text: "keyboard_double_arrow_down"; color: Theme.alert }
        Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/leagues_demotion_zone"; soft: false }
    }
}
