import Kit
import "../Rewards"

// Celebrates a new subscription for a moment, and goes.
Item {
    anchors.fill: parent

    Script { name: "SubscriptionCelebrationSplash" }
    Item {
        id: canvasUnderlay
        anchors.fill: parent

        Curtain {}
        Rays { anchors.centerIn: parent; size: 1300 }
        Confetti { anchors.centerIn: parent }
        Stack {
            anchors.centerIn: parent
            width: 860
            spacing: 2 * Theme.gap

            Icon { emoji: "👑"; size: 160 }
            Ribbon { anchors.horizontalCenter: parent.horizontalCenter; width: 800; key: "General/subscription_celebration_title"; color: Theme.magic }
            Body { key: "General/subscription_celebration_body" }
        }
    }
}
