#pragma once

#include "engine/scene/Element.h"
#include "schema/command_results.pb.h"
#include "schema/match_state.pb.h"
#include "services/social/events/EventRecords.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/matchend/BaseCompleteOverlay.h"

#include <optional>
#include <span>

namespace glimmer {

/// Covers the board once a game of a score event has ended: my score of the game, my best and my total in the event
/// (in a team event my best and the board's), the Zorbick bonus if I earned it, the game's rewards with a collect
/// button, and then the way back to the event. `UI/MatchEnd/EventGameEndOverlay.qml`
class EventGameEndOverlay final : public BaseCompleteOverlay {
public:
    /// What the overlay shows of the event besides the game's score. Each is the game's score when the event's board
    /// has no row of mine.
    struct Totals {
        int Best = 0;
        int Total = 0;
        int TeamBest = 0;

        bool operator==(const Totals&) const = default;
    };
    /// `myEventScore` is my score on the event's board before this game; the members' scores count for a team event.
    static Totals ComputeTotals(int score, std::optional<int> myEventScore, std::span<const int> memberScores,
                                bool isTeamEvent);

    /// Empty for a game that had been resolved before.
    void Display(std::shared_ptr<Match> match, std::optional<game::ResolvedMatchCommandResult> result);
    void OnCollectRewards();
    void OnContinueClicked();

private:
    struct Kind : LayoutStates<Kind> {
        static constexpr State HighScore{"high_score"}, TotalScore{"total_score"}, TeamHighScore{"team_high_score"};
    };

    Task<> AnimateDisplay(std::optional<game::ResolvedMatchCommandResult> result);
    void RenderRewards(const game::ResolvedMatchCommandResult& result);
    Task<> OnRewardsClaimedAsync();
    Task<> RenderButtons();

    Switch<Kind> EventSwitch{this, "eventSwitch"};
    Element<PlayerProfileWidget> MyProfile{this, "myProfile"};
    Element<> MyZorbickContainer{this, "myZorbickContainer"};
    Element<ResourceWidget> CoinWidget{this, "coinWidget"};
    Element<TextLabel> MyScoreLabel{this, "myScoreLabel"};
    Element<TextLabel> BestScoreLabel{this, "bestScoreLabel"};
    Element<TextLabel> TotalScoreLabel{this, "totalScoreLabel"};
    Element<TextLabel> TeamMyBestScoreLabel{this, "teamMyBestScoreLabel"};
    Element<TextLabel> TeamBestScoreLabel{this, "teamBestScoreLabel"};
    Element<> RewardsContainer{this, "rewardsContainer"};
    Element<> RewardsCanvasGroup{this, "rewardsContainer"};
    Elements<ChestOpenedRewardItem> RewardItems{this, "rewardItems"};
    Elements<> ButtonsContainer{this, "buttonsContainer"};
    Element<> ButtonsCanvasGroup{this, "buttonsCanvasGroup"};
    Tap _collect{this, "collectButton", &EventGameEndOverlay::OnCollectRewards};
    Tap _continue{this, "continueButton", &EventGameEndOverlay::OnContinueClicked};

    std::shared_ptr<Match> _match;
    game::MatchGameState _matchGameState;
    std::shared_ptr<EventInstance> _eventInstance;
};

} // namespace glimmer
