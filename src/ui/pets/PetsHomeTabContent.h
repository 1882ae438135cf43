#pragma once

#include "base/TimeFormat.h"
#include "engine/animation/Animator.h"
#include "engine/ui/TextInput.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/lobby/Ticker.h"
#include "ui/lobby/home/HomeTabContent.h"

namespace glimmer {

class PetBehaviour;
class Slider;

/// The home tab while the player has a pet: everything of the home tab, and the pet with its name, bond level, food
/// and countdown. When the pet's stage ends it plays what the pet's status calls for: the hatching with its tutorial,
/// the feeding, the leaving and the collecting of the flight's reward.
class PetsHomeTabContent final : public HomeTabContent {
public:
    /// How the pet looks.
    struct Look : LayoutStates<Look> {
        static constexpr State Egg{"egg"}, Hungry{"hungry"}, Flying{"flying"};
    };
    /// How full its bowl is.
    struct Food : LayoutStates<Food> {
        static constexpr State Empty{"empty"}, Some{"some"}, Full{"full"}, Rotten{"rotten"};
    };
    /// The tutorial, naming and help panel; the empty state shows none.
    struct Step : LayoutStates<Step> {
        static constexpr State Intro{"intro"}, Name{"name"}, Bond{"bond"}, Feed1{"feed1"}, Feed2{"feed2"},
            HowToPlay{"how_to_play"};
    };
    /// How a leaving pet can be kept.
    struct Keeping : LayoutStates<Keeping> {
        static constexpr State Rv{"rv"}, Gems{"gems"};
    };

    /// Starts the sequence that the pet's status calls for. True while the tab is busy with the pet: a sequence or
    /// the name editor runs, or one was just started.
    bool CheckPet();
    /// Draws the pet and starts its countdown.
    Task<> RenderPet();

    bool IsCheckingPet() const { return _isCheckingPet; }
    bool IsSettingName() const { return _isSettingName; }
    const Ref<PetBehaviour>& Pet() const { return _pet; }

protected:
    void Render() override;
    void Update() override;

private:
    /// A dialog or a lesson is in the way of the pet's sequences.
    static bool IsPetHeldBack();
    void SetPetTimer(TextLabel& timerLabel, DateTime timer, int totalSeconds);
    void SetTimerProgress(TimeSpan left, int totalSeconds);
    /// Whether the time left to a hungry pet is its last hour, in which it looks very hungry.
    static bool IsVeryHungry(TimeSpan left);
    using Sequence = Task<> (PetsHomeTabContent::*)();
    /// Runs it with the figure in front, and leaves the tab usable however it ends.
    Task<> RunSequence(Sequence sequence);
    /// Puts the figure in front of the panels, or back, where it stands on screen.
    void MovePet(GameObject& area);

    // The naming, tutorial and help panel (PetsHomeTabContent.cpp).
    void OnTutorialContinue();
    Task<> OnSetPetName();
    Task<> OnEditPetName();
    void OnEditNameClosed();
    void OnUnderlayClicked();
    Task<> OnPetsHelpClicked();
    /// Shows the panel's state until the step is done.
    Task<> TutorialStep(Step::State state);
    Task<> OnDevAction(std::string action);

    // The sequences (PetSequences.cpp).
    Task<> HandleHatching();
    Task<> HandleFeeding();
    Task<> HandleLeaving();
    /// How the leaving pet can be kept: by a video while one can be watched, else for gems. Followed while the
    /// panel waits, so that a video that loads or goes changes the offer.
    void ShowKeeping();
    Task<> HandleCollecting();
    void OnContinueFeeding();
    void OnContinueReward();
    Task<> OnFeedLeavingGems();
    Task<> OnFeedLeavingRv();
    Task<> OnContinueLeaving();
    /// Waits until a handler completes the step.
    Task<> TapStep();
    void CompleteTapStep();
    /// Puts panels and the underlay away, also after an error.
    void ClearPanels();

    // The pet area.
    Element<> PetAreaBack{this, "petAreaBack"};
    Element<> PetAreaFront{this, "petAreaFront"};
    Switch<Look> PetStateSwitch{this, "petStateSwitch"};
    Element<TextLabel> PetNameLabel{this, "petNameLabel"};
    Element<TextLabel> PetBondLabel{this, "petBondLabel"};
    Element<TextLabel> EggTimerLabel{this, "eggTimerLabel"};
    Element<TextLabel> ProgressTimerLabel{this, "progressTimerLabel"};
    Element<Slider> ProgressBar{this, "progressBar"};
    Elements<TextLabel> FoodAmountLabel{this, "foodAmountLabel"};
    Switches<Food> FoodStateSwitch{this, "foodStateSwitch"};
    Element<> FoodContainer{this, "foodContainer"};
    Element<> ChestContainer{this, "chestContainer"};
    Template FoodCopy{this, "foodTemplate"};
    Template ChestCopy{this, "chestTemplate"};
    Element<> Underlay{this, "underlay"};
    Switch<Step> PetTutorialStateSwitch{this, "petTutorialStateSwitch"};
    Element<TextInput> PetNameInputField{this, "petNameInputField"};
    Element<> PetNameCloseButton{this, "petNameCloseButton"};
    Element<> DevContainer{this, "devContainer"};

    // The feeding panel.
    Element<> FeedingContainer{this, "feedingContainer"};
    Element<Animator> FeedingCongratsAnim{this, "feedingCongratsAnim"};
    Element<> FeedingMessageText{this, "feedingMessageText"};
    Element<> TapToFeedText{this, "tapToFeedText"};
    Element<> FeedingFoodMarker{this, "feedingFoodMarker"};
    Element<> FeedingState1{this, "feedingState1"};
    Element<> FeedingState2{this, "feedingState2"};
    Element<TextLabel> FlyingMessageText{this, "flyingMessageText"};

    // The reward panel.
    Element<> RewardContainer{this, "rewardContainer"};
    Element<Animator> RewardCongratsAnim{this, "rewardCongratsAnim"};
    Element<TextLabel> RewardMessageText{this, "rewardMessageText"};
    Element<TextLabel> RewardPetBondLabel{this, "rewardPetBondLabel"};
    Element<> TapToOpenText{this, "tapToOpenText"};
    Element<> RewardChestContainer{this, "rewardChestContainer"};
    Element<> RewardChestMarker{this, "rewardChestMarker"};
    Element<Animator> RewardChestAnimation{this, "rewardChestAnimation"};
    Element<> RewardState1{this, "rewardState1"};
    Element<> RewardState2{this, "rewardState2"};
    Element<> RewardState3{this, "rewardState3"};
    Elements<ChestOpenedRewardItem> RewardItems{this, "rewardItems"};

    // The leaving panel.
    Element<> LeavingContainer{this, "leavingContainer"};
    Element<TextLabel> LeavingMessageText{this, "leavingMessageText"};
    Elements<TextLabel> FeedImmediateCostLabel{this, "feedImmediateCostLabel"};
    Switch<Keeping> LeavingStateSwitch{this, "leavingStateSwitch"};

    Tap _editName{this, "editPetNameButton", &PetsHomeTabContent::OnEditPetName};
    Tap _setName{this, "setPetNameButton", &PetsHomeTabContent::OnSetPetName};
    Tap _closeName{this, "petNameCloseButton", &PetsHomeTabContent::OnEditNameClosed};
    Tap _underlay{this, "underlay", &PetsHomeTabContent::OnUnderlayClicked};
    Tap _help{this, "petsHelpButton", &PetsHomeTabContent::OnPetsHelpClicked};
    Tap _introNext{this, "introNextButton", &PetsHomeTabContent::OnTutorialContinue};
    Tap _bondNext{this, "bondNextButton", &PetsHomeTabContent::OnTutorialContinue};
    Tap _feed1Next{this, "feed1NextButton", &PetsHomeTabContent::OnTutorialContinue};
    Tap _feed2Next{this, "feed2NextButton", &PetsHomeTabContent::OnTutorialContinue};
    Tap _howToPlayNext{this, "howToPlayNextButton", &PetsHomeTabContent::OnTutorialContinue};
    Tap _tapToFeed{this, "tapToFeedText", &PetsHomeTabContent::OnContinueFeeding};
    Tap _flyingNext{this, "flyingNextButton", &PetsHomeTabContent::OnContinueFeeding};
    Tap _tapToOpen{this, "tapToOpenText", &PetsHomeTabContent::OnContinueReward};
    Tap _rewardNext{this, "rewardNextButton", &PetsHomeTabContent::OnContinueReward};
    Tap _keepForGems{this, "keepForGemsButton", &PetsHomeTabContent::OnFeedLeavingGems};
    Tap _keepForRv{this, "keepForRvButton", &PetsHomeTabContent::OnFeedLeavingRv};
    Tap _letGo{this, "letGoButton", &PetsHomeTabContent::OnContinueLeaving};
    Tap _devHungry{this, "devSetHungryButton", [this] { return OnDevAction("set_hungry"); }};
    Tap _devLeaving{this, "devSetLeavingButton", [this] { return OnDevAction("set_leaving"); }};
    Tap _devFood{this, "devFillFoodButton", [this] { return OnDevAction("fill_food"); }};
    Tap _devFlying{this, "devSetFlyingButton", [this] { return OnDevAction("set_flying"); }};
    Tap _devTimer{this, "devTimerButton", [this] { return OnDevAction("timer"); }};
    Tap _devEgg{this, "devSetEggButton", [this] { return OnDevAction("set_egg"); }};
    Tap _devReset{this, "devResetButton", [this] { return OnDevAction("reset"); }};

    Ref<PetBehaviour> _pet;
    bool _petTimerActive = false;
    int _petTimerSeconds = 0;
    DateTime _petTimer;
    Ref<TextLabel> _petTimerLabel;
    StringUtils::CountdownMemo _petTimerText;
    std::optional<float> _petTimerFill;
    /// A hungry pet that still looks calm, and grows very hungry as its last hour begins.
    bool _isCalmlyHungry = false;
    bool _isCheckingPet = false;
    /// A tap that keeps the leaving pet is under way.
    bool _isKeeping = false;
    Ticker _keepingTicker{0.5s};
    bool _isSettingName = false;
    /// Whether the first figure is being made.
    bool _isMakingPet = false;
    Promise<bool> _tutorialContinuePromise;
    std::optional<Promise<bool>> _promise;
    Ref<GameObject> _foodCopy;
    Ref<GameObject> _chestCopy;
};

} // namespace glimmer
