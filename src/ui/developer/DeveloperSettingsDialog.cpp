/*
 * Lays out the developer hub: two grids of tools offered elsewhere, and under them a text about
 * the player, the build and the device. Show builds the rows at once and starts RenderDebugText,
 * which fills DebugText after the Firebase token has arrived; the row reads that member through a
 * callback, so it needs no rebuilding. InHub wraps the tools marked LeavesHub before they reach a
 * grid. A banner ad is hidden on opening, and Close asks for it back before the base class closes
 * the dialog.
 */
#include "ui/developer/DeveloperSettingsDialog.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/ApplicationVersion.h"
#include "common/Text.h"
#include "content/delivery/ManifestManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/attribution/AdjustManager.h"
#include "platform/CarrierInfo.h"
#include "player/Player.h"
#include "services/social/PushNotificationManager.h"
#include "ui/developer/DeveloperToolOffers.h"

namespace glimmer {
namespace {

constexpr int GridColumns = 3;

std::string DescribeAdFrequency() {
    const RuntimeAdFrequency& frequency = ServiceLocator::Ads->Frequency();
    if (!frequency.RunTimeFrequencyEnabled()) {
        return "Ad Frequency: Not Configured";
    }
    const std::optional<AdTuning> tuning = frequency.GetPlayerAdTuning();
    if (!tuning) {
        return "Ad Frequency: MAPPING FAILURE";
    }
    // Indexed by the number of each level, so the order of the names must match the enums' values
    // from 0 to 3. A level past 3 makes at() throw instead of reading beyond the array.
    constexpr std::array levels{"Unknown", "Low", "Medium", "High"};
    return fmt::format("Ad Frequency: {}\nPlayer Behaviour: E:{},P:{}", tuning->Describe(),
                       levels.at(static_cast<std::size_t>(frequency.GetEngagementLevel(*GameState::Player))),
                       levels.at(static_cast<std::size_t>(frequency.GetProgressionLevel(*GameState::Player))));
}

std::string DescribeSession(const std::string& firebaseToken) {
    const Environment& environment = *Environment::Current;
    return Join(
        {
            fmt::format("Player: {}", GameState::Player->Id()),
            "System Language: " + environment.SystemLocale(),
            "Environment: " + GameConstants::EnvName(),
            "Platform: " + environment.Platform,
            "Adjust ID " + ServiceLocator::Adjust->AdId(),
            "Application Version: " + ToVersionString(environment.AppVersion.value()),
            "Manifest Version: " + ServiceLocator::Manifest->LoadedVersionString(),
            "DL Version: " + environment.DemoloomVersion,
            "Carrier: " + CarrierInfo::GetCarrierName(),
            fmt::format("Incentivized: {}", TrueOrFalse(ServiceLocator::Adjust->IsIncentivized())),
            DescribeAdFrequency(),
            fmt::format("Android Version: {}", environment.AndroidVersion()),
            "Max SDK Keywords: " + Join(AdMediationManager::MaxTargettingKeywords(), ","),
            "Ad ID: " + environment.AdvertisingId(),
            "Firebase Token: " + firebaseToken,
            "Built On: " + environment.BuiltOnString,
        },
        "\n");
}

} // namespace

GLIMMER_SCRIPT(DeveloperSettingsDialog);

void DeveloperSettingsDialog::Show() {
    SetTitle("Developer");
    AddRow({"Common tools", InHub(ToolsOf(CommonDeveloperTools)), GridColumns});
    AddRow({"All tools", InHub(ToolsOf(AllDeveloperTools)), GridColumns});
    AddRow({[this] { return DebugText; }});
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->HideIfShown();
    }
    WrapErrors(RenderDebugText());
}

void DeveloperSettingsDialog::Close() {
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->ShowIfRequried();
    }
    ToolDialog::Close();
}

std::vector<Tool> DeveloperSettingsDialog::InHub(std::vector<Tool> tools) {
    for (Tool& tool : tools) {
        if (tool.LeavesHub) {
            // The wrapper takes over the tool's own action and then stands in its place. Its
            // IsClosed check drops a tap that arrives once the hub has closed, so a second tap
            // does not run the action again.
            tool.Action = [this, action = std::move(tool.Action)] {
                if (!IsClosed()) {
                    Close();
                    action();
                }
            };
        }
    }
    return tools;
}

Task<> DeveloperSettingsDialog::RenderDebugText() {
    // Until the token is here DebugText stays empty. The rest of the text is gathered after the
    // wait, so it shows the state of that moment, not of the opening.
    const std::string token = co_await PushNotificationManager::GetFirebaseTokenAsync();
    DebugText = DescribeSession(token);
}

} // namespace glimmer
