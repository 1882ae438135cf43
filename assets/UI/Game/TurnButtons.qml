import Kit
import "../Widgets"

// The row under the tray. The wide buttons share whatever room the small ones leave, each by what it needs.
Item {
    id: bar

    property bool daily: false
    readonly property alias shuffleSwitch: shuffleSwitch
    readonly property alias shuffleButton: shuffleButton
    readonly property alias swapSwitch: swapSwitch
    readonly property alias swapButton: swapButton
    readonly property alias swapVideoButton: swapVideoButton
    readonly property alias extraLetterSwitch: extraLetterSwitch
    readonly property alias extraLetterButton: extraLetterButton
    readonly property alias hintButton: hintButton
    readonly property alias hintActivated: hintActivated
    readonly property alias turnRewardSwitch: turnRewardSwitch
    readonly property alias turnRewardButton: turnRewardButton
    readonly property alias turnRewardGem: turnRewardGem

    readonly property real smallWidth: 136
    // How the wide buttons share the room: the width of one that needs less, the air that each has beside what it needs
    // where there is not room for all of it, and the share of its caption's or gift's need that each takes where there
    // is not even room for that. A badge on a button's corner keeps the width that it needs, unless that would leave
    // a caption less than `leastShare` of its own; then all of them share the shortfall alike.
    readonly property real leastShare: 0.85
    // The share of the buttons as they stand, and as they would with the captions that a crowded row takes.
    readonly property var wideShare: {
        const shown = Array.from(row.children).filter(button => button.visible)
        return shareOf(shown.filter(button => button.wide), shown.filter(button => !button.wide).map(narrowWidth), shown.length)
    }
    readonly property var roomyShare: {
        const shown = Array.from(row.children).filter(button => button.visible)
        const roomy = button => button.roomyWide !== undefined ? button.roomyWide : button.wide
        const wide = shown.filter(roomy).map(button => ({ needs: button.roomyNeeds !== undefined ? button.roomyNeeds : button.needs, firm: button.firm }))
        return shareOf(wide, shown.filter(button => !roomy(button)).map(narrowWidth), shown.length)
    }
    function shareOf(wide, narrowWidths, count) {
        const needs = wide.map(button => Math.max(button.needs, button.firm)).sort((a, b) => b - a)
        const room = 1008 - (count - 1) * row.spacing - narrowWidths.reduce((sum, width) => sum + width, 0)
        const needed = needs.reduce((sum, need) => sum + need, 0)
        if (needed > room) {
            // The buttons whose badges need more than their share keep that, and the others share what is left.
            let scale = room / wide.reduce((sum, button) => sum + button.needs, 0)
            for (let round = 0; round < wide.length; ++round) {
                const kept = wide.filter(button => button.firm >= button.needs * scale)
                const shrinkable = wide.filter(button => button.firm < button.needs * scale).reduce((sum, button) => sum + button.needs, 0)
                if (shrinkable <= 0) {
                    scale = 0
                    break
                }
                scale = (room - kept.reduce((sum, button) => sum + button.firm, 0)) / shrinkable
            }
            return scale >= leastShare ? { width: 0, air: 0, scale: scale, badges: true } : { width: 0, air: 0, scale: room / needed, badges: false }
        }
        if (needed + needs.length * Theme.gap > room) {
            return { width: 0, air: (room - needed) / needs.length, scale: 1, badges: true }
        }
        let left = room
        let alike = needs.length
        for (const need of needs) {
            if (need + Theme.gap <= left / alike) {
                break
            }
            left -= need + Theme.gap
            alike -= 1
        }
        return { width: Math.min(560, left / Math.max(alike, 1)), air: Theme.gap, scale: 1, badges: true }
    }

    function wideWidth(button) {
        const need = Math.max(button.needs, button.firm)
        if (wideShare.scale < 1) {
            return wideShare.badges ? Math.max(button.firm, button.needs * wideShare.scale) : need * wideShare.scale
        }
        return Math.max(need + wideShare.air, wideShare.width)
    }
    // A button without its caption, widened as far as its badge needs: one that says what the player holds stands whole.
    function narrowWidth(button) {
        return Math.max(smallWidth, button.firm || 0)
    }
    // The width that a badge on a button's corner needs of it: it may reach over the gap before the button.
    function badgeNeeds(badge) {
        return badge.visible && badge.height > 0 ? badge.implicitWidth - row.spacing + badge.anchors.rightMargin : 0
    }

    // Four wide buttons leave none of them room for its badge: the swap's video, grown to say that it spends a ticket,
    // and the turn's gift beside it take the captions of the shuffle and the swap, whose glyphs and price stay.
    // So do three whose badges would have to shrink to leave each caption its least share.
    readonly property bool crowded: (swapVideoButton.visible && swapVideoButton.wide && turnRewardButton.visible) || !roomyShare.badges

    component WideButton: Button {
        property bool wide: true
        // Whether it would be wide in a row that is not crowded, and what it would need there.
        property bool roomyWide: wide
        property real roomyNeeds: needs
        // What its caption needs to stand whole, and what its badge needs.
        property real needs: naturalWidth
        property real firm: 0

        width: wide ? bar.wideWidth(this) : bar.narrowWidth(this)
        height: bar.height
        size: Theme.body + 4
        // Short of room, its caption keeps more of its size for less room at its sides.
        sideRoom: bar.wideShare.scale < 1 ? 14 : 24
    }
    // On its button's corner. It may reach over the gap before its button, but no further: the badge of the button
    // there ends short of that button's edge, and a longer text shrinks to fit.
    component Note: Badge {
        anchors { right: parent.right; rightMargin: 10 }
        y: -28
        width: Math.min(implicitWidth, parent.width + row.spacing - anchors.rightMargin)
        height: 54
        color: Theme.gold
    }
    component Price: Pill {
        anchors { right: parent.right; rightMargin: -4 }
        y: -32
        width: implicitWidth - 40
        height: 62
        color: Theme.night
        emoji: "💎"
    }

    width: 1080
    height: 144

    Highlightable { key: "TurnButtons" }
    StateSwitch { id: shuffleSwitch; cases: ({ shuffle: [], reclaim: [] }) }
    StateSwitch {
        id: swapSwitch
        cases: ({ none: [], roll_rect: [], roll_round: [], free: [], free_badge: [], inf_free: [], resource: [], cost: [], rv: [], rv_only: [],
                  daily_challenge_free: [], daily_challenge: [], daily_challenge_paid: [] })

        // Its caption says "Roll" for swaps too.
        property bool rolls: false
        property int freeSwaps: 0
        property string cost
        property string units
        property string timeLeft
    }
    StateSwitch { id: extraLetterSwitch; cases: ({ activate: [], activated: [] }); property bool free: false; property string price }
    StateSwitch {
        id: turnRewardSwitch
        cases: ({ default_v1: [], default_v2: [], high_cpm_v1: [], high_cpm_v2: [] })
        property int gems: 0
        property string round
    }

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 18

        WideButton {
            id: shuffleButton
            visible: shuffleSwitch.current !== ""
            readonly property string fullKey: shuffleSwitch.current === "reclaim" ? "General/game_recall" : "General/game_shuffle"

            wide: !bar.crowded
            roomyWide: true
            roomyNeeds: shuffleCaption.advanceWidth + 2 + 48 + leadWidth
            glyph: shuffleSwitch.current === "reclaim" ? "keyboard_double_arrow_down" : "shuffle"
            key: wide ? fullKey : ""

            TextMetrics { id: shuffleCaption; font: shuffleButton.captionFont; text: Texts.revision ? Texts.find(shuffleButton.fullKey) : "" }
        }
        WideButton {
            id: swapButton

            readonly property string kind: swapSwitch.current
            readonly property bool isRoll: kind.startsWith("roll")
            readonly property bool isFree: kind === "free" || kind === "free_badge"

            readonly property string fullKey: bar.daily ? "General/game_hint" : swapSwitch.rolls ? "General/game_roll" : "General/game_swap"

            wide: !bar.crowded
            roomyWide: true
            roomyNeeds: swapCaption.advanceWidth + 2 + 48 + leadWidth
            visible: kind !== ""
            // Unusable, it keeps its place, so that nothing moves under the finger.
            interactable: kind !== "none"
            radius: kind === "roll_round" ? height / 2 : Theme.corner + 8
            color: isRoll ? Theme.go : kind === "rv_only" ? Theme.magic : Theme.warm
            glyph: bar.daily ? "lightbulb" : kind === "rv_only" ? swapPay.glyph : swapSwitch.rolls ? "casino" : "autorenew"
            icon: kind === "rv_only" ? swapPay.icon : ""
            key: wide ? fullKey : ""
            firm: Math.max(bar.badgeNeeds(freeCount), bar.badgeNeeds(heldSwaps), bar.badgeNeeds(freeBadge))

            TextMetrics { id: swapCaption; font: swapButton.captionFont; text: Texts.revision ? Texts.find(swapButton.fullKey) : "" }
            Note { id: freeCount; visible: swapButton.kind === "free"; text: "×" + swapSwitch.freeSwaps }
            Note { id: heldSwaps; visible: swapButton.kind === "resource"; text: swapSwitch.units + (swapSwitch.timeLeft && " · " + swapSwitch.timeLeft) }
            Note {
                id: freeBadge
                visible: ["free_badge", "inf_free", "daily_challenge_free"].includes(swapButton.kind)
                key: "General/free"

                SequentialAnimation on scale {
                    running: freeBadge.visible && swapButton.kind === "free_badge"
                    loops: Animation.Infinite

                    PauseAnimation { duration: 10000 }
                    NumberAnimation { from: 1; to: 1.1; duration: 300; easing.type: Easing.OutBack }
                    NumberAnimation { to: 1; duration: 200; easing.type: Easing.InBack }
                }
            }
            Price { visible: ["cost", "rv", "daily_challenge", "daily_challenge_paid"].includes(swapButton.kind); text: swapSwitch.cost }
            VideoPayment { id: swapPay; note: swapButton.kind === "rv_only" }
        }
        // While it would spend a ticket, it grows wide enough to say so.
        Button {
            id: swapVideoButton

            readonly property bool wide: videoPay.skips
            readonly property real needs: bar.smallWidth
            // Its badge, which says so.
            readonly property real firm: bar.badgeNeeds(videoPay)

            visible: false
            width: wide ? bar.wideWidth(this) : bar.smallWidth
            height: bar.height
            color: Theme.magic
            glyph: videoPay.glyph
            icon: videoPay.icon

            Note { visible: !videoPay.skips; anchors.rightMargin: 14; key: "General/free" }
            VideoPayment { id: videoPay; note: true; width: shown ? Math.min(implicitWidth, parent.width + row.spacing - anchors.rightMargin) : 0 }
        }
        WideButton {
            id: turnRewardButton
            visible: turnRewardSwitch.current !== ""
            color: turnRewardSwitch.current.startsWith("high_cpm") ? Theme.alert : Theme.magic
            // Its gift, and the badge on its corner.
            needs: turnReward.implicitWidth + 48
            firm: Math.max(bar.badgeNeeds(turnRewardRound), bar.badgeNeeds(turnRewardPay))

            Row {
                id: turnReward
                anchors.centerIn: parent
                spacing: 10

                Glyph { visible: !turnRewardPay.skips; size: 60; text: turnRewardPay.videoGlyph }
                Icon { visible: turnRewardPay.skips; size: 60; source: turnRewardPay.icon }
                Label { height: 60; text: "+" + turnRewardSwitch.gems }
                Icon { id: turnRewardGem; size: 60; emoji: "💎" }
            }
            // While it would spend a ticket, that matters more than the round of the gift.
            Note { id: turnRewardRound; visible: !turnRewardPay.skips; height: 46; text: turnRewardSwitch.round }
            VideoPayment { id: turnRewardPay; note: true; width: shown ? Math.min(implicitWidth, parent.width + row.spacing - anchors.rightMargin) : 0; videoGlyph: turnRewardSwitch.current.endsWith("v1") ? "smart_display" : "redeem" }
        }
        Button {
            id: hintButton
            visible: false
            width: bar.smallWidth
            height: bar.height
            color: Theme.magic
            emoji: "💡"

            Highlightable { key: "HintButton" }
            Note { id: hintActivated; width: height; Glyph { anchors.centerIn: parent; size: 40; text: "check" } }
        }
        Card {
            id: extraLetterButton
            visible: extraLetterSwitch.current !== ""
            interactable: extraLetterSwitch.current === "activate"
            width: bar.smallWidth
            height: bar.height
            color: Theme.cream
            eventButtonId: "ExtraLetterButton"

            Highlightable { key: "ExtraLetterButton" }
            Glyph { anchors.centerIn: parent; size: 76; text: extraLetterButton.interactable ? "plus_one" : "check"; color: extraLetterButton.interactable ? Theme.ink : Theme.white }
            Note { visible: extraLetterButton.interactable && extraLetterSwitch.free; key: "General/free" }
            Price { readonly property bool light: false; visible: extraLetterButton.interactable && !extraLetterSwitch.free; text: extraLetterSwitch.price }
        }
    }
}
