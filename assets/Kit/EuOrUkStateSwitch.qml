import QtQuick
import Engine

// Sets itself by where the player is.
StateSwitch {
    id: stateSwitch

    property string euOrUkStateName: "eu"
    property string otherStateName: "other"

    Script { name: "EuOrUkStateSwitch" }
}
