import Kit

// The divisions: every tier of the league from Beginner to Champion, with mine marked. Its script is a
// `LeagueDivisionsDialog`.
DialogFrame {
    titleKey: "General/leagues_divisions_title"
    ribbonColor: Theme.calm

    Script { name: "LeagueDivisionsDialog" }
    Body { key: "General/leagues_divisions_body"; size: 38; soft: true }
    LeagueDivisionPyramid { id: divisionsView; width: parent.width; height: 1120 }
}
