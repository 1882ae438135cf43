import Kit

Icon {
    // "wood", "silver" or "gold". Any other looks like the first.
    property string type
    property bool open: false

    size: 480
    source: "UI/Chests/" + (type === "silver" || type === "gold" ? type : "wood") + (open ? "_open" : "")
}
