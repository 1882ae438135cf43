import Kit

// A feature still to come, and when it opens.
Panel {
    width: 320
    height: 150
    radius: Theme.smallCorner

    Script { name: "FeatureTeaserButton" }
    Column {
        anchors.centerIn: parent
        width: parent.width - Theme.gap
        spacing: 6

        Glyph { anchors.horizontalCenter: parent.horizontalCenter; text: "lock_clock"; size: 44 }
        Label { id: nameLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter; size: 38; elide: Text.ElideRight }
        Caption { id: unlockLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter; elide: Text.ElideRight }
    }
}
