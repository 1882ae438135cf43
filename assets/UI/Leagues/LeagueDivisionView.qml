import Kit

// The divisions as a list, highest first. Its script is a `LeagueDivisionView`.
Item {
    Script { name: "LeagueDivisionView" }
    Component { id: playerCell; LeagueDivisionLineItem {} }
    Component { id: myCell; LeagueDivisionLineItem { script: "LeagueDivisionLineItemMe"; mine: true } }
    Component { id: breakerCell; LeagueDivisionBreakerItem {} }
    RecyclingList { id: scroller; anchors.fill: parent; spacing: 8 }
}
