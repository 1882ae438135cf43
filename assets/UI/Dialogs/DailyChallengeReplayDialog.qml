import Kit
import "../Widgets"

DialogFrame {
    titleKey: "General/daily_replay_title"
    ribbonColor: Theme.magic

    Script {
        name: "DailyChallengeMetaReplayDialog"
        property list<Item> stars: [star1, star2, star3]
        property list<Item> coinCostLabel: [paidCost]
    }
    StateSwitch { id: textSwitch; cases: ({ limit: limitText, replay: replayText, "0stars": zeroText }) }
    StateSwitch { id: replayStateSwitch; cases: ({ limit: limitMark, play: buttons }) }
    StateSwitch { id: buttonSwitch; cases: ({ rv: videoButton, paid: paidButton }) }

    Slab {
        width: 260
        height: 260
        color: Theme.white
        radius: Theme.corner

        Stack {
            anchors.centerIn: parent
            spacing: 0

            Caption { id: monthLabel; width: 220; horizontalAlignment: Text.AlignHCenter }
            Title { id: dayLabel; size: 110 }
        }
        Icon { id: limitMark; anchors { right: parent.right; top: parent.top; margins: -20 } size: 90; emoji: "🔒" }
    }
    Row {
        spacing: 12

        Item { width: 96; height: 96; Icon { size: 96; emoji: "⭐"; opacity: 0.25 } Icon { id: star1; size: 96; emoji: "⭐" } }
        Item { width: 96; height: 96; Icon { size: 96; emoji: "⭐"; opacity: 0.25 } Icon { id: star2; size: 96; emoji: "⭐" } }
        Item { width: 96; height: 96; Icon { size: 96; emoji: "⭐"; opacity: 0.25 } Icon { id: star3; size: 96; emoji: "⭐" } }
    }
    Body { id: replayText; width: 760; key: "General/daily_replay_replay" }
    Body { id: zeroText; width: 760; key: "General/daily_replay_0stars" }
    Body { id: limitText; width: 760; key: "General/daily_replay_limit" }
    Item {
        id: buttons
        width: 560
        height: 132

        Button {
            id: videoButton
            anchors.fill: parent
            color: Theme.magic
            glyph: videoPay.glyph
            icon: videoPay.icon
            key: "General/daily_replay_play"

            VideoPayment { id: videoPay; note: true }
        }
        Card {
            id: paidButton
            anchors.fill: parent
            color: Theme.go

            Row {
                anchors.centerIn: parent
                spacing: 14

                Heading { height: 68; key: "General/daily_replay_play" }
                Icon { size: 68; source: "UI/Icons/Resource/GemsIcon" }
                Heading { id: paidCost; height: 68 }
            }
        }
    }
}
