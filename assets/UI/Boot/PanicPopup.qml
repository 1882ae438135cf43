import Kit

DialogFrame {
    id: popup

    // Something went wrong, rather than merely needs doing.
    property bool isError: true
    property string emoji: "🌧️"

    visible: false

    Script { name: "PanicPopup" }
    Item {
        width: 320
        height: 270

        Icon { anchors.fill: parent; source: "UI/Art/Mascot" }
        Icon { x: 270; y: -20; size: 130; emoji: popup.emoji }
    }
    // A header may be as long as a class's name, which no ribbon could hold.
    Body { id: headerText; size: text.length > 32 ? Theme.body : Theme.title }
    Body { id: bodyText; soft: true; maximumLineCount: 10; elide: Text.ElideRight }
    PrimaryButton { id: actionButton; width: 560 }
    Button { id: secondaryButton; width: 560; height: Theme.touch; color: Theme.alert }
    Button { id: resetButton; width: 560; height: Theme.touch; color: Theme.warm; key: "System/panic_reset"; visible: false }
    Button { id: uploadLogsButton; width: 560; height: Theme.touch; key: "System/panic_upload_logs"; visible: popup.isError }
}
