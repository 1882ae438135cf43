/*
 * Reads the service's JSON for one event into typed settings, and writes prize tiers back to JSON.
 * EventConfiguration::BaseParse drives it: it hands each section to the parser of its own part and
 * stops at the first required one that is absent or unreadable. Rulesets and journey settings
 * arrive as JSON text inside a JSON string, so they need a second decoding. Parsers append to
 * their lists and leave what they had read when they fail, so a parse needs a fresh object, and
 * false means that the object is incomplete.
 */
#include "services/social/events/EventConfiguration.h"

#include "base/GameState.h"
#include "common/EnumCodeNames.h"
#include "content/requirements/RequirementJson.h"
#include "content/rewards/RewardJson.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

#include <array>

namespace glimmer {
namespace {

constexpr Logger Log{"EventConfiguration"};

// The position of a name is the number of its EventActionType, so the order must follow the enum:
// "CompleteLevel" stands at 2, as CompleteLevel = 2. A new action goes in both places at the same
// index.
constexpr std::array<std::string_view, 14> ActionNames{
    "Auto",           "PlayWord",        "CompleteLevel",   "PlayBonusWord",      "TeamEventBest",
    "TeamEventTotal", "HighScoreEvent",  "TotalScoreEvent", "JourneyCompleted",   "DailyBestTurn",
    "DailyHighScore", "DailyTotalScore", "DailyWins",       "QuibboPointsEarned",
};

// Follows the order of EventType, which is not that of the actions: "TeamEventBest" is 7 here and
// 4 above. The texts differ too: the type is "HighScore" where the action is "HighScoreEvent".
constexpr std::array<std::string_view, 16> EventTypeNames{
    "None",           "Solo",       "League",        "Global",
    "Journey",        "RewardPass", "Seasonal",      "TeamEventBest",
    "TeamEventTotal", "HighScore",  "TotalScore",    "DailyTotalScore",
    "DailyHighScore", "DailyWins",  "DailyBestTurn", "QuibboGlobalDaily",
};

// Turns the index of the match into the enum value. The match is exact, case included, so "solo"
// finds nothing; nullopt leaves the caller to fail or to take a default.
template <class Enum, std::size_t N>
std::optional<Enum> FindName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

/// The object in a string, or nothing, with the log line, for any other text.
std::optional<Json> DecodeObject(std::string_view text) {
    std::optional<Json> decoded = TryParseJson(text);
    if (!decoded || !decoded->is_object()) {
        Log.Error("Null result from decoding json {}", text);
        return std::nullopt;
    }
    return decoded;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

/// A service's path, or the fallback when it is empty or could lead outside the packaged assets.
std::string AssetPathOr(const Json& raw, std::string_view key, std::string_view fallback) {
    const std::string path = SafeGetString(raw, key);
    if (path.empty()) {
        return std::string(fallback);
    }
    if (!IsPackagedAssetPath(path)) {
        Log.Warn("Event asset path {} is no packaged asset", path);
        return std::string(fallback);
    }
    return path;
}

/// The actions of a ruleset, "Actions" first and then "EventActions", and its requirements. `kind` is "registration"
/// or "scoring".
bool ParseRuleset(const std::string& rulesetRaw, std::string_view kind, std::vector<EventAction>& actions,
                  RequirementList& requirements) {
    if (rulesetRaw.empty()) {
        Log.Error("No ruleset provided");
        return false;
    }
    // Catches what the JSON reads below throw, such as the get on a name that is not a string, so
    // that a malformed ruleset ends as a logged failure.
    try {
        const std::optional<Json> ruleset = DecodeObject(rulesetRaw);
        if (!ruleset) {
            return false;
        }
        if (const Json* names = SafeGetList(*ruleset, "Actions")) {
            for (const Json& name : *names) {
                // A name that is no text fails the whole ruleset, as an exception would.
                const std::string text = name.get<std::string>();
                const std::optional<EventActionType> type = ParseEventActionType(text);
                if (!type) {
                    if (kind == "registration") {
                        Log.Error("Unknown registration action {}", text);
                    } else {
                        Log.Error("Unknown scoring action {}", text);
                    }
                    return false;
                }
                actions.push_back({.ActionType = *type});
            }
        }
        // The long form: objects with an "ActionType" and an optional "Requirements" list. Its
        // actions go behind the bare names of "Actions", and an action named in both is listed
        // twice.
        if (const Json* entries = SafeGetList(*ruleset, "EventActions")) {
            for (const Json& entry : *entries) {
                // An entry that is no object is only skipped, while an unknown type below fails
                // the ruleset. If nothing is left in the end, the check for an empty list fails it
                // too.
                if (!entry.is_object()) {
                    Log.Error("Non object in event actions");
                    continue;
                }
                const std::string text = SafeGetString(entry, "ActionType");
                const std::optional<EventActionType> type = ParseEventActionType(text);
                if (!type) {
                    Log.Error("Unknown event action type {}", text);
                    return false;
                }
                EventAction action{.ActionType = *type};
                if (const Json* raw = SafeGetList(entry, "Requirements")) {
                    action.Requirements = ParseRequirements(*raw);
                }
                actions.push_back(std::move(action));
            }
        }
        if (actions.empty()) {
            Log.Error("Failed to parse any {} actions", kind);
            return false;
        }
        // These belong to the ruleset as a whole and are kept apart from the requirements of each
        // action.
        if (const Json* raw = SafeGetList(*ruleset, "Requirements")) {
            requirements.MergeFrom(ParseRequirements(*raw));
        }
        return true;
    } catch (const std::exception& error) {
        Log.Error("Caught exception parsing event {} {} - {}", kind, error.what(), rulesetRaw);
        return false;
    }
}

/// One grant of a prize tier. Only the type is required: every other key keeps its default when absent, and each one
/// that is there is taken whatever the kind, so that a loot-table chest, a random amount or a counter pays as sent.
std::optional<game::Grant> ParseTierGrant(const Json& raw) {
    // A nullopt from this function fails the whole tier in EventRewardTier::BaseParse, so a tier
    // does not load with one of its grants left out.
    if (!raw.is_object()) {
        Log.Error("Non object grant found");
        return std::nullopt;
    }
    const std::string typeText = SafeGetString(raw, "grantType");
    if (typeText.empty()) {
        Log.Error("Couldn't find a grant type");
        return std::nullopt;
    }
    const std::optional type = ParseEnumCodeName<game::GrantType>(typeText);
    if (!type) {
        Log.Error("Failed to parse grant type {}", typeText);
        return std::nullopt;
    }
    game::Grant grant;
    grant.set_grant_type(*type);
    grant.set_grant_subject(SafeGetString(raw, "grantSubject"));
    grant.set_grant_amount(SafeGetInt(raw, "grantAmount"));
    grant.set_expiring_seconds(SafeGetInt(raw, "expiringSeconds"));
    grant.set_max_amount(SafeGetInt(raw, "maxAmount"));
    grant.set_min_amount(SafeGetInt(raw, "minAmount"));
    // The subject comes as a template's name and is stored as that template's id. A name that
    // finds no template refuses the grant.
    if (const std::string name = SafeGetString(raw, "grantSubjectId"); !name.empty()) {
        const game::EntityTemplate* subject = GameState::Player->GetEntityTemplateByNameThisIsExpensive(name);
        if (!subject) {
            Log.Error("Couldn't find a reward et by id {}", name);
            return std::nullopt;
        }
        grant.set_grant_subject_id(subject->entity_template_id());
        // The subject's name, by which the tier is written back.
        if (grant.grant_subject().empty()) {
            grant.set_grant_subject(name);
        }
    }
    // Loot is optional, but a table that is there and can't be read refuses the grant, which would
    // otherwise load without its contents.
    if (const Json* lootRaw = SafeGetDict(raw, "loot")) {
        std::optional<game::LootTableComponent> loot = ParseLootTable(*lootRaw);
        if (!loot) {
            Log.Error("Reward tier failed to parse loot grant");
            return std::nullopt;
        }
        *grant.mutable_loot() = std::move(*loot);
    }
    return grant;
}

} // namespace

std::optional<EventActionType> ParseEventActionType(std::string_view name) {
    return FindName<EventActionType>(ActionNames, name);
}

// A number outside the table gives "Auto" instead of a read past the array. A negative one is
// covered as well, since the cast to size_t makes it a very large index.
std::string_view NameOf(EventActionType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < ActionNames.size() ? ActionNames[index] : std::string_view("Auto");
}

std::optional<EventScopeConfiguration::EventType> ParseEventType(std::string_view name) {
    return FindName<EventScopeConfiguration::EventType>(EventTypeNames, name);
}

std::string_view NameOf(EventScopeConfiguration::EventType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < EventTypeNames.size() ? EventTypeNames[index] : std::string_view("None");
}

// Judges the text only and does not ask whether the asset exists. A leading '/' would make the
// path absolute, and a trailing one would leave an empty last segment.
bool IsPackagedAssetPath(std::string_view path) {
    if (path.empty() || path.size() > 256 || path.front() == '/' || path.back() == '/') {
        return false;
    }
    std::size_t start = 0;
    // Takes one segment per turn. "UI/Events/Splash" has 16 characters: the '/' at 2 gives "UI",
    // the one at 9 gives "Events", then find returns npos, which min cuts to 16 for "Splash". The
    // next start is 17, which ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        const bool isPlain = std::ranges::all_of(segment, [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                   c == '.';
        });
        // The empty test comes first, as front() must not be called on an empty view and all_of
        // holds for one. Refusing a leading '.' rules out "." and "..", while "icon.v2" passes.
        if (segment.empty() || !isPlain || segment.front() == '.') {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool EventRegistrationConfiguration::BaseParse(const Json& raw) {
    AllowEarlyRegistration = SafeGetBool(raw, "AllowEarlyRegistration");
    RulesetRaw = SafeGetString(raw, "Ruleset");
    return ParseRuleset(RulesetRaw, "registration", RegistrationActions, Requirements);
}

bool EventScoringConfiguration::BaseParse(const Json& raw) {
    PrimaryScoreName = SafeGetString(raw, "PrimaryScoreName");
    // The name is required because EventManager::OwnScore looks up the player's score by it.
    if (PrimaryScoreName.empty()) {
        Log.Error("Couldn't find event score primary name");
        return false;
    }
    RulesetRaw = SafeGetString(raw, "Ruleset");
    return ParseRuleset(RulesetRaw, "scoring", ScoringActions, Requirements);
}

bool EventScopeJourneyConfiguration::ParseJourneyConfig(std::string_view generationConfigRaw) {
    if (generationConfigRaw.empty()) {
        Log.Error("Journey event had no defined config");
        return false;
    }
    std::optional<Json> config = DecodeObject(generationConfigRaw);
    if (!config) {
        return false;
    }
    GenerationConfig = std::move(*config);
    return djConfig.Parse(GenerationConfig);
}

// The sections present decide the type, and a later test overrides an earlier one.
// {"League":{"Type":"HighScore"}} gives HighScore, {"Global":{"Type":"DailyWins"}} gives DailyWins
// with the global flag set, and no known section at all gives League. Reordering the tests would
// change the type of an event with several sections.
bool EventScopeConfiguration::BaseParse(const Json& raw) {
    Type = EventType::League;
    if (SafeGetDict(raw, "Solo")) {
        Type = EventType::Solo;
    }
    if (const Json* league = SafeGetDict(raw, "League")) {
        // An unknown or absent name keeps the type so far: Solo when that section is there too,
        // else League.
        Type = ParseEventType(SafeGetString(*league, "Type")).value_or(Type);
    }
    if (const Json* global = SafeGetDict(raw, "Global")) {
        // The flag is kept apart from the type, so a global event can still run as another kind.
        _isGlobal = true;
        const std::string typeName = SafeGetString(*global, "Type");
        Type = typeName.empty() ? EventType::Global : ParseEventType(typeName).value_or(EventType::Global);
    }
    const Json* journey = SafeGetDict(raw, "Journey");
    if (journey) {
        Type = EventType::Journey;
    }
    const bool isRewardPass = SafeGetDict(raw, "RewardPass") != nullptr;
    if (isRewardPass) {
        Type = EventType::RewardPass;
    }
    // None can only come from a section that names "None" as its type.
    if (!isRewardPass && Type == EventType::None) {
        return false;
    }
    if (Type == EventType::Journey) {
        Journey.emplace();
        return Journey->ParseJourneyConfig(SafeGetString(*journey, "GenerationConfig"));
    }
    return true;
}

bool EventPresentationConfiguration::BaseParse(const Json& raw) {
    FullNameKey = SafeGetString(raw, "FullNameKey");
    ShortNameKey = SafeGetString(raw, "ShortNameKey");
    // The JSON key is "RulesShortKey", with its words in another order than the field's name.
    ShortRulesKey = SafeGetString(raw, "RulesShortKey");
    SplashPrefab = AssetPathOr(raw, "SplashPrefab", "");
    HudIconPrefab = AssetPathOr(raw, "HudIconPrefab", "");
    ScoreIconPrefab = AssetPathOr(raw, "ScoreIconPrefab", DefaultScoreIconPrefab);
    ScoreDooberPrefab = AssetPathOr(raw, "ScoreDooberPrefab", DefaultScoreDooberPrefab);
    return true;
}

bool EventRewardTier::BaseParse(int tierNum, const Json& raw) {
    TierNum = tierNum;
    // Absent reads as -1, so absent and negative fail alike. The thresholds below also use -1 for
    // absent, but do not fail the tier.
    ThresholdType = SafeGetInt(raw, "ThresholdType", -1);
    if (ThresholdType < 0) {
        Log.Error("Event reward tier missing threshold type");
        return false;
    }
    StartThreshold = SafeGetInt(raw, "StartThreshold", -1);
    EndThreshold = SafeGetInt(raw, "EndThreshold", -1);
    StartPercentThreshold = SafeGetFloat(raw, "StartPercentThreshold", -1);
    EndPercentThreshold = SafeGetFloat(raw, "EndPercentThreshold", -1);
    RewardsRaw = SafeGetString(raw, "Rewards");
    // Rewards come as an object or as a string that holds one. The object is preferred, and only
    // the string needs decoding.
    const Json* rewardsObject = SafeGetDict(raw, "Rewards");
    if (RewardsRaw.empty() && !rewardsObject) {
        Log.Error("No rewards provided");
        return false;
    }
    IconPrefab = AssetPathOr(raw, "Presentation", "");
    try {
        const std::optional<Json> rewards = rewardsObject ? std::optional(*rewardsObject) : DecodeObject(RewardsRaw);
        if (!rewards) {
            return false;
        }
        HideQuantity = SafeGetBool(*rewards, "HideQuantity");
        const std::string chest = SafeGetString(*rewards, "ChestType", DefaultChestType);
        // A name such as "../gold" becomes "wood" without a log line, and the tier still loads.
        ChestType = IsPlainName(chest) ? chest : DefaultChestType;
        const Json* grants = SafeGetList(*rewards, "Grants");
        if (!grants) {
            Log.Error("No grants found");
            return false;
        }
        for (const Json& grantRaw : *grants) {
            std::optional<game::Grant> grant = ParseTierGrant(grantRaw);
            if (!grant) {
                return false;
            }
            Rewards.push_back(std::move(*grant));
        }
        return true;
    } catch (const std::exception& error) {
        Log.Error("Caught exception parsing event reward tier {} - {}", error.what(), RewardsRaw);
        return false;
    }
}

Json EventRewardTier::ToJsonDictionary() const {
    Json json{{"ThresholdType", ThresholdType},
              {"StartThreshold", StartThreshold},
              {"EndThreshold", EndThreshold},
              {"Presentation", IconPrefab},
              {"HideQuantity", HideQuantity},
              {"StartPercentThreshold", StartPercentThreshold},
              {"EndPercentThreshold", EndPercentThreshold}};
    // Adds "Rewards" as an object, a form that BaseParse takes without decoding. The prizes come
    // from the parsed grants, not from RewardsRaw.
    LoadJsonDictionary(json);
    return json;
}

void EventRewardTier::LoadJsonDictionary(Json& res) const {
    Json grants = Json::array();
    for (const game::Grant& grant : Rewards) {
        // The qualifier is needed: inside the class, the member of the same name hides the free
        // function that writes a grant.
        grants.push_back(glimmer::ToJsonDictionary(grant));
    }
    res["Rewards"] = {{"IconPrefab", IconPrefab}, {"HideQuantity", HideQuantity}, {"Grants", std::move(grants)}};
}

bool EventRewardStructure::BaseParse(const Json& raw) {
    const Json* tiers = SafeGetList(raw, "Tiers");
    // An event without "Tiers" is valid and has no prizes; both tier lookups then return null.
    if (!tiers) {
        return true;
    }
    int tierNum = 0;
    for (const Json& tierRaw : *tiers) {
        if (!tierRaw.is_object()) {
            Log.Error("Non object in tiers");
            return false;
        }
        EventRewardTier tier;
        // TierNum is the index in the list, from 0. A bad tier fails the whole structure instead
        // of being skipped, so the numbers have no gaps.
        if (!tier.BaseParse(tierNum++, tierRaw)) {
            Log.Error("Failed to parse reward tier");
            return false;
        }
        PrizeTiers.push_back(std::move(tier));
    }
    return true;
}

// With bands 0-0, 1-9 and 10-49, position 9 gives the second and position 50 gives null. Where
// bands overlap, the first in the list wins. The pointer leads into PrizeTiers and holds only
// while that list is unchanged.
const EventRewardTier* EventRewardStructure::GetRewardForPosition(int position) const {
    for (const EventRewardTier& tier : PrizeTiers) {
        if (tier.StartThreshold <= position && position <= tier.EndThreshold) {
            return &tier;
        }
    }
    return nullptr;
}

// With unscaled starts 100, 250 and 500, a score of 99 gives the first tier, 100 already gives the
// second, and 600 gives the last. The list is not sorted here, so the result is the nearest tier
// ahead only if the starts rise.
const EventRewardTier* EventRewardStructure::GetNextRewardTier(int score, int engagementModEtid) const {
    for (const EventRewardTier& tier : PrizeTiers) {
        // Without a player or a positive id the configured start counts unscaled. The score itself
        // is not scaled.
        const int start =
            GameState::Player && engagementModEtid > 0
                ? GameState::Player->GetValueModifiedByEngagement(tier.StartThreshold, engagementModEtid, "dau")
                : tier.StartThreshold;
        if (score < start) {
            return &tier;
        }
    }
    return PrizeTiers.empty() ? nullptr : &PrizeTiers.back();
}

Json EventRewardStructure::ToJsonDictionary() const {
    Json tiers = Json::array();
    for (const EventRewardTier& tier : PrizeTiers) {
        tiers.push_back(tier.ToJsonDictionary());
    }
    return {{"Tiers", std::move(tiers)}};
}

bool EventTeamConfiguration::BaseParse(const Json& raw) {
    HasInterTeamLeaderboard = SafeGetBool(raw, "HasInterTeamLeaderboard");
    return true;
}

bool EventConfiguration::BaseParse(const Json& raw, int64_t uniqueId, std::string_view templateName) {
    const auto fail = [&](std::string_view why) {
        Log.Error("Event {} - {}{}", uniqueId, templateName, why);
        return false;
    };
    const Json* registration = SafeGetDict(raw, "Registration");
    if (!registration) {
        return fail(" had no registration configuration");
    }
    if (!Registration.BaseParse(*registration)) {
        Log.Error("Failed to parse event {} - {}'s registration configuration ", uniqueId, templateName);
        return false;
    }
    const Json* scope = SafeGetDict(raw, "Scope");
    if (!scope) {
        return fail(" had no scope configuration");
    }
    if (!Scope.BaseParse(*scope)) {
        return fail(" failed to parse scope configuration");
    }
    const Json* scoring = SafeGetDict(raw, "Scoring");
    if (!scoring) {
        return fail(" had no scoring configuration");
    }
    if (!Scoring.BaseParse(*scoring)) {
        return fail(" failed to parse scoring configuration");
    }
    const Json* presentation = SafeGetDict(raw, "Presentation");
    if (!presentation) {
        return fail(" had no presentation configuration");
    }
    // The result can be ignored, since this parse has no way to fail: refused paths fall back to a
    // default or to nothing.
    Presentation.BaseParse(*presentation);
    const Json* rewards = SafeGetDict(raw, "RewardStructure");
    if (!rewards) {
        return fail(" had no rewards!");
    }
    if (!Rewards.BaseParse(*rewards)) {
        return fail(" failed to parse rewards");
    }
    // The one optional section. Without it TeamConfiguration stays empty, so readers must test it
    // before use.
    if (const Json* team = SafeGetDict(raw, "TeamConfig")) {
        TeamConfiguration.emplace().BaseParse(*team);
    }
    return true;
}

} // namespace glimmer
