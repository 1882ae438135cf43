#include "ui/matchend/MatchEndOverlay.h"

#include "base/GameState.h"
#include "base/Places.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Attribution.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "engine/core/Waits.h"
#include "engine/scene/Prefab.h"
#include "game/ZorbickGameManager.h"
#include "game/rules/MatchTunings.h"
#include "game/rules/Scoring.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "ui/dialogs/rewards/RewardSteps.h"

#include <fmt/core.h>

namespace glimmer {
namespace {

constexpr Seconds PauseBeforeWins = 1s;
constexpr float WinPunch = 1.2f;
constexpr float WinPunchSeconds = 0.75f;

int ScoreOf(const game::MatchGamePlayer* player) {
    return player ? player->score() : 0;
}

} // namespace

GLIMMER_SCRIPT(MatchEndOverlay);

MatchEndOverlay::MatchEndOverlay() {
    for (const MatchEndOffer* offer : MatchEndParts.InOrder()) {
        _parts.push_back(offer->Make(*this));
        _panels.push_back(offer->Panels);
    }
}

void MatchEndOverlay::Awake() {
    std::vector<std::pair<GameObject*, Place>> places;
    for (GameObject* marker : Places) {
        places.emplace_back(marker, Place(*marker));
    }
    for (std::size_t index = 0; index < _parts.size(); ++index) {
        std::vector<Ref<GameObject>> made;
        for (const MatchEndPanel& panel : _panels[index]) {
            const auto place =
                std::ranges::find(places, panel.Place, [](const auto& each) { return each.first->Name(); });
            if (place == places.end()) {
                throw LayoutError(
                    fmt::format("The match-end overlay has no place {} for {}", panel.Place, panel.Layout));
            }
            const Ref<GameObject> panelMade = place->second.Make(panel.Layout);
            if (!panelMade) {
                throw LayoutError(fmt::format("The match-end overlay could not make {}", panel.Layout));
            }
            panelMade->SetName(panel.Element);
            made.push_back(panelMade);
        }
        _parts[index]->Placed(made);
    }
}

MatchEndOverlay::~MatchEndOverlay() = default;

Task<std::optional<game::Grant>> MatchEndPart::PayReward() {
    co_return std::nullopt;
}

void MatchEndOverlay::Display(MatchPtr match, Rewards resolvedMatchCommandResult) {
    // The flows of the last display stop at their next wait. The player can leave its board for another duel, from a
    // new friend's "play now", and the board then still waits for its button.
    ++_display;
    for (const std::shared_ptr<MatchEndPart>& part : _parts) {
        part->Begin();
    }
    ResetRewards();
    _match = std::move(match);
    _matchGameState = ServiceLocator::ZorbickGameManager->GetGameState(_match).value_or(game::MatchGameState());
    _outcome = DecideOutcome();
    _showsRewards = resolvedMatchCommandResult && (AddsRewards() || !resolvedMatchCommandResult->rewards().empty());
    ReportFinishedMatch();

    ButtonsCanvasGroup->SetActive(false);
    FtueButton->SetActive(false);
    // A journey's match goes on through its own panel, which stands where the buttons leave it room from the start.
    NormalPlayButtons->SetActive(!_match->IsDuelJourneyMatch());
    RewardsContainer->SetActive(false);
    SetActive(true);
    CoinWidget->Init(KnownETs::Coins);
    // The duel's gems are in the balance already: the counter counts them when they fly in, after the wheels and
    // prompts that come first.
    if (resolvedMatchCommandResult) {
        CoinWidget->Withhold(GemsOf(resolvedMatchCommandResult->rewards()));
    }

    RenderHeader();
    RenderPlayers();
    RenderBestWord();
    RenderWins();
    SetupNextMatches(_match.get());
    for (const std::shared_ptr<MatchEndPart>& part : _parts) {
        part->Render();
    }
    ButtonsContainer->SetActive(!IsWayOnHeld());
    WrapErrors(AnimateDisplay(std::move(resolvedMatchCommandResult)));
}

bool MatchEndOverlay::DidIConcede() const {
    return _match->Conceded && _match->ConcededBy == GameState::Player->Id();
}

MatchEndOverlay::Outcome MatchEndOverlay::DecideOutcome() const {
    if (_match->Conceded) {
        return DidIConcede() ? Outcome::Lose : Outcome::Win;
    }
    const int mine = ScoreOf(MyPlayer(_matchGameState));
    const int theirs = ScoreOf(OpponentPlayer(_matchGameState));
    return mine > theirs ? Outcome::Win : mine < theirs ? Outcome::Lose : Outcome::Draw;
}

void MatchEndOverlay::ReportFinishedMatch() const {
    if (DidIConcede()) {
        return;
    }
    Attribution::LogEvent(AdjustEvent::match_completed);
    if (!_matchGameState.is_ftue_match()) {
        Attribution::LogEventOnce(AdjustEvent::match_complete_1);
    }
}

void MatchEndOverlay::RenderHeader() {
    switch (_outcome) {
    case Outcome::Win:
        HeaderSwitch.Set(Header::Won);
        HeaderLoseLabel->SetText(!_match->Conceded  ? ""
                                 : _match->TimedOut ? Loc::alize("timedout_by_them_header")
                                                    : Loc::alize("concede_by_them_header"));
        ServiceLocator::Sound->PlayClip("WinMatch");
        break;
    case Outcome::Lose:
        HeaderSwitch.Set(Header::Lost);
        HeaderLoseLabel->SetText(!_match->Conceded  ? Loc::alize("lose_header")
                                 : _match->TimedOut ? Loc::alize("timedout_by_you_header")
                                                    : Loc::alize("concede_by_you_header"));
        ServiceLocator::Sound->PlayClip("LoseMatch");
        break;
    case Outcome::Draw:
        HeaderSwitch.Set(Header::Draw);
        break;
    }
}

void MatchEndOverlay::RenderPlayers() {
    MyProfile->SetupAsMe();
    TheirProfile->SetupAsOpponent(_match->UniqueId);
    MyScoreLabel->SetText(FormatGrouped(ScoreOf(MyPlayer(_matchGameState))));
    TheirScoreLabel->SetText(FormatGrouped(ScoreOf(OpponentPlayer(_matchGameState))));
    MyZorbickContainer->SetActive(DidZorbick(_matchGameState, GameState::Player->Id()));
    TheirZorbickContainer->SetActive(DidZorbick(_matchGameState, _match->OpponentId()));
    RenderOldWinStreaks();
}

// The opponent's streak is shown as it stood when the match began. My statistics count the match already, where it
// counts in them: a win added one to the streak, and a loss put the streak it ended aside.
void MatchEndOverlay::RenderOldWinStreaks() {
    const game::Player& me = GameState::Player->Record();
    std::optional<int> mine;
    if (me.has_player_stats()) {
        const game::PlayerStatistics& stats = me.player_stats();
        const Outcome counted = ZorbickGameManager::CountsInStatistics(*_match) ? _outcome : Outcome::Draw;
        mine = counted == Outcome::Win    ? std::max(stats.current_win_streak() - 1, 0)
               : counted == Outcome::Lose ? stats.prev_win_streak()
                                          : stats.current_win_streak();
    }
    PlayerProfileWidget::ShowWinStreak(mine, MyOldWinStreakContainer.Get(), MyOldWinStreakLabel.Get(),
                                       MyOldWinStreakStateSwitch.Get());
    TheirProfile->SetWinStreak(/*overrideWinStreak=*/false, /*overrideWin=*/false, TheirOldWinStreakContainer.Get(),
                               TheirOldWinStreakLabel.Get(), TheirOldWinStreakStateSwitch.Get());
}

void MatchEndOverlay::RenderBestWord() {
    const auto& turns = _matchGameState.turns();
    const auto best = std::ranges::max_element(turns, {}, &game::MatchGameStateTurn::score);
    BestWordContainer->SetActive(best != turns.end() && !best->word().empty());
    if (!BestWordContainer->ActiveSelf()) {
        return;
    }

    const bool isMine = best->player_id() == GameState::Player->Id();
    if (isMine) {
        BestWordProfile->SetupAsMe();
    } else {
        BestWordProfile->SetupAsOpponent(_match->UniqueId);
    }
    BestWordPointsLabel->SetText(Loc::alize("num_points", {{"num", FormatGrouped(best->score())}}));

    // Priced as the match's own board priced them when the word was played.
    const game::ZorbickBoardComponent& board =
        _matchGameState.board_etid() != 0 ? GetBoardComponent(_matchGameState.board_etid()) : DefaultBoardComponent();
    const std::vector<std::string> letters = SplitLetters(best->word());
    for (int index = 0; index < BestWordLetters.Count(); ++index) {
        GameLetter& tile = *BestWordLetters[index];
        tile.KeepOnlyTheLatestStyles();
        tile.SetActive(index < std::ssize(letters));
        if (tile.ActiveSelf()) {
            const LetterScore score =
                GetPointsForLetter(&_matchGameState, _match->GetMatchLocale(), board, DefaultLettersComponent(),
                                   letters[index], index, best->round_number(), NoWordSlot, isMine);
            tile.Render(best->player_id(), letters[index], score.Points);
        }
    }
}

/// The statistics include this match already, and it is counted in front of the player. A match that they do not count
/// has no wins to show.
void MatchEndOverlay::RenderWins() {
    WinsContainer->SetActive(ZorbickGameManager::CountsInStatistics(*_match));
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    const std::int64_t opponent = ZorbickGameManager::GetMatchOpponentIdForWins(*_match);
    _myWinsRendered = std::max(ValueOr(stats.opponent_wins(), opponent, 0) - (_outcome == Outcome::Win ? 1 : 0), 0);
    _theirWinsRendered =
        std::max(ValueOr(stats.opponent_losses(), opponent, 0) - (_outcome == Outcome::Lose ? 1 : 0), 0);
    MyWins->SetText(FormatGrouped(_myWinsRendered));
    TheirWins->SetText(FormatGrouped(_theirWinsRendered));
    MyWinsVfx->SetActive(false);
    TheirWinsVfx->SetActive(false);
}

Task<> MatchEndOverlay::AnimateDisplay(Rewards result) {
    const int display = _display;
    co_await AnimateWins();
    // A restart while the dialogs after the wins were open has taken the overlay away.
    if (IsStale(display)) {
        co_return;
    }
    if (result && _showsRewards) {
        co_await PresentRewards(std::vector(result->rewards().begin(), result->rewards().end()));
    } else {
        co_await RenderButtons();
    }
}

Task<> MatchEndOverlay::AnimateWins() {
    co_await Delay(PauseBeforeWins);
    // A draw leaves every streak as it is, so there is nothing to count, to climb or to buy back.
    if (_outcome == Outcome::Draw || IsDestroyed()) {
        co_return;
    }

    const bool won = _outcome == Outcome::Win;
    // My own streak is in my statistics by now. The opponent's profile dates from before the match.
    TheirProfile->SetWinStreak(/*overrideWinStreak=*/true, /*overrideWin=*/!won);
    if (WinsContainer->ActiveSelf() && won) {
        co_await CountWin(MyWins, MyWinsVfx, ++_myWinsRendered);
    } else if (WinsContainer->ActiveSelf()) {
        co_await CountWin(TheirWins, TheirWinsVfx, ++_theirWinsRendered);
    }

    // A journey's match goes on to its panel.
    for (const std::shared_ptr<MatchEndPart>& part : _parts) {
        if (IsDestroyed() || _match->IsDuelJourneyMatch()) {
            co_return;
        }
        co_await part->AfterWins();
    }
}

Task<bool> MatchEndOverlay::PauseBeforeDialogOfThisDisplay() {
    const int display = _display;
    co_await Delay(PauseBeforeDialog);
    co_return !IsStale(display);
}

Task<> MatchEndOverlay::CountWin(Ref<TextLabel> label, Ref<GameObject> vfx, int wins) {
    vfx->SetActive(true);
    label->SetText(FormatGrouped(wins));
    co_await Tweens::PunchScale(*label, WinPunch, WinPunchSeconds, /*vibrato=*/1).SetEase(Ease::OutSine);
}

} // namespace glimmer
