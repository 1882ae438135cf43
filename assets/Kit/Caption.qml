import QtQuick

Label {
    size: Theme.caption
    soft: true
}
