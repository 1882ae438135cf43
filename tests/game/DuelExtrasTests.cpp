/*
 * Runs duels against a simulated match service and checks what they do to the player's wallet,
 * record and profile. The fixture installs the managers and gives the player 60 gems, and each
 * test then acts through a manager and compares the gems and the stored state. Several tests make
 * the service refuse a request or rewrite the record, to show that gems move only with the state
 * that justifies them. Time stands still unless a test passes it, which decides when bots move,
 * profiles are published and cached states expire.
 */
#include "app/Registry.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "game/DAWGManager.h"
#include "game/GameProfileManager.h"
#include "game/GameStakesManager.h"
#include "game/bots/BotManager.h"
#include "game/bots/BotWordManager.h"
#include "game/bots/FeatureHardBotManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/matches/GameMatchManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "support/game/Duels.h"
#include "support/game/SocialTest.h"

// What surrounds a duel and needs the match service: stakes, boosters, level matches and profiles.
namespace glimmer::test {
namespace {

using backend::Fault;

constexpr std::int64_t Bot = 101;
// A stakes winner gets 90, less than the two buy-ins of 50 together. A refund is the buy-in
// itself.
constexpr int BuyIn = 50;
constexpr int Reward = 90;

// The managers are shared through ServiceLocator, so a test that needs one to start afresh
// emplaces it again.
class DuelExtras : public SocialTest {
protected:
    DuelExtras() {
        Registry::InstallFeatures(); // The bots among them.
        ServiceLocator::DawgManager.Emplace();
        ServiceLocator::BotWordManager.Emplace();
        ServiceLocator::FeatureHardBotManager.Emplace();
        ServiceLocator::LevelMatchManager.Emplace();
        ServiceLocator::GameProfileManager.Emplace();
        ServiceLocator::ZorbickGameManager.Emplace();
        ServiceLocator::GameStakes.Emplace().Init(GameState::Player.Shared());
        ServiceLocator::Matches.Emplace().Init();
        SkipFirstTimeMatches();
        // Enough for one buy-in, with 10 left over to show that no more was taken.
        SetGems(60);
    }

    static int Gems() { return ValueOr(Record().wallet(), KnownETs::Coins); }
    static void SetGems(int gems) { (*Record().mutable_wallet())[KnownETs::Coins] = gems; }
    static GameStakesManager& Stakes() { return *ServiceLocator::GameStakes; }

    /// Nothing here runs the game clock but `PassTime`.
    static void PlayOut(const std::string& id) {
        for (int waits = 0; !Duel(id)->IsComplete(); ++waits) {
            ASSERT_LT(waits, 50) << "The bot does not move";
            PlayMyTurns(id);
            PassTime(std::chrono::seconds(10));
            RunFrames();
        }
    }

    // Creates the match and opens it as a duel. The match can exist although the buy-in failed, so
    // callers check the deposit for themselves. The id is empty where no match came back.
    static std::string ChallengeBotForStakes() {
        const CustomMatchRequest request{.PlayerId = Bot, .Source = "custom", .IsBotMatch = true, .Stakes = BuyIn};
        const MatchPtr match = Await(ServiceLocator::Matches->CreateCustomMatch(request)).MatchState;
        const std::string id = match ? match->UniqueId : "";
        OpenDuel(id);
        return id;
    }
};

// The tables, which no screen lists yet, come in the tuning's order and are named in the player's language.
TEST_F(DuelExtras, TheTablesComeInTheTuningsOrderUnderTheirOwnNames) {
    std::vector<std::string> names;
    for (const game::EntityTemplate* table : Stakes().AllTables()) {
        names.push_back(GameStakesManager::GetTableName(*table));
    }
    EXPECT_THAT(names, testing::ElementsAre("Puddle Table", "Pond Table", "Moonlit Lake Table"));
}

TEST_F(DuelExtras, ATableWithoutABuyInIsLeftOut) {
    // Overrides one of the three tables, which leaves two.
    UseContent({R"({"entityTemplateId": "e_stakes_table_pond", "components": {"tableStakes": {"buyIn": -50}}})"});
    // The fixture's manager was set up before the content changed, so a new one has to read it.
    ServiceLocator::GameStakes.Emplace().Init(GameState::Player.Shared());
    EXPECT_THAT(Stakes().AllTables(), testing::SizeIs(2));
    EXPECT_TRUE(TookError("table stakes without a buy-in"));
}

TEST_F(DuelExtras, AStakesMatchTakesTheBuyInAndIsSettledOnce) {
    const std::string id = ChallengeBotForStakes();
    // 60 - 50 = 10.
    EXPECT_EQ(Gems(), 10);
    EXPECT_TRUE(Duel(id)->HasCurrentPlayerDepositedStakes());

    PlayOut(id);
    // The test does not fix who wins, so all endings are covered: the reward for a win, nothing
    // for a loss, the buy-in back for a draw.
    const auto winner = GetWinningPlayer(DuelState(id));
    const int payout = winner == Player().Id() ? Reward : winner == Bot ? 0 : BuyIn;
    Await(Stakes().SynchronizeAllMatches());
    const auto& state = Record().high_stakes().matches().at(id);
    EXPECT_TRUE(state.did_conclude());
    EXPECT_EQ(state.reward_amount(), payout);
    // A second payment would show here. The wallet must hold 100 after a win, 10 after a loss and
    // 60 after a draw.
    EXPECT_EQ(Gems(), 10 + payout);
}

TEST_F(DuelExtras, ABuyInThatCannotBeMadeCostsNothing) {
    // One gem short: the match is still created, but without the player's stake.
    SetGems(BuyIn - 1);
    const std::string id = ChallengeBotForStakes();
    EXPECT_TRUE(TookError("they had less than the required stakes amount"));
    EXPECT_FALSE(Duel(id)->HasCurrentPlayerDepositedStakes());
    EXPECT_TRUE(Stakes().IsStakesDepositConsentRequired(*Duel(id)));

    SetGems(BuyIn);
    // The fault strikes once, so the first deposit is refused with the wallet untouched, and the
    // same call then succeeds and takes all 50.
    _backend.InjectFault("DepositStakes", Fault::Refuse, 1);
    EXPECT_FALSE(Await(Stakes().AutoDepositIfNecessary(Duel(id))).Successful);
    EXPECT_EQ(Gems(), BuyIn);

    EXPECT_TRUE(Await(Stakes().AutoDepositIfNecessary(Duel(id))).Successful);
    EXPECT_EQ(Gems(), 0);
    EXPECT_FALSE(Stakes().IsStakesDepositConsentRequired(*Duel(id)));
}

// A stake that the service holds and the wallet has not given is paid as the match's record shows it, unless the
// match was settled meanwhile as one that the player did not pay for.
TEST_F(DuelExtras, AStakeThatTheServiceHoldsIsPaidUnlessTheMatchWasSettled) {
    for (const bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled" : "under way");
        // The first pass ends with 10 gems, too few for the buy-in of the second.
        SetGems(60);
        const std::string id = ChallengeBotForStakes();
        ASSERT_TRUE(Duel(id)->HasCurrentPlayerDepositedStakes());
        game::HighStakesMatchState& state = (*Player().HighStakes().mutable_matches())[id];
        // Makes the record deny a deposit that the service has. The wallet is refilled below to
        // match, as if the 50 had never been taken.
        state.set_has_deposited(false);
        state.set_did_conclude(settled);
        SetGems(60);

        Await(Stakes().SynchronizeAllMatches());
        // Under way, the missing payment is made up and 10 remain. Once settled, the 60 stay and
        // the record still says that nothing was deposited.
        EXPECT_EQ(Gems(), settled ? 60 : 60 - BuyIn);
        EXPECT_EQ(Record().high_stakes().matches().at(id).has_deposited(), !settled);
    }
}

TEST_F(DuelExtras, OnlyAPlayerWhoPaidGetsAnythingBack) {
    const std::int64_t me = Player().Id();
    // Winning pays the reward only if both sides paid. If the opponent did not, the player gets
    // the buy-in back, whoever won. Two different rows end in case 7: a loss to an opponent who
    // paid, and a draw that the player did not pay for.
    const struct {
        bool IsAlone;
        std::int64_t Winner;
        bool Paid, OpponentPaid;
        int Payout;
        std::string_view Case;
    } cases[] = {
        {true, Bot, true, false, BuyIn, "1"},
        {false, me, true, true, Reward, "3"},
        {false, me, true, false, BuyIn, "4"},
        {false, me, false, true, 0, "5"},
        {false, me, false, false, 0, "6"},
        {false, Bot, true, true, 0, "7"},
        {false, Bot, true, false, BuyIn, "8"},
        {false, Match::NoWinner, true, true, BuyIn, "9"},
        {false, Match::NoWinner, false, true, 0, "7"},
    };
    for (const auto& test : cases) {
        Match match;
        match.UniqueId = "table";
        match.StakesAmount = BuyIn;
        // A player who is alone in the match gets the buy-in back, even with the other side named
        // as winner.
        match.Players = test.IsAlone ? std::vector{me} : std::vector{me, Bot};
        match.WinningPlayers = {test.Winner};
        match.DepositedStakes = {{me, BuyIn}}; // Even where its answer never arrived.
        // The service's list names the player in each row, so whether the player paid can only
        // come from the player's own record, set just below.
        if (test.OpponentPaid) {
            match.DepositedStakes[Bot] = BuyIn;
        }
        (*Player().HighStakes().mutable_matches())[match.UniqueId].set_has_deposited(test.Paid);

        const MatchConclusion conclusion = Stakes().GetMatchConclusion(match);
        // The space after the number keeps case 1 from matching a longer number such as 10.
        EXPECT_THAT(conclusion.Disposition, testing::StartsWith(fmt::format("// Case {} ", test.Case)));
        EXPECT_EQ(conclusion.PayoutAmount, test.Payout) << conclusion.Disposition;
        EXPECT_EQ(conclusion.DidWin, test.Winner == me);
    }
}

TEST_F(DuelExtras, AConcludedStakesMatchIsBookedAsItEnded) {
    const std::int64_t me = Player().Id();
    const struct {
        std::string Id;
        std::int64_t Winner;
        bool OpponentPaid;
        // The ids double as keys in the record, so the two bookings stay apart although the record
        // is shared by both passes.
        int Payout;
    } cases[] = {{"won, and only I paid", me, false, BuyIn}, {"lost, and both paid", Bot, true, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Id);
        const auto match = std::make_shared<Match>();
        match->UniqueId = test.Id;
        match->StakesAmount = BuyIn;
        match->Players = {me, Bot};
        match->WinningPlayers = {test.Winner};
        match->DepositedStakes = {{me, BuyIn}};
        if (test.OpponentPaid) {
            match->DepositedStakes[Bot] = BuyIn;
        }
        (*Player().HighStakes().mutable_matches())[test.Id].set_has_deposited(true);
        // With an empty wallet, the gems afterwards are the payout itself.
        SetGems(0);

        // Success means that the match was booked, also where the payout is 0.
        EXPECT_TRUE(Await(Stakes().ConcludeHighStakesMatch(match)));
        const auto& booked = Record().high_stakes().matches().at(test.Id);
        EXPECT_TRUE(booked.did_conclude());
        EXPECT_EQ(booked.did_win(), test.Winner == me);
        // Asking again after the booking must give the same conclusion, so the booking may not
        // influence it.
        EXPECT_EQ(booked.ending_disposition(), Stakes().GetMatchConclusion(*match).Disposition);
        EXPECT_EQ(booked.reward_amount(), test.Payout);
        EXPECT_EQ(Gems(), test.Payout);
    }
}

TEST_F(DuelExtras, BoostersArePaidForOnlyOnceTheyAreStored) {
    const std::string id = StartBotDuel();
    game::ExtraBoosterModifierData booster;
    booster.set_slot_modifier(SlotModifier::TripleWord);
    const auto buy = [&] { return Await(ServiceLocator::ZorbickGameManager->BuyExtraBoosters(id, {booster}, 60)); };
    // Reads the duel's state anew at each call, so it shows what is stored after the latest
    // purchase.
    const auto boosters = [&] { return RequireMyPlayer(DuelState(id)).extra_booster_data(); };

    // The first purchase fails at the service and must leave both gems and boosters as they were.
    // The second is the same request without the fault.
    _backend.InjectFault("UpdateMatchState", Fault::Refuse, 1);
    EXPECT_FALSE(buy());
    EXPECT_EQ(Gems(), 60);
    EXPECT_FALSE(boosters().is_extra_booster_selected());

    EXPECT_TRUE(buy());
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(boosters().boosters_size(), 1);
}

TEST_F(DuelExtras, BoostersThatThePlayerCannotPayForAreNeverAskedFor) {
    const std::string id = StartBotDuel();
    game::ExtraBoosterModifierData booster;
    booster.set_slot_modifier(SlotModifier::TripleWord);
    // Counted after the duel has started, so that updates made by the start itself do not matter.
    const int requests = _backend.RequestCount("UpdateMatchState");

    // One gem more than the wallet holds. The check has to come before the request, or the count
    // would rise.
    EXPECT_FALSE(Await(ServiceLocator::ZorbickGameManager->BuyExtraBoosters(id, {booster}, 61)));
    EXPECT_TRUE(TookError("which the player cannot pay"));
    EXPECT_EQ(_backend.RequestCount("UpdateMatchState"), requests);
    EXPECT_EQ(Gems(), 60);
    EXPECT_FALSE(RequireMyPlayer(DuelState(id)).extra_booster_data().is_extra_booster_selected());
}

TEST_F(DuelExtras, TheRunningDuelCanBeContinuedUntilItIsComplete) {
    const LevelMatchManager& levels = *ServiceLocator::LevelMatchManager;
    // Started without the variant, a duel leaves no id behind to continue.
    StartBotDuel();
    EXPECT_EQ(LevelMatchManager::GetState().duel_match_id(), "");

    // Has to be set before the second duel starts, since the first showed that a duel begun
    // without it is not remembered.
    SetVariant("lobby_variant_level_matches", 1);
    const std::string id = StartBotDuel();
    EXPECT_TRUE(levels.CanContinueMatch(/*isLevelMatch=*/false));
    EXPECT_FALSE(levels.CanContinueMatch(/*isLevelMatch=*/true));
    // Completing the duel is enough to end the offer.
    PlayOut(id);
    EXPECT_FALSE(levels.CanContinueMatch(/*isLevelMatch=*/false));
}

TEST_F(DuelExtras, TheDuelButtonUnlocksWithTheLevelMatchThatItNames) {
    // The level is pasted into the JSON as a bare number, and the doubled braces are format's way
    // of writing single ones.
    const auto unlockedAt = [](int levelMatchesWon, std::string_view unlockLevel) {
        UseContent({fmt::format(R"({{"entityTemplateId": "e_global_tuning", "components": {{"globalTuning": {{
            "levelMatchesLobbyVariantDuelMatchUnlockLevel": {}}}}}}})",
                                unlockLevel)});
        Record().mutable_level_matches_state()->set_current_level_match(levelMatchesWon);
        return LevelMatchManager::IsDuelMatchUnlocked();
    };
    // The level match being played is the one after those won.
    EXPECT_FALSE(unlockedAt(2, "4"));
    EXPECT_TRUE(unlockedAt(3, "4"));
    EXPECT_TRUE(unlockedAt(0, "1"));
    EXPECT_TRUE(unlockedAt(0, "0")) << "without a level the button is always unlocked";
}

TEST_F(DuelExtras, ABotsStreakCountsTheMatchesThatItWon) {
    PlayerProfile bot;
    bot.PlayerId = Bot;
    for (int wins = 0; wins < 3; ++wins) {
        const std::string id = ChallengePlayer(Bot);
        // Asked before the new duel ends, so the streak counts just the earlier rounds: 0, then 1,
        // then 2.
        EXPECT_EQ(ServiceLocator::Social->Bots()->GetBotWinStreak(bot), wins);
        PlayMyTurns(id);
        // The player gives up, which hands the bot its next win.
        Await(ServiceLocator::ZorbickGameManager->ConcedeMatch(Duel(id), false, false));
    }
}

TEST_F(DuelExtras, TheProfileIsPublishedAtMostEveryFiveMinutesUnlessForced) {
    // The update reports success even when it is skipped for coming too soon, so the published
    // count, not the result, tells whether anything was sent.
    const auto publish = [](int gamesWon, bool force) {
        Record().mutable_player_stats()->set_games_won(gamesWon);
        EXPECT_TRUE(Await(ServiceLocator::GameProfileManager->UpdateProfileMeta(force)));
        return ServiceLocator::Social->Profiles()->Me()->PlayerStatistics.value().games_won();
    };
    EXPECT_EQ(publish(1, true), 1);
    EXPECT_EQ(publish(2, false), 1);
    EXPECT_EQ(publish(3, true), 3);
    // Five minutes are 300 seconds, and one more puts the next update past the limit.
    PassTime(std::chrono::seconds(301));
    EXPECT_EQ(publish(4, false), 4);
}

// Each turn of each match stores a state under a key of its own; one that has gone stale is never read again.
TEST_F(DuelExtras, AStaleGameStateGoesWhenTheNextIsCached) {
    GameMatchManager& matches = *ServiceLocator::Matches;
    Match first;
    first.UniqueId = "first";
    Match second;
    second.UniqueId = "second";
    matches.CacheGameState(first, {});
    // One second short of the limit the state still counts as cached. Exactly at the limit, after
    // the next step, it does not.
    PassTime(std::chrono::seconds(GameMatchManager::GameStateCacheSeconds - 1));
    EXPECT_TRUE(matches.HasCachedGameState(first));
    PassTime(std::chrono::seconds(1));
    EXPECT_FALSE(matches.HasCachedGameState(first));

    matches.CacheGameState(second, {});
    EXPECT_TRUE(matches.HasCachedGameState(second));
    // The result tells whether there was a state to remove. Caching the second match's state has
    // already dropped the stale first one.
    EXPECT_FALSE(matches.InvalidateCachedState(first)) << "it is no longer kept";
    EXPECT_TRUE(matches.InvalidateCachedState(second));
}

} // namespace
} // namespace glimmer::test
