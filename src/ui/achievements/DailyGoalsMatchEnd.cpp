#include "base/Feature.h"
#include "base/ServiceLocator.h"
#include "engine/core/Waits.h"
#include "game/achievements/AchievementsManager.h"
#include "ui/achievements/AchievementCells.h"
#include "ui/achievements/DailyTaskViews.h"
#include "ui/matchend/MatchEndOverlay.h"

namespace glimmer {
namespace {

constexpr float FadeSeconds = 0.3f;

/// The daily goals beside the buttons, when no other panel shows.
class DailyGoalsMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    void Placed(std::span<const Ref<GameObject>> panels) override {
        DailyGoalsContainer = panels[0]->GetComponent<AchievementUIDailyContainer>();
    }
    void Begin() override { DailyGoalsContainer->SetActive(false); }
    Task<bool> RenderSidePanel() override;

private:
    /// Made by the overlay beside its buttons.
    Ref<AchievementUIDailyContainer> DailyGoalsContainer;
};

/// The daily goals' cell of the achievements list, less the goals already reached. False when it shows no goal.
Task<bool> DailyGoalsMatchEndPart::RenderSidePanel() {
    if (!ServiceLocator::Achievements || !Feature::IsUnlocked(KnownETs::FeatureDailyGoals)) {
        co_return false;
    }
    DailyGoalsContainer->SetActive(true);
    DailyGoalsContainer->SetAlpha(0);
    // Without a claim callback a goal's cell claims by itself.
    DailyGoalsContainer->Setup(std::make_shared<AchievementUICellData>());
    const AchievementsManager& achievements = *ServiceLocator::Achievements;
    const std::array groups{achievements.GetAchievementGroup(KnownETs::AchievementGroupDaily, true),
                            achievements.GetAchievementGroup(KnownETs::AchievementGroupDaily2, true)};
    const Elements<AchievementUIDaily>& views = DailyGoalsContainer->GoalViews();
    bool shown = false;
    for (std::size_t slot = 0; slot < groups.size() && slot < views.size(); ++slot) {
        const game::EntityTemplate* goal = groups[slot] ? groups[slot]->ActiveAchievementEt() : nullptr;
        if (!goal) {
            continue;
        }
        const bool reached = achievements.IsAchievementComplete(*goal);
        views[slot]->SetActive(!reached);
        shown = shown || !reached;
    }
    if (!shown) {
        co_return false;
    }
    // The buttons follow as it finishes fading in, not a pause after it.
    Tweens::Fade(*DailyGoalsContainer, 1, FadeSeconds);
    co_await Delay(std::chrono::milliseconds(300));
    co_return true;
}

} // namespace

void OfferDailyGoalsMatchEnd() {
    MatchEndParts.Offer("DailyGoals",
                        MatchEndOffer::Of<DailyGoalsMatchEndPart>({{.Place = "dailyGoalsPlace",
                                                                    .Layout = "UI/Achievements/DailyGoalsMatchEnd",
                                                                    .Element = "dailyGoalsContainer"}}));
}

} // namespace glimmer
