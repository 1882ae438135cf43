/*
 * Passes a solved word on by text message, share sheet, email or clipboard. Each tap builds its
 * text through GetShareBody with its own source code, hands it to the platform and closes with
 * true. That answer means that a way was chosen, not that anything was sent.
 */
#include "ui/quibbo/dialogs/QuibboShareDialog.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "engine/net/Url.h"
#include "game/quibbo/QuibboManager.h"
#include "platform/Clipboard.h"
#include "platform/Sharing.h"
#include "platform/UrlOpener.h"
#include "ui/dialogs/AlertDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(QuibboShareDialog);

Task<bool> QuibboShareDialog::Display(QuibboActiveBoardWord activeWord) {
    return Open({"UI/Quibbo/QuibboShareDialog"}, std::move(activeWord));
}

// Turns the one-letter code back into a readable name; a code not in the map gives "unknown".
std::string_view QuibboShareDialog::ShortSourceToLongSource(std::string_view source) {
    static const std::map<std::string_view, std::string_view> names{
        {SourceSMS, "sms"}, {SourceShare, "share"}, {SourceEmail, "email"}, {SourceCopy, "clipboard"}};
    return names.contains(source) ? names.at(source) : "unknown";
}

std::string QuibboShareDialog::GetShareBody(std::string_view source, bool html) const {
    return ServiceLocator::QuibboManager->GetShareString(Parameters(), source, html);
}

void QuibboShareDialog::OnSMSOptionClicked() {
    // The text must be escaped, since spaces, line breaks or an "&" would break the link's query.
    UrlOpener::Open("sms:?body=" + Url::EscapeData(GetShareBody(SourceSMS)));
    CloseWith(true);
}

void QuibboShareDialog::OnShareOptionClicked() {
    ShareSheet::Current().Share({Loc::alize("share_title"), GetShareBody(SourceShare)});
    CloseWith(true);
}

void QuibboShareDialog::OnEmailOptionClicked() {
    MailComposer::Current().Open({.Subject = Loc::alize("share_title"),
                                  .Body = ReplaceAll(GetShareBody(SourceEmail, /*html=*/true), "\n", "<br>"),
                                  .IsBodyHtml = true,
                                  .ChooserTitle = Loc::alize("share_mail_chooser_title")});
    CloseWith(true);
}

void QuibboShareDialog::OnClipboardOptionClicked() {
    Clipboard::SetText(GetShareBody(SourceCopy));
    CloseWith(true);
    // The notice is shown after this dialog has closed and is not waited for, so WrapErrors takes
    // charge of its task.
    WrapErrors(AlertDialog::Display(Loc::alize("share_link_copied_title"), Loc::alize("share_link_copied_body"),
                                    Loc::alize("ok"), /*systemLayer=*/true));
}

} // namespace glimmer
