import Kit
import "../Help"

DialogFrame {
    titleKey: "General/skip_its_interrupt_title"
    ribbonColor: Theme.magic

    Script { name: "SkipItsInterruptDialog" }
    Medallion { Icon { anchors.centerIn: parent; size: 150; source: "UI/Icons/Resource/SkipItsIcon" } }
    Body { key: "General/skip_its_interrupt_body" }
    PrimaryButton { id: skipButton; width: 640; glyph: "fast_forward"; key: "General/skip_its_interrupt_skip" }
    Button { id: watchButton; width: 640; height: Theme.touch; glyph: "smart_display"; key: "General/skip_its_interrupt_watch" }
}
