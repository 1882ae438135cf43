import Kit
import "../Widgets"

// The form that founds a team or changes mine: name, emblem, who may join and the lowest level allowed, with the price
// of a new team. Its script is a `CreateEditTeamDialog`.
DialogFrame {
    id: frame

    Script { name: "CreateEditTeamDialog"; property Item headerLabel: frame.titleLabel }
    Card {
        id: teamBadgeButton
        width: 240
        height: 240
        color: Theme.white

        Item {
            id: badgeHolder
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -Theme.lip / 2
            width: 180
            height: 180

            Icon { id: teamBadge; anchors.fill: parent; size: 180; emoji: "🛡️" }
        }
        Glyph { anchors { right: parent.right; bottom: parent.bottom; margins: 20 } size: 52; text: "edit"; color: Theme.calm }
    }
    Column {
        width: parent.width
        spacing: 8

        Caption { key: "General/teamscreens_team_name" }
        TextField { id: teamNameInput; width: parent.width; limit: 40; placeholderKey: "General/teamscreens_search_placeholder" }
        Label { id: teamNameError; width: parent.width; size: Theme.caption; color: Theme.alert; wrapMode: Text.Wrap; fontSizeMode: Text.FixedSize; elide: Text.ElideNone }
    }
    Item {
        width: parent.width
        height: Theme.touch

        Label { anchors { left: parent.left; right: joinSwitch.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } key: "General/teamscreens_join_policy" }
        Item {
            id: joinSwitch
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 360
            height: Theme.touch

            Button { id: autoJoinOnState; anchors.fill: parent; glyph: "lock_open"; color: Theme.go; size: Theme.caption; key: "General/teamscreens_open" }
            Button { id: autoJoinOffState; anchors.fill: parent; visible: false; glyph: "lock"; color: Theme.warm; size: Theme.caption; key: "General/teamscreens_approval" }
        }
    }
    Item {
        width: parent.width
        height: Theme.touch

        Label { anchors { left: parent.left; right: levelPicker.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } key: "General/teamscreens_required_level" }
        Row {
            id: levelPicker
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }

            GlyphButton { id: leftLevelCarouselArrow; width: 80; height: Theme.touch; glyph: "chevron_left"; color: Theme.calm }
            Panel {
                width: 250
                height: 88
                anchors.verticalCenter: parent.verticalCenter

                Label { id: requiredLevel; anchors { fill: parent; margins: 12 } horizontalAlignment: Text.AlignHCenter; size: Theme.caption }
            }
            GlyphButton { id: rightLevelCarouselArrow; width: 80; height: Theme.touch; glyph: "chevron_right"; color: Theme.calm }
        }
    }
    Row {
        visible: createButton.visible
        spacing: 12

        Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/teamscreens_price" }
        Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; source: "UI/Icons/Resource/GemsIcon" }
        Figures { id: teamCreateCostLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.body }
    }
    PrimaryButton { id: createButton; width: 600; glyph: "add"; key: "General/teamscreens_create_button" }
    PrimaryButton { id: saveButton; width: 600; visible: false; glyph: "check"; key: "General/teamscreens_save" }
}
