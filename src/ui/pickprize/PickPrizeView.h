#pragma once

#include "engine/core/Task.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "ui/framework/ScreenView.h"
#include "ui/helpers/GameObjectPool.h"
#include "ui/pickprize/PickPrizeWidgets.h"

#include <memory>
#include <vector>

namespace glimmer {

class Random;

/// The pick-a-prize board: the ladder of stages, a row of face-down cards for the current one, the prizes won so far,
/// and a trip through space that climbs with the run. A pick pulls the handle, shakes the ship and turns every card
/// over; a loss brings the asteroid in and offers a paid retry. Leaving, collecting and losing go through the dialogs.
///
/// It keeps nothing between visits: each showing builds the board from the content and the stored run.
class PickPrizeView final : public ScreenView, public IListSource {
public:
    static constexpr char ScreenId[] = "PickPrize";

    struct Header : LayoutStates<Header> {
        static constexpr State Default{"default"}, Jackpot{"jackpot"};
    };

    using ScreenView::Setup;
    void Init(BaseScene& scene, std::string id) override;
    void OnShowing(bool back) override;
    void OnShown(bool back) override;
    bool OnEscapePressed() override;

    int GetNumberOfCells() override;
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

    void OnCardSelected(int index);
    bool IsInputDisabled() const { return _inputDisabled; }

private:
    void Setup();
    void ResetUI();
    void SetupJackpotHeader();
    void SetupPickButtons();
    void SetupRewards();
    void SetupButtons();
    void SetupBackground();
    void SetMoonPosition(int stage);
    int GetNextJackpotStage() const;
    PickPrizeRewardItem& GetRewardItem(const game::Grant& grant);
    int ShownStage() const;

    void OnExitClicked();
    void OnCollectClicked();
    void OnHelpClicked();

    Task<> BeginPick(int selectedCardIndex);
    Task<bool> BeginLost();
    Task<> BeginExit();
    Task<> Exit();

    Task<> PlayHandleAnimation(float duration);
    Task<> PlayMoveSpaceAnimation(float duration, float t);
    Task<> PlayMoonAnimation(float duration, int stage);
    Task<> PlayShakeAnimation(std::vector<Ref<GameObject>> objects, float force, float duration,
                              std::shared_ptr<Random> random);
    Task<> PlayRewardItemAnimation(Ref<GameObject> item, float duration, Ref<GameObject> from, Ref<GameObject> to,
                                   bool destroyOnEnd);
    Task<> PlayAsteroidAnimation(float duration);
    Task<> PlayRewardItemToListAnimation(Ref<PickPrizeRewardItem> item, float duration);

    /// The moon's place and scale at its top marker, measured from its bottom one.
    std::pair<Vector2, float> MoonTopPose();
    float MoveDuration() const { return Setting<float>("moveDuration", 1.2f); }
    float SpaceHeight(float t) const;

    Element<RecyclingList> StageItemScroller{this, "stageItemScroller"};
    Template StageItemTemplate{this, "stageItemTemplate"};
    Switch<Header> JackpotStateSwitch{this, "jackpotStateSwitch"};
    Element<TextLabel> NextJackpotLabel{this, "nextJackpotLabel"};
    Template ButtonItemTemplate{this, "buttonItemTemplate"};
    Element<> ButtonContainer{this, "buttonContainer"};
    Template RewardItemTemplate{this, "rewardItemTemplate"};
    Element<> RewardListScrollRect{this, "rewardListScrollRect"};
    Element<> CollectButton{this, "collectButton"};
    Element<> BackButton{this, "backButton"};
    Element<> IntroText{this, "introText"};
    Element<PickPrizeRewardItem> RewardItem{this, "rewardItem"};
    /// The prizes that fly out of the other cards, copies of `rewardItem`.
    Template FlyingRewardTemplate{this, "flyingRewardTemplate"};
    Element<> Asteroid{this, "asteroid"};
    Element<> BrokenGlass{this, "brokenGlass"};
    Element<> AsteroidMarkerFrom{this, "asteroidMarkerFrom"};
    Element<> AsteroidMarkerTo1{this, "asteroidMarkerTo1"};
    Element<> AsteroidMarkerTo2{this, "asteroidMarkerTo2"};
    Elements<> FromMarkers{this, "fromMarkers"};
    Elements<> ToMarkers{this, "toMarkers"};
    Element<> RewardAnimContainer{this, "rewardAnimContainer"};
    Element<> HandleRect{this, "handleRect"};
    Element<> SpaceRect{this, "spaceRect"};
    Elements<> ShakeForegroundObjs{this, "shakeForgroundObjs"};
    Elements<> ShakeBackgroundObjs{this, "shakeBackgroundObjs"};
    Element<> Moon{this, "moon"};
    Element<> MoonFromMarker{this, "moonFromMarker"};
    Element<> MoonToMarker{this, "moonToMarker"};
    Tap _back{this, "backButton", &PickPrizeView::OnExitClicked};
    Tap _collect{this, "collectButton", &PickPrizeView::OnCollectClicked};
    Tap _help{this, "helpButton", &PickPrizeView::OnHelpClicked};

    std::shared_ptr<GameObjectPool> _buttonItemPool;
    std::shared_ptr<GameObjectPool> _rewardItemPool;
    std::vector<Ref<PickPrizeButtonItem>> _activeButtonsItems;
    std::vector<Ref<PickPrizeRewardItem>> _activeRewardItems;
    bool _inputDisabled = false;
    bool _exitDialogOpen = false;
    bool _exiting = false;
};

} // namespace glimmer
