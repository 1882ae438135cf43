import Kit
import "../Help"
import "../Prompts"

DialogFrame {
    id: frame

    component PlanPrice: Panel {
        property alias label: price

        width: frame.contentWidth
        height: 110

        Label { id: price; anchors.centerIn: parent; width: parent.width - 2 * Theme.gap; horizontalAlignment: Text.AlignHCenter }
    }

    titleKey: "General/vip_ad_title"
    ribbonColor: Theme.magic

    Script {
        name: "VipAdInterstitialDialog"
        property Item weeklyPrice: weeklyPlan.label
        property Item monthlyPrice: monthlyPlan.label
        property Item annualPrice: annualPlan.label
        property Item iapBundlePriceLabel: iapBundleButton.priceLabel
    }
    Medallion { emoji: "👑" }
    Stack {
        id: subscriptionContainer
        width: frame.contentWidth
        spacing: Theme.gap

        Body { key: "General/vip_ad_body" }
        PlanPrice { id: weeklyPlan }
        PlanPrice { id: monthlyPlan }
        PlanPrice { id: annualPlan }
        PrimaryButton { id: trySubButton; width: 640; key: "General/vip_ad_try" }
    }
    Stack {
        id: iapBundleContainer
        width: frame.contentWidth
        spacing: Theme.gap
        visible: false

        Body { key: "General/vip_ad_bundle_body" }
        Row {
            id: iapBundleCoinContainer
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; emoji: "💎" }
            Heading { id: iapBundleCoinReward; anchors.verticalCenter: parent.verticalCenter }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 14

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; source: "UI/Icons/Resource/AdFreeIcon" }
            Heading { id: iapBundleAdFreeReward; anchors.verticalCenter: parent.verticalCenter }
        }
        PriceButton { id: iapBundleButton }
    }
    Button { id: watchButton; width: 640; color: Theme.calm; glyph: "smart_display"; key: "General/vip_ad_watch" }
}
