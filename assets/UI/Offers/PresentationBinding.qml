import Engine

// Lets an offer's presentation restyle the item that it stands in, by the ids that the offer's content maps.
Script {
    property string colorId
    property string spriteId
    property string textId

    name: "LTOPresentationBinding"
}
