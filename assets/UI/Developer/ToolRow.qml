import QtQuick
import Kit

// A text above a grid of buttons. Either may be missing.
RoundedRectangle {
    id: row

    property bool odd: false
    property int columns: 3
    readonly property int buttonHeight: Theme.touch
    readonly property real textHeight: label.text === "" ? 0 : label.height + 2 * Theme.lip
    readonly property real buttonLineHeight: buttonHeight + Theme.lip
    readonly property real inset: label.text === "" ? 0 : Theme.lip
    readonly property bool light: true
    readonly property Component buttonTemplate: Button {
        property bool dangerous: false

        width: (buttons.width + buttons.spacing) / row.columns - buttons.spacing
        height: row.buttonHeight
        size: Theme.caption
        lines: 2
        // Three to a line leave a narrow button: a long word keeps its size on less room at the sides.
        sideRoom: 12
        color: dangerous ? Theme.alert : Theme.calm

        Script { name: "DeveloperSettingsButton" }
    }

    width: parent ? parent.width : 0
    height: textHeight + (buttons.height > 0 ? buttons.height + Theme.lip : 0)
    radius: Theme.lip
    color: label.text === "" ? Theme.clear : odd ? Theme.white : Theme.sand

    Script { name: "ToolRowView" }
    Body {
        id: label
        x: Theme.gap
        y: Theme.lip
        width: row.width - 2 * Theme.gap
        size: Theme.caption
        horizontalAlignment: Text.AlignLeft
    }
    Grid {
        id: buttons
        x: row.inset
        y: row.textHeight
        width: row.width - 2 * row.inset
        columns: row.columns
        spacing: Theme.lip
    }
}
