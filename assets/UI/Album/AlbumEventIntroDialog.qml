import Kit

// Opens the album for the player and gives the first pack. Its script is an `AlbumEventIntroDialog`.
DialogFrame {
    id: frame

    titleKey: "General/album_intro_title"
    ribbonColor: Theme.magic
    closable: false

    Script { name: "AlbumEventIntroDialog" }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: -40

        Icon { size: 220; rotation: -10; source: "UI/Album/Cards/Pip" }
        Icon { size: 260; source: "UI/Album/Cards/Croakley" }
        Icon { size: 220; rotation: 10; source: "UI/Album/Cards/Flick" }
    }
    Body { width: frame.contentWidth; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; key: "General/album_intro_body" }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        Icon { size: 130; source: "UI/Album/Packs/BlueIntro" }
        Body { anchors.verticalCenter: parent.verticalCenter; width: frame.contentWidth - 154; horizontalAlignment: Text.AlignLeft; wrapMode: Text.WordWrap; soft: true; key: "General/album_intro_gift" }
    }
    PrimaryButton { id: goButton; anchors.horizontalCenter: parent.horizontalCenter; width: 480; key: "General/album_intro_go" }
}
