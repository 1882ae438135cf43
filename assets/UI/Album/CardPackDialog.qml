import QtQuick
import Kit
import "../Rewards"
import "../Widgets"

// The opening of a card pack: the pack, its cards dealt into the grid and turned, duplicates flying into the stars,
// then the pages and the album that the pack completed. Its script is a `CardPackDialog`.
Item {
    id: dialog

    anchors.fill: parent

    Script { name: "CardPackDialog" }
    StateSwitch { id: cardPackSwitch; initial: "Brown"; cases: ({ Brown: [], Green: [], Blue: [], Purple: [], Red: [], BlueIntro: [] }) }

    Curtain {}
    Item {
        id: cardPackAnimationContainer
        anchors.fill: parent

        Panel {
            id: duplicatedStars
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 120 }
            width: starsRow.width + 2 * Theme.margin
            height: 110
            radius: height / 2

            Row {
                id: starsRow
                anchors.centerIn: parent
                spacing: 14

                Icon { id: duplicatedTarget; anchors.verticalCenter: parent.verticalCenter; size: 80; emoji: "⭐" }
                Label { id: starsAmountText; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading; color: Theme.gold }
            }
        }
        Grid {
            id: cardsGrid

            property bool frozen: false

            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 300 }
            columns: 4
            spacing: Theme.gap
            rowSpacing: 2 * Theme.gap

            Repeater { model: 8; AlbumCard {} }
        }
        Item {
            id: cardPackHolder
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 360 }
            width: 520
            height: 520

            Item {
                id: animator
                Animator {
                    Clip {
                        name: "Intro"

                        NumberAnimation { target: cardPack; property: "scale"; from: 0.3; to: 1; duration: 450; easing { type: Easing.OutBack; overshoot: 2 } }
                        NumberAnimation { target: tapHint; property: "opacity"; from: 0; to: 1; duration: 250 }
                    }
                }
            }
            Pressable {
                id: cardPack
                anchors.fill: parent

                Rays { anchors.centerIn: parent; size: 700 }
                Icon { anchors.centerIn: parent; size: 440; source: cardPackSwitch.current !== "" ? "UI/Album/Packs/" + cardPackSwitch.current : "" }
                Item { id: fromTarget; anchors.centerIn: parent; width: 1; height: 1 }
                Heading { id: tapHint; anchors { horizontalCenter: parent.horizontalCenter; top: parent.bottom; topMargin: Theme.gap } key: "General/album_pack_tap" }
            }
        }
        PrimaryButton { id: continueButton; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 160 } width: 560; key: "General/album_pack_continue" }
        Button { id: goToAlbumButton; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 160 } width: 560; color: Theme.magic; glyph: "collections_bookmark"; key: "General/album_pack_go_to_album" }
    }
    Item {
        id: subcategoryCompletedDialog
        anchors.fill: parent
        visible: false

        Rays { anchors.centerIn: parent; size: 1300 }
        Ribbon { anchors { horizontalCenter: parent.horizontalCenter; bottom: pagePanel.top; bottomMargin: -40 } width: 760; key: "General/album_pack_page_complete" }
        Slab {
            id: pagePanel
            anchors.centerIn: parent
            width: 820
            height: pageColumn.height + 2 * Theme.margin + 60
            radius: Theme.largeCorner
            lip: 18

            Column {
                id: pageColumn
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.margin + 40 }
                width: parent.width - 4 * Theme.gap
                spacing: Theme.margin

                Title { id: subcategoryNameText; width: parent.width; horizontalAlignment: Text.AlignHCenter }
                GrantCell { id: rewardItem; anchors.horizontalCenter: parent.horizontalCenter; size: 280; color: Theme.sand }
                PrimaryButton { id: claimSubcategoryButton; anchors.horizontalCenter: parent.horizontalCenter; width: 480; key: "General/album_pack_claim" }
            }
        }
    }
    Item {
        id: albumCompletionDialog
        anchors.fill: parent
        visible: false

        Rays { anchors.centerIn: parent; size: 1400 }
        Confetti { anchors.centerIn: parent }
        Ribbon { anchors { horizontalCenter: parent.horizontalCenter; bottom: albumPanel.top; bottomMargin: -40 } width: 760; key: "General/album_pack_album_complete" }
        Slab {
            id: albumPanel
            anchors.centerIn: parent
            width: 820
            height: albumColumn.height + 2 * Theme.margin + 60
            radius: Theme.largeCorner
            lip: 18

            Column {
                id: albumColumn
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.margin + 40 }
                width: parent.width - 4 * Theme.gap
                spacing: Theme.margin

                Icon { anchors.horizontalCenter: parent.horizontalCenter; size: 220; source: "UI/Album/Cards/Croakley" }
                Body { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; key: "General/album_pack_album_complete_body" }
                PrimaryButton { id: claimAlbumButton; anchors.horizontalCenter: parent.horizontalCenter; width: 480; key: "General/album_pack_claim" }
            }
        }
    }
}
