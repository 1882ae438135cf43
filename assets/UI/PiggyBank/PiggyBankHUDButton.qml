import Kit
import "../Widgets"

// The piggy bank's pill on the home tab.
Item {
    id: pill

    implicitWidth: 300
    implicitHeight: 96

    Script { name: "PiggyBankHUDButton" }
    StateSwitch { id: stateSwitch; cases: ({ "default": progressBar, full: fullBadge }) }

    Pressable {
        id: button

        anchors.fill: parent

        Item {
            anchors { left: parent.left; right: parent.right; leftMargin: pill.height * 0.72; verticalCenter: parent.verticalCenter }
            height: pill.height * 0.56

            FillBar { id: progressBar; showText: false; anchors.fill: parent; fillColor: Theme.gold }
            Badge { id: fullBadge; anchors.fill: parent; visible: false; color: Theme.go; key: "General/piggy_bank_full" }
            Label { id: coinAmountText; anchors.centerIn: parent; visible: progressBar.visible; size: Theme.caption }
        }
        Icon { anchors.verticalCenter: parent.verticalCenter; size: pill.height; emoji: "🐷" }
    }
}
