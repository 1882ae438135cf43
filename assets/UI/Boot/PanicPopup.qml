import Kit

DialogFrame {
    id: popup

    // Something went wrong, rather than merely needs doing.
    property bool isError: true
    property string emoji: "🌧️"
    // The header names a step of the start-up or a class, where "Maintenance" speaks to the player.
    readonly property bool isTechnical: isError && (headerText.text.length > 24 || headerText.text.endsWith("load step failed"))
    readonly property int smallPrint: 30

    visible: false

    Script { name: "PanicPopup" }
    Item {
        width: 320
        height: 270

        Icon { anchors.fill: parent; source: "UI/Art/Mascot" }
        Icon { x: 270; y: -20; size: 130; emoji: popup.emoji }
    }
    Body { key: "System/panic_title"; size: Theme.title; visible: popup.isTechnical }
    Body { key: "System/panic_advice"; visible: popup.isTechnical }
    // A technical reason is for whoever is asked to help, so it is small print.
    Panel {
        width: parent.width
        height: reason.height + 2 * reason.y
        radius: Theme.smallCorner
        color: popup.isTechnical ? Theme.sand : Theme.clear

        Stack {
            id: reason
            x: y
            y: popup.isTechnical ? Theme.gap : 0
            width: parent.width - 2 * x
            spacing: popup.isTechnical ? 6 : Theme.margin

            Body { id: headerText; soft: popup.isTechnical; size: popup.isTechnical ? popup.smallPrint : Theme.title }
            Body { id: bodyText; soft: true; size: popup.isTechnical ? popup.smallPrint : Theme.body; maximumLineCount: 8; elide: Text.ElideRight }
        }
    }
    PrimaryButton { id: actionButton; width: 560 }
    Button { id: secondaryButton; width: 560; height: Theme.touch; color: Theme.alert }
    Button { id: resetButton; width: 560; height: Theme.touch; color: Theme.warm; key: "System/panic_reset"; visible: false }
    Button { id: uploadLogsButton; width: 560; height: Theme.touch; key: "System/panic_upload_logs"; visible: popup.isError }
}
