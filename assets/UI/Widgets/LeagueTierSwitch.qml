import Kit

// A switch whose states are the league tiers, lowest first, with the colour of each tier's family.
StateSwitch {
    function colorOf(tier) {
        if (tier.startsWith("Beginner"))
            return Theme.tripleLetter
        if (tier.startsWith("Rookie"))
            return Theme.calm
        if (tier.startsWith("Pro"))
            return Theme.warm
        if (tier.startsWith("Genius"))
            return Theme.magic
        return tier === "Champion" ? Theme.gold : Theme.softInk
    }
    // The step within the family: one to three stars.
    function starsOf(tier) {
        const step = tier.match(/[0-9]$/)
        return tier === "" || tier === "Champion" ? 0 : step ? Number(step[0]) : 1
    }

    cases: ({ Beginner1: [], Beginner2: [], Beginner3: [], Rookie1: [], Rookie2: [], Rookie3: [], Pro1: [], Pro2: [], Pro3: [],
              Genius: [], Genius2: [], Genius3: [], Champion: [] })
}
