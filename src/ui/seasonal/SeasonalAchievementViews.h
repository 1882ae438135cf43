#pragma once

#include "common/DateTime.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/lobby/carousel/CarouselScroller.h"
#include "ui/widgets/ProgressBar.h"

#include <functional>

namespace glimmer {

/// One chest of a season's widget: its look by tier, whether it can be opened, its goal and its reward.
class SeasonalRewardInfo final : public Behaviour {
public:
    struct Claim : LayoutStates<Claim> {
        static constexpr State Default{"default"}, Claimable{"claim"}, Complete{"complete"};
    };

    Element<> Container{this, "container"};
    Switch<Claim> StateSwitch{this, "stateSwitch"};
    /// Its cases are the tier indexes, "0" to "2".
    Element<glimmer::StateSwitch> ChestStateSwitch{this, "chestStateSwitch"};
    Elements<TextLabel> GoalAmtLabels{this, "goalAmtLabels"};
    Elements<TextLabel> XpAmtLabels{this, "xpAmtLabels"};
    Element<> XpIcon{this, "xpIcon"};
};

/// A season's widget: its chests along a bar, the time left and the chest that can be opened. Each season brings its
/// own layouts of it; `claimFlow` says which flow their claim button starts ("list", "carousel" or "matchEnd").
class SeasonalAchievementUI final : public Behaviour {
public:
    /// Renders the active season, a completed one too until its window ends.
    void Setup();

    /// The list sets this to its own claim flow.
    std::function<void(SeasonalAchievementUI&)> OnClaim;

    /// Where a claimed reward flies from: the chest that can be opened.
    GameObject* ClaimDooberFrom() const;
    SeasonalRewardInfo* ClaimableRewardInfo() const { return _claimableRewardInfo; }

    void OnClaimClicked();
    void OnCarouselClaimClicked();
    void OnMatchEndClaimClicked();

    /// Opens the chest of the current tier and shows what it paid.
    Task<> BeginClaim();
    Task<> BeginCarouselClaim();
    Task<> BeginMatchEndClaim();

private:
    void Update() override;
    void UpdateTimer();
    void OnClaimButton();
    const Elements<SeasonalRewardInfo>& RewardInfos() const;

    Element<TextLabel> ExpiresInLabel{this, "expiresInLabel", Presence::Optional};
    Element<TextLabel> ProgressLabel{this, "progressLabel"};
    Element<glimmer::ProgressBar> ProgressBar{this, "progressBar"};
    Element<> ChestRow{this, "chestRow"};
    Elements<SeasonalRewardInfo> ChestInfos{this, "rewardInfos"};
    Elements<SeasonalRewardInfo> GemInfos{this, "gemRewardInfos"};
    Tap _claim{this, "claimButton", &SeasonalAchievementUI::OnClaimButton, Presence::Optional};

    bool _timerActive = false;
    DateTime _expiresAt;
    SeasonalRewardInfo* _claimableRewardInfo = nullptr;
    bool _isClaiming = false;
};

/// The lobby carousel's item for the active season, which carries the season's own widget.
class SeasonalAchievementCarouselItem final : public CarouselScrollerItem {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    void RenderWidget();

    Element<> Holder{this, "holder"};
    Ref<SeasonalAchievementUI> _widget;
};

/// What the achievements tab gives the season's cell.
struct SeasonalAchievementCellData final : BaseScrollerCellData {
    int EntityTemplateId = 0;
    std::function<void(SeasonalAchievementUI&)> OnSeasonalClaim;
};

/// The achievements tab's cell for the active season, which carries the season's own widget.
class SeasonalAchievementListItem final : public BaseScrollerCellView<SeasonalAchievementCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
    GameObject* ClaimDooberFrom() const { return _widget ? _widget->ClaimDooberFrom() : nullptr; }
    Ref<SeasonalAchievementUI> Widget() const { return _widget; }

private:
    Element<> Holder{this, "holder"};
    Ref<SeasonalAchievementUI> _widget;
};

/// Loads a season's widget layout into `holder`, stretched over it or at its own size. Missing when the layout is not
/// a widget.
Ref<SeasonalAchievementUI> LoadSeasonalWidget(const game::AssetRef& asset, GameObject& holder, bool stretch = true);

/// The match end's side panel for the active season: its own widget at the top of `container`, at its own size, faded
/// in. False, and nothing shown, without an active season.
Task<bool> RenderSeasonalMatchEndPanel(Ref<GameObject> container);

} // namespace glimmer
