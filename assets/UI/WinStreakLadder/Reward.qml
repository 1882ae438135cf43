import Kit
import "../Rewards"

// What a rung gives: a chest, or else its first grant.
Item {
    id: reward

    property string chestType

    anchors.fill: parent

    Script { name: "WinStreakLadderRewardUI" }

    Item {
        id: prize

        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: 160
        height: 160
        opacity: claimedContainer.visible ? 0.5 : 1

        Rays { anchors.centerIn: parent; visible: readyForClaimContainer.visible; size: 340 }
        Chest { visible: reward.chestType !== ""; size: 160; type: reward.chestType; open: claimedContainer.visible }
        RewardItem { anchors.centerIn: parent; visible: reward.chestType === ""; size: 132 }
    }

    Glyph { id: nonClaimedContainer; anchors { right: prize.left; verticalCenter: parent.verticalCenter } size: 48; color: Theme.mist; text: "lock" }
    Glyph { id: claimedContainer; anchors.centerIn: prize; size: 100; text: "check" }

    Item {
        id: readyForClaimContainer

        anchors { right: prize.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        width: 240
        height: Theme.touch

        Jiggler { scale: [claimButton]; delay: 1.2 }
        Button { id: claimButton; anchors.fill: parent; color: Theme.gold; key: "General/claim" }
    }
}
