import QtQuick

SequentialAnimation {
    property string name
    // The clip that follows when this one ends.
    property string next
}
