#include "ui/pets/PetsHomeTabContent.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "commands/pets/PetCommands.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/Slider.h"
#include "game/pets/PetBehaviour.h"
#include "game/pets/PetManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/framework/UIManager.h"

#include <algorithm>
#include <cmath>

namespace glimmer {
namespace {

/// Below this much time left, a hungry pet looks very hungry.
constexpr double VeryHungryHours = 1.0;

PetManager& Pets() {
    return *ServiceLocator::PetManager;
}

/// The feature bar stands on its own canvas, above the underlay: it steps aside while a panel is up.
ScopeGuard SetFeatureBarAside(GameObject& tab) {
    if (GameState::FeatureBar) {
        GameState::FeatureBar->HideImmediate();
    }
    return ScopeGuard([tab = Ref<GameObject>(&tab)] {
        if (GameState::FeatureBar && tab && tab->ActiveInHierarchy()) {
            GameState::FeatureBar->ShowImmediate();
        }
    });
}

} // namespace

GLIMMER_SCRIPT(PetsHomeTabContent);

void PetsHomeTabContent::Render() {
    HomeTabContent::Render();
    DevContainer->SetActive(!GameConstants::IsReleaseBuild());
    // The lobby's carousel, when it is unlocked, heads the match list of the home tab itself.
    if (_isCheckingPet || _isSettingName) {
        // Back on the tab while a sequence or the name editor waits for the player: its panel stays, or no tap
        // could ever end it.
        return;
    }
    PetTutorialStateSwitch.Clear();
    WrapErrors(RenderPet());
}

Task<> PetsHomeTabContent::RenderPet() {
    if (!_pet && !_isMakingPet) {
        const ScopeGuard making = HoldFlag(_isMakingPet);
        _pet = Pets().InstantiatePet(*PetAreaBack);
    }
    if (!_pet) {
        co_return;
    }
    const game::PetState state = PetManager::GetState();
    const game::PetSystemComponent& config = Pets().GetConfig();
    const game::PetBondTuning& tuning = Pets().GetBondTuning();
    const std::string status = Pets().GetPetStatus();

    PetNameLabel->SetText(state.name());
    const std::string food = FormatGrouped(state.food_amount()) + "/" + FormatGrouped(tuning.feed_amount());
    for (TextLabel* label : FoodAmountLabel) {
        label->SetText(food);
    }
    PetBondLabel->SetText(FormatGrouped(state.bond_level()));
    const Food::State bowl = status == PetStatus::Leaving                 ? Food::Rotten
                             : state.food_amount() == 0                   ? Food::Empty
                             : state.food_amount() < tuning.feed_amount() ? Food::Some
                                                                          : Food::Full;
    for (int index = 0; index < FoodStateSwitch.Count(); ++index) {
        FoodStateSwitch.Set(index, bowl);
    }

    _petTimerActive = false;
    _isCalmlyHungry = false;
    const DateTime deadline = PetDeadline(state);
    FoodContainer->SetActive(state.status() == PetStatus::Hungry);
    ChestContainer->SetActive(state.status() == PetStatus::Flying);
    if (state.status() == PetStatus::Egg) {
        PetStateSwitch.Set(Look::Egg);
        _pet->SetEgg();
        SetPetTimer(*EggTimerLabel, deadline, Pets().GetTimeToHatch());
    } else if (state.status() == PetStatus::Hungry) {
        PetStateSwitch.Set(Look::Hungry);
        SetPetTimer(*ProgressTimerLabel, deadline, config.time_to_feed());
        const bool isVeryHungry = IsVeryHungry(deadline - GameTime::Now());
        _pet->SetHungry(isVeryHungry);
        _isCalmlyHungry = !isVeryHungry;
    } else if (state.status() == PetStatus::Flying) {
        PetStateSwitch.Set(Look::Flying);
        _pet->SetFlying();
        SetPetTimer(*ProgressTimerLabel, deadline, tuning.time_to_reward());
    }
}

void PetsHomeTabContent::SetPetTimer(TextLabel& timerLabel, DateTime timer, int totalSeconds) {
    _petTimerActive = true;
    _petTimerSeconds = totalSeconds;
    _petTimer = timer;
    _petTimerLabel = &timerLabel;
    _petTimerText.Forget();
    _petTimerFill.reset();
    if (GameTime::Now() >= timer) {
        // A stage that has already ended waits for the lobby's next check.
        ProgressBar->SetValue(1);
        timerLabel.SetText(StringUtils::FormatTime(TimeSpan::Zero(), 2));
        _petTimerActive = false;
        return;
    }
    Update();
}

void PetsHomeTabContent::Update() {
    HomeTabContent::Update();
    if (_promise && !_isKeeping && LeavingContainer->ActiveSelf() && _keepingTicker.Tick()) {
        ShowKeeping();
    }
    if (!_petTimerActive) {
        return;
    }
    const DateTime now = GameTime::Now();
    if (now >= _petTimer) {
        // A dialog or a lesson in the way holds the pet's turn back until it has gone, while the tab shows: the pet
        // does not stay an egg under a finished countdown.
        if (!CheckPet() && IsPetHeldBack()) {
            return;
        }
        _petTimerActive = false;
        return;
    }
    if (_isCalmlyHungry && IsVeryHungry(_petTimer - now) && _pet) {
        _isCalmlyHungry = false;
        _pet->SetHungry(true);
    }
    SetTimerProgress(_petTimer - now, _petTimerSeconds);
}

bool PetsHomeTabContent::IsVeryHungry(TimeSpan left) {
    return left.TotalHours() < VeryHungryHours;
}

void PetsHomeTabContent::SetTimerProgress(TimeSpan left, int totalSeconds) {
    if (_petTimerLabel && _petTimerText.IsDue(left)) {
        _petTimerLabel->SetText(StringUtils::FormatTime(left, 2));
    }
    // The bar fills up as the deadline comes near; a stage of no length is full at once. It moves a thousandth at a
    // time, less than a pixel, so that a frame in which it would not move draws nothing.
    constexpr double Steps = 1000;
    const double share = totalSeconds > 0 ? left.TotalSeconds() / totalSeconds : 0;
    if (const auto filled = static_cast<float>(std::round(std::clamp(1 - share, 0.0, 1.0) * Steps) / Steps);
        filled != _petTimerFill) {
        ProgressBar->SetValue(filled);
        _petTimerFill = filled;
    }
}

bool PetsHomeTabContent::IsPetHeldBack() {
    return ServiceLocator::UI->IsDialogOpen() || Tutorial::IsScriptActive();
}

bool PetsHomeTabContent::CheckPet() {
    if (_isCheckingPet || _isSettingName) {
        return true;
    }
    if (IsPetHeldBack() || !_pet) {
        return false;
    }
    const std::string status = Pets().GetPetStatus();
    const Sequence sequence = status == PetStatus::Hatching  ? &PetsHomeTabContent::HandleHatching
                              : status == PetStatus::Feed    ? &PetsHomeTabContent::HandleFeeding
                              : status == PetStatus::Leaving ? &PetsHomeTabContent::HandleLeaving
                              : status == PetStatus::Collect ? &PetsHomeTabContent::HandleCollecting
                                                             : nullptr;
    if (!sequence) {
        return false;
    }
    _isCheckingPet = true;
    WrapErrors(RunSequence(sequence));
    return true;
}

Task<> PetsHomeTabContent::RunSequence(Sequence sequence) {
    // However the sequence ends, the tab is left usable: no busy flag, no panel, the figure in its place.
    const ScopeGuard release([this] {
        _isCheckingPet = false;
        _promise.reset();
        ClearPanels();
        MovePet(*PetAreaBack);
    });
    const ScopeGuard bar = SetFeatureBarAside(*this);
    MovePet(*PetAreaFront);
    co_await (this->*sequence)();
}

void PetsHomeTabContent::MovePet(GameObject& area) {
    if (_pet) {
        _pet->SetParentKeepingPlace(area);
    }
}

void PetsHomeTabContent::OnTutorialContinue() {
    _tutorialContinuePromise.TrySetResult(true);
}

Task<> PetsHomeTabContent::TutorialStep(Step::State state) {
    _tutorialContinuePromise = Promise<bool>();
    PetTutorialStateSwitch.Set(state);
    co_await _tutorialContinuePromise.GetTask();
}

Task<> PetsHomeTabContent::OnEditPetName() {
    if (_isSettingName || _isCheckingPet) {
        co_return;
    }
    const ScopeGuard editing = HoldFlag(_isSettingName);
    const ScopeGuard bar = SetFeatureBarAside(*this);
    const ScopeGuard release([this] {
        PetTutorialStateSwitch.Clear();
        Underlay->SetActive(false);
        MovePet(*PetAreaBack);
    });
    Underlay->SetActive(true);
    Underlay->SetAlpha(1);
    PetNameCloseButton->SetActive(true);
    MovePet(*PetAreaFront);
    PetNameInputField->SetText(PetManager::GetState().name());
    co_await TutorialStep(Step::Name);
}

Task<> PetsHomeTabContent::OnSetPetName() {
    // Only the white space at either end is taken off: a name left empty is stored as it is.
    const std::string name = Trim(PetNameInputField->Text());
    const bool isRenamed = name != PetManager::GetState().name();
    const bool isTutorial = !_isSettingName;
    // Kept before it is reported: a crash a moment later neither loses the name nor has it given and reported again.
    co_await EnqueueAndSave(SetPetNameCommand::Create({.Name = name}));
    if (isRenamed) {
        PetManager::LogName(isTutorial);
    }
    PetNameLabel->SetText(name);
    OnTutorialContinue();
}

void PetsHomeTabContent::OnEditNameClosed() {
    OnTutorialContinue();
}

void PetsHomeTabContent::OnUnderlayClicked() {
    if (_isSettingName) {
        OnTutorialContinue();
    }
}

Task<> PetsHomeTabContent::OnPetsHelpClicked() {
    const ScopeGuard release([this] { PetTutorialStateSwitch.Clear(); });
    co_await TutorialStep(Step::HowToPlay);
}

Task<> PetsHomeTabContent::OnDevAction(std::string action) {
    co_await Enqueue(PetDevActionCommand::Create({.Action = std::move(action)}));
    co_await RenderPet();
    CheckPet();
}

} // namespace glimmer
