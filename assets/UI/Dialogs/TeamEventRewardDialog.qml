import Kit
import "../Rewards"
import "../Widgets"

// What a team event paid me: my team, its place or the chest it opened, and my share.
DialogFrame {
    id: frame

    titleKey: "General/team_event_reward_title"
    ribbonColor: Theme.gold
    closable: false

    Script { name: "TeamEventRewardDialog"; property list<Item> rankLabel: [rankLabel]; property list<Item> playerRewards: [reward1, reward2, reward3]; property list<Item> chestParticles: [rays] }
    StateSwitch { id: chestTypeSwitch; cases: ({ wood: [], silver: [], gold: [] }) }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap
        height: 110

        RoundedRectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 110
            height: 110
            radius: 55
            color: Theme.water

            Item { id: teamEmblem; anchors { fill: parent; margins: 8 } }
        }
        Heading { id: teamName; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, frame.contentWidth - 140) }
    }
    Item {
        width: parent.width
        height: 420

        Item {
            id: chestAnimator
            anchors.fill: parent

            Animator {
                Clip {
                    name: "Open"

                    PropertyAction { target: chest; property: "open"; value: false }
                    NumberAnimation { target: chest; property: "scale"; from: 0.6; to: 1; duration: 420; easing.type: Easing.OutBack }
                    PauseAnimation { duration: 250 }
                    NumberAnimation { target: chest; property: "scale"; to: 0.85; duration: 200 }
                    PropertyAction { target: chest; property: "open"; value: true }
                    NumberAnimation { target: chest; property: "scale"; to: 1; duration: 380; easing { type: Easing.OutBack; overshoot: 3 } }
                }
            }
        }
        Rays { id: rays; anchors.centerIn: parent; size: 700 }
        Chest { id: chest; anchors.centerIn: parent; size: 380; type: chestTypeSwitch.current; visible: chestTypeSwitch.current !== ""; transformOrigin: Item.Bottom }
        Confetti { id: confetti; anchors.centerIn: parent; visible: chest.open }
        Icon { anchors.centerIn: parent; size: 300; visible: chestTypeSwitch.current === ""; source: "UI/Events/ScoreIcons/HighScoreEventScoreIcon" }
    }
    Heading { id: rankLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter; visible: chestTypeSwitch.current === "" }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.margin

        RewardLineItem { id: reward1; size: 88 }
        RewardLineItem { id: reward2; size: 88 }
        RewardLineItem { id: reward3; size: 88 }
    }
    PrimaryButton { id: collectButton; key: "General/team_event_reward_collect" }
}
