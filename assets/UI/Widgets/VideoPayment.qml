import Kit

// What the tap of a video button pays with. While the player holds an ad-skip ticket that the tap would spend in place
// of the video, its button shows the ticket's icon in place of the video's glyph, and says that it spends one: in its
// caption (`caption`), where that only said "Watch", or else, with `note`, on a badge on its corner beside the caption
// that names what the tap does. The button takes its looks from it:
//
//     PrimaryButton { glyph: pay.glyph; icon: pay.icon; key: "General/prize_wheel_spin"; VideoPayment { id: pay; note: true } }
Badge {
    id: payment

    property bool canUseSkipIts: true
    property bool note: false
    property string videoKey: "General/watch_video"
    property string videoGlyph: "smart_display"
    readonly property bool skips: paySwitch.current === "skip_it"
    readonly property string glyph: skips ? "" : videoGlyph
    readonly property string icon: skips ? "UI/Icons/Resource/SkipItsIcon" : ""
    readonly property string caption: skips ? "General/use_skip_it" : videoKey
    readonly property bool shown: note && skips

    anchors { right: parent.right; rightMargin: 10 }
    y: -28
    width: shown ? Math.min(implicitWidth, parent.width - anchors.rightMargin) : 0
    height: shown ? 54 : 0
    color: Theme.gold
    key: shown ? "General/skip_it_cost" : ""

    Script { name: "VideoPayment"; property bool canUseSkipIts: payment.canUseSkipIts }
    StateSwitch { id: paySwitch; cases: ({ video: [], skip_it: [] }) }
}
