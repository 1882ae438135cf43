import QtQuick
import Engine

// Shows one group of items at a time: `StateSwitch { id: result; cases: ({ won: [trophy, confetti], lost: tear }) }`.
// The items may lie anywhere. Looks can also follow `current`, which the view sets. The cases are all the states that
// it knows, so a state that shows nothing of its own has an empty group (`draw: []`); any other is an error.
Item {
    id: stateSwitch

    property var cases: ({})
    property string initial
    property string current
    // Without it, an item that stands in several groups shows only for the last of them.
    property bool setOnlyActive: true

    Script {
        readonly property var groups: names.map(name => [].concat(stateSwitch.cases[name]))
        readonly property var names: Object.keys(stateSwitch.cases)
        readonly property var sizes: groups.map(group => group.length)
        property list<Item> objects: [].concat(...groups)

        name: "StateSwitch"
    }
}
