import Kit

Card {
    implicitWidth: 380
    implicitHeight: 132
    color: Theme.go

    Script { name: "CurrencyButton" }
    Row {
        anchors.centerIn: parent
        spacing: 14

        Item { id: iconContainer; width: 72; height: 72 }
        Heading { id: currencyLabel; height: 72 }
    }
}
