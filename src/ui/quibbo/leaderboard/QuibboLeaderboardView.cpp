/*
 * Runs the leaderboard screen, its rows and its help dialog. `Setup` is the one path that loads
 * everything: it finds the timed first word and the playable board, then fills the bottom bar,
 * today's words, the ranking and the timer, waiting on services in between. `Update` keeps the
 * countdown going and starts `Setup` again when the word or the board's event ends. The three play
 * buttons share `_isClicking` against double taps, and the two paid ones lead through
 * `StartPaidWord` back to `OnPlayClicked`.
 */
#include "ui/quibbo/leaderboard/QuibboLeaderboardView.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "game/quibbo/QuibboManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/AdReward.h"
#include "ui/events/EventViews.h"
#include "ui/helpers/SafeSet.h"
#include "ui/quibbo/QuibboOffers.h"
#include "ui/quibbo/dialogs/QuibboIntroDialogs.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {
namespace {

constexpr Logger Log{"QuibboLeaderboardView"};
// The least real time between two passes of `Update`, so the labels and the checks for an ended
// word run at most 20 times a second.
constexpr double TimerRefreshSeconds = 0.05;
constexpr int TimerParts = 2;
constexpr char VideoSource[] = "quibbo_play_again";
constexpr char ShopSource[] = "quibbo_leaderboard_play";
constexpr char CoinPlaySource[] = "quibbo_extra_word";

QuibboManager& Quibbo() {
    return *ServiceLocator::QuibboManager;
}

/// Whether the end has come since the screen was last set up again for it; it is noted, so that each end sets the
/// screen up once.
bool HasNewlyEnded(const std::optional<DateTime>& end, std::optional<DateTime>& setUpAgainAt, DateTime now) {
    // The noted end is compared by value: an end of 12:00 answers true once at the first check
    // from 12:00 on, then false until a different end is passed in. Without the note, an end that
    // stays in the past would set the screen up again on every tick.
    if (!end || now < *end || setUpAgainAt == end) {
        return false;
    }
    setUpAgainAt = end;
    return true;
}

} // namespace

GLIMMER_SCRIPT(QuibboLeaderboardCellView);
GLIMMER_SCRIPT(QuibboLeaderboardView);
GLIMMER_SCRIPT(QuibboLeaderboardHelpDialog);

// A row

void QuibboLeaderboardCellView::SetData(std::shared_ptr<QuibboLeaderboardCellData> data) {
    // Rows are compared by pointer, not by content. `BuildRows` makes new objects each time, so a
    // reload redraws a recycled cell even if its score and rank are the same.
    const bool isNew = data != _data;
    _data = std::move(data);
    if (isNew) {
        OnNewDataReceived();
    }
}

// A row whose profile could not be loaded shows an unknown player, who is never me.
void QuibboLeaderboardCellView::Render() {
    if (!_data) {
        return;
    }
    const bool isMe = _data->PlayerProfile && _data->PlayerProfile->IsMe();
    SafeSetActive(MeContainer, isMe);
    SafeSetActive(BottomLine, !_data->IsBottom);
    if (PlayerProfile) {
        PlayerProfile->Setup(_data->PlayerProfile);
    }
    SafeSetText(Score, FormatGrouped(_data->Score));
    SafeSetText(Rank, FormatGrouped(_data->Rank));
    if (RankSwitch) {
        RankSwitch.Set(_data->Rank == 1   ? Place::First
                       : _data->Rank == 2 ? Place::Second
                       : _data->Rank == 3 ? Place::Third
                                          : Place::Other);
    }
}

// The screen

std::vector<std::shared_ptr<QuibboLeaderboardCellData>>
QuibboLeaderboardView::BuildRows(const std::vector<EventLeaderboardMember>& members,
                                 const std::function<PlayerProfilePtr(int64_t)>& profileOf) {
    std::vector<std::shared_ptr<QuibboLeaderboardCellData>> rows;
    // The same cap is used in `RenderLeaderboard` when it picks the profiles to load, so the two
    // must change together.
    const std::size_t count = std::min<std::size_t>(members.size(), MaxRows);
    for (std::size_t k = 0; k < count; ++k) {
        // Rank comes from position alone, so two members with equal scores still get different
        // places, such as 1 and 2. The profile may be null, which the row accepts.
        rows.push_back(std::make_shared<QuibboLeaderboardCellData>(QuibboLeaderboardCellData{
            .PlayerProfile = profileOf(members[k].PlayerId),
            .Score = members[k].Score,
            .Rank = static_cast<int>(k) + 1,
        }));
    }
    // Done after the cap: with 80 members the 50th row is the bottom one. An empty board has no
    // row to mark.
    if (!rows.empty()) {
        rows.back()->IsBottom = true;
    }
    return rows;
}

// Gathers the parts of each slot by index. The switches decide how many slots there are; where a
// layout has fewer labels than switches, the slot keeps an empty list or a null pointer, which
// `RenderMyWord` skips.
void QuibboLeaderboardView::Awake() {
    ScreenView::Awake();
    for (int slot = 0; slot < WordSwitches.Count(); ++slot) {
        QuibboWordView& view = WordsOfTheDay.emplace_back();
        const auto at = static_cast<std::size_t>(slot);
        view.Switch = WordSwitches[at];
        if (slot < WordLabels.Count()) {
            view.Word.push_back(WordLabels[at]);
        }
        view.Points = slot < WordPoints.Count() ? WordPoints[at] : nullptr;
        if (slot < WordIndexLabels.Count()) {
            view.IndexLabel.push_back(WordIndexLabels[at]);
        }
    }
}

void QuibboLeaderboardView::OnShowing(bool back) {
    ScreenView::OnShowing(back);
    // Subscribed before the loading starts, and undone in `OnHidding`.
    Subscribe();
    WrapErrors(Setup(false));
}

void QuibboLeaderboardView::OnHidding(bool back) {
    ScreenView::OnHidding(back);
    Unsubscribe();
    // While a board is loading, `OnPlayClicked` has already released the banner guard, so there is
    // nothing left to do here.
    if (!_isLoadingQuibboGame) {
        _noBanner.Release();
    }
}

Task<> QuibboLeaderboardView::Setup(bool /*back*/) {
    // Held across all the waits below, so that `Update` does not start a second set-up on top of
    // this one.
    const ScopeGuard settingUp = HoldFlag(_isSettingUp);
    _isLoadingQuibboGame = false;
    _isClicking = false;
    Scroller->SetSource(this);
    CoinWidget->Init(KnownETs::Coins);
    _noBanner = MainAdBanner::Suppressed();

    const std::shared_ptr<QuibboManager> quibbo = ServiceLocator::QuibboManager.Shared();
    // The countdown follows the easy board's word. A word without a time limit is dropped, which
    // leaves the timer labels blank and gives `Update` no word end to watch for.
    const std::optional<QuibboActiveBoardWord> first = co_await quibbo->GetActiveWord(quibbo->EasyBoardEtid());
    _firstWord = first && first->IsTimeLimited() ? first : std::nullopt;
    _playableGame = co_await quibbo->GetPlayableBoard();

    // Drawn before the next waits, so the play bar does not depend on how long the words and the
    // ranking take.
    RenderBottom();
    co_await RenderMyWords();
    co_await RenderLeaderboard();
    RenderTimer();
}

// No playable board means waiting, a board that needs no video is free, and the rest are paid for
// by coins or by video. `OnPlayCoinsClicked` repeats the price check made here, because the coin
// button can be showing without a price.
void QuibboLeaderboardView::RenderBottom() {
    if (!_playableGame) {
        BottomSwitch.Set(Bottom::Wait);
        return;
    }
    if (!_playableGame->require_rv()) {
        BottomSwitch.Set(Bottom::Free);
        return;
    }
    BottomSwitch.Set(Bottom::Pay);
    // A lower price leaves the coin button as the layout has it.
    if (const int cost = _playableGame->coin_cost(); cost >= 1) {
        SafeSetActive(PlayButtonCoins, true);
        SafeSetText(PlayButtonCoinsText, FormatGrouped(cost));
    }
    SafeSetActive(PlayButtonRv, IsVideoAvailable());
}

Task<> QuibboLeaderboardView::RenderMyWords() {
    const std::shared_ptr<QuibboManager> quibbo = ServiceLocator::QuibboManager.Shared();
    std::vector<int> boards;
    for (const game::QuibboExtraBoard& board : QuibboManager::BoardsOfTheDay()) {
        boards.push_back(quibbo->GetGameBoardEtid(board));
    }
    int total = 0;
    for (std::size_t slot = 0; slot < WordsOfTheDay.size(); ++slot) {
        const int index = static_cast<int>(slot);
        // A layout may have more slots than the day has boards; the extra ones are shown empty.
        if (slot >= boards.size()) {
            RenderMyWord(WordsOfTheDay[slot], "", false, false, 0, index);
            continue;
        }
        const std::optional<QuibboActiveBoardWord> word = co_await quibbo->GetActiveWord(boards[slot]);
        // Looked up after the wait: the command that drew the word may have replaced the state.
        const game::QuibboBoardWordState* const state =
            word && word->IsTimeLimited() ? quibbo->TryGetBoardWordState(*word) : nullptr;
        // Only a finished word is shown, so one still being played does not give away its letters
        // or its result here.
        if (!state || !state->finished() || state->guesses_size() < 1) {
            RenderMyWord(WordsOfTheDay[slot], "", false, false, 0, index);
            continue;
        }
        const bool correct = state->finishedcorrectly();
        // Points depend on the number of guesses and are earned only by a correct word. A failed
        // word shows 0 points, while an unfinished one shows blank text, since `completed` is
        // false for it.
        const int points = correct ? quibbo->GetLeaderboardScoreForGuesses(state->guesses_size()) : 0;
        total += points;
        RenderMyWord(WordsOfTheDay[slot], word->word, true, correct, points, index);
    }
    SafeSetText(MyTotalPoints, FormatGrouped(total));
}

void QuibboLeaderboardView::RenderMyWord(QuibboWordView& wordView, const std::string& word, bool completed,
                                         bool correct, int score, int index) {
    using Look = QuibboWordView::Look;
    // `correct` counts only together with `completed`, so an unfinished slot always looks empty.
    // The slot number is shown in every case, counted from 1.
    if (wordView.Switch) {
        wordView.Switch->SetState((completed && correct ? Look::Correct
                                   : completed          ? Look::Wrong
                                                        : Look::Empty)
                                      .Name());
    }
    if (wordView.Points) {
        wordView.Points->SetText(completed ? FormatGrouped(score) : std::string());
    }
    for (TextLabel* label : wordView.Word) {
        label->SetText(completed ? word : std::string());
    }
    for (TextLabel* label : wordView.IndexLabel) {
        label->SetText(FormatGrouped(index + 1));
    }
}

Task<> QuibboLeaderboardView::RenderLeaderboard() {
    _data.clear();
    const std::shared_ptr<EventInstance> event = Quibbo().HasActiveQuibboLeaderboard();
    // Noted before the fetch, so a board that fails to load is still replaced when its event ends.
    _boardEndsOn = event ? std::optional(event->EndsOn) : std::nullopt;
    const std::shared_ptr<EventLeaderboard> loaded = event ? co_await EventViews::FetchLeaderboard(event) : nullptr;
    // From here on the rows are read from the event's board as it is now.
    const std::shared_ptr<EventLeaderboard> board = loaded && event ? event->Leaderboard() : nullptr;
    if (board && ServiceLocator::Social) {
        const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
        // A copy, because the wait for the profiles below gives the board time to change, and the
        // rows must match the ids that were asked for.
        const std::vector<EventLeaderboardMember> members = board->Members;
        const std::size_t shown = std::min<std::size_t>(members.size(), MaxRows);
        _scratchPids.clear();
        for (std::size_t k = 0; k < shown; ++k) {
            // Only missing profiles are requested; `BuildRows` then reads all of them from the
            // cache.
            if (!profiles->HasPlayerProfileCached(members[k].PlayerId)) {
                _scratchPids.push_back(members[k].PlayerId);
            }
        }
        co_await profiles->LoadPlayerProfiles(_scratchPids);
        _data = BuildRows(members, [&](int64_t id) { return profiles->GetCachedProfile(id); });
    }
    // The empty notice covers every way to end up without rows: no event, a failed load, no social
    // service or a board without members.
    SafeSetActive(EmptyLeaderboard, _data.empty());
    Scroller->ReloadData(0);
}

// The base's own `Update` would take the screen out of the frame's pass, and the timer would stand still.
void QuibboLeaderboardView::Update() {
    const double now = Clock::Realtime();
    if (_lastTick >= 0 && now - _lastTick <= TimerRefreshSeconds) {
        return;
    }
    _lastTick = now;
    // The first word's time is up: the day's words, its board and the word to play are those that follow now. The
    // board's day turns by itself at midnight UTC, and then its rows are those of the board that follows.
    const DateTime gameNow = GameTime::Now();
    // `_isSettingUp` is tested first, so that an end reached during a set-up is not noted and
    // lost, but found on a later tick. When both ends come together only the word's is noted,
    // which is enough, as one `Setup` reloads the board too.
    if (!_isSettingUp && (HasNewlyEnded(_firstWord ? std::optional(_firstWord->period->endTime) : std::nullopt,
                                        _setUpAgainAt, gameNow) ||
                          HasNewlyEnded(_boardEndsOn, _boardSetUpAgainAt, gameNow))) {
        WrapErrors(Setup(false));
        return;
    }
    RenderTimer();
    // A video that loads while the screen shows is offered for the word that it pays, and one that goes is no more.
    if (!_isSettingUp && !_isClicking && BottomSwitch.Is(Bottom::Pay)) {
        SafeSetActive(PlayButtonRv, IsVideoAvailable());
    }
}

// Once the word's time is up the labels keep their last text, until the screen is set up again for the next.
void QuibboLeaderboardView::RenderTimer() {
    if (!_firstWord) {
        for (TextLabel* label : TimerLabel) {
            label->SetText("");
        }
        return;
    }
    const DateTime now = GameTime::Now();
    if (_firstWord->period->endTime > now) {
        const std::string left = StringUtils::FormatTime(_firstWord->period->endTime - now, TimerParts);
        for (TextLabel* label : TimerLabel) {
            label->SetText(left);
        }
    }
}

float QuibboLeaderboardView::GetCellViewSize(int /*dataIndex*/) {
    // A template has no size until there is a copy of it; every row has the same.
    if (!_cellHeight) {
        // The copy is made once to read its height and destroyed straight away. The result is kept
        // even when it is 0 because the template gave no cell.
        const Ref<GameObject> sample = CellPrefab.Instantiate(*Scroller);
        const Ref<QuibboLeaderboardCellView> cell =
            sample ? sample->GetComponent<QuibboLeaderboardCellView>() : nullptr;
        _cellHeight = cell ? cell->GetCellHeight() : 0.f;
        if (sample) {
            sample->DestroyImmediate();
        }
    }
    return *_cellHeight;
}

Ref<ListCell> QuibboLeaderboardView::GetCellView(RecyclingList& list, int dataIndex) {
    const Ref<QuibboLeaderboardCellView> cell = list.GetCellView<QuibboLeaderboardCellView>(CellPrefab);
    if (!cell) {
        Log.Error("The leaderboard's row template is not a QuibboLeaderboardCellView");
        return nullptr;
    }
    // `at` checks the range, so an index beyond the current rows throws instead of reading past
    // them.
    cell->SetData(_data.at(static_cast<std::size_t>(dataIndex)));
    return cell;
}

// Playing

void QuibboLeaderboardView::OnPlayClicked() {
    if (!_playableGame || _isClicking) {
        return;
    }
    // Set before the game begins, because `OnHidding` reads it when the board takes over from this
    // screen. `Setup` clears it on the next showing.
    _isLoadingQuibboGame = true;
    _isClicking = true;
    _noBanner.Release();
    const int board = Quibbo().GetGameBoardEtid(*_playableGame);
    WrapErrors(Quibbo().BeginQuibboGame(board, StatsSource, /*isProgressionQuest=*/false));
    _isClicking = false;
}

void QuibboLeaderboardView::OnPlayCoinsClicked() {
    if (!_playableGame || _playableGame->coin_cost() < 1 || _isClicking) {
        return;
    }
    _isClicking = true;
    // With enough coins the flag stays set and `PlayCoinsAsync` takes charge of it; otherwise more
    // coins are offered and the flag is cleared here.
    if (HasCoins(_playableGame->coin_cost())) {
        WrapErrors(PlayCoinsAsync());
        return;
    }
    WrapErrors(OfferMoreCoins(ShopSource));
    _isClicking = false;
}

Task<> QuibboLeaderboardView::PlayCoinsAsync() {
    const ScopeGuard clicking = HoldFlag(_isClicking);
    // The price is taken as a negative grant: a cost of 30 is sent as -30. The word starts only if
    // the command succeeds.
    const game::PlayerCommandResult result = co_await Enqueue(GrantResourceCommand::Create(
        {.ResourceEtid = KnownETs::Coins, .Amount = -_playableGame->coin_cost(), .Source = CoinPlaySource}));
    if (result.successful()) {
        co_await StartPaidWord();
    }
}

void QuibboLeaderboardView::OnPlayRVClicked() {
    // Tests and sets the flag in one step, so a second tap finds it true and does nothing.
    if (!std::exchange(_isClicking, true)) {
        WrapErrors(PlayAgainRvAsync());
    }
}

Task<> QuibboLeaderboardView::PlayAgainRvAsync() {
    // The guard covers each way out: no video ready, a video not completed, or an error.
    const ScopeGuard clicking = HoldFlag(_isClicking);
    if (!IsVideoReadyElseSaySo()) {
        co_return;
    }
    if (co_await WatchQuibboVideo(VideoSource)) {
        co_await StartPaidWord();
    }
}

Task<> QuibboLeaderboardView::StartPaidWord() {
    // What was paid for is the started word, and it is saved before the board opens: a crash as it opens must not
    // leave the price taken and the word still to be paid for.
    if (!_playableGame) {
        co_return;
    }
    co_await Quibbo().StartPaidWord(Quibbo().GetGameBoardEtid(*_playableGame));
    // `OnPlayClicked` ignores calls while the flag is set, and the paying coroutine still holds
    // it, so it must be cleared first.
    _isClicking = false;
    OnPlayClicked();
}

void QuibboLeaderboardView::OnHelpClicked() {
    WrapErrors(QuibboTutorialDialog::Display());
}

void QuibboLeaderboardView::OnHelpLeaderboardClicked() {
    WrapErrors(QuibboLeaderboardHelpDialog::Display());
}

// The help dialog

Task<bool> QuibboLeaderboardHelpDialog::Display() {
    return Open({AssetName}, {}, /*defaultOutcome=*/true);
}

void QuibboLeaderboardHelpDialog::Show() {
    const QuibboManager& quibbo = Quibbo();
    const auto pointsText = [](int64_t points) {
        return Loc::Count("quibbo_leaderboard_pts", points, {{"points", FormatGrouped(points)}});
    };
    for (int label = 0; label < PointsPerGuess.Count(); ++label) {
        // Takes the points from the same call as `RenderMyWords`, so the help agrees with the
        // totals on the screen. The first label asks for 1 guess, the second for 2.
        PointsPerGuess[static_cast<std::size_t>(label)]->SetText(
            pointsText(quibbo.GetLeaderboardScoreForGuesses(label + 1)));
    }
    // The line for a word that was not found, which `RenderMyWords` also counts as 0.
    ZeroPointGuess->SetText(pointsText(0));
}

} // namespace glimmer
