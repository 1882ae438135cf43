import Kit
import "../Widgets"

// The lobby's album tab: the album's rewards, its pages, the time left, the cards owned and the stars to trade.
// Its script is an `AlbumTabContent`.
Item {
    id: tab

    anchors.fill: parent
    visible: false

    Script { name: "AlbumTabContent" }
    StateSwitch { id: completionStateSwitch; cases: ({ in_progress: collectHint, completed: completedHint }) }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
        height: 110

        Title { anchors { left: parent.left; right: helpButton.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } key: "General/album_tab_title" }
        GlyphButton { id: helpButton; anchors { right: parent.right; verticalCenter: parent.verticalCenter } glyph: "help" }
    }
    Row {
        id: timeRow
        anchors { horizontalCenter: parent.horizontalCenter; top: header.bottom }
        height: 64
        spacing: 12

        Icon { anchors.verticalCenter: parent.verticalCenter; size: 56; emoji: "⏳" }
        Label { id: eventExpireTimeText; anchors.verticalCenter: parent.verticalCenter; size: 40; color: Theme.gold }
    }
    Card {
        id: rewardsButton
        anchors { left: parent.left; right: parent.right; top: timeRow.bottom; margins: Theme.margin; topMargin: Theme.gap }
        height: 170
        color: Theme.night

        Column {
            anchors { left: parent.left; leftMargin: Theme.gap; right: albumRewardsMain.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            spacing: 12

            Item {
                width: parent.width
                height: 50

                Caption { id: collectHint; anchors.fill: parent; key: "General/album_tab_collect" }
                Caption { id: completedHint; anchors.fill: parent; color: Theme.gold; key: "General/album_tab_completed" }
            }
            FillBar {
                id: albumCompletionProgressFill
                width: parent.width
                height: 60
                fillColor: Theme.gold
                showText: false

                Label { id: albumCompletionProgressText; anchors.centerIn: parent; size: Theme.caption }
            }
        }
        Row {
            id: albumRewardsMain
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }

            AlbumRewardSlot {}
            AlbumRewardSlot {}
            AlbumRewardSlot {}
        }
    }
    RoundedRectangle {
        id: rewardsTooltip

        readonly property bool solid: true

        anchors { horizontalCenter: parent.horizontalCenter; top: rewardsButton.bottom; topMargin: 12 }
        width: albumRewardsTooltip.width + 2 * Theme.gap
        height: albumRewardsTooltip.height + 2 * Theme.gap
        radius: Theme.smallCorner
        color: Theme.night
        visible: false
        z: 5

        Row {
            id: albumRewardsTooltip
            anchors.centerIn: parent

            AlbumRewardSlot {}
            AlbumRewardSlot {}
            AlbumRewardSlot {}
            AlbumRewardSlot {}
            AlbumRewardSlot {}
            AlbumRewardSlot {}
        }
    }
    Item {
        id: pages
        anchors { left: parent.left; right: parent.right; top: rewardsButton.bottom; bottom: bottomRow.top; margins: Theme.margin }

        Grid {
            id: albumSubcatgoryCards

            readonly property real tileHeight: Math.min(400, (pages.height - rowSpacing) / 2)

            anchors.centerIn: parent
            columns: 3
            spacing: Theme.gap
            rowSpacing: Theme.gap

            AlbumPageTile { height: albumSubcatgoryCards.tileHeight }
            AlbumPageTile { height: albumSubcatgoryCards.tileHeight }
            AlbumPageTile { height: albumSubcatgoryCards.tileHeight }
            AlbumPageTile { height: albumSubcatgoryCards.tileHeight }
            AlbumPageTile { height: albumSubcatgoryCards.tileHeight }
            AlbumPageTile { height: albumSubcatgoryCards.tileHeight }
        }
    }
    Row {
        id: bottomRow
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: Theme.gap }
        spacing: Theme.gap

        Card {
            id: starsButton
            width: 492
            height: 130
            color: Theme.calm

            Row {
                anchors.centerIn: parent
                spacing: 12

                Icon { anchors.verticalCenter: parent.verticalCenter; size: 72; emoji: "⭐" }
                Label { id: albumExchangeStarsCountText; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading; color: Theme.gold }
                Label { anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, 290); size: Theme.caption; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; key: "General/album_tab_stars_hint" }
            }
            Badge { id: albumExchangeStarsWarning; x: parent.width - width + 10; y: -18; text: "!"; visible: false }
        }
        Button { id: freePacksButton; width: 492; height: 130; color: Theme.magic; emoji: "🎁"; key: "General/album_tab_free_packs" }
    }
    AlbumPageOverlay { id: albumSubcategoryCardsOverlay }
}
