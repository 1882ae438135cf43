import QtQuick
import Engine

RoundedRectangle {
    id: field

    property string placeholderKey
    property string placeholder: placeholderKey && Texts.revision ? Texts.find(placeholderKey) : ""
    property bool secret: false
    property int limit: 0
    property alias hints: input.inputMethodHints
    property alias alignment: input.horizontalAlignment
    readonly property bool light: true

    implicitWidth: 760
    implicitHeight: 124
    radius: Theme.smallCorner
    border { width: 5; color: input.activeFocus ? Theme.calm : Theme.mist }

    Script { id: script; name: "TextInput" }
    Label {
        anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
        visible: input.displayText === ""
        text: field.placeholder
        color: Theme.disabled
        horizontalAlignment: input.horizontalAlignment
    }
    TextInput {
        id: input
        anchors.fill: parent
        leftPadding: Theme.margin
        rightPadding: Theme.margin
        clip: true
        verticalAlignment: TextInput.AlignVCenter
        color: Theme.ink
        selectionColor: Theme.calm
        selectByMouse: true
        activeFocusOnTab: true
        font { family: Theme.font; bold: true; pixelSize: Theme.body }
        echoMode: field.secret ? TextInput.Password : TextInput.Normal
        maximumLength: field.limit > 0 ? field.limit : 32767
        onTextChanged: script.raise("changed")
        onActiveFocusChanged: if (activeFocus) script.raise("focused")
        onAccepted: script.raise("accepted")
        onEditingFinished: script.raise("finished")
    }
}
