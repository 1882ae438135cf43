import Kit

// What is still to come: the next feature, and a later one to look forward to.
Row {
    spacing: Theme.gap

    Script { name: "FeatureTeaserHUD" }
    FeatureTeaserButton { id: primaryButton }
    FeatureTeaserButton { id: aspirationButton }
}
