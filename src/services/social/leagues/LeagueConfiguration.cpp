/*
 * Turns the league section of the social start-up answer into checked tiers and scoring actions,
 * and back into JSON. Reading runs from the top down: the configuration checks its own clock, then
 * has its tiers and actions read themselves, and the first refusal ends the whole read. Each level
 * that refuses logs its own line, so a bad prize structure leaves a trail from the tier up to the
 * section. The readers fill their object as they go, so after a false its contents are not to be
 * used.
 */
#include "services/social/leagues/LeagueConfiguration.h"

#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LeagueConfiguration"};

// Logs the reason and answers false, so that a failed check can log and leave in one return
// statement.
bool Reject(std::string_view why) {
    Log.Error("{}", why);
    return false;
}

template <class Record>
Json ToJsonList(const std::vector<Record>& records) {
    // Starts as an array, so that an empty vector is written as [] and not as null.
    Json list = Json::array();
    for (const Record& record : records) {
        list.push_back(record.ToJsonDictionary());
    }
    return list;
}

} // namespace

bool LeagueScoringAction::Parse(const Json& ar) {
    ScoringName = SafeGetString(ar, "ScoringName");
    ScoringAmount = SafeGetInt(ar, "ScoringAmount");
    IconName = SafeGetString(ar, "IconName");
    HideInActionList = SafeGetBool(ar, "HideInActionList");
    if (ScoringName.empty()) {
        return Reject("Failed to parse league scoring action, no name present");
    }
    if (ScoringAmount <= 0) {
        return Reject("Failed to parse league scoring action, no score was set");
    }
    return true;
}

Json LeagueScoringAction::ToJsonDictionary() const {
    return {{"ScoringName", ScoringName},
            {"ScoringAmount", ScoringAmount},
            {"IconName", IconName},
            {"HideInActionList", HideInActionList}};
}

bool LeagueTier::BaseParse(const Json& dict) {
    Id = SafeGetString(dict, "Id");
    if (Id.empty()) {
        return Reject("Failed to parse league tier, no tier ID was provided");
    }
    StayCount = SafeGetInt(dict, "StayCount");
    PromotionCount = SafeGetInt(dict, "PromotionCount");
    DemotionCount = SafeGetInt(dict, "DemotionCount");
    BonusRewardPercentage = SafeGetFloat(dict, "BonusRewardPercentage");
    TintColor = SafeGetString(dict, "TintColor");
    // Summed in 64 bits, so that counts near the limits cannot wrap round to a positive size.
    if (int64_t{StayCount} + PromotionCount + DemotionCount < 1) {
        return Reject("Failed to parse league tier, zero movement");
    }
    // Needed besides the sum: 10 stay, -3 promotion and 2 demotion places add up to 9, which
    // passes the check above and is refused here.
    if (StayCount < 0 || PromotionCount < 0 || DemotionCount < 0) {
        return Reject("Failed to parse league tier, negative movement");
    }
    const Json* rewards = SafeGetDict(dict, "Rewards");
    if (!rewards) {
        return Reject("Failed to parse league tier, no rewards structure present");
    }
    // `emplace` starts from a fresh structure, so nothing of an earlier read survives. It stays
    // set even when the read fails.
    if (!RewardStructure.emplace().BaseParse(*rewards)) {
        return Reject("Failed to parse league tier, reward structure failed to parse");
    }
    return true;
}

Json LeagueTier::ToJsonDictionary() const {
    Json json{{"StayCount", StayCount},
              {"PromotionCount", PromotionCount},
              {"DemotionCount", DemotionCount},
              {"Id", Id},
              {"BonusRewardPercentage", BonusRewardPercentage},
              {"TintColor", TintColor}};
    // A tier without prizes is written without the key, and `BaseParse` then refuses it.
    if (RewardStructure) {
        json["Rewards"] = RewardStructure->ToJsonDictionary();
    }
    return json;
}

// Tiers and actions are appended to what is there, so call this on a fresh object.
bool LeagueConfiguration::BaseParse(const Json& data) {
    Enabled = SafeGetBool(data, "Enabled");
    RecurSeconds = SafeGetLong(data, "RecurSeconds");
    RecurBaseTime = SafeGetLong(data, "RecurBaseTime");
    // `LeagueManager::CurrentSeason` divides by this, so zero must not get through.
    if (RecurSeconds <= 0) {
        return Reject("Failed to parse league configuration, no recur seconds");
    }
    if (RecurBaseTime <= 0) {
        return Reject("Failed to parse league configuration, no recur base");
    }
    const Json* tiers = SafeGetList(data, "Tiers");
    if (!tiers || tiers->empty()) {
        return Reject("Failed to parse league configuration, empty or no tiers");
    }
    for (const Json& raw : *tiers) {
        if (!raw.is_object()) {
            return Reject("Failed to parse league configuration, non dictionary tier");
        }
        LeagueTier tier;
        if (!tier.BaseParse(raw)) {
            return Reject("Failed to parse league configuration, league tier failed to parse");
        }
        // The order of the list is kept: `GetLeagueTierIndex` answers a tier's position in it.
        Tiers.push_back(std::move(tier));
    }
    const Json* actions = SafeGetList(data, "Actions");
    if (!actions || actions->empty()) {
        return Reject("Failed to parse league configuration, empty or no actions");
    }
    for (const Json& raw : *actions) {
        if (!raw.is_object()) {
            return Reject("Failed to parse league configuration, scoring action wasn't a dictionary");
        }
        LeagueScoringAction action;
        if (!action.Parse(raw)) {
            return Reject("Failed to parse league configuration, scoring action couldn't be parsed");
        }
        ScoringActions.push_back(std::move(action));
    }
    return true;
}

Json LeagueConfiguration::ToJsonDictionary() const {
    return {{"Enabled", Enabled},
            {"RecurSeconds", RecurSeconds},
            {"RecurBaseTime", RecurBaseTime},
            {"Tiers", ToJsonList(Tiers)},
            {"Actions", ToJsonList(ScoringActions)}};
}

} // namespace glimmer
