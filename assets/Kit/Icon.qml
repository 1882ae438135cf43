import QtQuick
import Engine

// A picture: `Icon { source: "UI/Art/Mascot" }` or `Icon { emoji: "💎" }`.
Picture {
    property int size: 100
    property alias script: script.name

    width: size
    height: size

    Script { id: script; name: "Image" }
}
