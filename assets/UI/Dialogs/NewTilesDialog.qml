import Kit

DialogFrame {
    titleKey: "General/new_tiles_title"

    Script { name: "NewTilesDialog" }
    Row {
        padding: Theme.gap

        Icon { y: 50; size: 230; rotation: -12; source: "UI/Tiles/Watermelon" }
        Icon { size: 260; z: 1; source: "UI/Tiles/Rainbow" }
        Icon { y: 50; size: 230; rotation: 12; source: "UI/Tiles/Doughnut" }
    }
    Body { key: "General/new_tiles_body" }
    PrimaryButton { id: okButton; key: "General/ok" }
}
