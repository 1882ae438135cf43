import Kit

// Its view takes the taps of `ready`.
Item {
    id: video

    property bool canUseSkipIts: true
    property string key: "General/watch_video"
    readonly property alias ready: ready
    readonly property bool skips: pay.skips

    implicitWidth: 480
    implicitHeight: 132

    Script { name: "RewardedVideoButtonToggle"; property bool canUseSkipIts: video.canUseSkipIts }
    Button {
        id: ready
        anchors.fill: parent
        color: Theme.magic
        glyph: pay.glyph
        icon: pay.icon
        key: pay.caption

        VideoPayment { id: pay; canUseSkipIts: video.canUseSkipIts; videoKey: video.key }
    }
    Button { id: notReady; anchors.fill: parent; color: Theme.disabled; glyph: "hourglass_empty"; key: video.key }
}
