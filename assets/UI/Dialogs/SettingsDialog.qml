import Kit
import "../Account"
import "../Widgets"

DialogFrame {
    component SettingRow: Item {
        property alias key: name.key

        width: parent.width
        height: Theme.touch

        Label { id: name; x: 8; width: 240; height: parent.height }
    }
    component HalfButton: Button { width: 400; height: 116; size: 40 }
    component VolumeSlider: Slider { anchors.right: parent.right; width: 440 }

    titleKey: "General/settings_title"
    spacing: 16

    Script {
        property bool includeNameSuffix: true
        property bool overrideSuffixColor: true
        property color suffixColor: Theme.disabled

        name: "SettingsDialog"
    }
    Panel {
        width: parent.width
        height: 190

        Pressable {
            id: profileButton
            x: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            width: 146
            height: 146

            PlayerBadge { id: myProfile; size: 146 }
        }
        Column {
            anchors { left: profileButton.right; right: editProfileButton.left; margins: Theme.gap; verticalCenter: parent.verticalCenter }

            Label { id: screenName; rich: true; transformOrigin: Item.Left; scale: Math.min(1, parent.width / Math.max(1, width)) }
            Row {
                spacing: 10

                Caption { key: "General/settings_level" }
                Caption { id: scoreText }
            }
        }
        RoundButton { id: editProfileButton; anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } size: 92; glyph: "edit" }
    }
    SettingRow {
        key: "General/settings_music"

        GlyphButton { id: musicOnIcon; x: 260; glyph: "music_note"; color: Theme.calm }
        GlyphButton { id: musicMutedIcon; x: 260; glyph: "music_off"; color: Theme.alert }
        VolumeSlider { id: musicSlider }
    }
    SettingRow {
        key: "General/settings_sounds"

        GlyphButton { id: soundOnIcon; x: 260; glyph: "volume_up"; color: Theme.calm }
        GlyphButton { id: soundMutedIcon; x: 260; glyph: "volume_off"; color: Theme.alert }
        VolumeSlider { id: soundFxSlider }
    }
    SettingRow {
        key: "General/settings_haptics"

        Toggle { id: hapticsOnIcon; anchors.right: parent.right; on: true; playClickHaptic: false }
        Toggle { id: hapticsOffIcon; anchors.right: parent.right; playClickHaptic: false }
    }
    SettingRow {
        id: languageRow
        key: "General/settings_language"

        Card {
            id: languageButton
            anchors.right: parent.right
            width: 400

            Label { id: languageButtonLabel; x: Theme.margin; width: 280; height: parent.height; size: 40 }
            Glyph { anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter } text: "chevron_right" }
        }
    }
    RoundedRectangle { width: parent.width; height: 6; radius: 3; color: Theme.sand }
    ButtonPair {
        id: createAccountRow
        room: parent.width - spacing
        topPadding: 8
        first: createAccountButton
        second: alreadySignedUpButton

        HalfButton { id: createAccountButton; width: parent.firstWidth; key: "General/settings_create_account"; color: Theme.go }
        HalfButton { id: alreadySignedUpButton; width: parent.secondWidth; key: "General/account_sign_in"; glyph: "login" }
    }
    Item {
        id: existingAccountRow
        width: parent.width
        height: 90

        Glyph { anchors.verticalCenter: parent.verticalCenter; text: "verified_user"; color: Theme.go }
        Label { id: existingAccountText; x: 84; width: parent.width - x; height: parent.height; size: 38 }
    }
    Grid {
        columns: 2
        columnSpacing: Theme.gap
        rowSpacing: 16

        HalfButton { id: supportButton; key: "General/settings_support"; glyph: "mail"; color: Theme.warm }
        HalfButton { id: fbConnectButton; key: "General/settings_facebook"; glyph: "group" }
        HalfButton { id: promoCodesButton; key: "General/settings_promo_codes"; glyph: "redeem"; color: Theme.magic }
        HalfButton { id: privacySettingsButton; key: "General/settings_privacy_settings"; glyph: "shield" }
        HalfButton { id: restorePurchasesOption; key: "General/settings_restore_purchases" }
        HalfButton { id: subscriptionInformation; key: "General/settings_subscription" }
        HalfButton { id: developerSettingsButton; key: "General/settings_developer"; glyph: "build"; color: Theme.softInk }
    }
    // Each link as wide as its words, on a second line where a language's run long.
    Flow {
        width: parent.width

        TextButton { id: termsButton; key: "General/settings_terms" }
        TextButton { id: privacyPolicyButton; key: "General/settings_privacy_policy" }
        TextButton { id: deleteAccountButton; key: "General/settings_delete_account"; color: Theme.alert }
    }
    Row {
        spacing: 10

        Caption { size: 30; key: "General/settings_player_id" }
        Caption { id: playerIdLabel; size: 30; rightPadding: Theme.margin }
        Caption { size: 30; key: "General/settings_version" }
        Caption { id: appVersionLabel; size: 30 }
    }
    Caption { id: chatDebugLabel; visible: false; width: parent.width; size: 28; horizontalAlignment: Text.AlignHCenter }
}
