import Kit

// The home tab's VIP place: the subscription's pill, the ad-free one or the one that removes ads for good, as the
// player's state gives, or none.
StateSwitch {
    id: vip

    // What the pill may take, which the tab gives.
    property real room
    readonly property Item shown: current === "remove_ads" ? removeAdsButton : current === "vip_subscribed" ? vipButton : current === "ad_free" ? adFreeButton : null

    cases: ({ remove_ads: removeAdsButton, vip_subscribed: vipButton, ad_free: adFreeButton })
    visible: false
    width: shown ? shown.width : 0
    height: shown ? shown.y + shown.height : 0

    Pressable {
        id: vipButton
        y: 10
        visible: false
        width: vipPill.width
        height: vipPill.height

        Pill { id: vipPill; room: vip.room - vip.x; emoji: "👑"; key: "General/vip_pill" }
    }
    Pressable {
        id: adFreeButton
        y: 10
        visible: false
        width: adFreePill.width
        height: adFreePill.height

        Pill { id: adFreePill; room: vip.room - vip.x; source: "UI/Icons/Resource/AdFreeIcon"; key: "General/ad_free_pill" }
    }
    Pressable {
        id: removeAdsButton
        y: 10
        visible: false
        width: removeAdsPill.width
        height: removeAdsPill.height

        Pill { id: removeAdsPill; room: vip.room - vip.x; source: "UI/Icons/Resource/NoAdsForeverIcon"; key: "General/remove_ads_pill" }
    }
}
