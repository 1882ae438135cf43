/*
 * Turns the kind of a tutorial step into a fresh action object, which the driver begins and later
 * tells that its step is over. A kind with a one-off effect pairs a plain function with `Effect`,
 * whose type argument, if there is one, is the view event raised shortly afterwards for the step's
 * criterion to catch. The overlay has a class of its own, because it must be taken down when its
 * step is left or be handed on to a later one. The carousel, joker and album effects look their
 * views up as they run and quietly do nothing when those are missing.
 */
#include "ui/tutorial/UXScriptActions.h"

#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "events/ViewEventBus.h"
#include "meta/tutorial/UXScriptManager.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/album/AlbumTabContent.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/board/GameLetter.h"
#include "ui/game/board/LetterArea.h"
#include "ui/game/dialogs/HelpDialogs.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/lobby/carousel/LobbyCarouselView.h"
#include "ui/lobby/home/HomeTabContent.h"
#include "ui/lobby/list/LobbyScrollerView.h"
#include "ui/tutorial/TutorialOverlay.h"

namespace glimmer {
namespace {

using Step = game::UXScriptAction;

constexpr Logger Log{"UXScriptActions"};

/// Long enough for the step's criterion to be watching, and for the player to see the effect.
constexpr auto EventDelay = 250ms;

constexpr auto DailyChallengeIntroPath = "UI/DailyChallenge/DailyChallengeNewFeatureDialog";

// Raises a default-made `Kind` after the delay. `Begin` does not wait for it, so the event still
// comes if the step has been left in the meantime.
template <class Kind>
Task<> DelayViewEvent() {
    co_await Delay(EventDelay);
    ServiceLocator::ViewEvents->Raise(Kind());
}

// Null when there is no active scene, so callers must check.
Ref<ScreenView> ActiveScreen() {
    const Ref<BaseScene> scene = ServiceLocator::UI->ActiveScene;
    return scene ? scene->GetActiveScreenView() : nullptr;
}

// For kinds that need no work when they begin. Those given an event type still announce themselves
// through `Effect`.
void DoNothing(const Step&) {}

void ShowSingleTimeReward(const Step& step) {
    const int gift = step.single_time_reward().entity_template_id();
    // Kept with the script's completion, which is saved as the script ends: a game closed before the collect offers
    // the gift again, and only a gift that was shown.
    if (CanEnqueue()) {
        WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = UXScriptManager::GiftShownFlag(gift), .FlagValue = 1})));
    }
    // Not held up by the flag above: the dialog is started without waiting for the command to
    // finish.
    WrapErrors(SingleTimeGrantDialog::Display(gift));
}

void ShowBonusTilesIntro(const Step&) {
    WrapErrors(BonusTilesHelpDialog::Display());
}

void ShowDailyChallengeIntro(const Step&) {
    game::FeatureUnlockedPrompt prompt;
    prompt.mutable_dialog_asset()->set_path(DailyChallengeIntroPath);
    FeatureUnlockedDialog::Display(KnownETs::FeatureDailyChallenge, prompt);
}

// The name is taken by value because the coroutine suspends while the screen is shown, and a
// reference into the caller's step could dangle by the time it is compared.
Task<> OpenLobbyTab(std::string tabName) {
    const Ref<ScreenView> screen = co_await ServiceLocator::UI->ActiveScene->BeginShowScreenAsync(
        MainScene::LobbyScreenViewId, {}, {.Back = true});
    if (const auto* lobby = dynamic_cast<LobbyScreenView*>(screen.Get())) {
        const std::vector<Ref<TabButton>>& buttons = lobby->TabContainer->TabButtons();
        const auto named = std::ranges::find(buttons, tabName, [](const auto& button) { return button->TabName; });
        // A name that matches no tab leaves the lobby on whichever tab it shows.
        if (named != buttons.end()) {
            (*named)->OnClicked();
        }
    }
}

void ShowHomeTab(const Step& step) {
    WrapErrors(OpenLobbyTab(step.show_home_tab().tabname()));
}

// Null as soon as one link is missing: no active lobby, home contents of another type or not made
// yet, or no carousel cell in the list.
Ref<LobbyCarouselView> FindCarousel() {
    const Ref<LobbyScreenView> lobby = LobbyScreenView::Active();
    const auto* home = lobby ? dynamic_cast<HomeTabContent*>(lobby->HomeTabButton->MadeContents()) : nullptr;
    return home ? dynamic_cast<LobbyCarouselView*>(home->MatchList->GetCellViewForType(LobbyCellType::Carousel).Get())
                : nullptr;
}

void SetAndLockCarousel(const Step& step) {
    using enum CarouselItemType;
    // The keys are matched exactly, including case, against the text in the step's content, so
    // renaming one here breaks the steps that use it.
    static const std::map<std::string, CarouselItemType> typesByName{{"Quibbo", Quibbo},
                                                                     {"DailyChallenge", DailyChallenge},
                                                                     {"HighScoreEvent", HighScoreEvent},
                                                                     {"TotalScoreEvent", TotalScoreEvent},
                                                                     {"SuggestedMatch", SuggestedMatch},
                                                                     {"DuelJourneyEvent", DuelJourneyEvent},
                                                                     {"SeasonalAchievement", SeasonalAchievement},
                                                                     {"PickPrize", PickPrize},
                                                                     {"Temple", Temple},
                                                                     {"DailyTasks", DailyTasks},
                                                                     {"PiggyBank", PiggyBank}};

    if (const Ref<LobbyCarouselView> carousel = FindCarousel()) {
        // Scrolling stops even if the name is unknown: "Temple" stops it and moves to that card,
        // while a name outside the map just stops it where it is.
        carousel->ToggleAutoScroll(false);
        if (const auto type = typesByName.find(step.lock_carousel().carousel_item_type()); type != typesByName.end()) {
            carousel->ScrollToItemType(type->second);
        }
    }
}

// Reaches just the jokers attached to a stage container at this moment. One placed later stays
// free, and the event is raised even if none was found.
void LockJokerLetters(const Step&) {
    const Ref<ScreenView> screen = ActiveScreen();
    if (!screen) {
        return;
    }
    for (const Ref<LetterStageContainer>& container : screen->GetComponentsInChildren<LetterStageContainer>()) {
        if (const Ref<GameLetter> letter = container->AttachedLetter(); letter && letter->IsJoker()) {
            // Both are set, since a letter has two ways to leave its place: being returned to the
            // tray and being dragged.
            letter->AllowReturnToTray = false;
            letter->LockDragging();
        }
    }
}

void OpenAlbumHelp(const Step&) {
    const Ref<LobbyScreenView> lobby = LobbyScreenView::Active();
    TabButton* const button = lobby ? lobby->Tab("album") : nullptr;
    if (!button) {
        return;
    }
    // The cast gives null for contents of another type or for none at all, and then no help opens,
    // though the step still announces itself.
    if (auto* album = dynamic_cast<AlbumTabContent*>(button->Contents())) {
        WrapErrors(album->OnHelpClicked());
    }
}

/// A kind that has its effect when the step begins, and undoes nothing. It announces itself with a `Kind` of event.
template <class Kind = void>
class Effect final : public IUXScriptAction {
public:
    explicit Effect(void (*effect)(const Step&)) : _effect(effect) {}

    void Begin(const Step& step) override {
        // Runs before the event is scheduled: if the effect throws, no event follows, and the
        // driver catches the error and passes over the step.
        _effect(step);
        // With the default `void` the branch is dropped at compile time, so no event of type
        // `void` is ever formed.
        if constexpr (!std::is_void_v<Kind>) {
            WrapErrors(DelayViewEvent<Kind>());
        }
    }

private:
    void (*_effect)(const Step&);
};

/// Shows the tutorial overlay until its step is left or, if it is to be kept, until the next overlay step begins.
class OverlayAction final : public IUXScriptAction {
public:
    void Begin(const Step& step) override {
        Log.Info("Displaying tutorial ");
        // Emptied as it is read, so that a kept overlay is hidden once, and before the new one is
        // made, so that the two do not stand together.
        if (const Ref<TutorialOverlay> kept = std::exchange(previousStepOverlay, {})) {
            kept->BeginHide();
        }
        // Remembered here because `OnActionMarkedComplete` is not given the step.
        _keep = step.tutorial_overlay().keep_in_next_tutorial_step();
        _overlay = TutorialOverlay::Create();
        _overlay->Display(step);
        WrapErrors(DelayViewEvent<game::TutorialOverlayShownViewEvent>());
    }

    void OnActionMarkedComplete() override {
        if (_keep) {
            previousStepOverlay = _overlay;
        } else if (_overlay) {
            // The overlay is missing if `Create` threw, since the driver marks the action complete
            // after a failed start too.
            _overlay->BeginHide();
        }
    }

private:
    // Static because each step has its own action, and the driver lets go of the one that kept the
    // overlay before the next begins.
    static inline Ref<TutorialOverlay> previousStepOverlay;

    Ref<TutorialOverlay> _overlay;
    bool _keep = false;
};

} // namespace

// A new object on each call, so that what an action remembers, such as its overlay, belongs to one
// step alone.
std::shared_ptr<IUXScriptAction> ExtractAction(const Step& step) {
    switch (step.Action_case()) {
    case Step::kTutorialOverlay:
        return std::make_shared<OverlayAction>();
    case Step::kSingleTimeReward:
        return std::make_shared<Effect<>>(ShowSingleTimeReward);
    case Step::kShowHomeTab:
        return std::make_shared<Effect<>>(ShowHomeTab);
    case Step::kShowDailyChallengeIntro:
        return std::make_shared<Effect<>>(ShowDailyChallengeIntro);
    case Step::kShowBonusTilesIntro:
        return std::make_shared<Effect<>>(ShowBonusTilesIntro);
    case Step::kLockCarousel:
        return std::make_shared<Effect<game::CarouselLockedViewEvent>>(SetAndLockCarousel);
    case Step::kLockJokerLetter:
        return std::make_shared<Effect<game::JokerLetterLockedViewEvent>>(LockJokerLetters);
    case Step::kOpenAlbumEventHelpDialog:
        return std::make_shared<Effect<game::AlbumEventHelpDialogOpenedViewEvent>>(OpenAlbumHelp);
    case Step::kForceJokerSelection:
        return std::make_shared<Effect<game::JokerSelectionLockedViewEvent>>(DoNothing);
    case Step::kToggleTutorialVariantElements:
        return std::make_shared<Effect<game::TutorialVariantElementsToggledViewEvent>>(DoNothing);
    // These have no effect and raise no event of their own. The driver still gives the step its
    // underlay, its highlights and its criterion.
    case Step::kLockWord:
    case Step::kGameInput:
    case Step::kHold:
    case Step::kMoveBoardPiece:
    case Step::kApplyCoinSpray:
    case Step::kForceClickLetter:
        return std::make_shared<Effect<>>(DoNothing);
    case Step::ACTION_NOT_SET:
        break;
    }
    // The driver treats null as a failed start, logs it and moves on to the next step.
    return nullptr;
}

std::string KindName(const Step& step) {
    // The case of a oneof equals the number of the field that is set. It is 0 when none is, which
    // no field can have, so the lookup gives null. A kind must be a message field, as a scalar one
    // has no message type to name.
    const auto* field = Step::descriptor()->FindFieldByNumber(step.Action_case());
    return field ? field->message_type()->name() : "";
}

} // namespace glimmer
