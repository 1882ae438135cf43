import QtQuick

Button {
    color: Theme.go
}
