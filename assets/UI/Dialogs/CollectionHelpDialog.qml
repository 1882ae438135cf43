import Kit
import "../Help"

DialogFrame {
    component Upgrade: Panel {
        readonly property alias levelName: levelName
        readonly property alias amount: amount

        width: parent.width
        height: 110

        Label { id: levelName; x: Theme.margin; width: parent.width - 280; height: parent.height }
        Heading { id: amount; anchors { right: parent.right; rightMargin: 110 } height: parent.height; color: Theme.magic }
        Icon { x: parent.width - 96; y: 22; size: 66; source: "UI/Icons/Resource/CollectionLevelIcon" }
    }

    titleKey: "General/collectionhelpdialog_title"

    Script {
        name: "CollectionHelpDialog"
        property list<Item> levelNames: [second.levelName, third.levelName, fourth.levelName, fifth.levelName]
        property list<Item> buyUpgradeAmounts: [second.amount, third.amount, fourth.amount, fifth.amount]
    }
    Medallion { emoji: "🧺" }
    Body { key: "General/collectionhelpdialog_body" }
    Stack {
        spacing: 14

        Upgrade { id: second }
        Upgrade { id: third }
        Upgrade { id: fourth }
        Upgrade { id: fifth }
    }
    PrimaryButton { id: okButton; key: "General/help_got_it" }
}
