import QtQuick

Icon {
    anchors.fill: parent
    cover: true
    script: "Blur"
}
