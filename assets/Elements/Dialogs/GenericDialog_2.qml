import Kit

// The message of `AlertDialog` in its second look: the frog reads it out under a warm band.
DialogFrame {
    closable: false
    ribbonColor: Theme.warm

    Script { name: "AlertDialog" }
    Item {
        width: parent.width
        height: 240

        Icon { anchors.centerIn: parent; width: 260; height: 240; source: "UI/Art/Mascot" }
    }
    Body { id: bodyText }
    PrimaryButton { id: okButton }
}
