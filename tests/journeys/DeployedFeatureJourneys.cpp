#include "events/ViewEventBus.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/JourneyTest.h"
#include "support/game/Newcomer.h"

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
};

constexpr int FromTheStart = -1;

void PrintTo(const Meeting& meeting, std::ostream* out) {
    *out << meeting.Experiment;
}

class DeployedFeatureJourney : public JourneyTest, public testing::WithParamInterface<Meeting> {
protected:
    DeployedFeatureJourney() {
        AllowInterstitials();
        GivePlayer(fmt::format(R"({{"playerStats": {{"gamesPlayed": {}}}}})", std::max(GetParam().GamesBefore, 0)));
        if (GetParam().Record) {
            GivePlayer(GetParam().Record);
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
    const auto gamesPlayed = [] { return Record().player_stats().games_played(); };
    const auto met = [&] {
        if (meeting.Opens) {
            glance(0);
            return opened.contains(meeting.Opens) && (!meeting.Shows || showedItsVariant);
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
        Meeting{.Experiment = "piggy_bank", .GamesBefore = 2, .Opens = "PiggyBankDialog", .MostGames = 12},
        Meeting{"rewarded_app", FromTheStart, nullptr, "RewardedAppHUDButton", "RewardedAppTabDialog/cashOutButton"},
        Meeting{.Experiment = "feature_skip_its",
                .GamesBefore = 1,
                .Opens = "SkipItIntroDialog",
                .Record = R"({"flags": {"SkipItIntroDialog_Seen": 0}})"},
        Meeting{"game_finished_roulette", FromTheStart, "GameFinishedPrizeWheelDialog"},
        Meeting{"prize_wheel_game_won", 1, "GameWonPrizeWheel"}, Meeting{"freecash", 2, "FreecashSignUpDialog"},
        Meeting{"promo_preview", 2, "XPromoDialog"},
        Meeting{.Experiment = "messages_of_the_day", .GamesBefore = FromTheStart, .Opens = "MOTDDialog"},
        Meeting{"replay_turn", FromTheStart, "ReplayTurnDialog"},
        Meeting{"roulette_shop", FromTheStart, nullptr, "shopTabButton", "ShopChestsView/rvRouletteButton"},
        Meeting{"daily_bonus_rv_ladder", 1, nullptr, "dailyBonusRvLadderButton/card", "DailyBonusRvLadderDialog"},
        Meeting{.Experiment = "turn_reward",
                .GamesBefore = FromTheStart,
                .Entry = "GameScreenView/turnRewardButton",
                .InTheGame = true},
        Meeting{.Experiment = "extra_letter_power_up",
                .GamesBefore = FromTheStart,
                .Entry = "GameScreenView/extraLetterButton",
                .InTheGame = true},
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
        Meeting{.Experiment = "dj_match_end_prompt",
                .GamesBefore = 3,
                .Entry = "DuelJourneyMatchEndPrompt/playButton",
                .InTheGame = true},
        Meeting{.Experiment = "tile_meta_chest_02",
                .GamesBefore = FromTheStart,
                .Entry = "TurnProgressChestOverlay/tileContainer",
                .InTheGame = true,
                .MostGames = 8}),
    [](const testing::TestParamInfo<Meeting>& info) { return std::string(info.param.Experiment); });

} // namespace
} // namespace glimmer::test
