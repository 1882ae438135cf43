import Kit
import "../Rewards"

Item {
    anchors.fill: parent
    visible: false

    Script {
        name: "QuibboCelebrationOverlay"
        // By the number of guesses; one of an entry's keys is picked.
        readonly property var guessTexts: [
            "quibbo_cheer_well_done",
            "quibbo_cheer_first_try quibbo_cheer_unbelievable",
            "quibbo_cheer_dazzling quibbo_cheer_unbelievable",
            "quibbo_cheer_brilliant quibbo_cheer_sparkling",
            "quibbo_cheer_well_done quibbo_cheer_sparkling",
            "quibbo_cheer_nice quibbo_cheer_well_done",
            "quibbo_cheer_just_in_time",
            "quibbo_cheer_never_gave_up"
        ]
    }
    Scrim { color: Theme.deepScrim }
    Rays { anchors.centerIn: mascot }
    Icon { id: mascot; anchors { centerIn: parent; verticalCenterOffset: -220 } size: 440; source: "UI/Art/Mascot" }
    AnimatedLabel { id: celebrationText; y: mascot.y + 480; x: Theme.margin; width: parent.width - 2 * x; size: 120; color: Theme.gold; horizontalAlignment: Text.AlignHCenter }
    AnimatedLabel { id: subText; y: mascot.y + 640; width: parent.width; size: Theme.heading; key: "General/quibbo_cheer_sub"; horizontalAlignment: Text.AlignHCenter }
    Confetti { anchors.centerIn: mascot }
}
