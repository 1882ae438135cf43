import Kit

Item {
    component Marker: Item {
        property real offset

        x: (parent.width - width) / 2 + offset
        width: 780
        height: 280
    }

    height: 328

    Script {
        name: "LobbyCarouselView"
        property real carouselItemWidth: 780
        property real timeToAutoScrollFirst: 6
        property real timeToAutoScroll: 4
    }
    Highlightable { key: "lobby_carousel"; dupeIsError: false }
    RecyclingList { id: scroller; x: loop ? 0 : Theme.margin; width: parent.width - 2 * x; height: 280; horizontal: true }
    Item {
        id: carouselScroller
        width: parent.width
        height: 280

        Script { name: "CarouselScroller"; property real scrollSpeed: 700; property real animFlingSpeed: 8 }
        Item {
            id: markers
            anchors.fill: parent

            Marker { offset: -1200; scale: 0.6; opacity: 0 }
            Marker { offset: -730; scale: 0.82; opacity: 0.75 }
            Marker {}
            Marker { offset: 730; scale: 0.82; opacity: 0.75 }
            Marker { offset: 1200; scale: 0.6; opacity: 0 }
        }
        Item { id: itemContainer; anchors.fill: parent }
    }
    Row { id: dots; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom } spacing: 12 }
    Component { id: dotTemplate; CarouselDot {} }
}
