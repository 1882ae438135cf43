#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "schema/event_content.pb.h"
#include "services/social/LeaderboardManager.h"
#include "services/social/PlayerProfile.h"
#include "services/social/events/EventRecords.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/rewards/RewardLineItem.h"
#include "ui/widgets/tabs/TabContainer.h"

namespace glimmer {

/// The kinds of a tab's cells.
enum class DailyLeaderboardCellType { Break = 0, Row = 1, RewardTier = 2 };

/// A ranked row, or with `Type` 0 the break between ranks that do not follow each other.
struct DailyLeaderboardCellData : BaseScrollerCellData {
    EventLeaderboardMember Record;
    PlayerProfilePtr LoadedProfile;
    EventInstancePtr Event;
    std::optional<game::BaseEventReward> Reward;
    bool IsWeekly = false;
    game::DailyLeaderboardType DailyLeaderboardType = game::DailyLeaderboardType_Wins;
};

/// A reward tier, listed while the player has no place on the board yet.
struct DailyLeaderboardResultHeaderCellData : BaseScrollerCellData {
    game::BaseEventReward Reward;
    bool IsWeekly = false;
};

/// The score with its type's word: "1,234 points", "1 win".
std::string DailyLeaderboardPoints(int score, game::DailyLeaderboardType type);
/// "#1", "#4–10", "#11+".
std::string RankRange(const game::BaseEventReward& tier);

/// One ranked row: the medal of the first three, the place, the player, the score and the tier's reward.
class DailyLeaderboardCellView final : public BaseScrollerCellView<DailyLeaderboardCellData> {
public:
    struct Badge : LayoutStates<Badge> {
        static constexpr State Gold{"gold"}, Silver{"silver"}, Bronze{"bronze"}, Normal{"normal"};
    };

    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    Switch<Badge> BadgeSwitch{this, "badgeSwitch"};
    Element<TextLabel> RankLabel{this, "rankLabel"};
    Element<TextLabel> ScoreLabel{this, "scoreLabel"};
    Element<PlayerProfileWidget> Profile{this, "profile"};
    Element<> MeBackground{this, "meBackground"};
    Element<RewardLineItem> RewardItem{this, "reward"};
};

/// One reward tier: its ranks and its reward.
class DailyLeaderboardHeaderCellView final : public BaseScrollerCellView<DailyLeaderboardResultHeaderCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    Element<TextLabel> RanksLabel{this, "ranksLabel"};
    Element<RewardLineItem> RewardItem{this, "reward"};
};

class DailyLeaderboardDialog;

/// One tab of the leaderboard dialog: the type of the running period, its time left, and its ranked rows, or the
/// tiers while the player has no place yet; the weekly tab waits for the week's wins.
class DailyLeaderboardDialogTabContent final : public TabContent, public IListSource {
public:
    struct Look : LayoutStates<Look> {
        static constexpr State Invalid{"invalid"}, Leaderboard{"leaderboard"}, Wins{"wins"};
    };

    void Init(TabButton& button) override;
    void SetParentDialog(DailyLeaderboardDialog& dialog) { _parentDialog = &dialog; }
    void Display() override;
    void Hide() override;
    Task<> Render(bool fireDisplayStat);
    void RenderTimer();
    Task<> ClaimAsync(EventInstancePtr eventInstance);
    bool IsDaily() const { return Setting<bool>("isDaily", true); }

    /// Rebuilds the rows of the members and reloads the list at the player's row.
    Task<> RefreshLeaderboardScroller(std::vector<game::BaseEventReward> eventRewards, EventInstancePtr eventInstance,
                                      std::vector<EventLeaderboardMember> leaderboardMembers,
                                      game::DailyLeaderboardType dailyLeaderboardType);
    /// The neighbourhood's order from its last row up: lower score first, and among equal scores the later place
    /// first, so that the rows read from the top keep the service's order.
    static bool SortLeaderboardRecord(const LeaderboardRecord& a, const LeaderboardRecord& b);

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

    /// -1 until the player's row is placed.
    int MyPosition() const { return _myPosition; }

private:
    Task<> RenderDailyTab();
    Task<> RenderWeeklyTab();
    void ShowTiers(const google::protobuf::RepeatedPtrField<game::BaseEventReward>& tiers);
    void SetTypeLabels(int cycleIndex);
    int CycleIndex(bool isWeekly) const;
    void FadeScrollerCg(bool on);
    std::shared_ptr<DailyLeaderboardCellData> RowFor(const EventLeaderboardMember& member,
                                                     const EventInstancePtr& instance,
                                                     const std::vector<game::BaseEventReward>& rewards,
                                                     game::DailyLeaderboardType type) const;
    Prefab GetCellViewTemplate(int dataIndex) const;
    void Reload(float position);

    Elements<TextLabel> TimerLabel{this, "timerLabels"};
    Elements<TextLabel> LeaderboardTypeLabel{this, "typeLabels"};
    Elements<TextLabel> LederboardTypeDescLabel{this, "descLabels"};
    Elements<TextLabel> LederboardTypeLockedLabel{this, "lockedLabels"};
    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<> ScrollerCG{this, "scrollerGroup"};
    Element<RecyclingList> ResultsScroller{this, "resultsScroller"};
    Element<TextLabel> WeeklyWinsLockedLabel{this, "weeklyWinsLockedLabel"};
    Template LeaderboardBreakTemplate{this, "breakTemplate"};
    Template LeaderboardCellTemplate{this, "cellTemplate"};
    Template LeaderboardRewardTemplate{this, "rewardTemplate"};

    Ref<DailyLeaderboardDialog> _parentDialog;
    bool _isOver = false;
    /// The board whose end stopped the timer: once the next one runs, the tab shows that one.
    EventInstancePtr _endedBoard;
    std::vector<std::shared_ptr<BaseScrollerCellData>> _cellData;
    int _myPosition = -1;
    /// The list's fade that runs, stopped by the next: a tab shown again while it fades out is not faded out under it.
    Tween _scrollerCGTween;
    int _curRewardsIndex = 0;
    std::map<int, float> _cellSizes;
};

struct DailyLeaderboardDialogParameters {
    /// For analytics.
    std::string Source;
    bool DefaultDailyTab = true;
};

/// The boards of the day and of the week, on two tabs.
class DailyLeaderboardDialog final : public Dialog<DailyLeaderboardDialogParameters, bool> {
public:
    static Task<bool> Display(std::string source, bool defaultDailyTab);

    std::string StatSource() const { return Parameters().Source; }

private:
    void Show() override;
    void Update() override;
    void OnPlayClicked();

    Element<TabContainer> TabContainer{this, "tabs"};
    Element<DailyLeaderboardDialogTabContent> DailyTab{this, "dailyPage"};
    Element<DailyLeaderboardDialogTabContent> WeeklyTab{this, "weeklyPage"};
    Element<TabButton> WeeklyTabButton{this, "weeklyTab"};
    Tap _play{this, "playButton", &DailyLeaderboardDialog::OnPlayClicked};

    double lastTick = 0;
    bool _hasTicked = false;
};

struct DailyLeaderboardOverDialogParameters {
    bool IsDaily = true;
    game::BaseEventReward RewardTier;
    /// From 0.
    int Rank = 0;
    int Score = 0;
    game::DailyLeaderboardType DailyLeaderboardType = game::DailyLeaderboardType_Wins;
};

/// The player's final row on a board that has ended, before its chest.
class DailyLeaderboardOverDialog final : public Dialog<DailyLeaderboardOverDialogParameters, bool> {
public:
    struct Kind : LayoutStates<Kind> {
        static constexpr State Daily{"daily"}, Weekly{"weekly"};
    };

    static Task<bool> Display(bool isDaily, game::BaseEventReward rewardTier, int rank, int score,
                              game::DailyLeaderboardType dailyLeaderboardType);

private:
    void Show() override;
    void Render();

    Element<DailyLeaderboardCellView> LeaderboardCellView{this, "leaderboardCellView"};
    Switch<Kind> DailySwitch{this, "dailySwitch"};
    Tap _ok{this, "okButton", &DailyLeaderboardOverDialog::Close};
};

/// The home tab's leaderboard pill: a badge of the ended boards whose rewards wait, which a tap collects one after
/// the other before it opens the boards.
class DailyLeaderboardHudView final : public Behaviour {
public:
    Task<> Init();
    Task<> GetRewards();

protected:
    void Update() override;

private:
    void OnClick();
    Task<> ClickAsync();
    void RenderBadge();
    /// Its prize is no longer the player's to collect.
    static bool IsCollected(const EndedBoardReward& reward);
    /// The day's and the week's boards that run now.
    static std::vector<EventInstancePtr> RunningBoards();

    Element<> BadgeContainer{this, "badgeContainer"};
    Element<TextLabel> BadgeLabel{this, "badgeLabel"};
    Tap _button{this, "button", &DailyLeaderboardHudView::OnClick};

    bool _isClicking = false;
    std::vector<EndedBoardReward> _scratchEventRewards;
    /// The boards that run while the pill shows, also those that began after its last count: when one of them ends,
    /// its prize is counted then.
    std::vector<EventInstancePtr> _running;
    double _nextEndCheck = 0;
};

} // namespace glimmer
