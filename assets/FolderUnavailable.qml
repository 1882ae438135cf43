import Kit

// The only scene of a start that cannot have its data folder.
Item {
    anchors.fill: parent

    Sky {}
    DialogFrame {
        closable: false

        Script { name: "FolderUnavailableScreen" }
        Icon { size: 150; emoji: "📂"; anchors.horizontalCenter: parent.horizontalCenter }
        Body { id: bodyText }
        PrimaryButton { id: quitButton; key: "System/folder_quit" }
    }
}
