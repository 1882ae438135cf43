import QtQuick

// A dialog: scrim, cream panel, ribbon and close button. Its children are stacked and centred in the panel.
// Its script binds `titleLabel`, `closeButton` and `panel` like ids of its own file.
Item {
    id: frame

    property alias titleKey: ribbon.key
    property alias ribbonColor: ribbon.color
    property alias closable: closeButton.visible
    property alias spacing: column.spacing
    readonly property alias titleLabel: ribbon.label
    readonly property alias closeButton: closeButton
    readonly property alias panel: panel
    readonly property real contentWidth: panel.width - 4 * Theme.gap
    default property alias content: column.data

    anchors.fill: parent

    Scrim {}
    Item {
        anchors.centerIn: parent
        width: panel.width
        height: panel.y + panel.height

        NumberAnimation on scale { id: popIn; from: 0.7; to: 1; duration: 260; easing.type: Easing.OutBack }
        NumberAnimation on opacity { from: 0; to: 1; duration: 120 }

        Slab {
            id: panel
            y: 72
            width: 920
            height: column.y + column.height + 56 + lip
            radius: Theme.largeCorner
            lip: 18

            Stack {
                id: column

                readonly property Item scriptHost: frame

                x: 2 * Theme.gap
                // A little way below the band, however many lines its title takes.
                y: ribbon.visible ? ribbon.height - panel.y + 46 : closeButton.visible ? 124 : 64
                width: frame.contentWidth
                spacing: Theme.margin
            }
        }
        Ribbon { id: ribbon; anchors.horizontalCenter: parent.horizontalCenter; visible: label.text !== ""; widest: closeButton.visible ? 730 : 860 }
        RoundButton { id: closeButton; x: panel.width - width + 26; y: 40; glyph: "close"; color: Theme.alert }
    }
    // A tap that lands while the dialog pops in was meant for what lay there before, such as the second tap of a double
    // tap on the button that opened it: it answers nothing.
    Item { readonly property bool solid: true; anchors.fill: parent; visible: popIn.running }
}
