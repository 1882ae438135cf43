#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "ui/achievements/AchievementCells.h"

#include <functional>
#include <memory>
#include <vector>

namespace glimmer {

class SeasonalAchievementUI;
struct SeasonalAchievementCellData;

/// The scrolling list of the player's achievements: the running season's, the daily goals and daily tasks, then the
/// plain ones, claimable first. It runs the claims of its cells and the actions behind their buttons, one of each at a
/// time. The lobby's achievements tab and the achievements dialog host it.
class AchievementsUI final : public Behaviour, public IListSource {
public:
    /// Awaited at the end of every claim.
    using AchievementClaimed = std::function<Task<>()>;

    /// Binds the list and fills it; the busy flags start clear.
    void Setup();
    /// Rebuilds the list, back at its top.
    void UpdateUI();
    void ScrollToTop();

    AchievementClaimed OnAchievementClaimed;
    /// Called before an action of a cell leads away from the list (`AchievementActions::LeadsAway`): a host that covers
    /// where it leads, as a dialog does, closes.
    std::function<void()> OnLeadingAway;
    /// A claim of one of its cells is playing, up to the end of `OnAchievementClaimed`.
    bool IsPlayingClaim() const { return _playingSequence; }

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

    /// The entries as shown, for those who look at the list.
    const std::vector<std::shared_ptr<AchievementUICellData>>& Cells() const { return _cellData; }

    /// The display order: claimable first, then incomplete, then the least left to do, then the content's order.
    static bool SortAchievements(const game::EntityTemplate* a, const game::EntityTemplate* b);

private:
    std::shared_ptr<AchievementUICellData> MakeCell(AchievementCellType type, const game::EntityTemplate* et);
    Prefab GetCellViewTemplate(AchievementCellType type) const;

    void OnAchievementClaim(Ref<AchievementUI> cell);
    void OnSeasonalAchievementClaim(SeasonalAchievementUI& widget);
    void OnAchievementAction(std::string clickAction);

    Task<> PlayClaimSequence(Ref<AchievementUI> cell);
    Task<> BeginSeasonalAchievementClaim(Ref<SeasonalAchievementUI> widget);
    Task<> OnAchievementActionAsync(std::string clickAction);

    Element<RecyclingList> Scroller{this, "scroller"};
    Element<> EmptyState{this, "emptyState", Presence::Optional};
    Template _achievementTemplate{this, "achievementUITemplate"};
    Template _dailyTemplate{this, "achievementDailyUITemplate"};
    Template _dailyTasksTemplate{this, "achievementDailyTaskUITemplate"};
    Template _seasonalTemplate{this, "seasonalAchievementListItem"};
    Element<> DooberXpTo{this, "dooberXpTo"};

    std::vector<std::shared_ptr<AchievementUICellData>> _cellData;
    /// The season's cell reads a record of its own.
    std::shared_ptr<SeasonalAchievementCellData> _seasonalCell;
    std::map<AchievementCellType, float> _cellSizes;
    bool _playingSequence = false;
    bool _doingAction = false;
};

} // namespace glimmer
