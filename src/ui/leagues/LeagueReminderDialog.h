#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/events/EventRecords.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "ui/framework/BaseDialog.h"

#include <limits>
#include <optional>

namespace glimmer {

class LeagueLeaderboardCell;

/// Reminds me of the league's race: that I lead it, am close behind first place, or close below the promotion zone,
/// with a few rows of the board, the points I need, the season's time left and the ways to earn points. It closes
/// itself when the season ends. `UI/Leagues/LeagueReminderDialog.qml`
class LeagueReminderDialog final : public Dialog<struct LeagueReminderDialogParams, bool> {
public:
    static constexpr auto AssetName = "UI/Leagues/LeagueReminderDialog";

    enum class LeaderboardReminderState { First = 0, AlmostFirst = 1, AlmostPromotion = 2 };
    struct Look : LayoutStates<Look> {
        static constexpr State First{"First"}, AlmostFirst{"AlmostFirst"}, AlmostPromotion{"AlmostPromotion"};
    };

    struct Choice {
        LeaderboardReminderState State = LeaderboardReminderState::First;
        /// Mine last, except when I lead.
        std::vector<EventLeaderboardMember> Members;
    };
    /// Whom the reminder shows beside me on the board, or nothing when I am not on it or it has no promotion zone.
    static std::optional<Choice> Choose(const std::vector<EventLeaderboardMember>& members, const LeagueTier& tier,
                                        int64_t myId);

    /// The points that the reminder names: how far first place is ahead of me, or how many take me into the promotion
    /// zone, past its last place (a tie may not do, as the league's board says too). None when I lead.
    static std::optional<int64_t> PointsToGo(LeaderboardReminderState state,
                                             const std::vector<EventLeaderboardMember>& rows);

    static Task<bool> Display(std::vector<EventLeaderboardMember> leaderboardMembers, LeaderboardReminderState state,
                              LeagueTier tier);

    void Close() override;

protected:
    void Update() override;

private:
    void Show() override;
    void RenderTimeLeft();

    Element<TextLabel> AlmostFirstText{this, "almostFirstText"};
    Element<TextLabel> AlmostPromotionText{this, "almostPromotionText"};
    Element<TextLabel> TimeLeftLabel{this, "timeLeftLabel"};
    Element<glimmer::StateSwitch> StateSwitch{this, "stateSwitch"};
    Elements<LeagueLeaderboardCell> FirstPlaceStateCells{this, "firstPlaceStateCells"};
    Elements<LeagueLeaderboardCell> AlmostFirstStateCells{this, "almostFirstStateCells"};
    Elements<LeagueLeaderboardCell> AlmostPromotionStateCells{this, "almostPromotionStateCells"};
    Elements<> ActionContainers{this, "actionContainers"};
    Elements<TextLabel> ActionNames{this, "actionNames"};
    Elements<TextLabel> ActionPoints{this, "actionPoints"};
    Tap _ok{this, "okButton", &LeagueReminderDialog::Close};

    double lastUpdated = std::numeric_limits<double>::lowest();
    bool _isBannerSuppressed = false;
};

struct LeagueReminderDialogParams {
    std::vector<EventLeaderboardMember> LeaderboardMembers;
    LeagueReminderDialog::LeaderboardReminderState State = LeagueReminderDialog::LeaderboardReminderState::First;
    LeagueTier Tier;
};

} // namespace glimmer
