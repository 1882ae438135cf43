#pragma once

#include "engine/core/Event.h"
#include "schema/command_results.pb.h"
#include "schema/event_state.pb.h"
#include "schema/match_state.pb.h"
#include "ui/achievements/AchievementCells.h"
#include "ui/achievements/DailyTaskViews.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/dueljourney/DuelJourneyMatchEndViews.h"
#include "ui/game/board/GameLetter.h"
#include "ui/leagues/LeagueList.h"
#include "ui/matchend/BaseCompleteOverlay.h"
#include "ui/piggybank/PiggyBankViews.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {

/// Covers the board of a finished duel: the result, then the rewards to collect, then the ways on.
class MatchEndOverlay final : public BaseCompleteOverlay {
public:
    using Rewards = std::optional<game::ResolvedMatchCommandResult>;

    /// The rewards have been paid already. A match that was resolved earlier has none.
    void Display(std::shared_ptr<Match> match, Rewards resolvedMatchCommandResult);

    /// The player wants to see the finished board. The overlay then hides itself.
    Event<> ViewBoardClicked;

private:
    enum class Outcome { Win, Lose, Draw };

    // The result (MatchEndOverlay.cpp)
    Outcome DecideOutcome() const;
    bool DidIConcede() const;
    void ReportFinishedMatch() const;
    void RenderHeader();
    void RenderPlayers();
    void RenderBestWord();
    void RenderWins();
    Task<> AnimateDisplay(Rewards result);
    Task<> AnimateWins();
    Task<> CountWin(Ref<TextLabel> label, Ref<GameObject> vfx, int wins);

    // The rewards (MatchEndOverlayRewards.cpp)
    static bool AreLeaguePointsDue();
    Task<> PresentRewards(std::vector<game::Grant> rewards);
    game::Grant RenderLeaguePoints();
    void RenderRewards(const std::vector<game::Grant>& rewards);
    Task<> DoLeaguePointsAnimation();
    Task<> PlayPiggyBankFill();
    Task<> SetupLeaguesLeaderboard();
    Task<> PlayLeagueRewardsAnimation();
    void OnLeaguesContinueClicked();
    void PutAwayLeagueBoard();
    /// Another display has begun since `display`: a flow of the earlier one leaves the overlay to it.
    bool IsStale(int display) const { return IsDestroyed() || display != _display; }
    void OnCollectRewards();
    Task<> OnRewardsClaimedAsync();

    // The ways on (MatchEndOverlayButtons.cpp)
    Task<> RenderButtons();
    bool IsInTutorialMode() const;
    void HideSidePanels();
    Task<bool> RenderDailyGoals();
    void RenderAddFriendButton();
    Task<> AddFriend();
    Task<> ShowKeepStreakIfNecessary();
    /// With `goToDj`, or after a journey's match, it leads to the journey's map.
    Task<> HomeAsync(bool goToDj = false);
    Task<> RematchAsync();
    Task<> NewGameAsync() override;
    Task<> NextGameAsync() override;
    Task<> ViewBoard();
    void OnHomeClicked();
    void OnRematchClicked();
    void OnViewBoardClicked();
    void RenderPetBonds();

    // The duel journey's panel and prompt (MatchEndOverlayDuelJourney.cpp)
    void HideDuelJourney();
    void RenderDuelJourney();
    void RenderDeulJourneyProgressBar(const game::DuelJourneyLocalState& state, int numLevels);
    Task<> PlayDjLoseHearAnim(Ref<GameObject> heart);
    Task<> RenderDuelJourneyBossIcon(Ref<GameObject> iconContainer);
    void SetupDuelJourneyPrompt();
    bool IsDuelJourneyPromptShown() const;
    void OnDjPromptPlayClicked();
    void OnDuelJourneyPlayLevel();
    void OnDuelJourneyClaimReward();
    Task<> BeginDuelJourneyMatch();
    Task<> HandleClaimDuelJourneyRewards();

    Element<PlayerProfileWidget> MyProfile{this, "myProfile"};
    Element<PlayerProfileWidget> TheirProfile{this, "theirProfile"};
    Element<ResourceWidget> CoinWidget{this, "coinWidget"};

    struct Header : LayoutStates<Header> {
        static constexpr State Won{"win"}, Lost{"lose"}, Draw{"draw"};
    };
    struct ClaimButton : LayoutStates<ClaimButton> {
        static constexpr State Plain{"default"}, Leagues{"leagues"};
    };
    struct Friendship : LayoutStates<Friendship> {
        static constexpr State NotFriends{"notFriend"}, Friends{"alreadyFriend"};
    };

    Switch<Header> HeaderSwitch{this, "headerSwitch"};
    Element<TextLabel> HeaderLoseLabel{this, "headerLoseLabel"};
    Element<TextLabel> MyScoreLabel{this, "myScoreLabel"};
    Element<TextLabel> TheirScoreLabel{this, "theirScoreLabel"};
    Element<> MyZorbickContainer{this, "myZorbickContainer"};
    Element<> TheirZorbickContainer{this, "theirZorbickContainer"};
    Element<> MyPetBondContainer{this, "myPetBondContainer"};
    Element<> TheirPetBondContainer{this, "theirPetBondContainer"};
    Element<TextLabel> MyPetBondLevelLabel{this, "myPetBondLevelLabel"};
    Element<TextLabel> TheirPetBondLevelLabel{this, "theirPetBondLevelLabel"};

    Element<> BestWordContainer{this, "bestWordContainer"};
    Element<PlayerProfileWidget> BestWordProfile{this, "bestWordProfile"};
    Element<TextLabel> BestWordPointsLabel{this, "bestWordPointsLabel"};
    Elements<GameLetter> BestWordLetters{this, "bestWordLetters"};

    Element<TextLabel> MyWins{this, "myWins"};
    Element<TextLabel> TheirWins{this, "theirWins"};
    Element<> MyWinsVfx{this, "myWinsVfx"};
    Element<> TheirWinsVfx{this, "theirWinsVfx"};

    Element<> RewardsContainer{this, "rewardsContainer"};
    Element<> PiggyBankContainer{this, "piggyBankContainer"};
    Element<PiggyBankCelebrationAnimation> PiggyBankCelebration{this, "piggyBankCelebration"};
    Elements<ChestOpenedRewardItem> RewardItems{this, "rewardItems"};
    Switch<ClaimButton> RewardClaimButtonStateSwitch{this, "rewardClaimButtonStateSwitch"};

    Element<> LeaguePointsContainer{this, "leaguePointsContainer"};
    Element<TextLabel> LeagueGamePointsLabel{this, "leagueGamePointsLabel"};
    Element<TextLabel> LeagueWonPointsLabel{this, "leagueWonPointsLabel"};
    Element<TextLabel> LeagueDorizPointsLabel{this, "leagueDorizPointsLabel"};
    Element<TextLabel> LeagueTotalPointsLabel{this, "leagueTotalPointsLabel"};
    Element<> LeagueTotalPointsIcon{this, "leagueTotalPointsIcon"};

    Element<> Content{this, "content"};
    Element<> LeaguesContent{this, "leaguesContent"};
    Element<LeagueListView> LeaguesListView{this, "leaguesListView"};
    Element<> LeaguesContinueButton{this, "leaguesContinueButton"};
    Tap _leaguesContinue{this, "leaguesContinueButton", &MatchEndOverlay::OnLeaguesContinueClicked};

    Element<> SeasonalContainer{this, "seasonalContainer"};
    Element<AchievementUIDailyContainer> DailyGoalsContainer{this, "dailyGoalsContainer"};
    Elements<AchievementUIDaily> DailyGoalViews{this, "dailyGoalViews"};

    Element<> ButtonsCanvasGroup{this, "buttons"};
    Element<> ButtonsContainer{this, "buttonsContainer"};
    Element<> FtueButton{this, "ftueButton"};
    Element<> ViewBoardButton{this, "viewBoardButton"};
    Switch<Friendship> FriendAddingStateSwitch{this, "friendAddingStateSwitch"};

    Tap _collect{this, "collectButton", &MatchEndOverlay::OnCollectRewards};
    Tap _home{this, "homeButton", &MatchEndOverlay::OnHomeClicked};
    Tap _ftue{this, "ftueButton", &MatchEndOverlay::OnHomeClicked};
    Tap _rematch{this, "rematchButton", &MatchEndOverlay::OnRematchClicked};
    Tap _viewBoard{this, "viewBoardButton", &MatchEndOverlay::OnViewBoardClicked};
    Tap _addFriend{this, "addFriendButton", &MatchEndOverlay::AddFriend};

    Element<DuelJourneyMatchEndPanel> DuelJourneyUI{this, "duelJourneyPanel"};
    Element<DuelJourneyMatchEndPrompt> DuelJourneyPrompt{this, "duelJourneyPromptContainer"};
    Element<> NormalPlayButtons{this, "normalPlayButtons"};
    std::vector<Ref<GameObject>> _lifeHeartInstances;
    std::vector<Ref<GameObject>> _duelJourneyProgressItems;

    /// Counts the displays. One game screen shows every duel that ends on it with the same overlay.
    int _display = 0;
    std::shared_ptr<Match> _match;
    game::MatchGameState _matchGameState;
    Outcome _outcome = Outcome::Draw;
    int _myWinsRendered = 0;
    int _theirWinsRendered = 0;
    /// Missing unless league points are among the rewards that are shown.
    Ref<ChestOpenedRewardItem> _leaguesRewardItem;
    int _rewardedLeaguesPoints = 0;
    bool _isLeaguesLeaderboardReady = false;
    std::optional<Promise<bool>> _leaguesContinuePromise;
    std::optional<game::Grant> _albumPackGrant;
};

} // namespace glimmer
