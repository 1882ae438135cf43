/*
 * Obtains the player's invite link and writes the texts that share it. The link and its expiry
 * live in the player's record: generating a link saves both there through a command, and the other
 * methods read them back, so the manager holds no state of its own. The share text joins the link
 * to the host, the app id and a letter for the channel.
 */
#include "services/social/PersonalInviteLinkManager.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/account/AccountCommands.h"
#include "common/DeploymentSettings.h"
#include "common/Timestamps.h"
#include "player/Player.h"
#include "services/links/LinkManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr TimeSpan RenewalDelay = std::chrono::days(1);

/// Nothing unless the player has both a link and its expiry.
std::optional<DateTime> LinkExpiry() {
    const game::Player& record = GameState::Player->Record();
    // Both are needed: an expiry without a link gives nothing to share, and a link without an
    // expiry cannot be judged.
    if (record.invite_link().empty() || !record.has_invite_link_expires()) {
        return std::nullopt;
    }
    return ToDateTime(record.invite_link_expires());
}

} // namespace

// The maker's site, not the services: a shared link must still lead somewhere once this run's backend is gone.
std::string PersonalInviteLinkManager::HostName() {
    return DeploymentSettings::Current().CompanyWebsiteUrl + "/";
}

std::string PersonalInviteLinkManager::ShortSourceToLongSource(std::string_view shortSource) {
    static const TextTable names{
        {SourceCopy, "clipboard"}, {SourceEmail, "email"}, {SourceSMS, "sms"}, {SourceShare, "share"}};
    // A letter outside the table becomes "unknown" rather than an error.
    return SafeGetString(names, shortSource, "unknown");
}

Task<bool> PersonalInviteLinkManager::GenerateInviteLinkIfRequired() {
    const std::optional<DateTime> expiry = LinkExpiry();
    if ((expiry && *expiry >= GameTime::Now() - RenewalDelay) || !ServiceLocator::LinkManager) {
        co_return false;
    }
    // The player's id travels inside the link's action, so whoever opens it can be tied to the
    // inviter.
    const std::string action = fmt::format("AppAction=InvitedByPlayer&PlayerId={}", GameState::Player->Id());
    if (const auto link = co_await ServiceLocator::LinkManager->CreateLink(action, /*isAppLink=*/true)) {
        // Saved at once: the service has made the link, and one lost to a crash would be made anew at the next start.
        WrapErrors(
            EnqueueAndSave(SaveInviteLinkCommand::Create({.UniqueId = link->UniqueID, .Expires = link->ExpiresOn})));
    }
    co_return true;
}

bool PersonalInviteLinkManager::HasShareableLink() const {
    const std::optional<DateTime> expiry = LinkExpiry();
    // A link that expires at this very moment no longer counts.
    return expiry && *expiry > GameTime::Now();
}

// Does not look at the link's expiry; HasShareableLink answers that beforehand. The player's own
// profile must be loaded, since its screen name is read even when the caller supplies one.
std::string PersonalInviteLinkManager::GetShareBody(std::string_view source, bool html,
                                                    const game::LocalizationKey* localizationKey,
                                                    const Substitutions& locSubs) const {
    Substitutions subs = locSubs;
    // The caller's substitutions win: a default is added only when its name is not there yet.
    const auto addUnlessGiven = [&subs](const char* name, std::string value) {
        if (std::ranges::find(subs, name, &Substitution::Name) == subs.end()) {
            subs.push_back({name, std::move(value)});
        }
    };
    // Nothing separates the link from the source, so link "abc" shared by email ends in "abce".
    addUnlessGiven("clickUrl", fmt::format("{}{}/{}{}", HostName(), GameConstants::AppId,
                                           GameState::Player->Record().invite_link(), source));
    addUnlessGiven("screenName", ServiceLocator::Social->Profiles()->Me()->ScreenName);

    // A given key decides the text alone; `html` only chooses between the two standard
    // invitations.
    if (localizationKey) {
        return Loc::alize(*localizationKey, subs);
    }
    return html ? Loc::alize("invite_copy_html", subs) : Loc::alize("invite_copy", subs);
}

} // namespace glimmer
