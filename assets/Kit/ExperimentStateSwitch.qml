import QtQuick
import Engine

// Sets itself by the player's variant of an experiment: `variants: ({ 0: "plain", 1: "fancy" })`.
StateSwitch {
    id: stateSwitch

    property string experimentName
    property var variants: ({})

    Script {
        readonly property var variants: Object.keys(stateSwitch.variants).map(Number)
        readonly property var stateNames: Object.values(stateSwitch.variants)

        name: "ExperimentStateSwitch"
    }
}
