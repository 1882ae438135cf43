import Kit
import "../Widgets"

// The rewards of a finished decoration world.
DialogFrame {
    titleKey: "General/decoration_completed_title"
    ribbonColor: Theme.go

    Script { name: "DecorationCompletedDialog" }
    Component { id: itemTemplate; GrantCell { size: 220; showName: true } }

    Icon { anchors.horizontalCenter: parent.horizontalCenter; size: 150; emoji: "🎉" }
    Body { key: "General/decoration_completed_body" }
    Flow {
        id: itemContainer
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, children.length * 244)
        spacing: Theme.gap
    }
    PrimaryButton { id: collectButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/decoration_completed_collect" }
}
