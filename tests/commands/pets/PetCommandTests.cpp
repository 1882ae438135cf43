/*
 * Checks how a pet moves from egg to hungry, flying and back to hungry, and what each step does to
 * its food, score, bond, timer and gems. GivePet writes a stage straight into the record, a
 * command is run, and the outcome is read from the same record. The stored status is one of a few
 * stages; whether a pet is hatching, leaving, ready to feed or ready to collect is derived from it
 * with the timer and the food. The last tests go through PetManager, which runs the commands and
 * also reports statistics.
 */
#include "commands/pets/PetCommands.h"
#include "common/Random.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "game/pets/PetManager.h"
#include "game/pets/PetRules.h"
#include "player/GrantContext.h"
#include "support/game/CommandTest.h"
#include "support/game/Grants.h"

#include <set>

namespace glimmer::test {
namespace {

using KnownETs::Coins;

class PetCommandTest : public CommandTest {
protected:
    // Bond levels 1 to 3 need 3 food, fly for 600 seconds and pay 15 gems; levels 4 to 10 need 4,
    // fly for 1200 and pay 30. The food score factor is 1.25 for few daily turns and 3 from 5
    // turns up. hatchTimes is pasted in as JSON, and the empty list leaves the default hatch time.
    explicit PetCommandTest(std::string_view hatchTimes = "[]") {
        // Three tiers, of which the second never matches by its range.
        UseContent({fmt::format(R"({{"entityTemplateId": "e_feature_pet",
            "tags": ["Feature"],
            "components": {{"petSystem": {{"timeToFeed": 3600, "scoreAmount": 100, "timeToHatch": {},
            "initialPetEtid":
                "e_pet_glowbug",
            "bondTuning": [
                {{"minBondLevel": 1, "maxBondLevel": 3, "feedAmount": 3, "timeToReward": 600, "saveFeedResourceCost": 20,
                 "rewards": [{{"grantType": "ResourceGrant", "grantAmount": 15, "grantSubjectId": "e_resource_gems"}}]}},
                {{"minBondLevel": 4, "maxBondLevel": 0, "feedAmount": 9}},
                {{"minBondLevel": 4, "maxBondLevel": 10, "feedAmount": 4, "timeToReward": 1200,
                 "rewards": [{{"grantType": "ResourceGrant", "grantAmount": 30, "grantSubjectId": "e_resource_gems"}}]}}]}}}}}})",
                                hatchTimes),
                    R"({"entityTemplateId": "e_engagement_mod_pet_food_scores", "components": {"engagementMod": {
            "requirements": [], "dailyTurnsAvg": {"minDays": 0, "avgDays": 1}, "key": "pet_food_scores",
            "modValues": [{"maxThreshold": 5, "value": 1.25}, {"minThreshold": 5, "value": 3}]}}})"});
    }

    static const game::PetState& Pet() { return Record().pet_state(); }
    static const game::PetSystemComponent& Config() { return PetConfig(Player()); }

    /// A pet in that stage, whose timer ends that many seconds from now.
    static game::PetState& GivePet(std::string_view status, double secondsLeft, int food = 0, int bond = 1) {
        game::PetState& pet = *Record().mutable_pet_state();
        // A negative secondsLeft puts the deadline in the past. The returned reference lets a test
        // set further fields on the same pet.
        pet.set_status(std::string(status));
        *pet.mutable_state_timestamp() = ToTimestamp(Now().AddSeconds(secondsLeft));
        pet.set_food_amount(food);
        pet.set_bond_level(bond);
        pet.set_pet_etid(Etid("e_pet_glowbug"));
        pet.set_score_amount_required(100);
        return pet;
    }

    static double SecondsLeft() { return (PetDeadline(Pet()) - Now()).TotalSeconds(); }
    // What the player would see now, which can differ from the stored Pet().status(): a Hungry pet
    // past its deadline reads as Leaving.
    static std::string Status() { return DerivedPetStatus(Pet(), Config(), Now()); }
    // Coins is the id behind e_resource_gems, which the content above uses for its rewards.
    static int Gems() { return Player().GetResourceValue(Coins, Now()); }
    static void SetGems(int amount) { Player().SetResourceValue(Coins, amount, Now(), GrantContextType::Admin); }
};

TEST_F(PetCommandTest, ScoreTurnsIntoFoodUpToTheTiersNeed) {
    struct Case {
        int Required, Total, Food, Score;
        // WantGiven is the food the pet took, not the portions earned. In the first case 30 + 250
        // = 280 makes two portions and leaves 80, but a pet with 2 of 3 food takes one, and the
        // other portion is lost.
        int WantTotal, WantFood, WantGiven;
    };
    for (const Case& c : {
             Case{100, 30, 2, 250, 80, 3, 1}, // two portions, of which the cap takes one
             Case{100, 30, 2, 50, 80, 2, 0},  // short of the next portion
             Case{100, 0, 0, 300, 0, 3, 3},   // exactly three
             Case{100, 0, 3, 250, 50, 3, 0},  // a full pet's score is used up all the same
             Case{0, 30, 1, 500, 530, 1, 0},  // no score per unit yet: score adds up, and no food comes of it
             Case{-5, 0, 0, 500, 500, 0, 0},
         }) {
        game::PetState& pet = GivePet(PetStatus::Hungry, 60, c.Food);
        // Zero and negative amounts per unit both mean that no food is made, so the score is added
        // up without being divided.
        pet.set_score_amount_required(c.Required);
        pet.set_score_total(c.Total);
        const CommandResult result = Run(PetScoredCommand::Create({.Score = c.Score}));
        EXPECT_EQ(Pet().score_total(), c.WantTotal) << c.Required << " " << c.Score;
        EXPECT_EQ(Pet().food_amount(), c.WantFood) << c.Required << " " << c.Score;
        EXPECT_EQ(result.pet_scored_result().food_given(), c.WantGiven) << c.Required << " " << c.Score;
    }
}

TEST_F(PetCommandTest, StatusFollowsTheTimerInclusivelyAndFoodFirst) {
    struct Case {
        std::string_view Stored;
        double SecondsLeft;
        int Food;
        std::string_view Want;
    };
    // Zero seconds left already counts as over. Food is looked at before the timer: 3 food meets
    // the need at bond 1 and reads as Feed even 600 seconds late, while 2 food at the deadline
    // means Leaving.
    for (const Case& c : {
             Case{PetStatus::Egg, 0, 0, PetStatus::Hatching},
             Case{PetStatus::Egg, 1, 0, PetStatus::Egg},
             Case{PetStatus::Hungry, 0, 2, PetStatus::Leaving},
             Case{PetStatus::Hungry, 60, 2, PetStatus::Hungry},
             Case{PetStatus::Hungry, -600, 3, PetStatus::Feed},
             Case{PetStatus::Flying, 0, 0, PetStatus::Collect},
             Case{PetStatus::Flying, 1, 0, PetStatus::Flying},
             Case{PetStatus::Uninitialized, -1, 0, PetStatus::Uninitialized},
         }) {
        GivePet(c.Stored, c.SecondsLeft, c.Food);
        EXPECT_EQ(Status(), c.Want) << c.Stored << " " << c.SecondsLeft;
    }
}

TEST_F(PetCommandTest, ABondLevelFindsTheFirstTierThatHoldsItElseTheFirst) {
    EXPECT_EQ(BondTuningFor(Config(), 3).feed_amount(), 3);
    // Level 5 passes the second tier's minimum of 4 but not its maximum of 0, so the search goes
    // on to the third.
    EXPECT_EQ(BondTuningFor(Config(), 5).feed_amount(), 4) << "a tier that ends at 0 holds no level";
    // Levels beyond the last tier, like those below the first, fall back to the first tier and not
    // to the nearest one.
    EXPECT_EQ(BondTuningFor(Config(), 11).feed_amount(), 3);
    EXPECT_EQ(BondTuningFor(Config(), 0).feed_amount(), 3);
}

TEST_F(PetCommandTest, FeedingSendsAFedPetFlyingForFreeEvenAfterItsTimer) {
    SetGems(50);
    // The timer ran out a minute ago, but the food is complete, so the pet is not leaving and no
    // gems are due.
    GivePet(PetStatus::Hungry, -60, 3).set_score_total(40);
    Run(PetFeedCommand::Create());
    EXPECT_EQ(Pet().status(), PetStatus::Flying);
    // The flight takes the tier's timeToReward, counted from the feeding and not from the missed
    // deadline.
    EXPECT_DOUBLE_EQ(SecondsLeft(), 600);
    EXPECT_EQ(Pet().food_amount(), 0);
    EXPECT_EQ(Pet().score_total(), 0);
    EXPECT_EQ(Gems(), 50);
}

TEST_F(PetCommandTest, KeepingALeavingPetCostsTheTiersGemsUnlessAVideoPaid) {
    struct Case {
        bool IsRv;
        int Before, After;
    };
    // The price is 20. With 5 gems the pet is still kept and the balance stops at 0, so too few
    // gems are not a refusal. The video leaves the balance alone.
    for (const Case& c : {Case{false, 50, 30}, Case{true, 50, 50}, Case{false, 20, 0}, Case{false, 5, 0}}) {
        SetGems(c.Before);
        GivePet(PetStatus::Hungry, -1, 1, 2).set_score_total(70);
        Run(PetFeedCommand::Create({.IsRv = c.IsRv}));
        EXPECT_EQ(Gems(), c.After) << c.Before << (c.IsRv ? " by video" : "");
        // A pet that was kept starts its feeding time over with no food and no score, and does not
        // go flying. Its bond neither rises nor falls.
        EXPECT_EQ(Pet().status(), PetStatus::Hungry);
        EXPECT_DOUBLE_EQ(SecondsLeft(), 3600);
        EXPECT_EQ(Pet().food_amount(), 0);
        EXPECT_EQ(Pet().score_total(), 0);
        EXPECT_EQ(Pet().bond_level(), 2);
    }
}

// A price of -20 must not be subtracted as it stands, which would raise 50 gems to 70. The pet is
// kept and the balance does not move.
TEST_F(PetCommandTest, KeepingAPetAtAPriceBelowZeroChargesNothingAndPaysNothing) {
    UseContent({R"({"entityTemplateId": "e_feature_pet", "components": {"petSystem": {
        "bondTuning": [{"minBondLevel": 1, "maxBondLevel": 3, "feedAmount": 3, "saveFeedResourceCost": -20}]}}})"});
    SetGems(50);
    GivePet(PetStatus::Hungry, -1, 1, 2);
    Run(PetFeedCommand::Create({}));
    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_EQ(Gems(), 50);
}

TEST_F(PetCommandTest, CollectingPaysTheTierOfTheFlightAndRaisesTheBond) {
    SetGems(0);
    // Bond 3 is the last level of the first tier. The reward has to be looked up before the bond
    // rises to 4, or this flight would pay 30 instead of 15.
    GivePet(PetStatus::Flying, 0, 0, 3);
    const CommandResult result = Run(PetCollectRewardCommand::Create());
    EXPECT_EQ(Lines(result.generic_grants_command_result().grants()), (GrantLines{{Coins, 15}}));
    EXPECT_EQ(Gems(), 15);
    EXPECT_EQ(Pet().bond_level(), 4);
    // Collecting leads straight back to Hungry with a full feeding time; there is no new egg.
    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_DOUBLE_EQ(SecondsLeft(), 3600);
    EXPECT_EQ(BondTuningFor(Config(), Pet().bond_level()).feed_amount(), 4) << "the next flight is of the next tier";

    // The same flight at bond 4, which now belongs to the tier that pays 30.
    GivePet(PetStatus::Flying, 0, 0, 4);
    EXPECT_EQ(Lines(Run(PetCollectRewardCommand::Create()).generic_grants_command_result().grants()),
              (GrantLines{{Coins, 30}}));
}

TEST_F(PetCommandTest, AResetLaysANamedEggAtBondOneAndKeepsTheKindAndTheScorePerUnit) {
    // Every value set here differs from what a new egg starts with, so a field that was kept by
    // mistake shows up.
    game::PetState& pet = GivePet(PetStatus::Hungry, 60, 2, 9);
    pet.set_score_amount_required(80);
    pet.set_score_total(55);
    pet.set_name("Nova");
    Run(PetResetCommand::Create());
    EXPECT_EQ(Pet().status(), PetStatus::Egg);
    EXPECT_DOUBLE_EQ(SecondsLeft(), DefaultSecondsToHatch);
    EXPECT_EQ(Pet().bond_level(), 1);
    EXPECT_EQ(Pet().food_amount(), 0);
    EXPECT_EQ(Pet().score_total(), 0);
    // Stays at the pet's own 80 and is not set back to the 100 in the content.
    EXPECT_EQ(Pet().score_amount_required(), 80);
    EXPECT_EQ(Pet().pet_etid(), Etid("e_pet_glowbug"));
    EXPECT_FALSE(Pet().name().empty());

    // No time has passed since the reset, so the command hatches an egg whose timer is still full.
    Run(PetHatchCommand::Create());
    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_DOUBLE_EQ(SecondsLeft(), 3600);
}

TEST_F(PetCommandTest, TheSameSaveNamesTheNewEggAlikeWhateverTheProcessDraws) {
    GivePet(PetStatus::Hungry, 60);
    const game::Player saved = Record();
    std::set<std::string> names;
    for (const int seed : {1, 2, 3, 4}) {
        // Each round starts from the same save, with just the shared generator's seed changed. A
        // name drawn from that generator would give more than one entry in the set.
        Record() = saved;
        Random::Shared() = Random(seed);
        Run(PetResetCommand::Create());
        names.insert(Pet().name());
    }
    EXPECT_THAT(names, testing::SizeIs(1));
}

// Offers three hatch times: one whose requirement cannot be met, one whose requirement holds, and
// one without requirements.
class PetHatchTimeTest : public PetCommandTest {
protected:
    PetHatchTimeTest()
        : PetCommandTest(R"([{"seconds": 100, "requirements": [{"requirementType": "Unachieveable"}]},
            {"seconds": 200, "requirements": [{"requirementType": "TrueRequirement"}]}, {"seconds": 300}])") {}
};

TEST_F(PetHatchTimeTest, TheFirstHatchTimeWhoseRequirementsPassLastsTheEgg) {
    Run(PetResetCommand::Create());
    // 100 fails its requirement and 200 is the first that passes. 300 would pass too but comes
    // later, so the order in the content decides.
    EXPECT_DOUBLE_EQ(SecondsLeft(), 200);
}

TEST_F(PetCommandTest, ANameIsStoredAsGivenAndMakesAPetWhereThereWasNone) {
    Record().clear_pet_state();
    Run(SetPetNameCommand::Create({.Name = ""}));
    ASSERT_TRUE(Record().has_pet_state());
    // Naming creates the pet at bond 1 with the kind from the content, but lays no egg. The stage
    // stays Uninitialized until something else starts it.
    EXPECT_EQ(Pet().status(), PetStatus::Uninitialized);
    EXPECT_EQ(Pet().bond_level(), 1);
    EXPECT_EQ(Pet().pet_etid(), Etid("e_pet_glowbug"));
    // An empty name is kept as it is and not replaced by a made-up one.
    EXPECT_EQ(Pet().name(), "");
    Run(SetPetNameCommand::Create({.Name = "Nova"}));
    EXPECT_EQ(Pet().name(), "Nova");
}

TEST_F(PetCommandTest, DeveloperActionsTakeTheirShortcutsAndIgnoreOthers) {
    GivePet(PetStatus::Hungry, 600, 1);
    Run(PetDevActionCommand::Create({.Action = "set_leaving"}));
    EXPECT_EQ(Status(), PetStatus::Leaving);
    // The deadline has passed since set_leaving, yet full food takes precedence and the pet can be
    // fed.
    Run(PetDevActionCommand::Create({.Action = "fill_food"}));
    EXPECT_EQ(Status(), PetStatus::Feed);
    Run(PetDevActionCommand::Create({.Action = "set_flying"}));
    EXPECT_EQ(Status(), PetStatus::Flying);
    Run(PetDevActionCommand::Create({.Action = "timer"}));
    EXPECT_DOUBLE_EQ(SecondsLeft(), 3);

    const game::PetState before = Pet();
    // Action names are matched with their case. The pet is compared in serialized form to show
    // that an unknown action changes no field.
    Run(PetDevActionCommand::Create({.Action = "Set_Flying"}));
    EXPECT_EQ(Pet().SerializeAsString(), before.SerializeAsString());

    GivePlayer(R"({"flags": {"pet_ftue": 1}})");
    Run(PetDevActionCommand::Create({.Action = "reset"}));
    // The reset removes the pet altogether and clears the tutorial flag, unlike PetResetCommand,
    // which lays a new egg. set_egg then has to work without a pet to start from.
    EXPECT_FALSE(Record().has_pet_state());
    EXPECT_FALSE(Record().flags().contains(PetTutorialFlag));
    Run(PetDevActionCommand::Create({.Action = "set_egg"}));
    EXPECT_EQ(Pet().status(), PetStatus::Egg);
}

TEST_F(PetCommandTest, TheScorePerUnitComesFromTheContentAndItsExperiment) {
    Run(PetSetScoreAmountRequiredCommand::Create({.BaseScore = 7}));
    EXPECT_EQ(Pet().score_amount_required(), 100) << "the content's amount, whatever the sender said";

    SetVariant("feature_pets", 2);
    Run(PetSetScoreAmountRequiredCommand::Create({.BaseScore = 100}));
    // With no days recorded the average falls in the lower band: 100 * 1.25 = 125. One day of 9
    // turns moves it to the upper band, 100 * 3 = 300.
    EXPECT_EQ(Pet().score_amount_required(), 125);
    Record().add_recent_days_turns_played(9);
    Run(PetSetScoreAmountRequiredCommand::Create({.BaseScore = 100}));
    EXPECT_EQ(Pet().score_amount_required(), 300) << "refreshed each time";
}

class PetManagerTest : public PetCommandTest {
protected:
    std::shared_ptr<PetManager> _pets = std::make_shared<PetManager>();
};

TEST_F(PetManagerTest, ScoringRefreshesTheScorePerUnitOnlyAfterItWinsFood) {
    // 55 differs from the content's 100, so a refresh of the amount is visible.
    GivePet(PetStatus::Hungry, 600).set_score_amount_required(55);
    // 50 points are short of 55. They are kept towards the next portion, but without food there is
    // neither a refresh nor a report.
    EXPECT_EQ(Await(_pets->Scored(50)), 0);
    EXPECT_EQ(Pet().score_amount_required(), 55);
    EXPECT_THAT(_stats.Of(StatsAction::pet_win_apple), testing::IsEmpty());

    // 50 + 100 = 150 makes two portions of 55. Had the amount been refreshed to 100 first, there
    // would be only one, so the score is converted before the refresh.
    EXPECT_EQ(Await(_pets->Scored(100)), 2);
    EXPECT_EQ(Pet().score_amount_required(), 100);
    EXPECT_EQ(_stats.Of(StatsAction::pet_win_apple).size(), 1);
}

TEST_F(PetManagerTest, FeedingReportsTheFoodHeldBeforeIt) {
    GivePet(PetStatus::Hungry, 600, 3, 2);
    Await(_pets->Feed(/*savePet=*/false, /*saveWithRv=*/false));
    EXPECT_EQ(Pet().food_amount(), 0);
    // The command sets the food to 0, so the 3 reported must be read before it runs.
    EXPECT_EQ(_stats.Of(StatsAction::pet_feed),
              (std::vector<StatsProperties>{{{StatsProp::bond_level, 2}, {StatsProp::quantity_apples, 3}}}));

    // With no gems and an expired timer, the video is what pays for keeping the pet, and the
    // report gives its type as "rv".
    SetGems(0);
    GivePet(PetStatus::Hungry, -1, 0, 2);
    Await(_pets->Feed(/*savePet=*/true, /*saveWithRv=*/true));
    EXPECT_EQ(_stats.Of(StatsAction::pet_leaving),
              (std::vector<StatsProperties>{
                  {{StatsProp::bond_level, 2}, {StatsProp::result, "feed"}, {StatsProp::type, "rv"}}}));
}

} // namespace
} // namespace glimmer::test
