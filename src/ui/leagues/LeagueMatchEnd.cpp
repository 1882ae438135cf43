#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/economy/RewardCommands.h"
#include "common/Culture.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "game/leagues/GameLeagueManager.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "simulation/Enqueue.h"
#include "ui/leagues/LeagueList.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LeagueMatchEnd"};

constexpr int LeaguePointsForWin = 150;
constexpr int LeaguePointsForZorbick = 50;

constexpr float LeaguePointsFadeSeconds = 0.5f;
constexpr float LeagueFlightSeconds = 1;
constexpr float LeagueCrossFadeSeconds = 0.2f;
constexpr float CupFlightSeconds = 0.5f;
constexpr float CupArrivalScale = 0.2f;
constexpr float MarkerPulseScale = 1.2f;
constexpr float MarkerPulseSeconds = 0.35f;
constexpr float ContinueFadeSeconds = 0.5f;

/// The flyer fades away as it arrives, and is then put back at its place, unseen.
Task<> FlyInto(Ref<GameObject> flyer, Ref<GameObject> target, Ref<GameObject> over) {
    const Ref<GameObject> home = flyer->Parent();
    flyer->SetParentKeepingPlace(*over);
    Tweens::WorldPosition(*flyer, target->WorldRect().Center(), LeagueFlightSeconds).SetEase(Ease::InOutSine);
    Tweens::Scale(*flyer, target->Size().Y / flyer->Size().Y, LeagueFlightSeconds).SetEase(Ease::InOutSine);
    co_await Tweens::Fade(*flyer, 0, LeagueFlightSeconds).SetEase(Ease::InCubic);
    if (flyer) {
        Tweens::Kill(*flyer);
        flyer->SetParentKeepingPlace(*home);
        flyer->SetAnchoredPosition({});
        flyer->SetScale(1);
    }
}

/// The collected cup flies into the score of my row, shrinking, and is then put back at its place, unseen.
Task<> FlyCup(Ref<GameObject> cup, Ref<GameObject> marker, Ref<GameObject> over) {
    if (!cup || !marker) {
        co_return;
    }
    const Ref<GameObject> home = cup->Parent();
    cup->SetParentKeepingPlace(*over);
    const Vector2 target = marker->WorldRect().Center();
    Tweens::WorldX(*cup, target.X, CupFlightSeconds).SetEase(Ease::InSine);
    Tweens::WorldY(*cup, target.Y, CupFlightSeconds).SetEase(Ease::OutSine);
    co_await Tweens::Scale(*cup, CupArrivalScale, CupFlightSeconds).SetEase(Ease::InSine);
    if (cup) {
        Tweens::Kill(*cup);
        cup->SetParentKeepingPlace(*home);
        cup->SetAnchoredPosition({});
        cup->SetScale(1);
    }
}

/// The points' panel over the match end's rewards (`LeagueMatchEndPoints.qml`).
class LeagueMatchEndPoints final : public Behaviour {
public:
    Element<TextLabel> GamePointsLabel{this, "leagueGamePointsLabel"};
    Element<TextLabel> WonPointsLabel{this, "leagueWonPointsLabel"};
    Element<TextLabel> ZorbickPointsLabel{this, "leagueDorizPointsLabel"};
    Element<TextLabel> TotalPointsLabel{this, "leagueTotalPointsLabel"};
    Element<> TotalPointsIcon{this, "leagueTotalPointsIcon"};
};

/// The league's board over the whole match end (`LeagueMatchEndBoard.qml`).
class LeagueMatchEndBoard final : public Behaviour {
public:
    Element<LeagueListView> ListView{this, "leaguesListView"};
    Element<> ContinueButton{this, "leaguesContinueButton"};
    Event<> ContinueClicked;

private:
    Tap _continue{this, "leaguesContinueButton", [this] { ContinueClicked.Raise(); }};
};

GLIMMER_SCRIPT(LeagueMatchEndPoints);
GLIMMER_SCRIPT(LeagueMatchEndBoard);

/// The league points that a duel earns, paid and shown among its rewards, and once they are collected the league's
/// board, on which my row climbs by them.
class LeagueMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    void Placed(std::span<const Ref<GameObject>> panels) override;
    void Begin() override;
    void Render() override;
    bool AddsReward() const override { return AreLeaguePointsDue(); }
    Task<std::optional<game::Grant>> PayReward() override;
    bool NoteReward(const game::Grant& grant, ChestOpenedRewardItem& item) override;
    Task<> RewardsDrawn() override;
    std::string_view ClaimButtonEmoji() const override { return _leaguesRewardItem ? "🏆" : ""; }
    Task<> Collected() override;

private:
    static bool AreLeaguePointsDue();
    game::Grant RenderLeaguePoints();
    Task<> DoLeaguePointsAnimation();
    Task<> SetupLeaguesLeaderboard();
    static bool IsMyBoardLoaded();
    static Task<bool> LoadMyBoard();
    Task<> PlayLeagueRewardsAnimation();
    void OnLeaguesContinueClicked();
    void PutAwayLeagueBoard();

    /// Made by the overlay at its places: the points over the rewards, and the board over the whole overlay.
    Ref<GameObject> LeaguePointsContainer;
    Ref<LeagueMatchEndPoints> Points;
    Ref<GameObject> LeaguesContent;
    Ref<LeagueMatchEndBoard> Board;

    /// Whether the points were paid in this display.
    bool _arePointsPaid = false;
    /// The points of this display and their payment, made as it begins.
    game::Grant _points;
    Task<game::PlayerCommandResult> _payment;
    /// Missing unless league points are among the rewards that are shown.
    Ref<ChestOpenedRewardItem> _leaguesRewardItem;
    int _rewardedLeaguesPoints = 0;
    bool _isLeaguesLeaderboardReady = false;
    /// The board's setup of this display, once the rewards are drawn.
    std::optional<Task<>> _boardSetup;
    std::optional<Promise<bool>> _leaguesContinuePromise;
};

void LeagueMatchEndPart::Placed(std::span<const Ref<GameObject>> panels) {
    LeaguePointsContainer = panels[0];
    Points = LeaguePointsContainer->GetComponent<LeagueMatchEndPoints>();
    LeaguesContent = panels[1];
    Board = LeaguesContent->GetComponent<LeagueMatchEndBoard>();
    Board->ContinueClicked.Subscribe(&Overlay, [this] { OnLeaguesContinueClicked(); });
}

void LeagueMatchEndPart::Begin() {
    PutAwayLeagueBoard();
    _arePointsPaid = false;
    _leaguesRewardItem = nullptr;
    _rewardedLeaguesPoints = 0;
    _isLeaguesLeaderboardReady = false;
    _boardSetup.reset();
    LeaguePointsContainer->SetActive(false);
}

bool LeagueMatchEndPart::AreLeaguePointsDue() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::LeaguePointCups) >= 1 &&
           Feature::IsUnlocked(KnownETs::FeatureLeagues);
}

// The points are paid as the end shows, together with the mark that the end has been shown: a player who leaves the
// game while the wins are counted keeps them, where they were paid only once the rewards came and were lost.
void LeagueMatchEndPart::Render() {
    _arePointsPaid = Overlay.ShowsPartsRewards() && AreLeaguePointsDue();
    if (!_arePointsPaid) {
        return;
    }
    _points = RenderLeaguePoints();
    _payment = Enqueue(
        RewardGrantsCommand::Create({.Rewards = {_points}, .GrantContextType = GrantContextType::LeaguePoints}));
}

Task<std::optional<game::Grant>> LeagueMatchEndPart::PayReward() {
    if (!_arePointsPaid) {
        co_return std::nullopt;
    }
    const game::Grant points = _points;
    const Task<game::PlayerCommandResult> payment = _payment;
    co_await payment;
    co_return points;
}

game::Grant LeagueMatchEndPart::RenderLeaguePoints() {
    // A match without a game state of mine still pays what its outcome earned.
    const game::MatchGamePlayer* const me = MyPlayer(Overlay.EndedGameState());
    const int gamePoints = me ? me->score() : 0;
    const int wonPoints = Overlay.Won() ? LeaguePointsForWin : 0;
    const int zorbickPoints = Overlay.DidIZorbick() ? LeaguePointsForZorbick : 0;
    const int total = gamePoints + wonPoints + zorbickPoints;
    Points->GamePointsLabel->SetText(FormatGrouped(gamePoints));
    Points->WonPointsLabel->SetText(FormatGrouped(wonPoints));
    Points->ZorbickPointsLabel->SetText(FormatGrouped(zorbickPoints));
    Points->TotalPointsLabel->SetText(FormatGrouped(total));
    Points->TotalPointsLabel->SetAlpha(1);
    Points->TotalPointsIcon->SetAlpha(1);

    game::Grant grant;
    grant.set_grant_type(game::LeagueScoreGrant);
    grant.set_grant_amount(total);
    return grant;
}

bool LeagueMatchEndPart::NoteReward(const game::Grant& grant, ChestOpenedRewardItem& item) {
    if (grant.grant_type() != game::LeagueScoreGrant) {
        return true;
    }
    const GameLeagueManager* const leagues = ServiceLocator::Leagues.Get();
    if (!leagues || !leagues->ShouldShowLeagueContent()) {
        return false;
    }
    _leaguesRewardItem = &item;
    _rewardedLeaguesPoints = grant.grant_amount();
    return true;
}

Task<> LeagueMatchEndPart::RewardsDrawn() {
    if (_arePointsPaid) {
        co_await DoLeaguePointsAnimation();
    }
    _boardSetup = SetupLeaguesLeaderboard();
    WrapErrors(*_boardSetup);
}

Task<> LeagueMatchEndPart::DoLeaguePointsAnimation() {
    LeaguePointsContainer->SetActive(true);
    LeaguePointsContainer->SetAlpha(0);
    Tweens::Fade(*LeaguePointsContainer, 1, LeaguePointsFadeSeconds);
    co_await Delay(1500ms);
    if (_leaguesRewardItem) {
        WrapErrors(FlyInto(Points->TotalPointsIcon, _leaguesRewardItem->IconRt, &Overlay));
        WrapErrors(FlyInto(Points->TotalPointsLabel, _leaguesRewardItem->AmountText, &Overlay));
    }
    co_await Delay(800ms);
    Tweens::Fade(*LeaguePointsContainer, 0, LeaguePointsFadeSeconds).OnComplete([this] {
        LeaguePointsContainer->SetActive(false);
    });
}

Task<> LeagueMatchEndPart::SetupLeaguesLeaderboard() {
    const std::shared_ptr<MatchEndOverlay> held = Share(&Overlay);
    const int display = Overlay.CurrentDisplay();
    _isLeaguesLeaderboardReady = false;
    if (!_leaguesRewardItem) {
        co_return;
    }
    // A newcomer to a league has no board yet: it is asked for, and without one the page stays away.
    if (!IsMyBoardLoaded()) {
        const bool loaded = co_await LoadMyBoard();
        if (Overlay.IsStale(display) || !loaded) {
            co_return;
        }
    }
    Board->ListView->Init();
    co_await Board->ListView->RenderLeaderboard(_rewardedLeaguesPoints, /*usePlayersLast=*/true);
    if (!Overlay.IsStale(display)) {
        Board->ListView->ScrollToMyPosition(true);
        _isLeaguesLeaderboardReady = true;
    }
}

bool LeagueMatchEndPart::IsMyBoardLoaded() {
    const std::shared_ptr<EventLeaderboard> board = LeagueViews::Leaderboard();
    return board && board->Me && !board->Members.empty();
}

Task<bool> LeagueMatchEndPart::LoadMyBoard() {
    GameLeagueManager* const leagues = ServiceLocator::Leagues.Get();
    if (!leagues) {
        co_return false;
    }
    try {
        co_await leagues->RefreshLeaderboard();
    } catch (const std::exception& error) {
        Log.Warn("The league's board could not be loaded: {}", error.what());
    }
    co_return IsMyBoardLoaded();
}

Task<> LeagueMatchEndPart::Collected() {
    // A board that is still being asked for is waited for, however quickly the rewards were collected.
    if (_leaguesRewardItem && _boardSetup) {
        const int display = Overlay.CurrentDisplay();
        try {
            co_await *_boardSetup;
        } catch (const std::exception&) {
            // Logged where the setup runs; the match end goes on without the board.
            co_return;
        }
        if (Overlay.IsStale(display)) {
            co_return;
        }
    }
    if (_leaguesRewardItem && _isLeaguesLeaderboardReady) {
        co_await PlayLeagueRewardsAnimation();
    }
}

Task<> LeagueMatchEndPart::PlayLeagueRewardsAnimation() {
    const int display = Overlay.CurrentDisplay();
    GameObject& content = Overlay.ContentPanel();
    content.SetBlocksInput(false);
    content.SetInteractable(false);
    Tweens::Fade(content, 0, LeagueCrossFadeSeconds);
    LeaguesContent->SetActive(true);
    LeaguesContent->SetBlocksInput(true);
    LeaguesContent->SetInteractable(false);
    Tweens::Fade(*LeaguesContent, 1, LeagueCrossFadeSeconds);
    Board->ContinueButton->SetAlpha(0);

    const Ref<LeagueLeaderboardCell> myCell = Board->ListView->GetPlayerCell();
    // Without a row of mine there is nothing to climb, but the way back must still be there.
    if (!myCell || !myCell->ScoreIcon) {
        Board->ContinueButton->SetAlpha(1);
        LeaguesContent->SetInteractable(true);
        _leaguesContinuePromise.emplace();
        co_await _leaguesContinuePromise->GetTask();
    } else {
        _leaguesContinuePromise.emplace();
        const Task<bool> continued = _leaguesContinuePromise->GetTask();
        co_await FlyCup(_leaguesRewardItem->IconRt, myCell->ScoreIcon, &Overlay);
        const std::shared_ptr<EventLeaderboard> board = ServiceLocator::Social && ServiceLocator::Social->Leagues()
                                                            ? ServiceLocator::Social->Leagues()->LeagueLeaderboard()
                                                            : nullptr;
        if (myCell && board && board->Me) {
            myCell->SetScore(board->Me->Score);
        }
        if (myCell && myCell->ScoreIcon) {
            myCell->ScoreIcon->SetScale(MarkerPulseScale);
            co_await Tweens::Scale(*myCell->ScoreIcon, 1, MarkerPulseSeconds).SetEase(Ease::OutCubic);
        }
        co_await Board->ListView->AnimatePlayerToSpot();
        if (Overlay.IsStale(display)) {
            co_return;
        }
        LeaguesContent->SetInteractable(true);
        Tweens::Fade(*Board->ContinueButton, 1, ContinueFadeSeconds);
        co_await continued;
    }
    // A new display has put the board away already.
    if (Overlay.IsStale(display)) {
        co_return;
    }
    _leaguesContinuePromise.reset();
    content.SetBlocksInput(true);
    content.SetInteractable(true);
    Tweens::Fade(content, 1, LeagueCrossFadeSeconds);
    LeaguesContent->SetBlocksInput(false);
    LeaguesContent->SetInteractable(false);
    Tweens::Fade(*LeaguesContent, 0, LeagueCrossFadeSeconds).OnComplete([this] { LeaguesContent->SetActive(false); });
}

void LeagueMatchEndPart::OnLeaguesContinueClicked() {
    if (_leaguesContinuePromise) {
        _leaguesContinuePromise->TrySetResult(true);
    }
}

// As the board's button leaves it, at once. The flow that waited for the button goes on, sees a new display and ends.
void LeagueMatchEndPart::PutAwayLeagueBoard() {
    if (const std::optional<Promise<bool>> waiting = std::exchange(_leaguesContinuePromise, std::nullopt)) {
        waiting->TrySetResult(false);
    }
    if (!LeaguesContent->ActiveSelf()) {
        return;
    }
    GameObject& content = Overlay.ContentPanel();
    Tweens::Kill(content);
    Tweens::Kill(*LeaguesContent);
    content.SetBlocksInput(true);
    content.SetInteractable(true);
    content.SetAlpha(1);
    LeaguesContent->SetBlocksInput(false);
    LeaguesContent->SetInteractable(false);
    LeaguesContent->SetActive(false);
}

} // namespace

void OfferLeagueMatchEnd() {
    MatchEndParts.Offer(
        "LeaguePoints",
        MatchEndOffer::Of<LeagueMatchEndPart>(
            {{.Place = "leaguePointsPlace",
              .Layout = "UI/Leagues/LeagueMatchEndPoints",
              .Element = "leaguePointsContainer"},
             {.Place = "leagueBoardPlace", .Layout = "UI/Leagues/LeagueMatchEndBoard", .Element = "leaguesContent"}}));
}

} // namespace glimmer
