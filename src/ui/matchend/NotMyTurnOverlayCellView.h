#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/lobby/SuggestedMatchManager.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace game {
class MatchGameState;
}

namespace glimmer {

struct Match;

struct NotMyTurnOverlayCellData : BaseScrollerCellData {
    enum CellType {
        NewGame,
        InProgressGame,
        DailyChallenge,
        WaitingRv,
        SuggestedMatch,
        HighScoreEvent,
        TotalScoreEvent
    };

    std::shared_ptr<glimmer::Match> Match;
    glimmer::SuggestedMatch Suggestion;
};

/// What a player can do while they wait.
namespace WhileWaiting {
inline constexpr auto StatsSource = "waiting";

bool IsVideoOffered();
std::string VideoRewardText();
/// Plays a video, and pays and celebrates its gems.
Task<> WatchVideo();
} // namespace WhileWaiting

/// One thing to play meanwhile. A tap starts it.
class NotMyTurnOverlayCellView final : public BaseScrollerCellView<NotMyTurnOverlayCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    void SetupExistingGame(const Match& match);
    void SetupScores(const game::MatchGameState& state);
    void SetupWins(const Match& match);
    void SetupDailyChallenge();
    void SetupDailyProgress(int today);
    void SetupSuggestedMatch(const SuggestedMatch& suggestion);

    Task<> OnClicked();
    Task<> Begin(std::shared_ptr<NotMyTurnOverlayCellData> entry);

    struct Kind : LayoutStates<Kind> {
        static constexpr State NewGame{"new"}, Scores{"existing"}, Wins{"challenge"}, DailyChallenge{"daily_challenge"},
            Suggested{"suggested"}, HighScoreEvent{"high_score"}, TotalScoreEvent{"total_score"};
    };
    struct Streak : LayoutStates<Streak> {
        static constexpr State None{"none"}, Going{"streak"}, Broken{"broken"};
    };
    struct Progress : LayoutStates<Progress> {
        static constexpr State Hidden{"none"}, Shown{"progress"};
    };

    Switch<Kind> MainStateSwitch{this, "mainStateSwitch"};
    Element<PlayerProfileWidget> Profile{this, "playerProfile"};
    Element<> PlayerProfileOnlineBadge{this, "onlineBadge"};
    Element<TextLabel> MyWinsText{this, "myWinsText"};
    Element<TextLabel> TheirWinsText{this, "theirWinsText"};
    Element<TextLabel> MyPointsText{this, "myPointsText"};
    Element<TextLabel> TheirPointsText{this, "theirPointsText"};
    Element<TextLabel> PlayButtonText{this, "playButtonText"};
    Switch<Streak> DailyChallengeSwitch{this, "dailyChallengeSwitch"};
    Element<TextLabel> DailyChallengeStreak{this, "dailyChallengeStreak"};
    Switch<Progress> ProgressSwitch{this, "progressSwitch"};
    Element<> ProgressFill{this, "progressFill"};
    Element<TextLabel> ProgressText{this, "progressText"};
    // By the suggestion's statistic and background.
    Element<StateSwitch> SuggestedMatchSwitch{this, "suggestedMatchSwitch"};
    Element<StateSwitch> SuggestedMatchBgSwitch{this, "suggestedMatchBgSwitch"};
    Element<TextLabel> WaitingRvGemAmount{this, "waitingRvGemAmount"};
    Tap _cell{this, "cell", &NotMyTurnOverlayCellView::OnClicked};

    bool _isStarting = false;
};

} // namespace glimmer
