import QtQuick

Label {
    size: Theme.heading
}
