#include "ui/game/GameScreenView.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "commands/account/InterstitialCommands.h"
#include "common/Containers.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "events/ViewEventBus.h"
#include "game/TurnProgressChestManager.h"
#include "game/ZorbickGameManager.h"
#include "game/lobby/LobbyMatches.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/Scoring.h"
#include "game/rules/TurnRules.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameScreenView"};
constexpr double TickSeconds = 0.05;
constexpr double BonusDayCheckSeconds = 1;

/// The scoreboard's `eventKind` outside events; in one, it is the match's game mode.
constexpr auto NoEvent = "none";

} // namespace

GLIMMER_SCRIPT(GameScreenView);

Ref<GameScreenView> GameScreenView::Active() {
    const Ref<BaseScene> scene = ServiceLocator::UI ? ServiceLocator::UI->ActiveScene : nullptr;
    return scene ? dynamic_cast<GameScreenView*>(scene->GetActiveScreenView().Get()) : nullptr;
}

void GameScreenView::Awake() {
    ChestMeter->ChestHelpDialogClosed.Subscribe(this, &GameScreenView::OnChestHelpDialogClosed);
    MatchEndOverlay->ViewBoardClicked.Subscribe(this, [this] {
        CleanUpGameLetters();
        ToggleLetterArea(false);
        OnViewCompletedGame();
    });
}

Task<> GameScreenView::Setup(std::any args) {
    CleanUp();
    co_await ScreenView::Setup(args);
    BeginVisit(std::any_cast<Args>(std::move(args)));
    if (IsDailyChallenge()) {
        AdoptMatch(nullptr);
        SetupDailyChallenge();
    } else {
        SetupMatch();
    }
    Board->Init(IsDailyChallenge() || IsSolo(), _match ? _match->OpponentId() : GameLetter::NoOwner, *this);
    WrapErrors(Board->ShowGameboard(/*mine=*/true, /*immediate=*/true));
    RenderHeaderButtons();
    ResetTurnTimerPanel();
    ServiceLocator::Sound->PlayClip("MatchStart");

    if (!IsReadOnly()) {
        RenderPlayableGame();
    } else {
        OnViewCompletedGame();
    }
    if (_gameScreenArgs.ConcededMatchResult) {
        ShowMatchEnd(_gameScreenArgs.ConcededMatchResult);
    } else if (const auto booked = _match ? ZorbickGameManager::BookedRewards(_match->UniqueId) : std::nullopt) {
        // An end booked before its screen opened (one that the service gave the match, or one whose screen a kill
        // closed) shows what it paid.
        ShowMatchEnd(booked);
    }
    ToggleLetterArea(false);
}

void GameScreenView::BeginVisit(Args args) {
    _visit = std::make_shared<Object>();
    _gameScreenArgs = std::move(args);
    _currentActionState = GameScreenActionState::None;
    _hasOpened = _hasMatchNews = _hasEnded = _isDialogOpen = false;
    _stagedWord.clear();

    Set("daily", IsDailyChallenge());
    LetterArea->SetInteractable(true);
    CoinWidget->Init(KnownETs::Coins);
    Scoreboard->MyProfile->SetupAsMe();
    HideOverlays();
}

void GameScreenView::HideOverlays() {
    JokerOverlay->SetActive(false);
    ExtraBoosterOverlay->SetActive(false);
    NotMyTurnOverlay->Init();
    NotMyTurnOverlay->Hide();
    ChestMeter->Hide();
    TurnProgressChestOverlay->Hide();
    MatchEndOverlay->SetActive(false);
    DailyChallengeCompleteOverlay->Hide();
    DailyChallengeMetaCompleteOverlay->Hide();
    MatchStartOverlay->SetActive(false);
    RoundStartOverlay->Hide();
    SettingsOverlay->Hide();
    EventGameEndOverlay->Hide();
    DailyChallengeStartOverlay->SetActive(false);
    DailyChallengeCompleteOverlayContainer->SetActive(false);
    DailyMetaCompleteOverlayContainer->SetActive(false);
    DailyChallengeHelpButton->SetActive(false);
    DailyChallengeMetaTimer->SetActive(false);
}

void GameScreenView::SetupMatch() {
    AdoptMatch(ServiceLocator::ZorbickGameManager->GetMatch(_gameScreenArgs.MatchId));
    const game::MatchGameState& state = _matchGameState.value();
    Log.Info("Bot difficulty: {}",
             _match->IsBotMatch ? GameState::Player->Templates().GetEntityTemplateName(_match->BotDifficultyEtid())
                                : "N/A");

    Scoreboard->TheirProfile->SetupAsOpponent(_match->UniqueId);
    Scoreboard->Set("eventKind", IsEventGame() ? GetGameMode() : NoEvent);
    const int difficulty = state.hard_bot_match_etid();
    Set("hardBot", difficulty < 1                                  ? HardBot::State()
                   : difficulty == KnownETs::VeryHardBotDifficulty ? HardBot::VeryHard
                                                                   : HardBot::Hard);
    RenderZorbickBonusOfTheDay();
    if (!_gameScreenArgs.ConcededMatchResult && !IsSolo() && MyTurnCount() < 1) {
        MatchStartOverlay->Display(*_match, _gameScreenArgs);
    }
    if (IsDuelJourneyMatch() && !IsEventGame()) {
        WrapErrors(Enqueue(RecordForcedInterstitialViewedCommand::Create(
            {.PlacementId = "dj_match", .EntityTemplateId = KnownETs::FeatureDJReminderDialog})));
    }
}

bool GameScreenView::IsReadOnly() const {
    return _match && (_gameScreenArgs.ConcededMatchResult ||
                      (_match->IsComplete() && LobbyMatches::IsComplete(*_match)) || (!IsFtueMatch() && !TurnState()));
}

bool GameScreenView::IsMatchResolved() const {
    return Contains(GameState::Player->Record().resolved_matches(), _match->UniqueId);
}

void GameScreenView::RenderPlayableGame() {
    RenderZorbick();
    InitGameLetters();
    RenderWordSlots(/*onDisplay=*/true);
    RenderScoreboard();
    RenderRounds();
    RenderOpponentStatus();
    if (TurnProgressChestManager::HasChestsToFill() && !IsDailyChallenge() && !IsSolo() && !IsDuelJourneyMatch()) {
        ChestMeter->Show();
    }
}

void GameScreenView::RenderZorbickBonusOfTheDay() {
    _showsBonusDay = IsDorizBonusEventActive();
    _bonusDayCheckedAt = Clock::Realtime();
    Board->RenderZorbickBonus(_matchGameState.value());
}

// A word on its way draws the meter as it lands.
void GameScreenView::FollowTheBonusDay() {
    if (!_matchGameState || !IsIdle() || Clock::Realtime() - _bonusDayCheckedAt < BonusDayCheckSeconds) {
        return;
    }
    _bonusDayCheckedAt = Clock::Realtime();
    if (IsDorizBonusEventActive() != _showsBonusDay) {
        RenderZorbickBonusOfTheDay();
        RenderZorbick();
    }
}

void GameScreenView::RenderHeaderButtons() {
    BackButton->SetActive(IsDailyChallenge() || (!IsFtueMatch() && ChestHelpDialog::HasSeen()));
    SettingsButton->SetActive(!IsDailyChallenge() && !IsFtueMatch());
}

void GameScreenView::OnShowing(bool) {
    ServiceLocator::Sound->SwitchBGM(SoundManager::BGM_Game);
    if (!_visit) {
        // Coming back from another screen, which does not set this one up.
        Args args = _gameScreenArgs;
        args.IsNewMatch = args.EnergySpent = false;
        args.ConcededMatchResult.reset();
        WrapErrors(Setup(std::move(args)));
    }
}

void GameScreenView::OnShown(bool back) {
    ScreenView::OnShown(back);
    Run(OnDisplayed());
}

void GameScreenView::OnHidding(bool back) {
    if (_visit) {
        SetReaminingTurnTime();
        // However the player leaves a day, by a prompt or not, the play since its last word is booked.
        if (IsDailyChallenge()) {
            WrapErrors(OnGameExit());
        }
        HideMRecAd();
        ServiceLocator::Sound->SwitchBGM(SoundManager::BGM_Main);
    }
    ScreenView::OnHidding(back);
}

void GameScreenView::CleanUp() {
    ScreenView::CleanUp();
    _visit.reset();
    CleanUpGameLetters();
    _wordSlotData.clear();
    _bonusGemsToFly = 0;
    _updateSwapTimerAt.reset();
    _shouldUpdateTurnTimer = false;
    _turnTimerStampedRolled = false;
}

void GameScreenView::Subscribe() {
    ScreenView::Subscribe();
    ServiceLocator::Matches->OnMatchUpdated.Subscribe(this, &GameScreenView::OnMatchUpdated);
    ServiceLocator::Matches->OnBotMoveMade.Subscribe(this, &GameScreenView::OnMatchUpdated);
    ServiceLocator::Matches->OnBotMatchTurnStarted.Subscribe(this, &GameScreenView::OnBotMatchTurnStarted);
    ZorbickBonusGemsBooked.Subscribe(this, &GameScreenView::OnZorbickBonusGemsBooked);
    ServiceLocator::ViewEvents->Subscribe<game::PopupOpenedViewEvent>(this, &GameScreenView::OnDialogOpened);
    if (ServiceLocator::UXScripts) {
        ServiceLocator::UXScripts->OnBeforeUXScriptBegin.Subscribe(this, &GameScreenView::OnBeforeUxScriptBegin);
    }
}

void GameScreenView::Unsubscribe() {
    if (ServiceLocator::Matches) {
        ServiceLocator::Matches->OnMatchUpdated.Unsubscribe(this);
        ServiceLocator::Matches->OnBotMoveMade.Unsubscribe(this);
        ServiceLocator::Matches->OnBotMatchTurnStarted.Unsubscribe(this);
    }
    ZorbickBonusGemsBooked.Unsubscribe(this);
    if (ServiceLocator::UXScripts) {
        ServiceLocator::UXScripts->OnBeforeUXScriptBegin.Unsubscribe(this);
    }
    if (ServiceLocator::ViewEvents) {
        ServiceLocator::ViewEvents->Unsubscribe<game::PopupOpenedViewEvent>(this);
    }
}

bool GameScreenView::IsOnScreen(const MatchPtr& match) const {
    return match && _match && match->UniqueId == _match->UniqueId;
}

void GameScreenView::OnMatchUpdated(const MatchPtr& match) {
    if (IsOnScreen(match)) {
        const bool isNewOpponent = match->OpponentId() != _match->OpponentId();
        AdoptMatch(match);
        _hasMatchNews = true;
        if (isNewOpponent) {
            WrapErrors(ShowNewOpponent());
        }
    }
}

Task<> GameScreenView::ShowNewOpponent() {
    const MatchPtr match = _match;
    const auto showOpponent = [this, &match] {
        if (IsOnScreen(match) && _match->OpponentId() == match->OpponentId()) {
            Scoreboard->TheirProfile->SetupAsOpponent(match->UniqueId);
            Board->SetOpponent(match->OpponentId());
            RenderOpponentStatus();
        }
    };
    showOpponent();
    co_await match->LoadProfiles();
    showOpponent();
}

void GameScreenView::OnBotMatchTurnStarted(const MatchPtr& match) {
    if (IsOnScreen(match)) {
        AdoptMatch(match);
    }
}

// This comes before a frame has shown the new balance. Gems that another flow books, as a start does for a turn that a
// kill cut short, the counter counts in at once.
void GameScreenView::OnZorbickBonusGemsBooked(const std::string& matchId, int gems) {
    if (_match && _match->UniqueId == matchId && _currentActionState == GameScreenActionState::Submitting) {
        _bonusGemsToFly += gems;
        CoinWidget->Withhold(gems);
    }
}

void GameScreenView::Update() {
    if (!_visit || Clock::Realtime() - _lastTick <= TickSeconds) {
        return;
    }
    _lastTick = Clock::Realtime();
    UpdateSwapTimer();
    FollowTheVideos();
    if (_isDialogOpen && !ServiceLocator::UI->IsDialogOpen()) {
        _isDialogOpen = false;
        ResumeTimers();
    }
    if (IsDailyChallenge()) {
        UpdateDailyChallengeTimer();
    }
    UpdateTurnTimer();
    FollowTheBonusDay();
    FollowTheOpponentsPresence();
    if (_hasMatchNews && _hasOpened) {
        Run(RecapOpponentMoveIfNecessary());
    }
}

void GameScreenView::OnDialogOpened() {
    if (!std::exchange(_isDialogOpen, true)) {
        HideMRecAd();
        PauseTimers();
    }
}

void GameScreenView::OnApplicationPaused(bool paused) {
    if (!_visit) {
        return;
    }
    if (paused) {
        PauseTimers();
    } else if (!_isDialogOpen) {
        ResumeTimers();
    }
}

void GameScreenView::PauseTimers() {
    SetReaminingTurnTime();
    if (IsDailyChallenge()) {
        WrapErrors(OnGameExit());
    }
}

void GameScreenView::ResumeTimers() {
    WrapErrors(IsDailyChallenge() ? BeginDailyChallengeTimer() : StartTurnTimer());
}

} // namespace glimmer
