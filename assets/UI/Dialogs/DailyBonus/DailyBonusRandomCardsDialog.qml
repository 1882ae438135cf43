import Kit
import "../../Widgets"

DialogFrame {
    id: frame

    titleKey: "General/daily_bonus_cards_title"
    ribbonColor: Theme.magic

    Script { name: "DailyBonusRandomCardsDialog" }

    Item {
        width: frame.contentWidth
        height: cards.height

        Grid {
            id: cards
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 3
            spacing: Theme.gap

            Repeater { model: 9; DailyBonusRandomCard {} }
        }
        Item { id: shufflePoint; anchors.centerIn: cards; width: 1; height: 1 }
    }

    Item {
        width: frame.contentWidth
        height: Theme.touch + 40

        Body { id: bottomSectionPick; anchors.centerIn: parent; width: parent.width; key: "General/daily_bonus_cards_pick"; horizontalAlignment: Text.AlignHCenter }
        Item {
            id: bottomSectionSubscriber
            anchors.fill: parent
            PrimaryButton { id: playAgainSubscriberButton; anchors.centerIn: parent; width: 620; height: Theme.touch; glyph: "replay"; key: "General/daily_bonus_cards_play_again" }
        }
        Item {
            id: bottomSectionNonSubscriber
            anchors.fill: parent
            Button { id: playAgainAdsButton; anchors.centerIn: parent; width: 720; height: Theme.touch; color: Theme.magic; glyph: "smart_display"; lines: 2; key: "General/daily_bonus_cards_play_again_ad" }
        }
        Body { id: bottomSectionOver; anchors.centerIn: parent; width: parent.width; key: "General/daily_bonus_cards_over"; horizontalAlignment: Text.AlignHCenter }
    }
}
