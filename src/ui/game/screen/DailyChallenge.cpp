#include "ui/game/GameScreenView.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/PreferredLocale.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/TimeFormat.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/daily/DailyChallengeCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/ProtoContainers.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "events/ViewEvents.h"
#include "game/achievements/AchievementReports.h"
#include "game/daily/DailyChallengeManager.h"
#include "monetization/ads/SkipItSpending.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AdReward.h"
#include "ui/dialogs/daily/DailyChallengeHelpDialog.h"
#include "ui/dialogs/daily/DailyChallengeHintPromptDialog.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/parts/Payments.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameScreenView"};
constexpr float DefaultStartOverlaySeconds = 1.5f;
constexpr auto CompletionCounter = "dailyComplete";
constexpr auto HintVideoSource = "challenge_hint";

const game::DailyChallengeState& DailyState() {
    return GameState::Player->Record().daily_challenge_state();
}

const game::DailyChallengeComponent& Tuning() {
    return DailyChallengeManager::DailyChallengeComponent(*GameState::Player);
}

/// A calendar day whose clock runs while the screen shows it: one not yet completed, or a replay of a completed one.
bool IsInPlay(const game::DailyChallengeGameState* day) {
    return day && DailyChallengeManager::IsDayInPlay(*GameState::Player, *day);
}

/// Reads the game that the screen plays: the calendar day's own record, which is empty while the record lacks the day,
/// or else the plain form's single game. Both records have the fields of a game.
template <class Read>
auto ReadGame(bool hasDay, const game::DailyChallengeGameState* day, const Read& read) {
    if (hasDay) {
        return read(day ? *day : game::DailyChallengeGameState::default_instance());
    }
    return read(DailyState());
}

struct CompletionMilestone {
    int CompletedBefore;
    StatsAction Action;
    std::string_view AttributionToken;
};

constexpr CompletionMilestone CompletionMilestones[] = {
    {1, StatsAction::daily_challenge_complete_2, AdjustEvent::daily_challenge_complete_2},
    {4, StatsAction::daily_challenge_complete_5, AdjustEvent::daily_challenge_complete_5},
    {9, StatsAction::daily_challenge_complete_10, AdjustEvent::daily_challenge_complete_10},
    {14, StatsAction::daily_challenge_complete_15, AdjustEvent::daily_challenge_complete_15},
};

/// The count of completions is saved before a milestone of it goes to attribution, so that a kill a moment later does
/// not have the next completion send the milestone again.
Task<> CountCompletion() {
    Stats::Count(StatsAction::daily_challenge_complete, StatsProp::streak, DailyState().streak());
    const int completed = GameState::Player->GetCounterValue(CompletionCounter);
    co_await EnqueueAndSave(SetCounterCommand::Create({.Counter = CompletionCounter, .Amount = completed + 1}));
    for (const CompletionMilestone& milestone : CompletionMilestones) {
        if (milestone.CompletedBefore == completed) {
            Stats::Count(milestone.Action);
            Attribution::LogEvent(milestone.AttributionToken);
        }
    }
}

/// A calendar day's hint books its clock up to itself. While no run is open, under a dialog, the time since the clock
/// stopped was no play: the clock is stamped afresh first, and the run stays closed.
Task<> RestampStoppedClock(bool isRunOpen, int dayIndex) {
    const game::DailyChallengeGameState* const day = FindOrNull(DailyState().day_states(), dayIndex);
    if (!isRunOpen && IsInPlay(day)) {
        co_await Enqueue(DailyChallengeBeginTimerCommand::Create({.DayIndex = dayIndex}));
    }
}

} // namespace

const game::DailyChallengeGameState* GameScreenView::DailyChallengeDayState() const {
    return HasDailyChallengeDay() ? FindOrNull(DailyState().day_states(), _gameScreenArgs.DailyChallengeDay) : nullptr;
}

// The plain form's one game is the day on which it was begun, however late it is finished: a day finished after
// midnight is that day's, and leaves the next one to the streak.
int GameScreenView::ShownDailyChallengeDay() const {
    return HasDailyChallengeDay() ? _gameScreenArgs.DailyChallengeDay : DailyState().last_day_index();
}

std::string GameScreenView::DailyChallengeLetters() const {
    return ReadGame(HasDailyChallengeDay(), DailyChallengeDayState(),
                    [](const auto& game) { return game.current_letters(); });
}

std::string GameScreenView::DailyChallengeLocale() const {
    return ReadGame(HasDailyChallengeDay(), DailyChallengeDayState(), [](const auto& game) { return game.locale(); });
}

std::vector<std::string> GameScreenView::DailyChallengeEnteredWords() const {
    return ReadGame(HasDailyChallengeDay(), DailyChallengeDayState(), [](const auto& game) {
        std::vector<std::string> words;
        for (const int slot : SortedKeys(game.current_entered_words())) {
            words.push_back(game.current_entered_words().at(slot));
        }
        return words;
    });
}

std::vector<int> GameScreenView::DailyChallengeSlotLengths() const {
    const auto& lengths = Tuning().word_slot_lengths();
    return {lengths.begin(), lengths.end()};
}

// Setting up

void GameScreenView::SetupDailyChallenge() {
    const bool isMeta = Variant(ExperimentNames::DailyChallengeMeta) > 0;
    _dailyBeganAtTime = -1;
    _dailyOpenedOnDay = DailyChallengeManager::GetDailyChallengeIndex();
    _dailyWasFinished = std::ssize(DailyChallengeEnteredWords()) >= std::ssize(DailyChallengeSlotLengths());
    _dailyCompletion.reset();
    DailyChallengeHelpButton->SetActive(true);
    DailyChallengeMetaTimer->SetActive(isMeta);
    DailyChallengeMetaTimer->Init(_gameScreenArgs.DailyChallengeDay);
    ExtraLetterStateSwitch.Clear();
    ToggleHintWordButton(false);

    if (const game::DailyChallengeGameState* const day = DailyChallengeDayState(); isMeta && day) {
        const Culture culture(PreferredLocale());
        const DateTime date = StartDailyChallengeCommand::START_DATE.AddDays(day->day_index());
        DailyChallengeStartMonthLabel->SetText(culture.MonthName(date.Month()));
        DailyChallengeHeaderDayLabel->SetText(culture.ShortMonthDay(date));
        DailyChallengeStartDayLabel->SetText(FormatGrouped(date.Day()));
        DailyChallengeStartOverlay->SetActive(true);
    } else {
        const int streakDay = GameState::Player->Record().has_daily_challenge_state() ? DailyState().streak() + 1 : 1;
        DailyChallengeHeaderDayLabel->SetText(Loc::alize("day_num", {{"num", FormatGrouped(streakDay)}}));
        DailyChallengeStartDayLabel->SetText(FormatGrouped(streakDay));
        DailyChallengeStartMonthLabel->SetText(Loc::alize(LocalizationSheet::Embedded, "day"));
        DailyChallengeStartOverlay->SetActive(_gameScreenArgs.IsDailyChallengeNewDay);
    }
}

Task<> GameScreenView::PlayDailyChallengeStart() {
    if (!DailyChallengeStartOverlay->ActiveSelf()) {
        co_return;
    }
    co_await Pause(Setting<float>("dailyStartSeconds", DefaultStartOverlaySeconds));
    DailyChallengeStartOverlay->SetActive(false);
}

Task<> GameScreenView::ShowDailyChallengeHelpOnce() {
    if (!DailyChallengeHelpDialog::HasSeen() && Variant(ExperimentNames::FtueDailyChallenge) == 0) {
        co_await Step(DailyChallengeHelpDialog::Display());
    }
}

void GameScreenView::OnDailyChallengeHelpTapped() {
    WrapErrors(DailyChallengeHelpDialog::Display());
}

// The board

void GameScreenView::RenderWordSlotsDailyChallenge() {
    Board->ResetMyTurnsSkipped();
    Board->ResetTheirTurnsSkipped();
    const std::vector<int> lengths = DailyChallengeSlotLengths();
    ReadGame(HasDailyChallengeDay(), DailyChallengeDayState(), [&](const auto& game) {
        for (int slot = 0; slot < std::ssize(lengths); ++slot) {
            if (slot >= std::ssize(_wordSlotData)) {
                _wordSlotData.push_back({.Modifiers = std::vector(std::max(lengths[slot], 0),
                                                                  LetterSlotModifier::ZorbickLetterSlotModifier_None)});
            }
            ZorbickWordSlotData& data = _wordSlotData[slot];
            data.WordIndex = slot;
            if (const std::string* const word = FindOrNull(game.current_entered_words(), slot)) {
                // Hints of a filled slot are not shown.
                data.DailyChallengeData.EnteredWord = *word;
                continue;
            }
            for (const game::DailyChallengeHintState& hint : game.current_hint_states()) {
                if (hint.word_slot_index() == slot) {
                    data.DailyChallengeData.HintLetters[hint.letter_index()] = hint.revealed_letter();
                }
            }
        }
        return 0;
    });
    for (int slot = 0; slot < Board->MyWordSlots.Count(); ++slot) {
        Board->MyWordSlots[slot]->Render(SlotData(slot));
    }
}

// Submitting a word

Task<> GameScreenView::SubmitWordDailyChallenge(int slotIndex) {
    const ScopeGuard submitting = BeginAction(GameScreenActionState::Submitting);
    _shouldUpdateTurnTimer = false;
    const int seconds = RecordTimePlayed();
    const std::string word = _stagedWord;
    const double submittedAt = Clock::Realtime();
    const game::PlayerCommandResult result = co_await Step(Enqueue(SubmitTurnDailyChallengeCommand::Create(
        {.WordSlotIndex = slotIndex, .Word = word, .DayIndex = _gameScreenArgs.DailyChallengeDay})));
    if (!result.successful()) {
        co_return;
    }
    // The word booked the day's time played up to it, and the open run goes on from there.
    if (_dailyBeganAtTime >= 0) {
        _dailyBeganAtTime = submittedAt;
    }
    for (const int cleared : result.submit_turn_daily_challenge_result().word_slots_hints_cleared()) {
        if (cleared >= 0 && cleared < std::ssize(_wordSlotData)) {
            _wordSlotData[cleared].DailyChallengeData.HintLetters.clear();
        }
    }
    Stats::Count(StatsAction::turn_finished, {{StatsProp::game_mode, GetGameMode()},
                                              {StatsProp::round, GetRoundNumber() - 1},
                                              {StatsProp::elapsed_time, seconds}});
    SubmitWordViewEvent::Raise(word);
    // The last word completes the day in the frame in which it is saved: while it lands, a kill would leave the
    // completion to a next start, which may come on another day, too late for the streak.
    if (std::ssize(DailyChallengeEnteredWords()) >= std::ssize(DailyChallengeSlotLengths())) {
        co_await Step(CompleteDailyChallengeDay());
    }

    co_await LandStagedWord(slotIndex);
    _wordSlotData.at(slotIndex).DailyChallengeData.EnteredWord = word;
    Board->MyWordSlots[slotIndex]->Render(_wordSlotData[slotIndex]);
    co_await Step(Board->MyWordSlots[slotIndex]->PlayScoredAnimation(/*myScore=*/true));

    if (!co_await Step(CheckMatchEnd(/*onDisplay=*/false))) {
        co_await PlayPraise();
        InitGameLetters();
        ToggleLetterArea(false);
        RenderOpponentStatus();
        RenderRounds();
        co_await PromptMatchInterstitial("turn_submit");
        co_await BeginMyPlayerTurn();
    }
    SubmitWordCompletedViewEvent::Raise();
    _stagedWord.clear();
}

// The end of the day

Task<bool> GameScreenView::CheckDailyChallengeEnd() {
    if (std::ssize(DailyChallengeEnteredWords()) < std::ssize(DailyChallengeSlotLengths())) {
        co_return false;
    }
    const int dayIndex = ShownDailyChallengeDay();
    // A day that was already finished when the screen opened has been completed: it is only being looked at.
    const game::DailyChallengeGameState* const day = DailyChallengeDayState();
    if (_dailyWasFinished &&
        (HasDailyChallengeDay() ? day && day->is_complete() : DailyState().last_day_completed_index() == dayIndex)) {
        _hasEnded = true;
        co_return true;
    }

    if (!_dailyCompletion) {
        co_await Step(CompleteDailyChallengeDay());
    }
    const game::PlayerCommandResult result = *std::exchange(_dailyCompletion, std::nullopt);
    if (!result.successful()) {
        Log.Error("failed to complete daily challenge command");
        co_return false;
    }
    _hasEnded = true;
    const game::DailyChallengeGameState* const completed = DailyChallengeDayState();
    if (completed && Variant(ExperimentNames::DailyChallengeMeta) != 0) {
        co_await PlayDailyMetaCompleteOverlay(completed->time_played_ms(), completed->stars_earned());
    } else {
        co_await PlayDailyChallengeCompleteOverlay();
        // Its buttons lead away from this screen, which would only show a finished day if it were opened again.
        DailyChallengeCompleteOverlay->Display(result.has_generic_grants_command_result()
                                                   ? std::optional(result.generic_grants_command_result())
                                                   : std::nullopt);
    }
    co_return true;
}

Task<> GameScreenView::CompleteDailyChallengeDay() {
    const int dayIndex = ShownDailyChallengeDay();
    if (!HasDailyChallengeDay() || Variant(ExperimentNames::DailyChallengeMeta) == 0) {
        CoinWidget->HoldAmount(); // The completion overlay flies the reward into a counter of its own.
    }
    _dailyCompletion = co_await Step(
        Enqueue(CompleteDailyChallengeCommand::Create({.DayIndex = dayIndex, .TodayIndex = _dailyOpenedOnDay})));
    if (!_dailyCompletion->successful()) {
        co_return;
    }
    co_await Step(CountCompletion());
    co_await Step(AchievementReports::Report(
        game::CompleteDailyChallenge,
        std::vector<AchievementScoreValue>{{.Type = game::DailyChallengeStreak, .Value = DailyState().streak()}}));
    // The completion was saved as it was booked; its point is kept before its overlay plays.
    SaveNow();
}

Task<> GameScreenView::PlayDailyChallengeCompleteOverlay() {
    ServiceLocator::Sound->PlayClip("DorizOverlay");
    const int streak = DailyState().streak();
    DailyChallengeCompleteOverlayContainer->Set("detail", Loc::Count("daily_challenge_streak", streak));
    co_await Step(DailyChallengeCompleteOverlayContainer->Play(FormatGrouped(streak)));
}

// The day's stars are those that its completion booked, which the calendar shows too.
Task<> GameScreenView::PlayDailyMetaCompleteOverlay(std::int64_t timeMs, int stars) {
    DailyMetaCompleteOverlayContainer->Set("stars", stars);
    ServiceLocator::Sound->PlayClip("DorizOverlay");
    co_await Step(DailyMetaCompleteOverlayContainer->Play(
        StringUtils::FormatTimeDigitalTwoParts(TimeSpan::FromMilliseconds(static_cast<double>(timeMs)))));
    // Back from the calendar leads to the lobby: this screen, opened again, would complete the finished day once more.
    co_await ServiceLocator::UI->ActiveScene->BeginShowScreenAsync(
        MainScene::DailyChallengeCalendarScreenViewId, {},
        {.Transition = TransitionType::Swipe, .OverrideBackScreenId = MainScene::LobbyScreenViewId});
    DailyMetaCompleteOverlayContainer->SetActive(false);
}

// The timer of the calendar form

Task<> GameScreenView::BeginDailyChallengeTimer() {
    if (!IsInPlay(DailyChallengeDayState())) {
        co_return;
    }
    const game::PlayerCommandResult result =
        co_await Enqueue(DailyChallengeBeginTimerCommand::Create({.DayIndex = _gameScreenArgs.DailyChallengeDay}));
    if (result.successful()) {
        _dailyBeganAtTime = Clock::Realtime();
    } else {
        Log.Error("failed to begin timer for game");
    }
}

void GameScreenView::UpdateDailyChallengeTimer() {
    if (_dailyBeganAtTime >= 0 && IsInPlay(DailyChallengeDayState())) {
        DailyChallengeMetaTimer->OnUpdate(static_cast<float>(Clock::Realtime() - _dailyBeganAtTime));
    }
}

Task<> GameScreenView::OnGameExit() {
    // Only an open run is play: under a dialog the clock has stopped already, and before the first run of a visit it
    // still stands where the last visit left it.
    const bool wasRunning = std::exchange(_dailyBeganAtTime, -1) >= 0;
    const game::DailyChallengeGameState* const day = DailyChallengeDayState();
    if (wasRunning && IsInPlay(day) && day->has_last_played()) {
        co_await Enqueue(DailyChallengeEndTimerCommand::Create({.DayIndex = _gameScreenArgs.DailyChallengeDay}));
    }
}

// Hints

void GameScreenView::RenderDailyChallengeHintButton() {
    const int videoHints = ReadGame(HasDailyChallengeDay(), DailyChallengeDayState(),
                                    [](const auto& game) { return game.num_rv_hints(); });
    const bool offersVideo = videoHints < DailyChallengeManager::GetRvLimitPerDay() && IsVideoAvailable();
    const bool isPaid = Variant(ExperimentNames::FtueDailyChallenge) < 1 || DailyState().daily_challenge_index() != 1 ||
                        DailyState().num_free_hints_used() >= Tuning().num_free_hints();
    SwapButtonRvButton->SetActive(offersVideo);
    SwapButtonSwitch->Set("cost", FormatGrouped(Tuning().hint_gem_cost()));
    SwapButtonSwitch.Set(!isPaid ? SwapLook::HintFree : offersVideo ? SwapLook::HintVideoOrCost : SwapLook::HintCost);
}

void GameScreenView::OnDailyChallengeHintFreeTapped() {
    Run(OnDailyChallengeHintAsync(/*isRv=*/false, /*isFree=*/true));
}

void GameScreenView::OnDailyChallengeHintRvTapped() {
    Run(OnDailyChallengeHintAsync(/*isRv=*/true, /*isFree=*/false));
}

void GameScreenView::OnDailyChallengeHintPaidTapped() {
    Run(OnDailyChallengeHintAsync(/*isRv=*/false, /*isFree=*/false));
}

Task<> GameScreenView::OnDailyChallengeHintAsync(bool isRv, bool isFree) {
    if (!IsIdle()) {
        co_return;
    }
    ScopeGuard hinting = BeginAction(GameScreenActionState::Hinting);
    const int dayIndex = _gameScreenArgs.DailyChallengeDay;
    int costEtid = 0;
    int cost = 0;
    if (isRv) {
        // The button showed a video that has gone since it was drawn: the tap is told so, and nothing is spent.
        if (!SpawnRewardedVideo::WouldSpendSkipIt() && !IsVideoReadyElseSaySo()) {
            co_return;
        }
        // The video's time is not play.
        if (IsInPlay(DailyChallengeDayState())) {
            WrapErrors(Enqueue(DailyChallengeEndTimerCommand::Create({.DayIndex = dayIndex})));
        }
        const VideoAdDisplayResult video =
            co_await Step(SpawnRewardedVideo::Spawn({true, HintVideoSource}, HintVideoSource, std::nullopt,
                                                    SpawnRewardedVideo::NoAmount, /*tryUseSkipIts=*/true));
        if (IsInPlay(DailyChallengeDayState())) {
            co_await Step(BeginDailyChallengeTimer());
        }
        if (!video.ShouldReward) {
            co_return;
        }
    } else if (!isFree) {
        costEtid = KnownETs::Coins;
        cost = Tuning().hint_gem_cost();
        if (GameState::Player->GetResourceValue(costEtid, GameTime::Now()) < cost) {
            OfferGems("out_of_gems_hint");
            co_return;
        }
    }

    co_await Step(RestampStoppedClock(_dailyBeganAtTime >= 0, dayIndex));
    const double hintedAt = Clock::Realtime();
    const game::PlayerCommandResult result = co_await Step(Enqueue(HintDailyChallengeCommand::Create(
        {.CostCurrency = costEtid, .CostAmount = cost, .DayIndex = dayIndex, .IsFreeFtue = isFree})));
    if (!result.successful() || !result.has_hint_daily_challenge_result()) {
        hinting.Release();
        RenderSwapButton();
        co_return;
    }
    // The hint booked the day's time played up to it, as a word does, and the open run goes on from there.
    if (_dailyBeganAtTime >= 0) {
        _dailyBeganAtTime = hintedAt;
    }
    Stats::Count(StatsAction::daily_challenge_hint,
                 {{StatsProp::streak, DailyState().streak()}, {StatsProp::rv, isRv}});

    const game::HintDailyChallengeCommandResult& hint = result.hint_daily_challenge_result();
    const int slot = hint.word_index();
    if (slot < 0 || slot >= std::ssize(_wordSlotData)) {
        co_return;
    }
    ZorbickDailyChallengeWordSlotData& data = _wordSlotData[slot].DailyChallengeData;
    data.HintLetters[hint.letter_index()] = hint.hinted_letter();
    if (hint.completes_word()) {
        // The answer that the hints spelled, which need not be the one listed in the row's place.
        data.EnteredWord = ReadGame(HasDailyChallengeDay(), DailyChallengeDayState(), [slot](const auto& game) {
            return ValueOr(game.current_entered_words(), slot, std::string());
        });
        Board->MyWordSlots[slot]->Render(_wordSlotData[slot]);
        if (co_await Step(CheckMatchEnd(/*onDisplay=*/false))) {
            co_return;
        }
        OnReclaimStagedLetters();
    } else {
        Board->MyWordSlots[slot]->Render(_wordSlotData[slot]);
        const std::string letter = ToLower(hint.hinted_letter());
        const auto tile = std::ranges::find_if(_gameLetters, [&](const Ref<GameLetter>& candidate) {
            return !candidate->StageContainer() && ToLower(candidate->Letter()) == letter;
        });
        if (tile != _gameLetters.end()) {
            OnGameLetterTapped(**tile, /*selectNewTrayContainer=*/false);
        }
    }
    hinting.Release();
    RenderSwapButton();
}

Task<> GameScreenView::PromptDailyChallengeHintBack() {
    const int videoHints = ReadGame(HasDailyChallengeDay(), DailyChallengeDayState(),
                                    [](const auto& game) { return game.num_rv_hints(); });
    const bool tookHint = co_await Step(DailyChallengeHintPromptDialog::Display(
        videoHints, Guarded(this, &GameScreenView::OnDailyChallengeHintRvTapped),
        Guarded(this, &GameScreenView::OnDailyChallengeHintPaidTapped)));
    if (!tookHint) {
        BackForce();
    }
}

} // namespace glimmer
