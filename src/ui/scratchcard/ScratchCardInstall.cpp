/*
 * Offers a developer tool that opens the scratch card dialog on the known feature card, so that
 * the card can be tried without its usual entry point.
 */
#include "base/Installation.h"
#include "content/KnownETs.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/scratchcard/ScratchCardDialog.h"

namespace glimmer {

void InstallScratchCardViews(Installation& /*install*/) {
    AllDeveloperTools.Offer("ScratchCard",
                            {{.Label = "Scratch Card",
                              .Action = Starts([] { return ScratchCardDialog::Display(KnownETs::FeatureScratchCard); }),
                              .LeavesHub = true}});
}

} // namespace glimmer
