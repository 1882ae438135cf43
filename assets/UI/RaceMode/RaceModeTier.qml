import Kit

// The badge of a race's tier, one look for each tier of the content.
Item {
    id: tier

    readonly property Item stateSwitch: tierSwitch

    width: 280
    height: 240

    StateSwitch { id: tierSwitch; cases: ({ "0": tier0, "1": tier1, "2": tier2, "3": tier3 }) }

    RoundedRectangle { anchors.centerIn: parent; width: 240; height: 240; radius: 120; color: Qt.alpha(Theme.magic, 0.25) }
    RoundedRectangle { anchors.centerIn: parent; width: 196; height: 196; radius: 98; color: Theme.magic }
    Icon { id: tier0; anchors.centerIn: parent; size: 128; emoji: "🎈" }
    Icon { id: tier1; anchors.centerIn: parent; size: 128; emoji: "🪁"; visible: false }
    Icon { id: tier2; anchors.centerIn: parent; size: 128; emoji: "🏅"; visible: false }
    Icon { id: tier3; anchors.centerIn: parent; size: 128; emoji: "🏆"; visible: false }
    Icon { x: 0; y: 20; size: 56; emoji: "✨" }
    Icon { anchors.right: parent.right; y: 160; size: 48; emoji: "✨" }
}
