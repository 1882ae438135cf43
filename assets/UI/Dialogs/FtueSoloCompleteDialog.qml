import Kit

DialogFrame {
    id: frame

    property alias bodyKey: body.key

    titleKey: "Ftue/solo_done_title"
    closable: false

    Script { name: "FtueSoloCompleteDialog" }
    Item {
        width: parent.width
        height: 340

        Icon { anchors.centerIn: parent; width: 370; height: 340; source: "UI/Art/Mascot" }
        Icon { x: 70; y: 30; size: 130; emoji: "🎉" }
        Icon { x: parent.width - 200; y: 130; size: 120; emoji: "✨" }
    }
    Body { id: body; key: "Ftue/solo_done_body" }
    PrimaryButton { id: continueButton; key: "Ftue/solo_done_button" }
}
