import Kit

// Its view takes the taps of `ready`.
Item {
    id: video

    property bool canUseSkipIts: true
    property string key: "General/watch_video"
    readonly property alias ready: ready
    readonly property bool skips: skipItsStateSwitch.current === "skip_its"

    implicitWidth: 480
    implicitHeight: 132

    Script { name: "RewardedVideoButtonToggle"; property bool canUseSkipIts: video.canUseSkipIts }
    StateSwitch { id: skipItsStateSwitch; cases: ({ "default": [], skip_its: [] }) }
    Button { id: ready; anchors.fill: parent; color: Theme.magic; glyph: video.skips ? "fast_forward" : "smart_display"; key: video.skips ? "General/use_skip_it" : video.key }
    Button { id: notReady; anchors.fill: parent; color: Theme.disabled; glyph: "hourglass_empty"; key: video.key }
}
