#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/collection_content.pb.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"

namespace glimmer {

class PlayerProfileWidget;

struct CollectionLevelCellData : BaseScrollerCellData {
    game::CollectionLevelReward Unlock;
    bool LeftAligned = false;
    float Size = 0;
    /// The level on show is below the threshold.
    bool Locked = false;
    /// The levels between the previous threshold and this one.
    int NumStubs = 0;
};

/// One rung of the collection ladder: its reward, and marks for the levels that lead up to it.
class CollectionLevelCellView final : public BaseScrollerCellView<CollectionLevelCellData> {
public:
    static inline Event<> OnCollectionRewardClaimed;

    static void ResetAnyClaiming() { _isAnyClaiming = false; }

    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
    float GetSize() const override { return Data->Size; }
    /// The ladder's animation has arrived here.
    void OnCollectionLevelReached();

private:
    void Render();
    void RenderReward(bool isClaimed);
    void RenderStubs();
    void OfferToTutorial();
    bool IsClaimable() const;
    Task<> OnClaimClicked();
    Task<> FlyToProfile(Ref<PlayerProfileWidget> profile, int resourceEtid);

    struct Side : LayoutStates<Side> {
        static constexpr State Left{"left"}, Right{"right"};
    };
    struct RewardLook : LayoutStates<RewardLook> {
        static constexpr State Chest{"chest"}, Resource{"resource"}, TileSet{"tile_set"};
    };

    Switch<Side> AlignmentSwitch{this, "alignmentSwitch"};
    Switch<RewardLook> RewardSwitch{this, "rewardSwitch"};
    /// By the chest's type.
    Element<StateSwitch> ChestSwitch{this, "chestSwitch"};
    Element<> Card{this, "card"};
    Element<TextLabel> LevelLabel{this, "levelLabel"};
    Element<> ClaimContainer{this, "claimButton"};
    Element<ChestOpenedRewardItem> ResourceReward{this, "resourceReward"};
    Element<> Lock{this, "lock"};
    Element<> CheckMark{this, "checkMark"};
    Element<> TileSetIcon{this, "tileSetIcon"};
    Element<> Stubs{this, "stubs"};
    Template StubTemplate{this, "stub"};
    Tap _claim{this, "claimButton", &CollectionLevelCellView::OnClaimClicked};

    std::vector<Ref<TextLabel>> CollectionLevelStubs;
    static inline bool _isAnyClaiming = false;
};

} // namespace glimmer
