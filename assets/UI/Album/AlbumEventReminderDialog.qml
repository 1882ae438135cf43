import Kit
import "../Widgets"

// The album's progress, its time left, the stars to trade and the pack offers: in the event's last week, and in the
// week after its end. Its script is an `AlbumEventReminderDialog`.
DialogFrame {
    id: frame

    titleKey: "General/album_tab_title"
    ribbonColor: Theme.magic

    Script { name: "AlbumEventReminderDialog" }
    StateSwitch { id: reminderStateSwitch; cases: ({ weekly_reminder: [weeklyTitle, weeklyBody, timeRow], end_reminder: [endTitle, endBody] }) }

    Heading { id: weeklyTitle; width: frame.contentWidth; horizontalAlignment: Text.AlignHCenter; key: "General/album_reminder_weekly_title" }
    Heading { id: endTitle; width: frame.contentWidth; horizontalAlignment: Text.AlignHCenter; key: "General/album_reminder_end_title" }
    Body { id: weeklyBody; width: frame.contentWidth; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; soft: true; key: "General/album_reminder_weekly_body" }
    Body { id: endBody; width: frame.contentWidth; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; soft: true; key: "General/album_reminder_end_body" }
    Row {
        id: timeRow
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; emoji: "⏳" }
        Label { id: timeRemainingText; anchors.verticalCenter: parent.verticalCenter; color: Theme.warm }
    }
    Column {
        width: frame.contentWidth
        spacing: 8

        Caption { width: parent.width; soft: true; key: "General/album_reminder_cards" }
        FillBar {
            id: cardsOwnedFill
            width: parent.width
            height: 72
            fillColor: Theme.gold
            showText: false

            Label { id: cardsOwnedText; anchors.centerIn: parent; size: Theme.caption }
        }
        Caption { id: cardsLeftText; width: parent.width; horizontalAlignment: Text.AlignRight; soft: true }
    }
    Card {
        id: starsButton
        width: frame.contentWidth
        height: 130
        color: Theme.calm

        Row {
            anchors.centerIn: parent
            spacing: 16

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 80; emoji: "⭐" }
            Label { id: starsOwnedText; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading; color: Theme.gold }
            Label { anchors.verticalCenter: parent.verticalCenter; key: "General/album_tab_stars_hint" }
        }
        Badge { id: starsExchangeBadge; x: parent.width - width + 10; y: -18; text: "!"; visible: false }
    }
    Caption { width: frame.contentWidth; horizontalAlignment: Text.AlignHCenter; soft: true; key: "General/album_offers_title" }
    AlbumCardPackOffers { id: cardPackIapOffers; anchors.horizontalCenter: parent.horizontalCenter }
}
