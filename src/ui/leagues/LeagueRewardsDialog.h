#pragma once

#include "engine/scene/Element.h"
#include "schema/player_command.pb.h"
#include "services/social/leagues/LeagueReward.h"
#include "ui/framework/BaseDialog.h"

#include <optional>

namespace glimmer {

class ChestOpenedRewardItem;
class LeagueDivisionPyramidView;
class LeagueListView;

struct LeagueRewardsDialogParams {
    LeagueRewardPtr RewardTier;
    bool OpenLeagueDialogOnClose = false;
};

/// The end of a league season, slide after slide: whether I went up, down or stayed, with the pyramid; the final
/// board; the chest, which I tap to claim; what it held; and the next season, with my marker moving on the pyramid.
/// Leaving before the season is finished leaves the result to be offered again. `UI/Leagues/LeagueRewardsDialog.qml`
class LeagueRewardsDialog final : public Dialog<LeagueRewardsDialogParams, bool> {
public:
    static constexpr auto AssetName = "UI/Leagues/LeagueRewardsDialog";

    /// What the season's end tells the attribution service: the arrival in a new league once, and a place in the
    /// top five, or first in Champion, every time.
    struct AttributionEvents {
        std::string_view ReachedOnce;
        std::vector<std::string_view> EveryTime;
        /// The value to write to "previous_league_champion", if any.
        std::optional<int> ChampionFlag;
    };
    static AttributionEvents EventsFor(const LeagueReward& reward, int previousChampionFlag);

    static Task<bool> Display(LeagueRewardPtr details, bool openLeagueDialogOnClose);

    void Close() override;

private:
    void Show() override;
    void Init();
    Task<> BeginLoad();
    void FireLeagueEvents();
    void SetRewardChestIcon(const EventRewardTier& performanceReward);

    void OnIntroContinueClicked();
    void OnLeaderboardSlideContinueClicked();
    void OnTapRewardChest();
    void OnRewardsNextClicked();
    void OnNextSeasonOkClicked();
    Task<> BeginIntroNextSlide();
    Task<> BeginLeaderboardNextSlide();
    Task<> BeginClaimChest();
    Task<> OnRewardsNextClickedAsync();
    Task<> AnimateNextSeason();
    void FinishSeason();
    Task<> ShowSlide(GameObject& slide);
    Task<> HideSlide(GameObject& slide);
    /// Whether the slide is the one showing, which it then no longer is: a tap moves on from a slide only once, and
    /// never from one that is fading out.
    bool LeaveSlide(const GameObject& slide);
    bool HasPrize() const;

    Element<LeagueListView> LeaderboardContents{this, "leaderboardContents"};
    Element<> Confetti{this, "confetti"};
    Element<> IntroCanvas{this, "introCanvas"};
    Element<> FinalLeaderboardCanvas{this, "finalLeaderboardCanvas"};
    Element<> RewardPreviewCanvas{this, "rewardPreviewCanvas"};
    Element<> RewardDetailsCanvas{this, "rewardDetailsCanvas"};
    Element<> NextSeasonCanvas{this, "nextSeasonCanvas"};
    Elements<> Canvases{this, "canvases"};
    Elements<ChestOpenedRewardItem> Rewards{this, "rewards"};
    Element<> RewardClosedChest{this, "rewardClosedChest"};
    Element<> RewardOpenedChest{this, "rewardOpenedChest"};
    Element<> PromotedState{this, "promotedState"};
    Element<> DemotedState{this, "demotedState"};
    Element<> StayState{this, "stayState"};
    Element<LeagueDivisionPyramidView> DivisionsView{this, "divisionsView"};
    Tap _introContinue{this, "introContinueButton", &LeagueRewardsDialog::OnIntroContinueClicked};
    Tap _leaderboardContinue{this, "leaderboardContinueButton",
                             &LeagueRewardsDialog::OnLeaderboardSlideContinueClicked};
    Tap _chest{this, "rewardChestButton", &LeagueRewardsDialog::OnTapRewardChest};
    Tap _rewardsNext{this, "rewardsNextButton", &LeagueRewardsDialog::OnRewardsNextClicked};
    Tap _nextSeasonOk{this, "nextSeasonOkButton", &LeagueRewardsDialog::OnNextSeasonOkClicked};

    LeagueRewardPtr _performance;
    /// The slide whose buttons lead on; none while one fades out and the next fades in.
    Ref<GameObject> _shownSlide;
    bool HasLeaderboard = false;
    int MyScore = 0;
    bool _didClaimReward = false;
    bool _isSeasonFinished = false;
    bool _isBannerSuppressed = false;
    std::vector<game::Grant> _shownGrants;
};

} // namespace glimmer
