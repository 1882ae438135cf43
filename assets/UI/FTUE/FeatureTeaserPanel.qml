import Kit
import "../Widgets"

// Beside the match end's buttons when no other panel shows: the features that the player's next games open.
Stack {
    id: featureTeaserPanel

    readonly property alias hud: hud

    anchors.horizontalCenter: parent.horizontalCenter
    visible: false
    spacing: 12

    Caption { anchors.horizontalCenter: parent.horizontalCenter; key: "General/feature_teasers_title" }
    FeatureTeaserHUD { id: hud; anchors.horizontalCenter: parent.horizontalCenter }
}
