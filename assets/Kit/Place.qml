import QtQuick

// Where a hub makes the layouts that features offer it. The marker itself takes no room and shows nothing; what is made
// at it stands right after it among its siblings, so a row or a column lays it out where the marker stands.
Item {
    visible: false

    // Sets out what is made here: a hub's place may give it anchors or an offset, as its own element would have.
    function arrange(item) {}
}
