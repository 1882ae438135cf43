import Kit

Figure {
    // The band of the streak.
    property string look

    color: ({ bronze: Theme.calm, silver: Theme.magic, gold: Theme.alert })[look] ?? Theme.ink
}
