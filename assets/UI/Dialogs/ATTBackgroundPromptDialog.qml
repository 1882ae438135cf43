import Kit

// The middle stays free for the phone's own prompt.
Sky {
    readonly property bool solid: true

    Script { name: "ATTBackgroundPromptDialog" }
    StateSwitch { id: variantSwitch; cases: ({ plain: [], mascot: mascot }) }
    Stack {
        y: 180

        Title { key: "System/tracking_prompt_title" }
        Body { width: parent.width - 160; key: "System/tracking_prompt_body" }
    }
    Icon { id: mascot; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 120 } size: 400; source: "UI/Art/Mascot" }
}
