import Kit

// The lobby's button of a daily bonus. Its script is a `DailyBonusHUDButton`, which shows `body` while the bonus is
// unlocked.
Item {
    id: hud

    width: 210
    height: 200

    Script { name: "DailyBonusHUDButton"; property Item button: card }

    Item {
        id: body
        anchors.fill: parent

        Card {
            id: card
            anchors.fill: parent
            color: stateSwitch.current === "cooldown" ? Theme.sand : Theme.warm
            radius: Theme.corner

            StateSwitch { id: stateSwitch; cases: ({ free: freeLabel, claimable: [], cooldown: [] }) }

            Icon { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 14 } size: 110; source: "UI/Art/Gift" }
            Item {
                id: activeState
                anchors.fill: parent
                Label { id: freeLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 } width: parent.width - 20; size: Theme.caption; key: "General/daily_bonus_button_free"; horizontalAlignment: Text.AlignHCenter }
                Label { anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 } width: parent.width - 20; visible: !freeLabel.visible; size: Theme.caption; key: "General/daily_bonus_button"; horizontalAlignment: Text.AlignHCenter }
            }
            Item {
                id: inactiveState
                anchors.fill: parent
                Label { id: collectInLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 } width: parent.width - 20; size: 30; horizontalAlignment: Text.AlignHCenter }
            }
        }
        Rectangle {
            anchors { right: parent.right; top: parent.top; margins: -12 }
            visible: activeState.visible
            width: Math.max(height, badgeLabel.implicitWidth + 28)
            height: 58
            radius: height / 2
            color: Theme.alert

            Label { id: badgeLabel; anchors.centerIn: parent; size: 34 }
        }
    }
}
