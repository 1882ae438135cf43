#include "ui/game/GameScreenView.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "game/TurnProgressChestManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/game/dialogs/HelpDialogs.h"
#include "ui/prompts/HardBotOfferDialog.h"

namespace glimmer {
namespace {

// Seconds
constexpr float PauseBeforeScripts = 1;
constexpr float PauseBeforePointer = 2;
constexpr float PointerPollInterval = 0.1f;
constexpr float PointerSwing = 0.5f;

constexpr float PointerRise = 100;

} // namespace

Task<> GameScreenView::StartScripts() {
    // The first lesson of either first game asks for a word: the solo game's of the first letters, the first duel's
    // of any. A word played in the moment before it begins would leave it asking for letters that have gone, or for a
    // word in a turn that has passed, and the player with nothing else to do.
    // The letters wait for a duel's lesson too, such as the chest's: a word begun just before it would be cut off by
    // its underlay.
    ScopeGuard awaitingLesson;
    if (HasLessonToCome()) {
        awaitingLesson = BeginAction(GameScreenActionState::AwaitingLesson);
    }
    co_await Pause(PauseBeforeScripts);
    if (IsDailyChallenge()) {
        co_await ShowDailyChallengeHelpOnce();
    } else if (FtueMatchTuning()) {
        co_await StartFirstTimeLessons();
    } else {
        co_await StartDuelLessons();
    }
}

bool GameScreenView::HasLessonToCome() const {
    const UXScriptManager& scripts = *ServiceLocator::UXScripts;
    if (IsDailyChallenge()) {
        return false;
    }
    if (FtueMatchTuning()) {
        return scripts.HasUpcomingScript(IsSoloFtueMatch() ? game::FtueSoloGameContext : game::FtueBotGameContext);
    }
    return TurnProgressChestManager::IsFeatureUnlocked() && scripts.HasUpcomingScript(game::GameScreenContextCosmetics);
}

Task<> GameScreenView::StartFirstTimeLessons() {
    if (!IsSoloFtueMatch()) {
        if (!BonusTilesHelpDialog::HasSeen()) {
            co_await Step(BonusTilesHelpDialog::Display());
        }
        Tutorial::LookForAndStartScripts(game::FtueBotGameContext);
        co_return;
    }
    if (!TileDragHelpDialog::HasSeen()) {
        co_await Step(TileDragHelpDialog::Display());
    }
    if (Feature::IsUnlocked(KnownETs::FeatureFreecash) &&
        ServiceLocator::UXScripts->HasUpcomingScript(game::FtueSoloGameContext)) {
        co_await Step(FreecashSignUpDialog::Display("match"));
    }
    Tutorial::LookForAndStartScripts(game::FtueSoloGameContext);
    Run(TrySetLetterPointer());
}

Task<> GameScreenView::StartDuelLessons() {
    if (TurnProgressChestManager::IsFeatureUnlocked()) {
        Tutorial::LookForAndStartScripts(game::GameScreenContextCosmetics);
        const auto& badges = GameState::Player->Record().cosmetics_state().badges_active();
        if (std::ranges::any_of(badges, [](const auto& badge) { return badge.second; })) {
            Tutorial::LookForAndStartScripts(game::GameScreenCanAffordCosmetic);
        }
    }
    if (!Tutorial::IsScriptActive() && _matchGameState->hard_bot_match_etid() > 0 && _matchGameState->turns().empty() &&
        GameState::Player->GetCounterValue("hard_bot_offer") == 1) {
        const bool veryHard = _matchGameState->hard_bot_match_etid() == KnownETs::VeryHardBotDifficulty;
        co_await Step(HardBotOfferDialog::Display(veryHard, _match->UniqueId));
    }
    if (ShouldTimeTurns()) {
        Tutorial::LookForAndStartScripts(game::TurnTimerClassicMatchContext);
    }
    co_return;
}

Task<> GameScreenView::TrySetLetterPointer() {
    co_await Pause(PauseBeforePointer);
    while (Tutorial::IsScriptActive() && _stagedWord.empty()) {
        if (GetRoundNumber() == 1 && ServiceLocator::UXScripts->HighlightedKey() == "LetterArea") {
            FtueLetterPointer->SetActive(true);
            FtueLetterPointer->SetAnchoredPosition({});
            Tweens::AnchoredY(FtueLetterPointer, PointerRise, PointerSwing)
                .SetEase(Ease::Linear)
                .SetLoops(Tween::Endless, LoopType::Yoyo);
            co_return;
        }
        HideLetterPointer();
        co_await Pause(PointerPollInterval);
    }
}

void GameScreenView::HideLetterPointer() {
    Tweens::Kill(*FtueLetterPointer);
    FtueLetterPointer->SetActive(false);
}

void GameScreenView::OnBeforeUxScriptBegin(const game::EntityTemplate& script) {
    if (GameState::Player->Templates().GetEntityTemplateName(&script) == "e_ftue_zorbick_extra_letter_pu") {
        RefreshExtraLetterPrice();
        Stats::Count(StatsAction::view_extra_letter_tutorial);
    }
    HideMRecAd();
}

} // namespace glimmer
