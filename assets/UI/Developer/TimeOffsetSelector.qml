import QtQuick
import Kit

Row {
    component Step: Button { width: 124; height: 100; size: Theme.caption }

    spacing: Theme.lip

    Script { name: "TimeOffsetSelector" }
    Caption { id: unit; width: 142; height: 100 }
    Step { id: outerLeft }
    Step { id: innerLeft }
    TextField { id: input; width: 128; height: 100; alignment: TextInput.AlignHCenter; hints: Qt.ImhFormattedNumbersOnly }
    Step { id: innerRight }
    Step { id: outerRight }
}
