import QtQuick

// Two buttons side by side, `first` and `second`, that share the pair's `room` (without the gap between them): half and
// half while both captions fit. A longer caption takes what it needs, or all that the other leaves once that one has
// what it needs; only where both are long does each take half, and a second line if it has `lines: 2`.
//
//     ButtonPair { room: 800; first: no; second: yes; Button { id: no; width: parent.firstWidth } Button { id: yes; width: parent.secondWidth } }
Row {
    id: pair

    property real room
    property Button first
    property Button second
    readonly property real firstWidth: {
        // A caption needs some air beside it to stand whole.
        const needs = first ? first.naturalWidth + Theme.gap : 0
        const otherNeeds = second ? second.naturalWidth + Theme.gap : 0
        const half = room / 2
        const shorter = Math.min(needs, otherNeeds)
        const longer = Math.max(needs, otherNeeds)
        if (longer <= half || shorter > half) {
            return half
        }
        const shorterWidth = Math.max(shorter, room - longer)
        return needs <= otherNeeds ? shorterWidth : room - shorterWidth
    }
    readonly property real secondWidth: room - firstWidth

    spacing: Theme.gap
}
