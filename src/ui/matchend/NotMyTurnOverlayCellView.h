#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/lobby/SuggestedMatchManager.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"
#include "ui/widgets/profile/OpponentPresence.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace game {
class MatchGameState;
}

namespace glimmer {

struct Match;
class WaitingCellPart;
struct WaitingPlay;

struct NotMyTurnOverlayCellData : BaseScrollerCellData {
    enum CellType { NewGame, InProgressGame, WaitingRv, SuggestedMatch, Offered };

    std::shared_ptr<glimmer::Match> Match;
    glimmer::SuggestedMatch Suggestion;
    /// What an `Offered` cell plays.
    const WaitingPlay* Play = nullptr;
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
    /// Makes the parts of the plays that features offer.
    NotMyTurnOverlayCellView();
    ~NotMyTurnOverlayCellView() override;

    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
    /// Sets the cell's kind to a state of its layout.
    void ShowAs(std::string_view kind) { MainStateSwitch->SetState(kind); }

private:
    void Update() override;
    void SetupExistingGame(const Match& match);
    void SetupScores(const game::MatchGameState& state);
    void SetupWins(const Match& match);
    void SetupSuggestedMatch(const SuggestedMatch& suggestion);

    Task<> OnClicked();
    Task<> Begin(std::shared_ptr<NotMyTurnOverlayCellData> entry);

    struct Kind : LayoutStates<Kind> {
        static constexpr State NewGame{"new"}, Scores{"existing"}, Wins{"challenge"}, Suggested{"suggested"};
    };

    Switch<Kind> MainStateSwitch{this, "mainStateSwitch"};
    Element<PlayerProfileWidget> Profile{this, "playerProfile"};
    Element<> PlayerProfileOnlineBadge{this, "onlineBadge"};
    Element<TextLabel> MyWinsText{this, "myWinsText"};
    Element<TextLabel> TheirWinsText{this, "theirWinsText"};
    Element<TextLabel> MyPointsText{this, "myPointsText"};
    Element<TextLabel> TheirPointsText{this, "theirPointsText"};
    Element<TextLabel> PlayButtonText{this, "playButtonText"};
    // By the suggestion's statistic and background.
    Element<StateSwitch> SuggestedMatchSwitch{this, "suggestedMatchSwitch"};
    Element<StateSwitch> SuggestedMatchBgSwitch{this, "suggestedMatchBgSwitch"};
    Element<TextLabel> WaitingRvGemAmount{this, "waitingRvGemAmount"};
    Tap _cell{this, "cell", &NotMyTurnOverlayCellView::OnClicked};

    bool _isStarting = false;
    OpponentPresence _opponentPresence;
    /// By what they play.
    std::map<const WaitingPlay*, std::shared_ptr<WaitingCellPart>> _parts;
};

} // namespace glimmer
