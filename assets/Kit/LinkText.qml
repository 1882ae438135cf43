import QtQuick
import Engine

// A paragraph whose links open when tapped.
Body {
    rich: true
    solid: true

    Script { name: "LinkOpener" }
}
