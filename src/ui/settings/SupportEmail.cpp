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
#include "monetization/attribution/AdjustManager.h"
#include "platform/Device.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"

namespace glimmer::SupportEmail {
namespace {

constexpr char LineBreak[] = "<br/>";
constexpr int LinesForThePlayer = 9;
constexpr int ManyForcedInterstitials = 100;
constexpr int VeteranDays = 30;
constexpr std::string_view MainCountries[] = {"US", "UK", "CA", "FR", "DE"};

std::string EscapeHtml(std::string_view text) {
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
}

std::string Line(std::string_view label, std::string_view value) {
    return fmt::format("{}: {}{}", label, EscapeHtml(value), LineBreak);
}

std::string AppVersion() {
    return ToVersionString(Environment::Current->AppVersion.value());
}

std::string ShortDate(DateTime time) {
    return Culture::Current().ShortDate(time);
}

std::string ShortTime(DateTime time) {
    std::string text = Culture::Current().LongTime(time);
    return text.erase(text.rfind(':'), std::size(":ss") - 1);
}

std::string PlayerFacts(const Player& player) {
    const game::Player& record = player.Record();
    std::string facts = Line("Player Id", std::to_string(record.id()));
    if (!ServiceLocator::Social->IsOffline()) {
        facts += Line("Screen Name", ServiceLocator::Social->Profiles()->Me()->ScreenName);
    }
    facts += Line("App Version", AppVersion());
    facts += Line("Player Since", ShortDate(ToDateTime(record.install_date())));
    facts += Line("Sent On", ShortDate(GameTime::Now()));
    facts += Line("Platform", Environment::Current->Platform);
    facts += Line("Device", Device::Current().Model());
    facts += Line("Country", GameState::GeoIp ? GameState::GeoIp->country() : "");
    facts += Line("OS", Device::Current().OperatingSystem() + " " + player.GetRevCode());
    facts += Line("TPT",
                  StringUtils::FormatTimeDigital(TimeSpan::FromSeconds(static_cast<double>(record.session_seconds()))));
    facts += Line("TAS", std::to_string(record.player_history().forced_interstitials_seen()));
    facts += Line("INR", Reverse(ToLower(ServiceLocator::Adjust->InstallNetwork())));
    facts += Line("Registered", ServiceLocator::Adjust->IsIncentivized() ? "True" : "False");
    facts += Line("Logs", fmt::format("{}/{}/Logs-{}.txt", GameConstants::AppId, record.id(),
                                      ReplaceAll(ShortDate(DateTime::UtcNow()), "/", "_")));
    return facts + Line("Signature", Environment::Current->DeviceId());
}

std::string_view PayerLetter(const game::Player& record) {
    if (record.lifetime_spend_cents() > 0 || record.lifetime_spend_subscription_cents() > 0) {
        return "P";
    }
    if (record.player_history().forced_interstitials_seen() > ManyForcedInterstitials) {
        return "A";
    }
    return GameTime::Now() - ToDateTime(record.install_date()) >= TimeSpan::FromDays(VeteranDays) ? "D" : "";
}

std::string_view RegionLetter() {
    if (!GameState::GeoIp) {
        return "";
    }
    return std::ranges::count(MainCountries, GameState::GeoIp->country_iso()) > 0 ? "H" : "L";
}

std::string StandardSubject() {
    return fmt::format("{} Support Request (Version: {}, Build: 1.1.{}{})", GameConstants::AppDisplayName, AppVersion(),
                       PayerLetter(GameState::Player->Record()), RegionLetter());
}

} // namespace

Task<MailDraft> PrepareMailMessage(std::string emailSubject) {
    std::string body;
    for (int line = 0; line < LinesForThePlayer; ++line) {
        body += LineBreak;
    }
    body += fmt::format("------- My Info -------{}{}", LineBreak, PlayerFacts(*GameState::Player));
    body += Line("Firebase Token", co_await PushNotificationManager::GetFirebaseTokenAsync());
    const DateTime now = DateTime::Now();
    body += Line("Sent On", ShortDate(now) + " " + ShortTime(now));

    co_return {.To = {DeploymentSettings::Current().SupportEmail},
               .Subject = emailSubject.empty() ? StandardSubject() : std::move(emailSubject),
               .Body = std::move(body),
               .IsBodyHtml = true,
               .ChooserTitle = Loc::alize("support_mail_chooser_title")};
}

Task<bool> Prompt(std::string emailSubject) {
    MailComposer::Current().Open(co_await PrepareMailMessage(std::move(emailSubject)));
    WrapErrors(LogSpooler::UploadLogs());
    co_return true;
}

} // namespace glimmer::SupportEmail
