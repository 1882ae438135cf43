import Kit
import "../Game"
import "../Widgets"

Item {
    id: home

    property alias script: script.name
    // Room that a variant takes between the list and the buttons.
    property real footerRoom: 0
    // Room that the feature bar takes above that, while it shows.
    property real featureBarRoom: 0
    // The least room that the list of matches keeps beside whatever stands below it, a whole row and the list's
    // padding, so that a finger reaches every match; and the room that a variant may take below it meanwhile.
    readonly property real listLeast: 220
    readonly property real footerRoomFree: footer.y - matchList.y - listLeast - 12 - (featureBarRoom > 0 ? featureBarRoom + 12 : 0)
    readonly property alias newGameLabel: newGameLabel
    readonly property alias footer: footer

    anchors.fill: parent
    visible: false

    Script {
        id: script
        name: "HomeTabContent"
        // Where the pills that features offer each row stand: one place for the whole row, or one for each of its
        // pills in the order of the row's list (the offer's button, the top bar's and the one below them).
        property list<Item> rightPillPlaces: [progressivePill, topBarPill, belowRightPill]
        property list<Item> bottomLeftPillPlaces: [bottomLeftPills]
        property list<Item> topLeftPillPlaces: [topLeftPill]
        // Where the elements that features draw on the tab stand, a place for each in the order of its list.
        property list<Item> topBarPlaces: [besideCoins, ticketsBesideCoins]
        property list<Item> pillRowPlaces: [afterTile, afterPills]
        property list<Item> vipPlaces: [vipPlace, ladderPlace]
    }
    Item {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
        height: 132

        PlayerBadge { id: profile; showLevel: true; Highlightable { key: "lobby_profile"; dupeIsError: false } }
        Pressable { id: playerStatsButton; anchors.fill: profile }
        // One of the right-hand pills, which keeps to the top bar so that the row beside the offer's button fits.
        Place {
            id: topBarPill
            function arrange(item) { item.anchors.left = profile.right; item.anchors.leftMargin = Theme.gap; item.anchors.verticalCenter = item.parent.verticalCenter }
        }
        Row {
            anchors { right: settingsButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            // Narrow enough for the ticket counter to stand here too, clear of the pill at the profile.
            spacing: 8

            ResourceWidget { id: collectionLevel; width: 180; tappable: true; Highlightable { key: "lobby_collection_level"; dupeIsError: false } }
            Place { id: ticketsBesideCoins }
            Place { id: besideCoins; function arrange(item) { item.width = 250 } }
            ResourceWidget { id: coinWidget; width: 290; plus: true; statsSource: "lobby_hud" }
        }
        GlyphButton { id: settingsButton; anchors { right: parent.right; rightMargin: -16; verticalCenter: parent.verticalCenter } glyph: "settings" }
    }
    Row {
        id: pills
        anchors { left: topBar.left; top: topBar.bottom; topMargin: Theme.gap }
        // The ladder button, in the VIP pill's place, is as tall as it is on the feature bar.
        height: visibleChildren.length === 0 ? 0 : ladderPlace.shown ? ladderPlace.shown.height : 104
        spacing: Theme.gap
        // What the pill at the end of the row may take: the rest of the top bar, and most of the screen's margin.
        readonly property real room: topBar.width + Theme.margin - 8

        Place { id: topLeftPill; function arrange(item) { item.y = 4 } }
        Pressable {
            id: tileButton
            height: 104

            GameLetter { id: tile; anchors.centerIn: parent; size: 92; rotation: -6 }
        }
        Place { id: afterTile; function arrange(item) { item.y = 4 } }
        Place { id: bottomLeftPills; function arrange(item) { item.y = 4 } }
        Place { id: afterPills; function arrange(item) { item.y = 14 } }
        // What shows there may take the rest of the top bar, less what stands before it.
        Place { id: vipPlace; function arrange(item) { item.room = Qt.binding(() => pills.room) } }
        Place {
            id: ladderPlace
            // What was made here, while it shows.
            property Item made
            readonly property Item shown: made && made.visible ? made : null

            function arrange(item) { made = item }
        }
    }
    Column {
        id: rightPills
        // Beside the left pills while they leave room, else below them. Holding nothing, it is never crowded, so a long
        // row of left pills does not push what lies below down by a gap of its own.
        readonly property bool crowded: height > 0 && pills.x + pills.width + Theme.gap > x

        anchors { right: topBar.right; top: crowded ? pills.bottom : topBar.bottom; topMargin: Theme.gap }

        Row {
            anchors.right: parent.right
            spacing: Theme.gap
            layoutDirection: Qt.RightToLeft

            Place { id: progressivePill }
            // Holds the button of the running offer, made afresh on each render.
            Item { id: ltoContainer; width: childrenRect.width; height: childrenRect.height }
        }
        // Below the others, which leave no room beside the left pills.
        Place { id: belowRightPill; function arrange(item) { item.anchors.right = item.parent.right } }
    }
    // Below whichever row of pills reaches further down.
    MatchList { id: matchList; anchors { left: parent.left; right: parent.right; top: pills.bottom; topMargin: 8 + Math.max(0, rightPills.y + rightPills.height - pills.y - pills.height); bottom: featureBarPlace.top } }
    Item { id: featureBarPlace; anchors { left: parent.left; right: parent.right; bottom: footer.top; bottomMargin: 12 + home.footerRoom + (home.featureBarRoom > 0 ? 12 : 0) } height: home.featureBarRoom }
    Item {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.margin; bottomMargin: 52 }
        height: 168

        FooterButton { id: friendsButton; glyph: "person_search"; key: "General/lobby_friends"; Highlightable { key: "lobby_friends"; dupeIsError: false } }
        Card {
            id: newGameButton
            anchors { fill: parent; leftMargin: 194; rightMargin: 194 }
            color: Theme.go
            radius: Theme.largeCorner
            eventButtonId: "lobby_new_game"

            Highlightable { key: "lobby_new_game"; dupeIsError: false }
            Label { id: newGameLabel; anchors { fill: parent; margins: Theme.gap } key: "General/new_game"; size: 68; horizontalAlignment: Text.AlignHCenter }
        }
        FooterButton { id: pvpButton; anchors.right: parent.right; color: Theme.magic; glyph: "public"; key: "General/lobby_online" }
    }
}
