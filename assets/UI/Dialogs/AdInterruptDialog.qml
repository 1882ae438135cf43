import Kit
import "../Help"

DialogFrame {
    titleKey: "General/ad_interrupt_title"
    closable: false

    Script { name: "AdInterruptDialog" }
    StateSwitch { id: stateSwitch; initial: "no_skip"; cases: ({ no_skip: plain, skip_with_sub: [plain, skipSection], no_skip_reward: rewarded }) }
    Medallion { Label { id: timerLabel; anchors.centerIn: parent; size: 130 } }
    Body { id: plain; key: "General/ad_interrupt_body" }
    Body { id: rewarded; key: "General/ad_interrupt_reward" }
    Stack {
        id: skipSection
        visible: false

        PrimaryButton { id: skipButton; key: "General/ad_interrupt_skip" }
        Caption { id: subCostLabel }
    }
}
