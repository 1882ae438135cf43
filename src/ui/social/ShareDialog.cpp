/*
 * Opens the invitation channel the player taps, remembers it, and counts the share once, when the
 * dialog closes.
 */
#include "ui/social/ShareDialog.h"

#include "base/analytics/Stats.h"
#include "ui/social/InviteOptions.h"

namespace glimmer {

GLIMMER_SCRIPT(ShareDialog);

Task<bool> ShareDialog::Display(std::string source) {
    return Open({"UI/Dialogs/ShareDialog"}, {std::move(source)}, /*defaultOutcome=*/true);
}

void ShareDialog::OnTextOptionClicked() {
    _clickedOn = "text";
    InviteOptions::DoSMSOption();
}

void ShareDialog::OnEmailOptionClicked() {
    _clickedOn = "email";
    InviteOptions::DoEmailOption();
}

void ShareDialog::OnMoreOptionClicked() {
    _clickedOn = "more";
    InviteOptions::DoShareOption();
}

void ShareDialog::Close() {
    // Tested before the base closes the dialog, so a second Close counts nothing. Text and then
    // email, followed by closing, counts one share of type "email"; closing without a choice
    // counts none.
    if (_clickedOn && !IsClosed()) {
        Stats::Count(
            StatsAction::view_share,
            {{StatsProp::source, Parameters().Source}, {StatsProp::accepted, true}, {StatsProp::type, *_clickedOn}});
    }
    Dialog::Close();
}

} // namespace glimmer
