import Kit

// The endless wheel: a free spin, as many more as the player pays for, and the prize only when claimed.
DialogFrame {
    id: frame

    titleKey: "General/prize_wheel_title"
    ribbonColor: Theme.magic

    Script {
        name: "InfinitePrizeWheelDialog"
        property Item itemHighlight: highlight.ring
        property Item itemHighlightDots: highlight.dots
        property Item freeSpinButton: buttons.freeSpinButton
        property Item rvButtons: buttons.rvButtons
        property Item rvSpinButton: buttons.rvSpinButton
        property Item rvClaimButton: buttons.rvClaimButton
        property Item coinButton: buttons.coinButton
        property Item coinSpinButton: buttons.coinSpinButton
        property Item coinContainer: buttons.coinContainer
        property Item coinClaimButton: buttons.coinClaimButton
        property Item coinSpinLabel: buttons.coinSpinLabel
        property Item coinClaimLabel: buttons.coinClaimLabel
        property Item bodyLabel: bodyLabel
    }
    StateSwitch { id: stateSwitch; cases: ({ default: buttons.freeSpinButton, claim: buttons.claimGroup }) }
    Body { id: bodyLabel }
    Item {
        width: parent.width
        height: prizeWheel.height

        WheelSpinner { id: prizeWheel; anchors.horizontalCenter: parent.horizontalCenter; skipAutoGrant: true }
        WheelHighlight { id: highlight; anchors.horizontalCenter: parent.horizontalCenter; y: prizeWheel.topWedgeY + 20 - height / 2 }
    }
    WheelClaimButtons { id: buttons }
}
