import Kit
import "../Help"

// Celebrates a completed offer and shows the next ones of its app. Its script is a `RewardedAppOfferCelebrateDialog`.
DialogFrame {
    titleKey: "General/rewarded_celebrate_title"
    ribbonColor: Theme.go

    Script { name: "RewardedAppOfferCelebrateDialog"; property list<Item> otherOfferObjects: [nextHeading] }
    Medallion { emoji: "🏆" }
    Label { id: offerValueUsd; size: Theme.title; color: Theme.go }
    Label { id: offerTitle; width: parent.width; horizontalAlignment: Text.AlignHCenter; size: Theme.heading }
    RewardedTabContentOfferCellView { id: completedOffer; width: parent.width }
    Heading { id: nextHeading; width: parent.width; key: "General/rewarded_celebrate_next" }
    Column {
        width: parent.width

        RewardedTabContentOfferCellView { id: nextOffer01; width: parent.width }
        RewardedTabContentOfferCellView { id: nextOffer02; width: parent.width }
    }
    PrimaryButton { id: okButton; key: "General/rewarded_ok" }
}
