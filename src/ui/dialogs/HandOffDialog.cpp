#include "ui/dialogs/HandOffDialog.h"

#include "base/localization/Loc.h"
#include "platform/Clipboard.h"

namespace glimmer {
namespace {

struct Texts {
    std::string_view Title;
    std::string_view Body;
};

Texts TextsOf(HandOff::Kind kind) {
    switch (kind) {
    case HandOff::Kind::Mail:
        return {"handoff_mail_title", "handoff_mail_body"};
    case HandOff::Kind::Message:
        return {"handoff_message_title", "handoff_message_body"};
    case HandOff::Kind::Share:
        return {"handoff_share_title", "handoff_share_body"};
    case HandOff::Kind::Link:
        break;
    }
    return {"handoff_link_title", "handoff_link_body"};
}

} // namespace

GLIMMER_SCRIPT(HandOffDialog);

Task<> HandOffDialog::Display(HandOff handOff) {
    // It stands in for the app that would have come up over the game, so over any prompt of the system canvas too,
    // such as the renewal prompt, whose legal links open it.
    return Open({.AssetName = "UI/Dialogs/HandOffDialog", .IsSystemDialog = true}, std::move(handOff));
}

void HandOffDialog::Show() {
    const auto [title, body] = TextsOf(Parameters().What);
    TitleLabel->SetText(Loc::alize(title));
    BodyText->SetText(Loc::alize(body));
    WhatText->SetText(Parameters().AsText());
    CopyButton->SetText(Loc::alize("handoff_copy"));
}

void HandOffDialog::OnCopyClicked() {
    Clipboard::SetText(Parameters().AsText());
    CopyButton->SetText(Loc::alize("handoff_copied"));
}

} // namespace glimmer
