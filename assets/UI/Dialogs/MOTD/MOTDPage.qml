import QtQuick
import Kit

// One message of the day. A page shows the parts that its template asks for; the script is the template's.
Item {
    id: page

    property alias script: script.name
    property bool hasImage: false
    property bool hasBody: true

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Script { id: script; name: "MOTDBodyTemplate" }
    Stack {
        width: parent.width
        spacing: Theme.gap

        Item {
            visible: page.hasImage
            width: parent.width
            height: visible ? 420 : 0

            Icon { id: image; anchors.centerIn: parent; width: parent.width; height: parent.height }
            LoadingSpinner { id: loadingState; anchors.centerIn: parent }
        }
        Body { id: bodyText; visible: page.hasBody && text !== "" }
        RoundedRectangle {
            id: rewardsSection

            width: parent.width
            height: 140
            radius: Theme.smallCorner
            color: Theme.sand

            Row {
                anchors.centerIn: parent
                spacing: 16

                Item { id: iconContainer; anchors.verticalCenter: parent.verticalCenter; width: 96; height: 96 }
                Heading { id: currencyAmount; anchors.verticalCenter: parent.verticalCenter }
                Label { id: currencyRewardLabel; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, 420) }
                Glyph { id: rewardCheckMark; anchors.verticalCenter: parent.verticalCenter; size: 80; color: Theme.go; text: "check_circle" }
            }
        }
        PrimaryButton { id: actionButton; width: parent.width; key: "General/motd_claim"; lines: 2 }
    }
}
