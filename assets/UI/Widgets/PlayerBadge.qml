import Kit

// A player's round picture with whatever they have earned. Its script is a `PlayerProfileWidget`. The name and an
// experience bar lie wherever the screen wants them: `PlayerBadge { nameText: myName }  Label { id: myName }`.
Item {
    id: badge

    property int size: 132
    property color ringColor: Theme.white
    // The level on its corner, and the experience in its ring. For the local player.
    property bool showLevel: false
    property bool showWinStreak: false
    // Whether a tap opens the player's statistics.
    property bool tappable: false

    property Item nameText
    property Item xpFill: ringFill
    property Item xpTextLabel
    property Item tooltip
    property Item editNameButton
    // The line of the player's team, placed by the screen: shown once the player has met teams.
    property Item teamDetailsContainer
    property Item teamNameLabel
    property Item teamEmblemImage
    property Item xpTooltipButton
    property alias showMyNameAsYou: script.showMyNameAsYou
    property alias includeNameSuffix: script.includeNameSuffix
    property alias overrideSuffixColor: script.overrideSuffixColor
    property alias suffixColor: script.suffixColor
    property alias showXpFraction: script.showXpFraction
    property alias showXpNameLabel: script.showXpNameLabel
    property alias showOpponentLeagueFrame: script.showOpponentLeagueFrame
    property alias hideMyLeagueFrame: script.hideMyLeagueFrame
    readonly property real chipSize: Math.max(52, size * 0.36)

    width: size
    height: size

    Script {
        id: script

        property bool showMyNameAsYou: false
        property bool includeNameSuffix: false
        property bool overrideSuffixColor: false
        property color suffixColor: Theme.disabled
        property bool showXpFraction: true
        property bool showXpNameLabel: true
        property bool showOpponentLeagueFrame: true
        property bool hideMyLeagueFrame: false
        property Item winStreakContainer: badge.showWinStreak ? streak : null

        name: "PlayerProfileWidget"
    }
    RoundedRectangle {
        id: pictureContainer
        anchors { fill: parent; margins: 2 }
        radius: width / 2
        color: Theme.mist

        Glyph { id: unknownPicture; anchors.centerIn: parent; size: badge.size * 0.6; text: "question_mark"; color: Theme.softInk }
    }
    Icon { id: defaultFrame; size: badge.size; source: "UI/Art/Ring"; color: badge.ringColor }
    Icon {
        id: leagueFrameContainer
        visible: false
        size: badge.size
        source: "UI/Art/Ring"
        color: leagueFrameSwitch.colorOf(leagueFrameSwitch.current)

        // Each league's frame is its family's colour on the ring, with the stars of its step.
        LeagueTierSwitch { id: leagueFrameSwitch }
        Row {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: -badge.size * 0.06 }
            spacing: 2

            Repeater {
                model: leagueFrameSwitch.starsOf(leagueFrameSwitch.current)

                Glyph { size: Math.max(20, badge.size * 0.2); text: "star"; color: leagueFrameSwitch.colorOf(leagueFrameSwitch.current); style: Text.Outline; styleColor: Theme.night }
            }
        }
    }
    Icon { id: ringFill; visible: badge.showLevel; size: badge.size; source: "UI/Art/Ring"; color: Theme.gold; fillMethod: Picture.Radial; fill: 0 }
    Icon { id: vipCrown; visible: false; x: badge.size * 0.56; y: -size * 0.5; size: badge.size * 0.42; rotation: 26; emoji: "👑" }
    RoundedRectangle {
        id: xpIcon

        readonly property bool light: true

        anchors { right: parent.right; bottom: parent.bottom; margins: -8 }
        visible: badge.showLevel
        width: Math.max(height, levelLabel.width + 20)
        height: badge.chipSize
        radius: height / 2
        color: Theme.gold

        Label { id: levelLabel; anchors.centerIn: parent; size: badge.chipSize * 0.6 }
    }
    RoundedRectangle {
        id: streak

        readonly property bool light: false

        anchors { left: parent.left; bottom: parent.bottom; leftMargin: -20; bottomMargin: -8 }
        visible: false
        width: flame.width + 22
        height: badge.chipSize * 0.92
        radius: height / 2
        color: ({ bronze: Theme.calm, silver: Theme.magic, gold: Theme.alert })[winStreakStateSwitch.current] ?? Theme.softInk

        StateSwitch { id: winStreakStateSwitch; cases: ({ empty: [], bronze: [], silver: [], gold: [] }) }
        Row {
            id: flame
            anchors.centerIn: parent

            Icon { anchors.verticalCenter: parent.verticalCenter; size: badge.chipSize * 0.58; emoji: "🔥" }
            Label { id: winStreakLabel; size: badge.chipSize * 0.56 }
        }
    }
    Pressable { id: statsButton; anchors.fill: parent; visible: badge.tappable }
}
