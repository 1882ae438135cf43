/*
 * Builds the player's invitation text and hands it to the phone's messages, share sheet or mail
 * composer. Each function asks PersonalInviteLinkManager for a body under its own channel's
 * source, passes the caller's key and substitutions straight on, and then opens that channel.
 */
#include "ui/social/InviteOptions.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "engine/net/Url.h"
#include "platform/Sharing.h"
#include "platform/UrlOpener.h"
#include "services/social/PersonalInviteLinkManager.h"

namespace glimmer {

void InviteOptions::DoSMSOption(const game::LocalizationKey* localizationKey, const Substitutions& locSubs) {
    const std::string body = ServiceLocator::PersonalInviteLinkManager->GetShareBody(
        PersonalInviteLinkManager::SourceSMS, /*html=*/false, localizationKey, locSubs);
    // The body becomes part of a URL, so it is escaped: a bare & in the text would end the body
    // parameter early.
    UrlOpener::Open("sms:?body=" + Url::EscapeData(body));
}

void InviteOptions::DoShareOption(const game::LocalizationKey* localizationKey, const Substitutions& locSubs) {
    const std::string body = ServiceLocator::PersonalInviteLinkManager->GetShareBody(
        PersonalInviteLinkManager::SourceShare, /*html=*/false, localizationKey, locSubs);
    ShareSheet::Current().Share({Loc::alize("invite_title"), body});
}

void InviteOptions::DoEmailOption(const game::LocalizationKey* localizationKey, const Substitutions& locSubs) {
    // The one channel that asks for HTML. This flag and IsBodyHtml below have to agree, or the
    // mail would show raw tags.
    const std::string body = ServiceLocator::PersonalInviteLinkManager->GetShareBody(
        PersonalInviteLinkManager::SourceEmail, /*html=*/true, localizationKey, locSubs);
    MailComposer::Current().Open({.Subject = Loc::alize("invite_title"),
                                  .Body = body,
                                  .IsBodyHtml = true,
                                  .ChooserTitle = Loc::alize("invite_mail_chooser_title")});
}

} // namespace glimmer
