#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"

#include <functional>
#include <optional>

namespace game {
class EntityTemplate;
}

namespace glimmer {

class AchievementUI;

/// The kinds of cell in the achievements list, each with its template.
enum class AchievementCellType {
    Achievement = 0,
    DailyContainer = 1,
    AchievementsHeader = 2,
    SeasonalAchievement = 3,
    DailyTasks = 4,
};

/// One cell of the achievements list, or one daily cell elsewhere.
struct AchievementUICellData : BaseScrollerCellData {
    /// The achievement, or the season's; none for the two daily containers.
    const game::EntityTemplate* EntityTemplate = nullptr;
    std::function<void(Ref<AchievementUI> cell)> OnClaim;
    std::function<void(std::string clickAction)> OnClickAction;

    AchievementCellType CellType() const { return static_cast<AchievementCellType>(Type); }
};

/// One reward of a tier: its icon and amount.
class AchievementUIRewardItem final : public Behaviour {
public:
    /// Fills the slot for a resource grant, and answers false, untouched, for any other.
    bool Setup(const game::Grant& grant);

private:
    Element<> RewardIcon{this, "rewardIcon"};
    Element<TextLabel> RewardAmount{this, "rewardAmount"};
};

/// Fills the slots from the grants in turn, hides those left over, and answers how many it filled. A grant that is no
/// resource either skips to the next with the same slot, or hides its slot and all after it.
enum class OtherGrants { Skip, EndTheRow };
int SetupRewardSlots(const std::vector<AchievementUIRewardItem*>& slots,
                     const google::protobuf::RepeatedPtrField<game::Grant>& grants, OtherGrants others);

/// The cell of one achievement: its icon, name, description, progress and rewards, a claim control while a tier is
/// claimable, and a button that leads to where it can be progressed while it is neither claimable nor complete.
class AchievementUI : public BaseScrollerCellView<AchievementUICellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
    /// Claims the current tier and flies each reward to the target, one after the other; without a target nothing
    /// flies.
    virtual Task<> BeginClaim(Ref<GameObject> target);

    bool IsClaiming() const { return _claiming; }
    const game::EntityTemplate* Achievement() const { return Data ? Data->EntityTemplate : nullptr; }

protected:
    /// The video button follows the videos and the day's cap while it is offered.
    void Update() override;
    void SetProgressBarWidth(float fraction);
    void ToggleRewardVisibility(bool on);
    void SetupRewardItems(const google::protobuf::RepeatedPtrField<game::Grant>& grants);
    Task<> SetupClickActionButton();

    /// Hands the cell to the list's claim, unless a claim is running.
    virtual void OnClaimClicked();
    void OnActionButtonClicked();

    Element<> IconImage{this, "iconImage", Presence::Optional};
    Element<TextLabel> NameText{this, "nameText"};
    Element<TextLabel> DescriptionText{this, "descriptionText"};
    Element<TextLabel> ProgressText{this, "progressText"};
    Element<Slider> ProgressBar{this, "progressBar", Presence::Optional};
    Elements<> CompleteStateObjs{this, "completeStateObjs"};
    Elements<> IncompleteStateObjs{this, "incompleteStateObjs"};
    Elements<> ClaimStateObjs{this, "claimStateObjs"};
    Elements<> NormalStateObjs{this, "normalStateObjs"};
    Elements<AchievementUIRewardItem> RewardItems{this, "rewardItems"};
    Element<TextLabel> ActionButtonText{this, "actionButtonText", Presence::Optional};
    Element<> ActionButton{this, "actionButton", Presence::Optional};
    Element<> PlayActionButton{this, "playActionButton", Presence::Optional};
    Element<> RvActionButton{this, "rvActionButton", Presence::Optional};
    Element<TextLabel> RvAmountText{this, "rvAmountText", Presence::Optional};
    Element<> DooberFrom{this, "dooberFrom"};
    Tap _claim{this, "claimButton", &AchievementUI::OnClaimClicked, Presence::Optional};
    Tap _action{this, "actionButton", &AchievementUI::OnActionButtonClicked, Presence::Optional};
    Tap _play{this, "playActionButton", &AchievementUI::OnActionButtonClicked, Presence::Optional};
    Tap _rv{this, "rvActionButton", &AchievementUI::OnActionButtonClicked, Presence::Optional};

    bool _claiming = false;
    /// Whether the video button shows, for a cell that offers a video; nothing for any other.
    std::optional<bool> _offersVideo;
};

/// The cell of one daily goal or daily task: an achievement cell that also tells a new achievement, and the wait for
/// the next one while its slot is empty. Unless it flies its rewards, a claim opens a wooden chest.
class AchievementUIDaily final : public AchievementUI {
public:
    void SetAchievement(std::shared_ptr<AchievementUICellData> cellData);
    void SetCooldown();
    Task<> BeginClaim(Ref<GameObject> target) override;

private:
    /// A cell without a claim callback, as after a match, claims by itself.
    void OnClaimClicked() override;
    bool SkipsChestReward() const { return Setting("skipChestReward", false); }

    Elements<> CooldownStateObjs{this, "cooldownStateObjs"};
    Elements<> NewStateObjs{this, "newStateObjs"};
};

} // namespace glimmer
