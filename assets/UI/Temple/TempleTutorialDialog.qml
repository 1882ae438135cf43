import Kit

// How the temple works.
DialogFrame {
    titleKey: "General/temple_tutorial_title"
    ribbonColor: Theme.warm

    component HelpRow: Row {
        property string emoji
        property string source
        property alias key: line.key
        readonly property alias line: line

        width: parent.width
        spacing: Theme.gap

        Icon { anchors.verticalCenter: parent.verticalCenter; size: 110; emoji: parent.emoji; source: parent.source }
        Body { id: line; anchors.verticalCenter: parent.verticalCenter; width: parent.width - 134; horizontalAlignment: Text.AlignLeft }
    }

    Script { name: "TempleTutorialDialog" }
    StateSwitch { id: tutorialStateSwitch; cases: ({ normal: normalRow, variant: variantRow }) }

    HelpRow { source: "UI/Temple/Art/Stone"; key: "General/temple_tutorial_break" }
    HelpRow { source: "UI/Temple/Art/GemEmerald"; key: "General/temple_tutorial_gems" }
    HelpRow { id: normalRow; source: "UI/Temple/Art/Pickaxe"; key: "General/temple_tutorial_pickaxes" }
    HelpRow { id: variantRow; visible: false; source: "UI/Temple/Art/Pickaxe"; key: "General/temple_tutorial_pickaxes_variant" }

    PrimaryButton { id: okButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/ok" }
}
