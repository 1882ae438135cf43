#pragma once

#include "base/analytics/Stats.h"
#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/events/EventRecords.h"
#include "ui/events/EventLeaderboardCell.h"
#include "ui/events/EventRewardTier.h"
#include "ui/events/EventScreenBase.h"
#include "ui/framework/ScreenView.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"

#include <limits>

namespace game {
class BaseEventReward;
}

namespace glimmer {

class ResourceWidget;

// The rows of an event screen's results: prize bands as headers, over the players who win them.

struct BaseEventResultHeaderCellData : BaseScrollerCellData {
    /// None for the header of the players below the last band.
    std::optional<game::BaseEventReward> Reward;
};

struct BaseEventResultLeaderboardCellData : BaseScrollerCellData {
    std::shared_ptr<EventLeaderboardCellData> LeaderboardCellData;
    /// Only on the podium's rows.
    std::optional<game::BaseEventReward> Reward;
};

struct EventHighScoreResultHeaderCellData final : BaseEventResultHeaderCellData {};
struct EventHighScoreResultLeaderboardCellData final : BaseEventResultLeaderboardCellData {};

/// A prize band, or the words for the players who win nothing.
template <std::derived_from<BaseEventResultHeaderCellData> T>
class BaseEventResultHeaderCellView : public BaseScrollerCellView<T> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override {
        BaseScrollerCellView<T>::Setup(std::move(cellData));
        const bool hasReward = this->Data && this->Data->Reward;
        RewardTier->SetActive(hasReward);
        OthersLabel->SetActive(!hasReward);
        if (hasReward) {
            RewardTier->Setup(*this->Data->Reward);
        }
    }

private:
    Element<BaseEventRewardTier> RewardTier{this, "rewardTier"};
    Element<> OthersLabel{this, "othersLabel"};
};

/// A player of the board, under the prize of the place on the podium's rows.
template <std::derived_from<BaseEventResultLeaderboardCellData> T>
class BaseEventResultLeaderboardCellView : public BaseScrollerCellView<T> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override {
        BaseScrollerCellView<T>::Setup(std::move(cellData));
        if (!this->Data) {
            return;
        }
        LeaderboardCell->RenderPersonalPerformance(this->Data->LeaderboardCellData);
        if (RewardTier && this->Data->Reward) {
            RewardTier->Setup(*this->Data->Reward);
        }
    }

private:
    Element<EventLeaderboardCell> LeaderboardCell{this, "leaderboardCell"};
    Element<BaseEventRewardTier> RewardTier{this, "rewardTier", Presence::Optional};
};

class EventHighScoreResultHeaderCellView final
    : public BaseEventResultHeaderCellView<EventHighScoreResultHeaderCellData> {};
class EventHighScoreResultLeaderboardCellView final
    : public BaseEventResultLeaderboardCellView<EventHighScoreResultLeaderboardCellData> {};
// The total-score screen shows the rows that the base builds for both screens.
class EventTotalScoreResultHeaderCellView final : public BaseEventResultHeaderCellView<BaseEventResultHeaderCellData> {
};
class EventTotalScoreResultLeaderboardCellView final
    : public BaseEventResultLeaderboardCellView<BaseEventResultLeaderboardCellData> {};

/// What the two screens of the solo score events share: the time left, my tickets and the tickets a game costs, a
/// play button that is free, by video, by ticket or over, and the prize bands until I have scored, then the
/// standings with the bands over them. When the event ends while it shows, it collects the prize.
class BaseEventScreenView : public EventScreenBase {
public:
    struct Args {
        std::shared_ptr<EventInstance> EventInstance;
    };

    struct CellType {
        static constexpr int RewardTierHeader = 0, LeaderboardPlayer = 1, LeaderboardPlayerFirst = 2,
                             LeaderboardPlayerSecond = 3, LeaderboardPlayerThird = 4;
    };

    /// The rows of the standings, and how far down my own begins, from 0 to 1. `members` are in the board's order,
    /// the first place first. A band on the podium lists its one place; a band of a range lists its places that the
    /// board has, under its header; the players below the last band follow under a header of their own. My row is
    /// at the top when I am not listed.
    struct Results {
        std::vector<std::shared_ptr<BaseScrollerCellData>> Rows;
        float ScrollTo = 0;
    };
    static Results BuildResults(const std::vector<game::BaseEventReward>& rewards,
                                const std::vector<EventLeaderboardMember>& members,
                                const std::shared_ptr<EventInstance>& event, int64_t myId,
                                const std::function<float(int type)>& rowSize);

    Task<> Setup(std::any args) override;
    void OnShowing(bool back) override;

protected:
    virtual int GetTicketCost() const = 0;
    virtual std::vector<game::BaseEventReward> GetEventRewards() const = 0;
    Task<> ClaimAsync() override { co_return; }
    std::string LobbyTab() const override;
    const Prefab* TemplateOf(int type) const override;

    /// Shows the event afresh, from its board as the service has it now.
    Task<> Render();

    const std::shared_ptr<EventInstance>& Event() const { return _eventInstance; }

private:
    struct Screen : LayoutStates<Screen> {
        static constexpr State Results{"EventResultsScreen"}, Rewards{"EventRewardScreen"};
    };

    Task<> RefreshLeaderboardScroller(std::vector<game::BaseEventReward> eventRewards);

    Switch<Screen> StateSwitch{this, "stateSwitch"};
    Element<TextLabel> TitleLabel{this, "titleLabel", Presence::Optional};
    Elements<TextLabel> TicketCostLabel{this, "ticketCostLabel"};
    Elements<BaseEventRewardTier> RewardBandScrollItem{this, "rewardBandScrollItem"};
    Template ResultHeaderTemplate{this, "resultHeaderTemplate"};
    Template LeaderboardCellTemplate{this, "leaderboardCellTemplate"};
    Template Leaderboard1CellTemplate{this, "leaderboard1CellTemplate"};
    Template Leaderboard2CellTemplate{this, "leaderboard2CellTemplate"};
    Template Leaderboard3CellTemplate{this, "leaderboard3CellTemplate"};

    std::optional<Args> _screenArgs;
};

/// The differences between the two solo score screens, which are otherwise twins.
struct ScoreEventKind {
    const char* LocalMatchId;
    StatsAction ViewAction;
    StatsAction PlayAction;
    const char* VideoPlacement;
};

/// A screen of a solo score event of one kind: its tuning, my state in it, its three ways to play and the collection
/// of its prize.
template <class Kind>
class ScoreEventScreenView : public BaseEventScreenView {
public:
    void OnShowing(bool back) override;

protected:
    int GetTicketCost() const override;
    bool IsFreePlay(bool hasScore) const override;
    bool IsRvPlay(bool freePlay) const override;
    std::vector<game::BaseEventReward> GetEventRewards() const override;
    std::string GetEventLocalMatchId() const override { return Kind::Traits.LocalMatchId; }
    Task<> ClaimAsync() override;

private:
    void OnPlayFree();
    void OnPlayTicket();
    void OnPlayRv() { WrapErrors(PlayRvAsync()); }
    Task<> PlayRvAsync();

    Tap _free{this, "playFreeButton", &ScoreEventScreenView::OnPlayFree};
    Tap _ticket{this, "playTicketButton", &ScoreEventScreenView::OnPlayTicket};
    Tap _rv{this, "playRvButton", &ScoreEventScreenView::OnPlayRv};
};

struct HighScoreEventKind;
struct TotalScoreEventKind;

/// Only a player's best game counts. `UI/Screens/HighScoreEventScreenView.qml`
class HighScoreEventScreenView final : public ScoreEventScreenView<HighScoreEventKind> {};
/// The scores of all of a player's games add up. `UI/Screens/TotalScoreEventScreenView.qml`
class TotalScoreEventScreenView final : public ScoreEventScreenView<TotalScoreEventKind> {};

} // namespace glimmer
