import Kit
import "../Teams"

// A grid of every emblem a team may carry, the choice ringed. Its script is a `TeamEmblemSelectionDialog`.
DialogFrame {
    titleKey: "General/teamscreens_emblem_title"

    Script { name: "TeamEmblemSelectionDialog" }
    ScrollingGridView { id: emblemOptions; width: contentWidth; height: 1000; cellsPerRow: 4; rowHeight: 210; cell: TeamEmblemOptionCell {} }
    PrimaryButton { id: okButton; width: 480; key: "Embedded/buttontext_ok" }
}
