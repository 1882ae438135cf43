/*
 * Checks the event models that are read from the service's JSON and the EventManager that holds
 * them. Small helpers build sound pieces, a configuration, a tier, an instance, and the tests
 * change one part to see whether the fault is skipped, replaced by a default or fails the whole.
 * Started feeds a start-up answer to a manager with a clock that the test sets by hand, since that
 * clock decides which events run. Leaderboards enter through the start-up answer,
 * AddLoadedLeaderboard or a registration's answer, and are looked up by the event's id.
 */
#include "base/TimeManager.h"
#include "content/KnownETs.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/events/EventCommands.h"
#include "services/social/events/EventManager.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

using EventModelTest = PlayerTest;
using EventType = EventScopeConfiguration::EventType;

/// A valid "Configuration" with one key replaced.
Json Configuration(std::string_view key = "", Json value = nullptr) {
    // The two rulesets are JSON written as text inside JSON, hence the escaped quotes; a test that
    // replaces one has to give text as well.
    Json configuration = ParseJson(R"({
        "Registration": {"Ruleset": "{\"Actions\": [\"HighScoreEvent\"]}"},
        "Scope": {"Global": {"Type": "HighScore"}},
        "Scoring": {"PrimaryScoreName": "points", "Ruleset": "{\"Actions\": [\"HighScoreEvent\"]}"},
        "Presentation": {},
        "RewardStructure": {"Tiers": []}})");
    if (!key.empty()) {
        // The section is replaced whole and not merged, so a new "Scoring" has to bring its own
        // PrimaryScoreName. A null value is stored as null here, not taken as a wish to remove the
        // key.
        configuration[std::string(key)] = std::move(value);
    }
    return configuration;
}

std::optional<EventConfiguration> Parse(const Json& raw) {
    EventConfiguration configuration;
    // The id and the name come back in the log as "7 - weekly". On failure the partly filled
    // configuration is dropped, so a test cannot read it by mistake.
    return configuration.BaseParse(raw, 7, "weekly") ? std::optional(configuration) : std::nullopt;
}

// A tier with the bounds that the caller names and an empty list of grants, for tests that look at
// thresholds and not at prizes.
Json Tier(int start, int end) {
    return {{"ThresholdType", 0},
            {"StartThreshold", start},
            {"EndThreshold", end},
            {"Rewards", {{"Grants", Json::array()}}}};
}

// Each pair is the start and end of a tier, and its place in the list becomes the tier's number,
// which the position test compares.
EventRewardStructure Tiers(std::initializer_list<std::pair<int, int>> bands) {
    Json tiers = Json::array();
    for (const auto& [start, end] : bands) {
        tiers.push_back(Tier(start, end));
    }
    EventRewardStructure structure;
    // A failed expectation marks the calling test as failed but does not stop it, so the structure
    // is still returned.
    EXPECT_TRUE(structure.BaseParse({{"Tiers", tiers}}));
    return structure;
}

TEST_F(EventModelTest, TheScopeObjectsDecideTheKind) {
    // The presence of an object decides, by rank: RewardPass goes before Journey, and Journey
    // before Solo. With none of them it is a league. A missing, non-text or unknown "Type" falls
    // back to the kind of its object, so "Nonsense" under League is a League, while the name
    // "None" is refused. The last value tells whether the event counts as global.
    const std::tuple<std::string, std::optional<EventType>, bool> cases[] = {
        {R"({})", EventType::League, false},
        {R"({"Solo": {}})", EventType::Solo, false},
        {R"({"Solo": {}, "Journey": {"GenerationConfig":
             "{\"SeedSource\": \"EventId\", \"Levels\": [], \"Boards\": [], \"ReviveCosts\": []}"}})",
         EventType::Journey, false},
        {R"({"RewardPass": {}, "Solo": {}, "Journey": {"GenerationConfig": "{}"}})", EventType::RewardPass, false},
        {R"({"Global": {"Type": "DailyWins"}})", EventType::DailyWins, true},
        {R"({"Global": {}})", EventType::Global, true},
        {R"({"Global": {"Type": 5}})", EventType::Global, true},
        {R"({"League": {"Type": "TeamEventTotal"}})", EventType::TeamEventTotal, false},
        {R"({"League": {"Type": "Nonsense"}})", EventType::League, false},
        {R"({"League": {"Type": "None"}})", std::nullopt, false},
        {R"({"Journey": {"GenerationConfig": ""}})", std::nullopt, false},
    };
    for (const auto& [scope, type, isGlobal] : cases) {
        const std::optional<EventConfiguration> parsed = Parse(Configuration("Scope", ParseJson(scope)));
        // An assertion and not an expectation, because the lines below read *type, which holds
        // nothing in the rows that expect a failure.
        ASSERT_EQ(parsed.has_value(), type.has_value()) << scope;
        if (parsed) {
            EXPECT_EQ(parsed->Scope.Type, *type) << scope;
            EXPECT_EQ(parsed->Scope.IsGlobal(), isGlobal) << scope;
        }
    }
    EXPECT_TRUE(TookError("7 - weekly failed to parse scope configuration"));
    EXPECT_TRUE(TookError("Journey event had no defined config"));
    // The type named TeamEventTotal also answers true to IsTeamEventBest.
    EXPECT_TRUE(
        Parse(Configuration("Scope", ParseJson(R"({"League": {"Type": "TeamEventTotal"}})")))->Scope.IsTeamEventBest());
}

TEST_F(EventModelTest, RulesetsListTheirActionsInOrderAndFailWhole) {
    // Uses both lists of a ruleset: plain names under "Actions" and objects with requirements
    // under "EventActions". The 5 among the objects is reported and skipped, and the good entry
    // behind it is still read.
    const Json registration = {{"Ruleset", R"({"Actions": ["PlayWord"], "EventActions": [5, {"ActionType": "DailyWins",
        "Requirements": [{"requirementType": "DictionaryCheckRequirement", "checkType": "GreaterThanOrEqualTo",
                          "checkSubject": "length", "checkAmount": 5}]}]})"}};
    const std::optional<EventConfiguration> parsed = Parse(Configuration("Registration", registration));
    ASSERT_TRUE(parsed);
    const auto& actions = parsed->Registration.RegistrationActions;
    ASSERT_EQ(actions.size(), 2);
    // "Actions" come first and "EventActions" after them, so PlayWord is at 0 and DailyWins at 1.
    EXPECT_EQ(actions[0].ActionType, EventActionType::PlayWord);
    EXPECT_EQ(actions[1].ActionType, EventActionType::DailyWins);
    EXPECT_EQ(actions[1].Requirements.size(), 1);
    EXPECT_TRUE(TookError("Non object in event actions"));

    // One unknown name fails the ruleset even though PlayWord before it is sound. Entries of
    // "EventActions" that are not objects can be skipped, but [1, 2] leaves no action at all, and
    // that fails. A number under "Actions" is no name: reading it throws, and the exception is
    // caught and logged inside the parse.
    const std::pair<std::string, std::string> failures[] = {
        {R"({"Actions": ["PlayWord", "Jump"]})", "Unknown registration action Jump"},
        {R"({"EventActions": [1, 2]})", "Failed to parse any registration actions"},
        {R"({"Actions": [3]})", "Caught exception parsing event registration"},
        {R"([1])", "Null result from decoding json"},
        {R"()", "No ruleset provided"},
    };
    for (const auto& [ruleset, error] : failures) {
        EXPECT_FALSE(Parse(Configuration("Registration", {{"Ruleset", ruleset}}))) << ruleset;
        EXPECT_TRUE(TookError(error)) << ruleset;
        // The step that holds the ruleset adds its own message to the cause, so both are in the
        // log.
        EXPECT_TRUE(TookError("registration configuration")) << ruleset;
    }
    EXPECT_TRUE(TookError("Non object in event actions"));
    // The ruleset is good here; what fails is the missing PrimaryScoreName, which the replaced
    // section no longer holds.
    EXPECT_FALSE(Parse(Configuration("Scoring", {{"Ruleset", R"({"Actions": ["PlayWord"]})"}})));
    EXPECT_TRUE(TookError("Couldn't find event score primary name"));
    EXPECT_TRUE(TookError("failed to parse scoring configuration"));
}

TEST_F(EventModelTest, PositionTiersHoldTheirBoundsAndTheEarlierBandWins) {
    // Positions count from 0, so {0, 0} is the first place alone. Both bounds belong to the band:
    // 2 still falls into {1, 2} and 9 into {3, 9}, while 10 and -1 are in no band and give null.
    const EventRewardStructure tiers = Tiers({{0, 0}, {1, 2}, {3, 9}});
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {9, 2}, {10, -1}, {-1, -1}};
    for (const auto& [position, tier] : cases) {
        const EventRewardTier* found = tiers.GetRewardForPosition(position);
        EXPECT_EQ(found ? found->TierNum : -1, tier) << position;
    }
    // Position 2 lies in both bands, and the one listed first is taken, even though the second is
    // narrower.
    EXPECT_EQ(Tiers({{0, 5}, {2, 3}}).GetRewardForPosition(2)->TierNum, 0);

    // For scores the start is what has to be reached. At 99 the next tier is the one at 100; at
    // exactly 100 that one counts as reached and the next is 200. At 300 nothing is left above and
    // the last tier is given again, so a result does not mean that there is more to win.
    const EventRewardStructure scores = Tiers({{100, 0}, {200, 0}, {300, 0}});
    EXPECT_EQ(scores.GetNextRewardTier(99, 0)->TierNum, 0);
    EXPECT_EQ(scores.GetNextRewardTier(100, 0)->TierNum, 1);
    EXPECT_EQ(scores.GetNextRewardTier(300, 0)->TierNum, 2);
    EXPECT_EQ(EventRewardStructure().GetNextRewardTier(5, 0), nullptr);
}

TEST_F(EventModelTest, TiersReadTheirRewardsEitherWayAndWriteThemBack) {
    // The same rewards are given once as an object and once as text holding that object. Both
    // forms have to give the same tier, which the loop below checks field by field.
    const Json rewards = {
        {"ChestType", "gold"},
        {"HideQuantity", true},
        {"Grants", {{{"grantType", "ResourceGrant"}, {"grantSubjectId", "e_resource_gems"}, {"grantAmount", 25}}}}};
    EventRewardTier asObject, asText;
    ASSERT_TRUE(asObject.BaseParse(
        3, {{"ThresholdType", 1}, {"StartThreshold", 4}, {"EndThreshold", 8}, {"Rewards", rewards}}));
    ASSERT_TRUE(asText.BaseParse(
        3, {{"ThresholdType", 1}, {"StartThreshold", 4}, {"EndThreshold", 8}, {"Rewards", rewards.dump()}}));
    for (const EventRewardTier* tier : {&asObject, &asText}) {
        EXPECT_EQ(tier->ChestType, "gold");
        EXPECT_TRUE(tier->HideQuantity);
        ASSERT_EQ(tier->Rewards.size(), 1);
        EXPECT_EQ(tier->Rewards[0].grant_subject_id(), KnownETs::PremiumCurrency);
        EXPECT_EQ(tier->Rewards[0].grant_amount(), 25);
    }
    EventRewardStructure written;
    EventRewardStructure original;
    // Not everything survives the way out and back. The tier was read with the number 3 but gets 0
    // from its place in the list, and its chest "gold" comes back as "wood", while the end
    // threshold of 8 stays.
    original.PrizeTiers = {asObject};
    ASSERT_TRUE(written.BaseParse(original.ToJsonDictionary()));
    EXPECT_EQ(written.PrizeTiers.at(0).TierNum, 0);
    EXPECT_EQ(written.PrizeTiers.at(0).ChestType, "wood");
    EXPECT_EQ(written.PrizeTiers.at(0).EndThreshold, 8);

    EventRewardTier missingType;
    // The threshold type has no default: without it the tier is refused, however sound its rewards
    // are.
    EXPECT_FALSE(missingType.BaseParse(0, {{"Rewards", rewards}}));
    EXPECT_TRUE(TookError("Event reward tier missing threshold type"));
}

/// The one grant of a tier that holds only it, or nothing when the tier fails.
std::optional<game::Grant> TierGrant(const Json& grant) {
    EventRewardTier tier;
    // No bounds are given, and the tier is still read: of the thresholds, the type alone is
    // needed. So a failure here comes from the grant.
    if (!tier.BaseParse(0, {{"ThresholdType", 0}, {"Rewards", {{"Grants", {grant}}}}})) {
        return std::nullopt;
    }
    EXPECT_EQ(tier.Rewards.size(), 1);
    // at() throws when the list is empty, which keeps a tier that lost its grant from being read
    // out of bounds after the expectation above.
    return tier.Rewards.at(0);
}

TEST_F(EventModelTest, ATiersGrantsTakeEveryKeyThatIsThereAndOnlyTheirTypeIsRequired) {
    // A small sound loot table: one roll with one outcome that grants nothing. The cases ask
    // whether a table was read, not what it gives.
    const Json wins = {{"Rolls", {{{"RollType", "All"}, {"Outcomes", {{{"Weight", 1}, {"Grants", Json::array()}}}}}}}};
    // The rows below fill the members by position, so a new member belongs at the end: in the
    // middle it would shift the values of every longer row. The defaults are what a grant holds
    // for a key that was not sent, so a short row also claims that the rest stays 0 or empty.
    struct Case {
        const char* Name;
        Json Raw;
        game::GrantType Type;
        int SubjectId = 0;
        std::string Subject{};
        int Amount = 0;
        // The bounds of a drawn amount; they are read apart from Amount, which stays 0 in the rows
        // that give a range.
        int Min = 0;
        int Max = 0;
        int Expiring = 0;
        bool HasLoot = false;
    };
    // Some rows show what is forgiven. A "grantAmount" of "5" is text and reads as 0 without
    // failing the tier. With both "grantSubject" and "grantSubjectId" the name is kept from the
    // first and the id is looked up from the second. A counter has a name and no id. A "loot"
    // table is read whatever the grant's type is.
    for (const Case& test : std::vector<Case>{
             {"a resource",
              {{"grantType", "ResourceGrant"}, {"grantSubjectId", "e_resource_gems"}, {"grantAmount", 25}},
              game::ResourceGrant,
              KnownETs::PremiumCurrency,
              "e_resource_gems",
              25},
             {"a loot table's chest",
              {{"grantType", "LootTableGrant"}, {"grantSubjectId", "e_loot_chest_wood"}, {"grantAmount", 2}},
              game::LootTableGrant,
              Etid("e_loot_chest_wood"),
              "e_loot_chest_wood",
              2},
             {"without an amount",
              {{"grantType", "ResourceGrant"}, {"grantSubjectId", "e_resource_gems"}},
              game::ResourceGrant,
              KnownETs::PremiumCurrency,
              "e_resource_gems"},
             {"an amount that is no number",
              {{"grantType", "ResourceGrant"}, {"grantSubjectId", "e_resource_gems"}, {"grantAmount", "5"}},
              game::ResourceGrant,
              KnownETs::PremiumCurrency,
              "e_resource_gems"},
             {"a counter, by its name and without a subject",
              {{"grantType", "CounterGrant"}, {"grantSubject", "pond_wins"}, {"grantAmount", 3}},
              game::CounterGrant,
              0,
              "pond_wins",
              3},
             {"league points without a subject or an amount",
              {{"grantType", "LeagueScoreGrant"}},
              game::LeagueScoreGrant},
             {"a random amount",
              {{"grantType", "RandomResourceGrant"},
               {"grantSubjectId", "e_resource_coins"},
               {"minAmount", 30},
               {"maxAmount", 50}},
              game::RandomResourceGrant,
              KnownETs::ResourceTileUpgrade,
              "e_resource_coins",
              0,
              30,
              50},
             {"tile-set currency, drawn and without a subject",
              {{"grantType", "TileSetCurrencyGrant"}, {"minAmount", 8}, {"maxAmount", 12}},
              game::TileSetCurrencyGrant,
              0,
              "",
              0,
              8,
              12},
             {"expiring units",
              {{"grantType", "ExpiringResourceGrant"},
               {"grantSubjectId", "e_resource_gems"},
               {"grantAmount", 4},
               {"expiringSeconds", 3600}},
              game::ExpiringResourceGrant,
              KnownETs::PremiumCurrency,
              "e_resource_gems",
              4,
              0,
              0,
              3600},
             {"a subject's name beside its template",
              {{"grantType", "ResourceGrant"},
               {"grantSubject", "gems"},
               {"grantSubjectId", "e_resource_gems"},
               {"grantAmount", 1}},
              game::ResourceGrant,
              KnownETs::PremiumCurrency,
              "gems",
              1},
             {"an inline table",
              {{"grantType", "LootGrant"}, {"grantAmount", 1}, {"loot", wins}},
              game::LootGrant,
              0,
              "",
              1,
              0,
              0,
              0,
              true},
             {"a table beside another kind",
              {{"grantType", "ResourceGrant"},
               {"grantSubjectId", "e_resource_gems"},
               {"grantAmount", 2},
               {"loot", wins}},
              game::ResourceGrant,
              KnownETs::PremiumCurrency,
              "e_resource_gems",
              2,
              0,
              0,
              0,
              true},
         }) {
        const std::optional<game::Grant> grant = TierGrant(test.Raw);
        // Stops at the first grant that was refused, since the checks below read through the
        // optional.
        ASSERT_TRUE(grant) << test.Name;
        EXPECT_EQ(grant->grant_type(), test.Type) << test.Name;
        EXPECT_EQ(grant->grant_subject_id(), test.SubjectId) << test.Name;
        EXPECT_EQ(grant->grant_subject(), test.Subject) << test.Name;
        EXPECT_EQ(grant->grant_amount(), test.Amount) << test.Name;
        EXPECT_EQ(grant->min_amount(), test.Min) << test.Name;
        EXPECT_EQ(grant->max_amount(), test.Max) << test.Name;
        EXPECT_EQ(grant->expiring_seconds(), test.Expiring) << test.Name;
        EXPECT_EQ(grant->has_loot(), test.HasLoot) << test.Name;
    }

    // Each of these fails its tier, and with it the event or the league tier that holds it.
    for (const auto& [raw, error] : std::vector<std::pair<Json, std::string>>{
             {{{"grantAmount", 1}}, "Couldn't find a grant type"},
             {{{"grantType", "resourceGrant"}}, "Failed to parse grant type resourceGrant"},
             {{{"grantType", "ResourceGrant"}, {"grantSubjectId", "e_no_such_thing"}},
              "Couldn't find a reward et by id e_no_such_thing"},
             {{{"grantType", "LootGrant"}, {"loot", {{"Rolls", {7}}}}}, "Reward tier failed to parse loot grant"},
             {"ResourceGrant", "Non object grant found"},
         }) {
        // A type's name is matched with its case, so "resourceGrant" is unknown. An id that cannot
        // be found fails as well, where a missing id does not. The last grant is plain text
        // instead of an object.
        EXPECT_FALSE(TierGrant(raw)) << raw;
        EXPECT_TRUE(TookError(error)) << raw;
    }
    // The cause inside the loot table is logged besides the message of the tier: the roll was the
    // number 7.
    EXPECT_TRUE(TookError("Failed to parse loot table component, roll was not an object"));

    // A league tier reads its prizes alike.
    LeagueTier league;
    ASSERT_TRUE(league.BaseParse(
        {{"Id", "Pro1"},
         {"StayCount", 10},
         {"Rewards",
          {{"Tiers",
            {{{"ThresholdType", 0},
              {"StartThreshold", 0},
              {"EndThreshold", 0},
              {"Rewards",
               {{"Grants", {{{"grantType", "LootTableGrant"}, {"grantSubjectId", "e_loot_chest_gold"}}}}}}}}}}}}));
    // A reference into the league's own tiers, good for as long as the league is there and its
    // tiers are not changed.
    const game::Grant& chest = league.RewardStructure->PrizeTiers.at(0).Rewards.at(0);
    EXPECT_EQ(chest.grant_type(), game::LootTableGrant);
    EXPECT_EQ(chest.grant_subject_id(), Etid("e_loot_chest_gold"));
    // No "grantAmount" was sent, so the amount is 0; the grant is kept all the same, and code that
    // hands out chests cannot take the amount as at least one.
    EXPECT_EQ(chest.grant_amount(), 0);
}

TEST_F(EventModelTest, NamesFromTheServiceStayInsideThePackagedAssets) {
    EventPresentationConfiguration presentation;
    // A name that would lead out of the assets is dropped, and the parse goes on with the others.
    // What replaces it depends on the field: the splash is left empty, while the score's icon and
    // doober have defaults.
    presentation.BaseParse({{"SplashPrefab", "../../etc/passwd"},
                            {"HudIconPrefab", "UI/Events/HighScoreEventHudIcon"},
                            {"ScoreIconPrefab", "/abs/icon"},
                            {"ScoreDooberPrefab", ""}});
    EXPECT_EQ(presentation.SplashPrefab, "");
    EXPECT_EQ(presentation.HudIconPrefab, "UI/Events/HighScoreEventHudIcon");
    EXPECT_EQ(presentation.ScoreIconPrefab, EventPresentationConfiguration::DefaultScoreIconPrefab);
    EXPECT_EQ(presentation.ScoreDooberPrefab, EventPresentationConfiguration::DefaultScoreDooberPrefab);
    // One path for each kind of fault: a scheme, an empty part, a "." part, a backslash, a slash
    // at the end and a drive letter. Each would otherwise pass for an ordinary relative name in
    // some reader of paths.
    for (const char* path : {"http://host/x", "UI//x", "UI/./x", "UI\\x", "UI/x/", "C:/x"}) {
        EXPECT_FALSE(IsPackagedAssetPath(path)) << path;
    }

    EventRewardTier tier;
    // The same rule inside a tier: the icon becomes empty and the chest falls back to "wood", and
    // neither fails the tier.
    ASSERT_TRUE(tier.BaseParse(0, {{"ThresholdType", 0},
                                   {"Presentation", "../x"},
                                   {"Rewards", {{"ChestType", "../gold"}, {"Grants", Json::array()}}}}));
    EXPECT_EQ(tier.IconPrefab, "");
    EXPECT_EQ(tier.ChestType, "wood");
}

/// A manager that read this start-up answer, with its own clock.
struct ManagerAt : ITimeProvider {
    // Stands still until a test sets it. The manager shares this object, so a new value counts
    // from its next question on.
    DateTime Now = FromUnixTime(1000);
    DateTime GetGameTime() const override { return Now; }
};

std::shared_ptr<EventManager> Started(const Json& eventInit, std::shared_ptr<ManagerAt> clock) {
    InitSocialResult answer;
    answer.RawResponse = {{"EventInit", eventInit}};
    auto manager = std::make_shared<EventManager>();
    // The result of Init is not checked, so a manager that stayed disabled is returned as well;
    // tests that need events ask Enabled() themselves.
    manager->Init(nullptr, answer, clock);
    return manager;
}

// Times are in Unix seconds, to be set against the clock's 1000 at the start. The configuration is
// sound, so a refused instance is refused for its id or times.
Json Instance(int64_t id, int64_t starts, int64_t ends) {
    return {{"UniqueId", id},
            {"StartsOn", starts},
            {"EndsOn", ends},
            {"TemplateName", "weekly"},
            {"Configuration", Configuration()}};
}

TEST_F(EventModelTest, TheCatalogKeepsFirstPlacesAndTellsEventsByTheGameClock) {
    auto clock = std::make_shared<ManagerAt>();
    // Registered for event 2 alone. The score "other" is text and is left out of the scores that
    // are read.
    const Json participant = {{"PlayerId", 5},
                              {"ParticipantId", 9},
                              {"ActiveEventState", {{{"EventId", 2}, {"Scores", {{"points", 40}, {"other", "x"}}}}}}};
    // Event 1 comes twice, and the later one, 900 to 1500, replaces the first without losing its
    // place at the front. The 4 is no event, and the one with the start -5 is refused, so three
    // remain of the six entries.
    const auto manager = Started({{"MyEventState", participant},
                                  {"Catalog",
                                   {{"ActiveEvents",
                                     {Instance(1, 1000, 2000), 4, Instance(2, 500, 1000), Instance(3, 1001, 3000),
                                      Instance(1, 900, 1500), Instance(0, -5, 10)}}}}},
                                 clock);
    EXPECT_TRUE(TookError("No start time for event"));
    ASSERT_TRUE(manager->Enabled());
    ASSERT_EQ(manager->Catalog()->AllEvents.size(), 3);
    EXPECT_EQ(manager->Catalog()->AllEvents[0]->StartsOn, FromUnixTime(900));
    const auto ids = [](const std::vector<EventInstancePtr>& events) {
        std::vector<int64_t> found;
        for (const auto& event : events) {
            found.push_back(event->UniqueId);
        }
        return found;
    };
    // At 1000 event 1 is running. Event 2 ends at exactly 1000 and counts as ended, and event 3
    // starts at 1001 and is still to come.
    EXPECT_EQ(ids(manager->GetCurrentActiveEvents()), std::vector<int64_t>{1});
    EXPECT_EQ(ids(manager->GetEndedEvents()), std::vector<int64_t>{2});
    EXPECT_EQ(ids(manager->GetUpcomingEvents()), std::vector<int64_t>{3});
    clock->Now = FromUnixTime(1001);
    // The start belongs to the event: at 1001 event 3, which starts at 1001, is running.
    EXPECT_EQ(ids(manager->GetCurrentActiveEvents()), (std::vector<int64_t>{1, 3}));
    clock->Now = FromUnixTime(1500);
    EXPECT_TRUE(manager->GetEventInstanceById(1)->HasEnded());

    // Being registered does not depend on the time: event 2 has ended, and the participant's state
    // for it is what counts.
    EXPECT_TRUE(manager->GetEventInstanceById(2)->IsRegistered());
    EXPECT_EQ(manager->Me()->GetEventState(2)->Scores, (std::map<std::string, int>{{"points", 40}}));
    // Put together from the event's id and the primary score's name of its configuration.
    EXPECT_EQ(manager->GetEventInstanceById(3)->ScoreboardName(), "3-points-Score");
}

TEST_F(EventModelTest, APartialStartUpLeavesEventsOffAndBoardsStillLoadWithoutAParticipant) {
    auto clock = std::make_shared<ManagerAt>();
    EXPECT_FALSE(Started(Json::object(), clock)->Enabled());
    InitSocialResult without;
    // An answer without any "EventInit" makes Init itself return false.
    EXPECT_FALSE(std::make_shared<EventManager>()->Init(nullptr, without, clock));

    // Three rows, of which "x" is no object and the last has no score. The first is reported and
    // skipped; the other is kept.
    const Json board = {{"EventId", 1}, {"Scores", {{{"PlayerId", 5}, {"Score", 9}}, "x", {{"PlayerId", 6}}}}};
    const auto manager =
        Started({{"MyEventState", {{"PlayerId", -1}, {"ParticipantId", 1}}},
                 {"Catalog", {{"ActiveEvents", {Instance(1, 0, 2000)}}}},
                 {"Leaderboards", {board, {{"EventId", -1}, {"Scores", Json::array()}}, {{"EventId", 2}}}}},
                clock);
    // The player's id of -1 makes the participant invalid. That alone turns events off, since the
    // catalog beside it is sound.
    EXPECT_TRUE(TookError("player id or participant id was invalid"));
    EXPECT_TRUE(TookError("Member was not a dictionary at line 1"));
    EXPECT_TRUE(TookError("Leaderboard was missing event id"));
    EXPECT_TRUE(TookError("Missing scores"));
    EXPECT_FALSE(manager->Enabled());
    // Event 1 runs from 0 to 2000 and the clock says 1000, yet the list is empty, because a
    // manager that is off names no running events. Looking an event up by its id still works, as
    // the next line needs.
    EXPECT_TRUE(manager->GetCurrentActiveEvents().empty());
    const auto loaded = manager->GetLeaderboardForEventImmediate(*manager->GetEventInstanceById(1));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Members.size(), 2);
    // The rank is the row's place in the list that was sent, counted from 0. Player 6 was in the
    // third row, so the skipped "x" leaves a gap and does not move the rank up to 1.
    EXPECT_EQ(loaded->Members[1].Rank, 2);
    // Without a participant there is no one to look for, so there is no entry of the player's and
    // the position is -1.
    EXPECT_FALSE(loaded->Me);
    EXPECT_EQ(loaded->GetMyPosition(), -1);
}

TEST_F(EventModelTest, ABoardIsRefilledInPlaceFindsMeAndGoesStaleAfterAMinute) {
    auto clock = std::make_shared<ManagerAt>();
    const auto manager = Started({{"MyEventState", {{"PlayerId", 6}, {"ParticipantId", 1}}},
                                  {"Catalog", {{"ActiveEvents", {Instance(1, 0, 2000)}}}}},
                                 clock);
    // The player, 6, is not among the rows, so the position comes from "MyPosition". The last
    // argument tells a board of players, false, from a board of teams, true.
    ASSERT_TRUE(manager->AddLoadedLeaderboard(
        {{"EventId", 1}, {"Scores", {{{"PlayerId", 5}, {"Score", 9}}}}, {"MyPosition", 4}}, false));
    const auto board = manager->GetLeaderboardForEventImmediate(*manager->GetEventInstanceById(1));
    EXPECT_EQ(board->GetMyPosition(), 4);
    board->MarkDirty();
    // This answer names no position. Player 6 is in the second row, and that gives the position 1
    // checked below, in place of the earlier 4.
    ASSERT_TRUE(manager->AddLoadedLeaderboard(
        {{"EventId", 1}, {"Scores", {{{"PlayerId", 5}, {"Score", 9}}, {{"PlayerId", 6}, {"Score", 3}}}}}, false));
    ASSERT_TRUE(manager->AddLoadedLeaderboard({{"EventId", 1}, {"Scores", Json::array()}}, true));
    // The same object is filled again, so a screen that holds the pointer sees the new rows. The
    // refill also takes back the mark that MarkDirty set.
    EXPECT_EQ(manager->GetLeaderboardForEventImmediate(*manager->GetEventInstanceById(1)), board);
    EXPECT_FALSE(board->IsDirty);
    EXPECT_EQ(board->GetMyPosition(), 1);
    // The team's board of the same event is kept apart: the empty one loaded above did not clear
    // the players' rows.
    EXPECT_TRUE(manager->GetTeamLeaderboardForEventImmediate(*manager->GetEventInstanceById(1))->Members.empty());
    // A board's age is not measured by the manager's clock, which stands still in this test. The
    // bound belongs to the fresh side: 60 seconds are not stale yet, 61 are.
    RunFor(60s);
    EXPECT_FALSE(board->IsStale());
    RunFor(1s);
    EXPECT_TRUE(board->IsStale());
}

// A player without a team finds their own row on a board of teams.
TEST_F(EventModelTest, ATeamBoardWithoutATeamFindsMyOwnRow) {
    const auto manager = Started({{"MyEventState", {{"PlayerId", 6}, {"ParticipantId", 1}}},
                                  {"Catalog", {{"ActiveEvents", {Instance(1, 0, 2000)}}}}},
                                 std::make_shared<ManagerAt>());
    // The same kind of rows as on a players' board, but loaded as a board of teams. The
    // participant names no team, so the row is found by the player's id.
    ASSERT_TRUE(manager->AddLoadedLeaderboard(
        {{"EventId", 1}, {"Scores", {{{"PlayerId", 5}, {"Score", 9}}, {{"PlayerId", 6}, {"Score", 3}}}}}, true));
    const auto board = manager->GetTeamLeaderboardForEventImmediate(*manager->GetEventInstanceById(1));
    ASSERT_TRUE(board->Me);
    EXPECT_EQ(board->Me->PlayerId, 6);
    EXPECT_EQ(board->GetMyPosition(), 1);
}

// The service lists the first hundred rows of a board, and the caller's own place apart.
TEST_F(EventModelTest, APlayerBelowTheListedRowsHasTheirEntryAtTheServicesPosition) {
    auto clock = std::make_shared<ManagerAt>();
    Json rows = Json::array();
    for (int row = 0; row < 100; ++row) {
        // Ids 1000 to 1099 with scores from 500 down to 401, so player 6 is in none of the rows.
        rows.push_back({{"PlayerId", 1000 + row}, {"Score", 500 - row}});
    }
    const Json participant = {
        {"PlayerId", 6}, {"ParticipantId", 1}, {"ActiveEventState", {{{"EventId", 1}, {"Scores", {{"points", 12}}}}}}};
    const auto manager = Started({{"MyEventState", participant},
                                  {"Catalog", {{"ActiveEvents", {Instance(1, 0, 2000)}}}},
                                  {"Leaderboards", {{{"EventId", 1}, {"Scores", rows}, {"MyPosition", 119}}}}},
                                 clock);
    const auto board = manager->GetLeaderboardForEventImmediate(*manager->GetEventInstanceById(1));
    ASSERT_TRUE(board && board->Me) << "The 120th player has an entry";
    EXPECT_EQ(board->Me->PlayerId, 6);
    EXPECT_EQ(board->Me->Rank, 119);
    // The entry is put together from two places: the rank from the board's "MyPosition", and the
    // score from the participant's state for the event's primary score, "points".
    EXPECT_EQ(board->Me->Score, 12) << "The score that the participant record holds";
    // The made-up entry is reached through Me and is not added to the rows, so a view that goes
    // through Members does not show it.
    EXPECT_EQ(board->Members.size(), 100);
    EXPECT_EQ(board->GetMyPosition(), 119);
    // "MyScore" in the answer goes before the 12 of the participant's record. The board is the
    // same object as before, so it is read again without a new lookup.
    ASSERT_TRUE(
        manager->AddLoadedLeaderboard({{"EventId", 1}, {"Scores", rows}, {"MyPosition", 119}, {"MyScore", 30}}, false));
    EXPECT_EQ(board->Me->Score, 30) << "The score that the board names";

    // A board of teams names the team's place, not the player's: no entry of the player's is made up from it.
    ASSERT_TRUE(manager->AddLoadedLeaderboard({{"EventId", 1}, {"Scores", rows}, {"MyPosition", 104}}, true));
    EXPECT_FALSE(manager->GetTeamLeaderboardForEventImmediate(*manager->GetEventInstanceById(1))->Me);
}

TEST_F(EventModelTest, ClaimAndRegistrationAnswersNeedTheirObjects) {
    const auto manager = Started({}, std::make_shared<ManagerAt>());
    ClaimEventRewardCommand claim{._eventManager = manager};
    ClaimEventRewardResponse response;
    // Set by hand, because ParseResponse is called directly here. The first answer must leave it
    // as it is.
    response.Successful = true;
    claim.ParseResponse({{"Successful", true}, {"Rank", 4}, {"FullConfiguration", Instance(8, 0, 10)}}, response);
    EXPECT_TRUE(response.Successful);
    EXPECT_EQ(response.Rank, 4);
    ASSERT_TRUE(response.InstanceDetails);
    // An answer without a "PrizeTier" is accepted and leaves the tier empty, so a claim that
    // succeeded may still have no tier to show.
    EXPECT_FALSE(response.RewardTier);
    // A tier that is there but cannot be read is another matter: it has no threshold type, and the
    // answer then counts as unreadable.
    claim.ParseResponse({{"FullConfiguration", Instance(8, 0, 10)}, {"PrizeTier", {{"Rewards", "{}"}}}}, response);
    EXPECT_EQ(response.ErrorCode, ServiceErrorCodes::ResponseParseError);
    EXPECT_TRUE(TookError("Event reward tier missing threshold type"));
    EXPECT_TRUE(TookError("Failed to parse event reward tier correctly"));

    // A refusal without its payload reads as unreadable, and is no error of the client's.
    ClaimEventRewardResponse refused;
    // The code 17002 that was sent does not stay: the missing payload turns it into
    // ResponseParseError, so the reason for a refusal cannot be read from the code here.
    claim.ParseResponse({{"Successful", false}, {"ErrorCode", 17002}}, refused);
    EXPECT_FALSE(refused.Successful);
    EXPECT_EQ(refused.ErrorCode, ServiceErrorCodes::ResponseParseError);

    // A registration's board is stored whatever the answer says of its success.
    RegisterForEventCommand registration{._eventManager = manager};
    BaseEventCommandResponse registered;
    registration.ParseResponse(
        {{"Successful", false},
         {"UpdatedState", {{"PlayerId", 1}, {"ParticipantId", 1}}},
         {"UpdatedLeaderboard", {{"EventId", 3}, {"Scores", {{{"PlayerId", 1}, {"Score", 4}}}}}}},
        registered);
    EXPECT_TRUE(registered.MyUpdatedState);
    // A bare instance with nothing but its id is enough to find the board, and the manager holds
    // one for event 3 although its catalog was not given that event.
    EventInstance three;
    three.UniqueId = 3;
    ASSERT_TRUE(manager->GetLeaderboardForEventImmediate(three));
    EXPECT_EQ(manager->GetLeaderboardForEventImmediate(three)->Members.size(), 1);
    BaseEventCommandResponse withoutState;
    withoutState.Successful = true;
    // Success without an "UpdatedState" is not accepted: the code is set although the answer
    // itself reports that all went well.
    registration.ParseResponse({{"Successful", true}}, withoutState);
    EXPECT_EQ(withoutState.ErrorCode, ServiceErrorCodes::ResponseParseError);
    EXPECT_TRUE(TookError("Failed to get updated state dictionary"));

    const IncrementScoreEventCommand score{.EventId = 1, .ScoreName = "points", .Amount = 5};
    // Each call of PostBody makes a new token, so two bodies of one command are not equal. A
    // comparison of whole bodies would fail for that reason alone.
    EXPECT_NE(score.PostBody()["AdToken"], score.PostBody()["AdToken"]);
    EXPECT_EQ(score.PostBody()["AdToken"].get<std::string>().size(), 36);
    // Without a deed the key is left out of the body, and not sent empty.
    EXPECT_FALSE(score.PostBody().contains("DeedKey"));
    // A score kept for a deed carries its key, each time it is sent, beside a fresh token.
    const IncrementScoreEventCommand kept{.EventId = 1, .ScoreName = "points", .Amount = 5, .DeedKey = "k-1"};
    EXPECT_EQ(kept.PostBody()["DeedKey"], "k-1");
}

} // namespace
} // namespace glimmer::test
