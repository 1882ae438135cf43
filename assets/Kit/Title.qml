import QtQuick

Label {
    size: Theme.title
}
