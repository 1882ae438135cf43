import Kit

// The wheel after a won match: a free spin, more for a video or gems, and the prize only when claimed.
DialogFrame {
    id: frame

    titleKey: "General/prize_wheel_won_title"
    ribbonColor: Theme.go

    Script {
        name: "GameWonPrizeWheel"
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
    StateSwitch { id: buttonsStateSwitch; cases: ({ default: buttons.freeSpinButton, claim: buttons.claimGroup }) }
    Body { id: bodyLabel }
    Item {
        width: parent.width
        height: prizeWheel.height

        WheelSpinner { id: prizeWheel; anchors.horizontalCenter: parent.horizontalCenter; faceColor: Theme.tripleLetter; skipAutoGrant: true; makeJackpotFirst: true }
        WheelHighlight { id: highlight; anchors.horizontalCenter: parent.horizontalCenter; y: prizeWheel.topWedgeY + 20 - height / 2 }
    }
    WheelClaimButtons { id: buttons }
}
