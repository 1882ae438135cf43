import Kit

// The league booster's tiers, weakest first: more points for a while, each tier reached by running the one below.
// Its script is a `LeagueBoosterDialog`.
DialogFrame {
    titleKey: "General/leagues_booster_title"
    ribbonColor: Theme.warm

    Script { name: "LeagueBoosterDialog"; property list<Item> tiers: [tier0, tier1, tier2] }
    Body { key: "General/leagues_booster_body"; size: 38; soft: true }
    Row {
        spacing: 16

        LeagueBoosterTier { id: tier0; width: (parent.parent.width - 32) / 3 }
        LeagueBoosterTier { id: tier1; width: (parent.parent.width - 32) / 3 }
        LeagueBoosterTier { id: tier2; width: (parent.parent.width - 32) / 3 }
    }
}
