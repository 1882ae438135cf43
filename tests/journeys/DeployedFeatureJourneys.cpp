#include "engine/core/Waits.h"
#include "events/ViewEventBus.h"
#include "meta/tutorial/UXScriptManager.h"
#include "services/matches/Match.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Newcomer.h"
#include "support/game/Swipes.h"
#include "ui/daily/DailyMetaCalendarCellView.h"
#include "ui/lobby/list/LobbyScrollerView.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <set>

namespace glimmer::test {
namespace {

/// How a player of the deployment as it ships meets a feature: by playing the game that unlocks it from the lobby, and
/// then either what the feature opens by itself, or its way in from the lobby and what that opens.
struct Meeting {
    const char* Experiment;
    /// The games played before: one short of the feature's unlock, or `FromTheStart` for one that no games gate.
    int GamesBefore;
    /// A dialog or screen that opens by itself where the player meets the feature, or null.
    const char* Opens = nullptr;
    /// Else the lobby's way in, which shows once the feature is unlocked, and the element of what it opens. With a
    /// dialog that opens by itself, the element that it shows under the feature's variant, or null.
    const char* Entry = nullptr;
    const char* Shows = nullptr;
    /// Whether the way in shows in play, on the game screen while a word is spelt or on the match's end, rather than
    /// in the lobby. The game goes on, so it is not tapped.
    bool InTheGame = false;
    /// What the player's record holds besides, in JSON.
    const char* Record = nullptr;
    /// The games that the meeting may take, the unlocking one among them: a dialog that the home tab opens by itself
    /// waits for those before it in the tab's order.
    int MostGames = 5;
    /// Or what shows the feature while the player plays, glanced at four times a second.
    bool (*Sees)() = nullptr;
    /// Or what the player does in an open turn of a duel, once, and whether the feature showed in it. The turn goes on.
    bool (*PlaysATurn)() = nullptr;
    /// The player meets it as a newcomer, in the first matches, which teach the game.
    bool AsNewcomer = false;
    /// Or what the player does once in the lobby, after the game that unlocks the feature, and whether the feature
    /// showed in it. With `Sees`, what shows the rest of the feature in the play that follows.
    bool (*DoesInTheLobby)() = nullptr;
    /// How much later than the sandbox's Wednesday noon the game starts, for a feature of some days of the week.
    std::chrono::hours Later{0};
};

constexpr int FromTheStart = -1;
constexpr auto GlanceEvery = 0.25s;

Ref<GameScreenView> ScreenOfADuel() {
    const Ref<GameScreenView> screen = GameScreenView::Active();
    return screen && screen->CurrentMatch() && !screen->IsSolo() && !screen->FtueMatchTuning() ? screen : nullptr;
}

Ref<GameScreenView> ScreenOfAFirstTimeMatch() {
    const Ref<GameScreenView> screen = GameScreenView::Active();
    return screen && screen->FtueMatchTuning() ? screen : nullptr;
}

bool IsTrayDealt(const GameScreenView& screen) {
    return screen.IsLetterAreaActive() && !screen.GameLetters().empty() &&
           screen.GameLetters().front()->ActiveInHierarchy();
}

/// The round's tray is empty, and the button beside it rolls the dice.
bool SeesTheRoundWaitForItsRoll() {
    const Ref<GameScreenView> screen = ScreenOfADuel();
    return screen && screen->IsLetterAreaActive() && !IsTrayDealt(*screen) && SwapButtonLook().starts_with("roll");
}

/// A round after a good turn offers its reward while it waits for its roll, which takes the reward away.
bool SeesATurnRewardBeforeTheRoll() {
    const Ref<GameObject> reward = ScreenOfADuel() ? Find("GameScreenView/turnRewardButton") : nullptr;
    return reward && CanTouch(*reward);
}

/// The reel of strangers that spins before the opponent of a new match shows.
bool SeesTheOpponentSpunOnAReel() {
    return IsShowing("GameScreenView/matchStart/reel");
}

bool SeesAFreeSwapBadgedInADuel() {
    return ScreenOfADuel() && SwapButtonLook() == "free_badge";
}

bool SeesSwapsFreeForTheWholeFirstMatch() {
    return ScreenOfAFirstTimeMatch() && SwapButtonLook() == "inf_free";
}

bool SeesTheExtraLetterFree() {
    const Ref<GameScreenView> screen = ScreenOfADuel();
    const Ref<GameObject> button = screen ? Find("GameScreenView/extraLetterButton") : nullptr;
    return button && !Tutorial::IsScriptActive() && VisibleText(*button).find("Free") != std::string::npos;
}

/// A duel's Zorbick meter in the gold of a bonus day, with the gems that the day adds.
bool SeesTheMeterGoldenWithGems() {
    const Ref<GameObject> board = ScreenOfADuel() ? Find("GameScreenView/board") : nullptr;
    return board && IsShowing("GameScreenView/board/meter") && board->Get<std::string>("meterStyle") == "golden_gems";
}

void SwapTheTray() {
    TapOn("GameScreenView/swapButton");
    Await(WaitUntil([] { return GameScreen().IsIdle(); }));
    RunFor(1s);
}

/// Swaps the tray for free while it may, then twice for gems: none of the letters sent back for gems comes back.
bool SwapsForGemsBringBackNoneSentBack() {
    if (!RunUntil([] { return GameScreen().IsIdle(); }, 10s)) {
        return false;
    }
    RollIfAsked();
    if (!IsTrayDealt(GameScreen())) {
        return false;
    }
    while (GameScreen().GetNumFreeSwapsLeft() > 0) {
        SwapTheTray();
    }
    const std::string look = SwapButtonLook();
    if (look != "cost" && look != "rv") {
        return false;
    }
    std::string sentBack = TilesOnScreen();
    SwapTheTray();
    sentBack += TilesOnScreen();
    SwapTheTray();
    const std::string cameIn = TilesOnScreen();
    return std::ranges::none_of(cameIn, [&](char letter) { return sentBack.find(letter) != std::string::npos; });
}

/// The lobby's list shows, and no dialog lies over it, for a moment.
bool IsTheLobbyOpenToTouch() {
    const auto touchable = [] {
        const Ref<LobbyScrollerView> list = FindView<LobbyScrollerView>();
        return IsShowing("LobbyScreenView") && list && CanTouch(*list);
    };
    if (!touchable()) {
        return false;
    }
    RunFor(3s); // what the lobby offers on its return opens by then
    return touchable();
}

/// The journey's card, swiped to in the carousel, and its Play button, which opens the journey.
bool SwipesToTheJourneysCardAndPlays() {
    const Ref<GameObject> card = SwipeToTheCarouselsCard("DuelJourneyCarouselView");
    if (!card) {
        return false;
    }
    const Ref<GameObject> play = Find("goButton", *card);
    if (!play) {
        return false;
    }
    TapOn(*play);
    return RunUntil([] { return IsShowing("DuelJourneyView"); }, 5s);
}

/// Today's words, slot by slot.
const google::protobuf::RepeatedPtrField<std::string>& TodaysWords() {
    const game::DailyChallengeState& state = GameState::Player->Record().daily_challenge_state();
    const auto day = state.day_states().find(state.last_day_index());
    return day != state.day_states().end() ? day->second.current_words() : state.current_words();
}

/// Of a first word placed among five.
constexpr auto ShareOfTheDayDone = "20%";

/// The lobby's row of the daily challenge shows how far today's has come.
bool SeesTheDaysProgressInTheLobby() {
    const Ref<GameObject> progress = Find("LobbyDailyChallengeView/progressText");
    return progress && IsShowing("LobbyScreenView") &&
           VisibleText(*progress).find(ShareOfTheDayDone) != std::string::npos;
}

/// Today's challenge, opened from the lobby's row and the calendar, its first word placed, and then the back button:
/// the feature offers a hint before the player gives up on the day, which the player does, and back in the lobby the
/// row shows the day's progress. The row stands at the top of the lobby's list until the carousel takes its place.
bool BacksOutOfAHalfPlayedDay() {
    const Ref<GameObject> card = Find("LobbyDailyChallengeView");
    if (!card) {
        return false;
    }
    TapOn(*card);
    if (!RunUntil([] { return IsShowing("DailyMetaScreenView"); }, 5s)) {
        return false;
    }
    RunFor(1s);
    for (const auto& cell : WaitFor("DailyMetaScreenView").GetComponentsInChildren<DailyMetaCalendarCellView>()) {
        if (cell->IsToday()) {
            TapOn(*cell);
        }
    }
    const auto isTurnOpen = [] {
        return GameScreenView::Active() && GameScreen().IsLetterAreaActive() && GameScreen().IsIdle() &&
               !Tutorial::IsScriptActive();
    };
    if (!RunUntil(isTurnOpen, 10s)) {
        return false;
    }
    RunFor(1.2s);
    if (IsShowing("DailyChallengeHelpDialog")) {
        TapOn("DailyChallengeHelpDialog/okButton");
        RunFor(0.5s);
    }
    StageWord(TodaysWords().at(0));
    PlaceStagedWord(0);
    if (!RunUntil(isTurnOpen, 10s)) {
        return false;
    }
    TapOn("GameScreenView/backButton");
    const bool offered = RunUntil([] { return IsShowing("DailyChallengeHintPromptDialog"); }, 3s);
    if (offered) {
        TapOn("DailyChallengeHintPromptDialog/surrenderButton");
    }
    // The day was left for the calendar, and the calendar for the lobby.
    if (!RunUntil([] { return IsShowing("DailyMetaScreenView"); }, 10s)) {
        return false;
    }
    RunFor(1s);
    PressBack();
    if (!RunUntil([] { return IsShowing("LobbyScreenView") && !IsShowing("DailyMetaScreenView"); }, 10s)) {
        return false;
    }
    return offered && RunUntil(SeesTheDaysProgressInTheLobby, 5s);
}

/// While the opponent plays, the list of what to play meanwhile shows how far today's challenge has come.
bool SeesTheDaysProgressWhileWaiting() {
    const Ref<GameObject> progress = Find("NotMyTurnOverlay/NotMyTurnOverlayCellView/progressText");
    return progress && ScreenOfADuel() && VisibleText(*progress).find(ShareOfTheDayDone) != std::string::npos;
}

void PrintTo(const Meeting& meeting, std::ostream* out) {
    *out << meeting.Experiment;
}

class DeployedFeatureJourney : public JourneyTest, public testing::WithParamInterface<Meeting> {
protected:
    DeployedFeatureJourney() {
        AllowInterstitials();
        if (GetParam().AsNewcomer) {
            PlayAsNewcomer();
        } else {
            GivePlayer(fmt::format(R"({{"playerStats": {{"gamesPlayed": {}}}}})", std::max(GetParam().GamesBefore, 0)));
        }
        if (GetParam().Record) {
            GivePlayer(GetParam().Record);
        }
        if (GetParam().Later > std::chrono::hours(0)) {
            Jump(GetParam().Later);
        }
    }

    struct Watcher : Object {};
    Watcher _watcher;
};

TEST_P(DeployedFeatureJourney, IsMetByPlayingFromTheLobby) {
    const Meeting& meeting = GetParam();
    Start();
    std::set<std::string> opened;
    bool shownInTheGame = false;
    // A dialog takes its variant's look a frame after it opens, so it is looked at again as play goes on.
    const std::string variantLook =
        meeting.Opens && meeting.Shows ? fmt::format("{}/{}", meeting.Opens, meeting.Shows) : "";
    bool showedItsVariant = false;
    const auto glance = [&](const auto&) {
        shownInTheGame =
            shownInTheGame || (meeting.InTheGame && IsShowing(meeting.Entry) && CanTouch(WaitFor(meeting.Entry)));
        showedItsVariant = showedItsVariant || (!variantLook.empty() && IsShowing(variantLook));
    };
    ServiceLocator::ViewEvents->Subscribe<game::PopupOpenedViewEvent>(&_watcher,
                                                                      [&](const game::PopupOpenedViewEvent& popup) {
                                                                          opened.insert(popup.popup_name());
                                                                          glance(popup);
                                                                      });
    ServiceLocator::ViewEvents->Subscribe<game::ScreenShownViewEvent>(
        &_watcher, [&](const game::ScreenShownViewEvent& screen) { opened.insert(screen.screen_id()); });
    // What the lobby opened as the game started.
    if (meeting.Opens && IsShowing(meeting.Opens)) {
        opened.insert(meeting.Opens);
    }
    ServiceLocator::ViewEvents->Subscribe<game::StagedWordViewEvent>(&_watcher, glance);
    ServiceLocator::ViewEvents->Subscribe<game::SubmitWordViewEvent>(&_watcher, glance);
    bool seen = false;
    Watcher glances; // outlives what it guards, and goes with this test's locals
    std::function<void()> glanceAgain = [&] {
        seen = seen || (meeting.Sees && meeting.Sees());
        Delay(GlanceEvery).OnCompleted(Guarded(&glances, glanceAgain));
    };
    glanceAgain();
    bool hasPlayedTheTurn = false;
    bool hasActed = false;
    bool metInTheLobby = false;
    const auto gamesPlayed = [] { return Record().player_stats().games_played(); };
    const auto met = [&] {
        if (meeting.Opens) {
            glance(0);
            return opened.contains(meeting.Opens) && (!meeting.Shows || showedItsVariant);
        }
        if (meeting.DoesInTheLobby) {
            if (!hasActed && gamesPlayed() > meeting.GamesBefore && IsTheLobbyOpenToTouch()) {
                hasActed = true;
                metInTheLobby = meeting.DoesInTheLobby();
                seen = false; // what shows afterwards
            }
            return metInTheLobby && (!meeting.Sees || seen);
        }
        if (meeting.Sees) {
            return seen;
        }
        if (meeting.PlaysATurn) {
            const Ref<GameScreenView> screen = ScreenOfADuel();
            if (!hasPlayedTheTurn && screen && screen->CurrentMatch()->IsLocalPlayersTurn() &&
                screen->IsLetterAreaActive()) {
                hasPlayedTheTurn = true;
                seen = meeting.PlaysATurn();
            }
            return seen;
        }
        // A way in may show while its feature is locked, and say so.
        if (meeting.InTheGame) {
            return shownInTheGame;
        }
        return gamesPlayed() > meeting.GamesBefore && IsShowing("LobbyScreenView") && IsShowing(meeting.Entry) &&
               CanTouch(WaitFor(meeting.Entry));
    };
    const auto over = [&] { return met() || gamesPlayed() >= std::max(meeting.GamesBefore, 0) + meeting.MostGames; };
    ASSERT_NO_THROW(PlayOnUntil(over, [&] { glance(0); }, meeting.MostGames * 200));
    ASSERT_TRUE(met()) << "after " << gamesPlayed() << " games; opened: " << fmt::format("{}", fmt::join(opened, ", "));
    EXPECT_GT(gamesPlayed(), meeting.GamesBefore) << "the game that unlocks it comes first";
    if (meeting.Entry && !meeting.InTheGame) {
        TapOn(meeting.Entry);
        WaitFor(meeting.Shows);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachFeatureThatTheDeploymentTurnsOn, DeployedFeatureJourney,
    testing::Values(
        Meeting{"feature_race_mode", 4, nullptr, "raceModeHudButton/button", "RaceModeStartDialog"},
        Meeting{"temple", 2, "TempleTutorialDialog"},
        Meeting{.Experiment = "pick_prize", .GamesBefore = 2, .Opens = "PickPrizeLandingDialog", .MostGames = 12},
        Meeting{"decoration_metagame", 2, nullptr, "DecorationHudButton/card", "LobbyScreenView/decorationTab"},
        // The bank's first showing comes last among what the lobby opens by itself, after the offers of the day (the
        // VIP club's among them) and the daily board, which comes back every twelve turns.
        Meeting{.Experiment = "piggy_bank", .GamesBefore = 2, .Opens = "PiggyBankDialog", .MostGames = 14},
        Meeting{"rewarded_app", FromTheStart, nullptr, "RewardedAppHUDButton", "RewardedAppTabDialog/cashOutButton"},
        Meeting{.Experiment = "feature_skip_its",
                .GamesBefore = 1,
                .Opens = "SkipItIntroDialog",
                .Record = R"({"flags": {"SkipItIntroDialog_Seen": 0}})"},
        Meeting{"game_finished_roulette", FromTheStart, "GameFinishedPrizeWheelDialog"},
        Meeting{"prize_wheel_game_won", 1, "GameWonPrizeWheel"}, Meeting{"freecash", 2, "FreecashSignUpDialog"},
        Meeting{"promo_preview", 2, "XPromoDialog"}, Meeting{"replay_turn", FromTheStart, "ReplayTurnDialog"},
        // The wheel after a game counts as a showing of the lobby's, which rests an hour after each: the lobby's wheel
        // comes once that one has shown its dozen times, and the player turns it down.
        Meeting{.Experiment = "iap_prize_wheel",
                .GamesBefore = 12,
                .Opens = "IapPrizeWheelDialog",
                .Record = R"({"counters": {"game_finished_pw_seen": 12}})"},
        // Friday, in the game's bonus days.
        Meeting{.Experiment = "doriz_bonus_event",
                .GamesBefore = 9,
                .Sees = &SeesTheMeterGoldenWithGems,
                .Later = std::chrono::hours(48)},
        Meeting{.Experiment = "messages_of_the_day", .GamesBefore = FromTheStart, .Opens = "MOTDDialog"},
        Meeting{"roulette_shop", FromTheStart, nullptr, "shopTabButton", "ShopChestsView/rvRouletteButton"},
        Meeting{"daily_bonus_rv_ladder", 1, nullptr, "dailyBonusRvLadderButton/card", "DailyBonusRvLadderDialog"},
        Meeting{.Experiment = "turn_reward", .GamesBefore = FromTheStart, .Sees = &SeesATurnRewardBeforeTheRoll},
        Meeting{.Experiment = "extra_letter_power_up",
                .GamesBefore = FromTheStart,
                .Entry = "GameScreenView/extraLetterButton",
                .InTheGame = true},
        Meeting{.Experiment = "roll_button", .GamesBefore = FromTheStart, .Sees = &SeesTheRoundWaitForItsRoll},
        Meeting{
            .Experiment = "match_start_animation", .GamesBefore = FromTheStart, .Sees = &SeesTheOpponentSpunOnAReel},
        Meeting{.Experiment = "free_swap_badge", .GamesBefore = FromTheStart, .Sees = &SeesAFreeSwapBadgedInADuel},
        Meeting{.Experiment = "gem_swap_repeat",
                .GamesBefore = FromTheStart,
                .Record = R"({"wallet": {"92653": 200, "92658": 0}})",
                .PlaysATurn = &SwapsForGemsBringBackNoneSentBack},
        Meeting{.Experiment = "ftue_inf_swap",
                .GamesBefore = FromTheStart,
                .Sees = &SeesSwapsFreeForTheWholeFirstMatch,
                .AsNewcomer = true},
        Meeting{
            .Experiment = "ftue_rewards", .GamesBefore = FromTheStart, .Opens = "FtueRewardDialog", .AsNewcomer = true},
        Meeting{
            .Experiment = "extra_letter_x_matches_free", .GamesBefore = FromTheStart, .Sees = &SeesTheExtraLetterFree},
        // An ad comes at once to a player who has played some games: those come before the start.
        Meeting{.Experiment = "remove_ads_bundle",
                .GamesBefore = FromTheStart,
                .Opens = "RemoveAdsForeverBundleDialog",
                .Record = R"({"playerStats": {"gamesPlayed": 10}})",
                .MostGames = 15},
        Meeting{.Experiment = "itt_interrupt",
                .GamesBefore = FromTheStart,
                .Opens = "AdInterruptDialog",
                .Record = R"({"playerStats": {"gamesPlayed": 10}})",
                .MostGames = 15},
        Meeting{.Experiment = "itt_interrupt_reward",
                .GamesBefore = FromTheStart,
                .Opens = "AdInterruptDialog",
                .Shows = "rewarded",
                .Record = R"({"playerStats": {"gamesPlayed": 10}})",
                .MostGames = 15},
        // The VIP club's plans come among the lobby's offers after six games.
        Meeting{.Experiment = "subscriptions", .GamesBefore = 5, .Opens = "SubscriptionSignupMultiDialog"},
        Meeting{.Experiment = "dj_match_end_prompt",
                .GamesBefore = 3,
                .Entry = "DuelJourneyMatchEndPrompt/playButton",
                .InTheGame = true},
        Meeting{.Experiment = "tile_meta_chest_02",
                .GamesBefore = FromTheStart,
                .Entry = "TurnProgressChestOverlay/tileContainer",
                .InTheGame = true,
                .MostGames = 8},
        // The daily challenge opens after four games.
        Meeting{.Experiment = "daily_challenge_addons",
                .GamesBefore = 3,
                .Sees = &SeesTheDaysProgressWhileWaiting,
                .DoesInTheLobby = &BacksOutOfAHalfPlayedDay},
        // The journey opens after four games; its card stands in the carousel, which comes after eight.
        Meeting{.Experiment = "dj_adoption", .GamesBefore = 7, .DoesInTheLobby = &SwipesToTheJourneysCardAndPlays}),
    [](const testing::TestParamInfo<Meeting>& info) { return std::string(info.param.Experiment); });

} // namespace
} // namespace glimmer::test
