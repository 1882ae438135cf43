import Kit
import "../Rewards"

// The first victory over a boss, which joins the collection.
DialogFrame {
    titleKey: "General/dj_boss_defeated_title"
    ribbonColor: Theme.gold

    Script { name: "DuelJourneyBossDefeatedDialog" }
    Item {
        width: 360
        height: 360

        Rays { anchors.centerIn: parent; size: 480 }
        Item { id: bossContainer; anchors.centerIn: parent; width: 300; height: 300 }
    }
    Body { id: bodyText }
    PrimaryButton { id: collectionButton; key: "General/dj_see_collection_button" }
}
