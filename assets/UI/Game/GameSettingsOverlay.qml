import Kit

DialogFrame {
    component Option: Panel {
        property alias glyph: glyph.text
        property alias key: label.key

        width: parent.width
        height: 136

        Glyph { id: glyph; x: Theme.margin; anchors.verticalCenter: parent.verticalCenter }
        Label { id: label; x: 128; width: 460; height: parent.height }
    }
    component Switch: Toggle { anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } }

    titleKey: "General/game_settings_title"
    spacing: Theme.gap

    Script { name: "GameSettingsOverlay" }
    Option { glyph: "music_note"; key: "General/game_settings_music"; Switch { id: musicSwitch } }
    Option { glyph: "volume_up"; key: "General/game_settings_sounds"; Switch { id: sfxSwitch } }
    Option { glyph: "vibration"; key: "General/game_settings_haptics"; Switch { id: hapticsSwitch } }
    Button { id: skipButton; width: parent.width; glyph: "skip_next"; key: "General/game_settings_skip" }
    Button { id: resignButton; width: parent.width; color: Theme.alert; glyph: "flag"; key: "General/game_settings_resign" }
    Body { id: debugText; size: 24; soft: true }
}
