import Kit

// The divisions as a list, one row a tier, mine with my picture. Its script is an `OldLeagueDivisionsDialog`.
DialogFrame {
    titleKey: "General/leagues_divisions_title"
    ribbonColor: Theme.calm

    Script { name: "OldLeagueDivisionsDialog" }
    LeagueDivisionView { id: leagueDivisionList; width: parent.width; height: 1100 }
}
