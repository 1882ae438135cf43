import Kit
import "../Help"

DialogFrame {
    titleKey: "General/skip_it_intro_title"
    ribbonColor: Theme.magic

    Script { name: "SkipItIntroDialog"; property Item bodyLabel: bodyLabel }
    Medallion { Icon { anchors.centerIn: parent; size: 150; source: "UI/Icons/Resource/SkipItsIcon" } }
    Body { id: bodyLabel }
    PrimaryButton { id: okButton; width: 600; key: "General/skip_it_intro_button" }
}
