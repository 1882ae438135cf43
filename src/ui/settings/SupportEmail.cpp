/*
 * Writes an HTML mail to support: blank lines for the player's own words, then facts about the
 * account, the device and the game. Both public ways to a mail go through Compose, which needs
 * GameState::Player to be set. Compose also fixes the name of the log once, so that the path
 * printed in the mail and the name used for the upload agree. Prompt opens the mail and starts
 * that upload; PrepareMailMessage only hands the mail back.
 */
#include "ui/settings/SupportEmail.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "base/logging/LogSpooler.h"
#include "common/ApplicationVersion.h"
#include "common/Culture.h"
#include "common/StringUtils.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "monetization/attribution/AdjustManager.h"
#include "platform/Device.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"
#include "services/storage/StorageManager.h"

namespace glimmer::SupportEmail {
namespace {

constexpr Logger Log{"SupportEmail"};

constexpr char LineBreak[] = "<br/>";
constexpr int LinesForThePlayer = 9;
constexpr int ManyForcedInterstitials = 100;
constexpr int VeteranDays = 30;
constexpr std::string_view MainCountries[] = {"US", "UK", "CA", "FR", "DE"};

// The ampersand must be replaced first, or it would spoil the entities made by the other two:
// "a<b&c" becomes "a<b&amp;c" and then "a&lt;b&amp;c", whereas the other order would give
// "a&amp;lt;b&amp;c".
std::string EscapeHtml(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

/// One fact, its label in the player's language.
std::string Line(std::string_view labelKey, std::string_view value) {
    // Only the value is escaped, since it may hold text such as a screen name; the label comes
    // from the game's own texts.
    return Loc::alize("support_mail_line", {{"label", Loc::alize(labelKey)}, {"value", EscapeHtml(value)}}) + LineBreak;
}

/// The codes that support reads as they stand, in every language.
std::string CodeLine(std::string_view code, std::string_view value) {
    return fmt::format("{}: {}{}", code, EscapeHtml(value), LineBreak);
}

/// Where the player is, as their device's settings say: the region of its locale, which the game's own place on the
/// network does not tell.
std::string Country() {
    const std::string region = Device::Current().Region();
    return region.empty() ? Loc::alize("support_mail_unknown") : region;
}

std::string AppVersion() {
    return ToVersionString(Environment::Current->AppVersion.value());
}

std::string ShortDate(DateTime time) {
    return Culture::Current().ShortDate(time);
}

std::string ShortTime(DateTime time) {
    std::string text = Culture::Current().LongTime(time);
    // Cuts the seconds and keeps what follows them: "2:05:33 PM" becomes "2:05 PM". The size of
    // ":ss" counts the terminating null, so one less gives the three characters to erase. This
    // relies on a colon standing right before two digits of seconds.
    return text.erase(text.rfind(':'), std::size(":ss") - 1);
}

/// The name of the day's log upload, which the mail gives support to find it by.
std::string LogBlobId() {
    // A slash in the date would add levels to the path that PlayerFacts builds around this name,
    // so "1/2" becomes "1_2". The day is the UTC one, and its form follows the player's culture.
    return ReplaceAll(ShortDate(DateTime::UtcNow()), "/", "_");
}

std::string PlayerFacts(const Player& player, std::string_view logBlobId) {
    const game::Player& record = player.Record();
    std::string facts = Line("support_mail_player_id", std::to_string(record.id()));
    // The screen name comes from the social profile, so offline its line is left out of the mail.
    if (!ServiceLocator::Social->IsOffline()) {
        facts += Line("support_mail_screen_name", ServiceLocator::Social->Profiles()->Me()->ScreenName);
    }
    facts += Line("support_mail_app_version", AppVersion());
    facts += Line("support_mail_player_since", ShortDate(ToDateTime(record.install_date())));
    facts += Line("support_mail_sent_on", ShortDate(GameTime::Now()));
    facts += Line("support_mail_platform", Device::Current().HostPlatform());
    facts += Line("support_mail_device", Device::Current().Model());
    facts += Line("support_mail_country", Country());
    facts += Line("support_mail_os", Device::Current().OperatingSystem() + " " + player.GetRevCode());
    facts += CodeLine(
        "TPT", StringUtils::FormatTimeDigital(TimeSpan::FromSeconds(static_cast<double>(record.session_seconds()))));
    facts += CodeLine("TAS", std::to_string(record.player_history().forced_interstitials_seen()));
    // Written in lower case and backwards: "Organic" reads "cinagro".
    facts += CodeLine("INR", Reverse(ToLower(ServiceLocator::Adjust->InstallNetwork())));
    facts += Line("support_mail_registered",
                  Loc::alize(ServiceLocator::Adjust->IsIncentivized() ? "support_mail_true" : "support_mail_false"));
    facts += Line("support_mail_logs", fmt::format("{}/{}/Logs-{}.txt", GameConstants::AppId, record.id(), logBlobId));
    return facts + Line("support_mail_signature", Environment::Current->DeviceId());
}

// The first match wins, so spending outranks the rest. Someone who never paid and saw 150 forced
// interstitials gets "A"; with exactly 100 the age decides, which gives "D" from 30 full days
// after the install and nothing before.
std::string_view PayerLetter(const game::Player& record) {
    if (record.lifetime_spend_cents() > 0 || record.lifetime_spend_subscription_cents() > 0) {
        return "P";
    }
    if (record.player_history().forced_interstitials_seen() > ManyForcedInterstitials) {
        return "A";
    }
    return GameTime::Now() - ToDateTime(record.install_date()) >= TimeSpan::FromDays(VeteranDays) ? "D" : "";
}

// Goes by the network location, not by the device's region as Country does, so the two may
// disagree in one mail. Without a location there is no letter.
std::string_view RegionLetter() {
    if (!GameState::GeoIp) {
        return "";
    }
    return std::ranges::count(MainCountries, GameState::GeoIp->country_iso()) > 0 ? "H" : "L";
}

// The build tag joins both letters: a payer located in FR gets "1.1.PH", and a new player with no
// spending and no known location gets "1.1.".
std::string StandardSubject() {
    return Loc::alize("support_mail_subject",
                      {{"app", GameConstants::AppDisplayName},
                       {"version", AppVersion()},
                       {"build", fmt::format("1.1.{}{}", PayerLetter(GameState::Player->Record()), RegionLetter())}});
}

// Carries the log's name beside the mail, so that Prompt uploads under the very name the mail
// quotes, even if the day changes in between.
struct Composed {
    MailDraft Mail;
    std::string LogBlobId;
};

// The subject is taken by value because the coroutine suspends before using it. The player's facts
// are gathered before that suspension, so no reference to the player is held across it.
Task<Composed> Compose(std::string emailSubject) {
    const std::string logBlobId = LogBlobId();
    std::string body;
    for (int line = 0; line < LinesForThePlayer; ++line) {
        body += LineBreak;
    }
    body += Loc::alize("support_mail_info_header") + LineBreak + PlayerFacts(*GameState::Player, logBlobId);
    body += Line("support_mail_push_token", co_await PushNotificationManager::GetFirebaseTokenAsync());
    const DateTime now = DateTime::Now();
    body += Line("support_mail_sent_on", ShortDate(now) + " " + ShortTime(now));

    co_return {.Mail = {.To = {DeploymentSettings::Current().SupportEmail},
                        .Subject = emailSubject.empty() ? StandardSubject() : std::move(emailSubject),
                        .Body = std::move(body),
                        .IsBodyHtml = true,
                        .ChooserTitle = Loc::alize("support_mail_chooser_title")},
               .LogBlobId = logBlobId};
}

/// The link that the start was given names the log by the day of the start: a mail written after midnight would send
/// support to a log that was never uploaded under that name.
Task<> UploadLogsAs(std::string logBlobId) {
    // A failure here is only logged, as the upload starts after the mail has been handed to the
    // composer.
    if (!co_await LoadLogFileLink(logBlobId)) {
        Log.Warn("No link to upload the log as {} for the support mail", logBlobId);
        co_return;
    }
    co_await LogSpooler::UploadLogs();
}

} // namespace

// The log's name is dropped and no upload starts, although the mail's text still points to that
// log.
Task<MailDraft> PrepareMailMessage(std::string emailSubject) {
    co_return (co_await Compose(std::move(emailSubject))).Mail;
}

std::string FeedbackSubject() {
    return Loc::alize("support_mail_feedback_subject", {{"app", GameConstants::AppDisplayName}});
}

// The composer opens first and the upload is not awaited, so a slow network delays neither the
// mail nor the answer. The answer is true whether or not the player sends the mail or the log
// arrives.
Task<bool> Prompt(std::string emailSubject) {
    Composed composed = co_await Compose(std::move(emailSubject));
    MailComposer::Current().Open(composed.Mail);
    WrapErrors(UploadLogsAs(std::move(composed.LogBlobId)));
    co_return true;
}

} // namespace glimmer::SupportEmail
