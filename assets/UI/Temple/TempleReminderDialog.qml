import Kit

// The temple's invitation back, with how far the player has come.
DialogFrame {
    titleKey: "General/temple_reminder_title"
    ribbonColor: Theme.warm

    Script { name: "TempleReminderDialog" }
    StateSwitch { id: stateSwitch; cases: ({ "0": body0, "1": body1, "2": body2, "3": body3, "4": body4 }) }

    Icon { anchors.horizontalCenter: parent.horizontalCenter; width: 420; height: 294; source: "UI/Temple/Art/Door" }
    Body { id: body0; visible: false; key: "General/temple_reminder_body_0" }
    Body { id: body1; visible: false; key: "General/temple_reminder_body_1" }
    Body { id: body2; visible: false; key: "General/temple_reminder_body_2" }
    Body { id: body3; visible: false; key: "General/temple_reminder_body_3" }
    Body { id: body4; visible: false; key: "General/temple_reminder_body_4" }
    Panel {
        anchors.horizontalCenter: parent.horizontalCenter
        width: pickaxeRow.width + 2 * Theme.margin
        height: 100
        radius: height / 2

        Row {
            id: pickaxeRow
            anchors.centerIn: parent
            spacing: 14

            Caption { anchors.verticalCenter: parent.verticalCenter; color: Theme.softInk; key: "General/temple_reminder_pickaxes" }
            Icon { anchors.verticalCenter: parent.verticalCenter; size: 72; source: "UI/Temple/Art/Pickaxe" }
            Label { id: pickaxeLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
        }
    }
    PrimaryButton { id: playButton; anchors.horizontalCenter: parent.horizontalCenter; glyph: "play_arrow"; key: "General/temple_play" }
}
