/*
 * Turns a requirement into one int that can be compared with a target. GetCurrentRequirementsValue
 * first asks RequirementManager, then tries the Measure functions in turn until one returns a
 * value. Yes-or-no answers become 1 or 0. The functions read the player's record, the device,
 * shared services and values offered by separate features. A new requirement kind needs a case in
 * one of them or a row in FeatureKinds, otherwise it is logged and measured as 0.
 */
#include "player/Player.h"

#include "base/Environment.h"
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "commands/economy/LevelManager.h"
#include "common/Containers.h"
#include "common/EnumCodeNames.h"
#include "common/Text.h"
#include "common/TimeUtils.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "platform/Device.h"
#include "player/RequirementValueOffers.h"
#include "player/experiments/ExperimentManager.h"

#include <numeric>

// Each Measure function answers one family of requirement kinds, and gives nothing for the others.
namespace glimmer {
namespace {

constexpr Logger Log{"Player"};

// Lets a requirement tell a flag that was never set from one stored as 0.
constexpr int UnsetFlag = -1;
// Used when the device reports zero or a negative amount of memory.
constexpr int AssumedMemoryMegabytes = 2048;
constexpr int CpmSamplesAveraged = 5;
constexpr std::string_view EnglishLocale = "en-US";

bool IsFeatureUnlocked(const Player& player, int etid, DateTime now) {
    const game::EntityTemplate* feature = player.GetEntityTemplateById(etid);
    // A missing template and one without a feature part are both logged and count as locked, so a
    // wrong id in a requirement keeps content closed rather than opening it.
    if (!feature || !feature->components().has_feature()) {
        Log.Error("Couldn't find feature by id {}", etid);
        return false;
    }
    return RequirementManager::CheckVisibleAndUnlocked(feature->components().feature(), player, now);
}

bool IsSingleTimeRewardAvailable(const Player& player, int etid, DateTime now) {
    const game::EntityTemplate* reward = player.GetEntityTemplateById(etid);
    if (!reward) {
        Log.Error("Couldn't find entity template by to grant for single time reward {}", etid);
        return false;
    }
    if (!reward->components().has_single_time_grant()) {
        Log.Error("Entity template didn't have a single time grant component {}", etid);
        return false;
    }
    const game::RequirementSet& claim = reward->components().single_time_grant().claim_requirements();
    // The claim check comes first, so the requirements are not evaluated for a reward already
    // taken.
    return !player.HasClaimedSingleTimeReward(etid) && RequirementManager::CheckVisibleAndUnlocked(claim, player, now);
}

// True when no owned tile can still be upgraded, which includes a player with a cosmetics state
// but no tiles. Without any cosmetics state the answer is false.
bool AreOwnedTilesAtTopLevel(const Player& player, DateTime now) {
    if (!player.Record().has_cosmetics_state()) {
        return false;
    }
    const auto canBeUpgraded = [&](const game::EntityTemplate* tile) {
        const game::TileStyleComponent& style = tile->components().tile_style();
        const auto* owned = FindOrNull(player.Record().cosmetics_state().tile_states(), tile->entity_template_id());
        // Levels start at 1, so a tile with 3 upgrade steps can be upgraded at levels 1 to 3 and
        // is at the top at 4. Unowned tiles, exclusive tiles and tiles whose visibility
        // requirements fail do not hold the player back.
        return owned && owned->level() <= style.upgrade_levels_size() && !style.is_exclusive_tile() &&
               RequirementManager::CheckRequirements(style.visible_requirements(), player, now);
    };
    return std::ranges::none_of(player.GetEntityTemplatesByTag(game::EntityTag::TileStyle), canBeUpgraded);
}

int XpLevel(const Player& player, int trackEtid, DateTime now) {
    // A requirement without a track id falls back to the player level track. The level index
    // counts from zero, hence the added 1.
    const int track = trackEtid > 0 ? trackEtid : KnownETs::FeaturePlayerLevel;
    return ServiceLocator::LevelManager->GetLevelIndex(player, now, track) + 1;
}

int StoredEngagementValue(const Player& player, const game::Requirement& requirement) {
    const int etid = requirement.check_subject_id();
    // A positive subject id is turned into its template name and used as the key; otherwise the
    // subject text is the key. This reads just what is already stored and does not compute a
    // missing factor, unlike TryGetEngagementModValue.
    const std::string key = etid > 0 ? player.Templates().GetEntityTemplateName(etid) : requirement.check_subject();
    // The fraction is dropped, not rounded, so a stored 2.9 measures as 2.
    return TruncateToInt(ValueOr(player.Record().engagement_mod_values(), key));
}

/// The list of subjects if there is one, else the single subject; all in upper case.
std::vector<std::string> UpperCaseSubjects(const game::Requirement& requirement) {
    std::vector<std::string> subjects;
    for (const std::string& subject : requirement.check_subjects()) {
        subjects.push_back(ToUpper(subject));
    }
    return subjects.empty() ? std::vector{ToUpper(requirement.check_subject())} : subjects;
}

// Matches by prefix, since the reported system name may carry a version: a subject of android
// matches Android 14. Both sides are in upper case, so case does not matter.
bool RunsOperatingSystem(const game::Requirement& requirement) {
    const std::string system = ToUpper(Device::Current().OperatingSystem());
    return std::ranges::any_of(UpperCaseSubjects(requirement),
                               [&](const std::string& name) { return system.starts_with(name); });
}

bool IsLocaleAmong(std::string_view locales) {
    const PlayerPreferencesManager* preferences = ServiceLocator::Preferences.Get();
    // The player's locale is searched for as text inside the subject, so one subject can list
    // several, and case matters. Without preferences the subject must be exactly en-US.
    return preferences ? locales.find(preferences->Locale()) != std::string_view::npos : locales == EnglishLocale;
}

bool IsCountryAmong(std::string_view countries) {
    const std::string country = GameState::GeoIp ? ToUpper(GameState::GeoIp->country_iso()) : "";
    // The empty check is needed because an empty string is found in any text, so an unknown
    // country would match every list. The player's code is put in upper case but the list is not,
    // so the list must be written in upper case.
    return !country.empty() && countries.find(country) != std::string_view::npos;
}

// Returns an empty result for kinds it does not know, so the caller moves on to the next function.
// A known kind with a value of 0 is still an answer and ends the search.
std::optional<int> MeasureProgress(const Player& player, const game::Requirement& requirement, DateTime now) {
    const game::Player& record = player.Record();
    const int etid = requirement.check_subject_id();
    switch (requirement.requirement_type()) {
    case game::ResourceRequirement:
        return player.GetResourceValue(etid, now);
    case game::CounterRequirement:
        return player.GetCounterValue(requirement.check_subject());
    case game::FlagRequirement:
        // The default of -1 is passed explicitly, so a requirement for exactly 0 is not met by a
        // flag that was never set.
        return player.GetFlag(requirement.check_subject(), UnsetFlag);
    case game::UxScriptCompleteRequirement:
        return player.IsUXScriptComplete(etid);
    case game::FeatureUnlockedRequirement:
        return IsFeatureUnlocked(player, etid, now);
    case game::SingleTimeRewardAvailableRequirement:
        return IsSingleTimeRewardAvailable(player, etid, now);
    case game::XpLevelRequirement:
        return XpLevel(player, etid, now);
    case game::WordLevelCompletedRequirement:
        return player.IsLevelCompleted(etid);
    case game::WordStageCompletedRequirement:
        return player.IsStageCompleted(etid);
    case game::TotalLevelsCompletedRequirement:
        return record.player_history().total_levels_completed();
    case game::PlayerHistoryRequirement:
        return player.GetHistoryValue(requirement.check_subject());
    case game::DailyChallengeIndexRequirement:
        return record.daily_challenge_state().daily_challenge_index();
    case game::OwnsTileRequirement:
        return record.cosmetics_state().tile_states().contains(etid);
    case game::MaxTilesRequirement:
        return AreOwnedTilesAtTopLevel(player, now);
    default:
        return std::nullopt;
    }
}

// Covers play time, sessions and dates. A record without player statistics gives the protobuf
// default, whose numbers are all zero, so no presence check is needed.
std::optional<int> MeasureActivity(const Player& player, const game::Requirement& requirement, DateTime now) {
    const game::Player& record = player.Record();
    const game::PlayerStatistics& stats = record.player_stats();
    switch (requirement.requirement_type()) {
    case game::GamesStartedRequirement:
        return stats.games_started();
    case game::GamesCompletedRequirement:
        return stats.games_played();
    case game::SecondsPlayedRequirement:
        return stats.seconds_played();
    case game::TotalTurnsRequirement:
        // Rounds are stored by index, so the total is their sum. It wraps on overflow like the
        // other counters.
        return std::accumulate(stats.total_rounds_by_index().begin(), stats.total_rounds_by_index().end(), 0,
                               WrappingAdd);
    case game::SessionCountRequirement:
        return record.player_history().session_count();
    case game::SessionSecondsRequirement:
        return WrapToInt(record.session_seconds());
    case game::AverageDailyTurnsCompletedRequirement:
        return player.GetAverageDailyTurns();
    case game::EngagementModValueRequirement:
        return StoredEngagementValue(player, requirement);
    case game::UnixTimestampRequirement:
        // Times are 64-bit but the result is an int, so a value above 2147483647 wraps.
        return WrapToInt(ToUnixSeconds(now));
    case game::InstallDateRequirement:
        return WrapToInt(record.install_date().seconds());
    case game::DaysSinceInstallRequirement:
        return TimeUtils::GetDaysSince(ToDateTime(record.install_date()), now);
    default:
        return std::nullopt;
    }
}

// The time is unused but stays in the signature: the list of functions in
// GetCurrentRequirementsValue needs them all to have the same type.
std::optional<int> MeasureRevenue(const Player& player, const game::Requirement& requirement, DateTime /*now*/) {
    const game::Player& record = player.Record();
    switch (requirement.requirement_type()) {
    case game::PremiumAccountRequirement:
        // Having bought ad removal does not count as premium here, although it does disable ads in
        // AreAdsDisabledReason.
        return record.gratis_account() || player.IsSubscriptionActive();
    case game::LifetimeSpendRequirement:
        return player.GetTotalLifetimeSpendCents();
    case game::LastSpendRequirement:
        return player.GetCounterValue(Player::LAST_SPEND_AMT);
    case game::AverageAdCpmRequirement:
        // Averages at most five samples of the category named by the subject, and drops the
        // fraction: 4.9 measures as 4. A category without samples measures as 0.
        return TruncateToInt(player.GetAverageCPM(requirement.check_subject(), CpmSamplesAveraged));
    case game::ForcedIttRejectStreakRequirement:
        return ValueOr(record.forced_presentations(), requirement.check_subject_id()).reject_streak();
    default:
        return std::nullopt;
    }
}

std::optional<int> MeasureSurroundings(const Player& player, const game::Requirement& requirement, DateTime /*now*/) {
    const std::string& subject = requirement.check_subject();
    switch (requirement.requirement_type()) {
    case game::ExperimentVariantRequirement: {
        ExperimentManager* experiments = player.Experiments();
        // Without an experiment manager the player measures as variant 0, the same value
        // GetVariant is given as its default.
        return experiments ? experiments->GetVariant(subject, 0) : 0;
    }
    case game::PlatformRequirement:
        // The name must match exactly, including case. With no current environment the requirement
        // is not met.
        return player.CurrentEnvironment() && player.CurrentEnvironment()->Platform == subject;
    case game::LocaleRequirement:
        return IsLocaleAmong(subject);
    case game::EnglishRequirement:
        // Missing preferences count as English. Otherwise only en-US passes, so en-GB does not.
        return !ServiceLocator::Preferences || ServiceLocator::Preferences->Locale() == EnglishLocale;
    case game::CountryCodeRequirement:
        return IsCountryAmong(subject);
    case game::DeviceModelRequirement:
        // The whole model name must match one of the subjects, apart from case; a prefix is not
        // enough, unlike for the operating system.
        return Contains(UpperCaseSubjects(requirement), ToUpper(Device::Current().Model()));
    case game::OSNameRequirement:
        return RunsOperatingSystem(requirement);
    case game::RamRequirement: {
        const int megabytes = Device::Current().SystemMemoryMegabytes();
        return megabytes > 0 ? megabytes : AssumedMemoryMegabytes;
    }
    default:
        return std::nullopt;
    }
}

// Links a requirement kind to the name under which a feature offers its value. This lets the kinds
// be measured without this code depending on the features themselves.
struct FeatureKind {
    game::RequirementType Kind;
    // Must equal the name the feature registers under. With a different spelling the lookup finds
    // nothing and Absent is used.
    std::string_view Place;
    /// While the feature has not offered its value.
    int Absent = 0;
};

/// What the features' own managers know. An absent feature counts as inactive; an absent install, as one of unknown
/// cost.
constexpr FeatureKind FeatureKinds[] = {
    {game::InstallNetworkRequirement, "InstallNetwork"},
    {game::InstallCampaignRequirement, "InstallCampaign"},
    {game::IncentivizedNetworkRequirement, "IncentivizedNetwork"},
    {game::GreatplayNetworkRequirement, "GreatplayNetwork"},
    {game::CPIRequirement, "CPI", -1},
    {game::DailyBonusUnlockedAndReadyRequirement, "DailyBonusUnlockedAndReady"},
    {game::LeagueTierRequirement, "LeagueTier"},
    {game::HasTeamRequirement, "HasTeam"},
    {game::TeamTreasureEventActiveRequirement, "TeamTreasureEventActive"},
    {game::TeamHighScoreEventActiveRequirement, "TeamHighScoreEventActive"},
    {game::HiddenTempleActiveRequirement, "HiddenTempleActive"},
    {game::AlbumEventActiveRequirement, "AlbumEventActive"},
    {game::RewardedUserRequirement, "RewardedUser"},
    {game::RewardedExperimentVariantRequirement, "RewardedExperimentVariant"},
};

std::optional<int> MeasureFeatures(const Player& player, const game::Requirement& requirement, DateTime now) {
    const auto kind = std::ranges::find(FeatureKinds, requirement.requirement_type(), &FeatureKind::Kind);
    // A kind outside the table is left to the caller, which is not the same as a listed kind whose
    // feature is absent: that one does get an answer.
    if (kind == std::end(FeatureKinds)) {
        return std::nullopt;
    }
    const RequirementValue* const offered = FeatureRequirementValues.Find(kind->Place);
    // For example, the CPI kind measures as -1 until its value is offered, so an unknown cost
    // cannot be mistaken for a cost of 0.
    return offered ? offered->Measure(player, requirement, now) : kind->Absent;
}

} // namespace

int Player::GetCurrentRequirementsValue(const game::Requirement& requirement, DateTime currentTime) const {
    // RequirementManager gets the first say, and a kind it answers does not reach the functions
    // below.
    if (const auto combined = RequirementManager::GenericGetCurrentRequirementsValue(requirement, currentTime, *this)) {
        return *combined;
    }
    for (const auto measure :
         {MeasureProgress, MeasureActivity, MeasureRevenue, MeasureSurroundings, MeasureFeatures}) {
        // Tests whether a value is present, not whether it is nonzero, so a measured 0 is returned
        // at once.
        if (const std::optional<int> value = measure(*this, requirement, currentTime)) {
            return *value;
        }
    }
    // Reached when no function knows the kind. Returning 0 lets the caller's comparison go on, and
    // the log names the kind to add.
    Log.Error("Unknown requirement type {}", EnumCodeName(requirement.requirement_type()));
    return 0;
}

} // namespace glimmer
