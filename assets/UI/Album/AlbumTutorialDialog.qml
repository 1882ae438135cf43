import Kit

// How the album works. Its script is an `AlbumTutorialDialog`.
DialogFrame {
    titleKey: "General/album_help_title"
    ribbonColor: Theme.magic

    component HelpRow: Row {
        property string source
        property string emoji
        property string key

        width: parent.width
        spacing: Theme.gap

        Icon { anchors.verticalCenter: parent.verticalCenter; size: 110; source: parent.source; emoji: parent.emoji }
        Body { anchors.verticalCenter: parent.verticalCenter; width: parent.width - 134; horizontalAlignment: Text.AlignLeft; wrapMode: Text.WordWrap; key: parent.key }
    }

    Script { name: "AlbumTutorialDialog" }

    HelpRow { source: "UI/Album/Packs/Green"; key: "General/album_help_packs" }
    HelpRow { emoji: "⭐"; key: "General/album_help_stars" }
    HelpRow { emoji: "🔁"; key: "General/album_help_trade" }
    HelpRow { emoji: "🏆"; key: "General/album_help_pages" }

    PrimaryButton { id: okButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/ok" }
}
