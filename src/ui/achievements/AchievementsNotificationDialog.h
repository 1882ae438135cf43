#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

namespace glimmer {

/// Tells, one card after another, of the achievements that have reached a tier the player has not yet been told of.
/// Each card slides in, stays a moment and slides out; the dialog closes after the last. It stops no touches and no
/// back key, so the game goes on beneath it.
class AchievementsNotificationDialog final : public Dialog<> {
public:
    static constexpr auto Layout = "UI/Dialogs/Achievements/AchievementsNotificationDialog";

    /// Whether a notice is owed.
    static bool ShouldDisplay();
    /// Opens the dialog unless it is showing already: one sequence of cards tells of every notice owed.
    static void Display();

private:
    struct Kind : LayoutStates<Kind> {
        static constexpr State Achievement{"achievement"}, DailyGoal{"daily_goal"}, DailyTask{"daily_task"};
    };

    void Show() override;
    void Close() override;
    /// The card only tells: the back key goes on to whatever lies beneath it.
    void OnEscapePressed() override;
    void TryDisplayNextNotif();
    Task<> DisplayNotif(int achievementEtid);
    std::string GetNotificationDescription(const game::EntityTemplate& achievementEt) const;
    void SetupRewardItems(const google::protobuf::RepeatedPtrField<game::Grant>& grants);
    /// Whole milliseconds, as the waits take them.
    Task<> Wait(const char* setting);

    Element<> NotifContainer{this, "notifContainer"};
    Element<> NotifIcon{this, "notifIcon", Presence::Optional};
    Elements<ShopBundleSingleItem> RewardItems{this, "rewardItems"};
    Elements<TextLabel> NotifDesc{this, "notifDesc"};
    Switch<Kind> StateSwitch{this, "stateSwitch"};
};

} // namespace glimmer
