#pragma once

#include "engine/animation/Tween.h"
#include "schema/command_results.pb.h"
#include "schema/solo_state.pb.h"
#include "schema/tuning_solo.pb.h"
#include "ui/matchend/BaseCompleteOverlay.h"

#include <optional>

namespace glimmer {

class GameScreenView;

/// One day of the streak's strip on the daily challenge's complete overlay. `DailyChallengeCompleteNode.qml`
class DailyChallengeCompleteOverlayNode final : public Behaviour {
public:
    /// The state of the cell's content before today.
    static constexpr std::string_view Done = "done";

    /// The state of the cell's content: `Done` before today, else by the reward's first grant (a resource, or the
    /// chest's type) and the leagues.
    static std::string ContentState(int dayNumber, int streak, const game::DailyChallengeReward& reward,
                                    bool areLeaguesUnlocked);

    void Setup(int dayNumber, bool isToday, const game::DailyChallengeReward& reward);
    Task<> AnimateToDone();

    struct Background : LayoutStates<Background> {
        static constexpr State Today{"today"};
    };

    /// By `ContentState`.
    Element<glimmer::StateSwitch> StateSwitch{this, "stateSwitch"};
    Switch<Background> BackgroundStateSwitch{this, "backgroundStateSwitch"};
    Element<ChestOpenedRewardItem> Resource{this, "resource"};
    Element<ChestOpenedRewardItem> LeagueResource{this, "leagueResource"};
    Element<ChestOpenedRewardItem> LeagueCupResource{this, "leagueCupResource"};
    Element<> ResourceRect{this, "resourceRect"};
    Element<TextLabel> DayNumber{this, "dayNumber"};
    Element<> CheckMark{this, "checkMark"};
    Element<> Bouncers{this, "bouncers"};

private:
    Tween _scaleTweener;
};

/// Covers the board once the day's challenge is complete and its reward granted: the streak, the strip of the days of
/// its page with today's reward, a collect button, then the buttons that lead on. `DailyChallengeCompleteOverlay.qml`
class DailyChallengeCompleteOverlay final : public BaseCompleteOverlay {
public:
    /// The first day of the page of `pageLength` days that holds the streak's day, counted from 1.
    static int FirstDayOfPage(int streak, int pageLength);

    /// Empty for a completion that was not answered.
    void Display(std::optional<game::GenericGrantsCommandResult> resolvedMatchCommandResult);
    void OnCollectRewards();
    void OnHomeClicked();

private:
    Task<> AnimateDisplay(std::optional<game::GenericGrantsCommandResult> result);
    void RenderRewards();
    Task<> OnRewardsClaimedAsync();
    Task<> RenderButtons();

    Element<PlayerProfileWidget> MyProfile{this, "myProfile"};
    Element<ResourceWidget> CoinWidget{this, "coinWidget"};
    Element<TextLabel> CurrentStreakLabel{this, "currentStreakLabel"};
    Elements<DailyChallengeCompleteOverlayNode> RewardCells{this, "rewardCells"};
    Element<> RewardsContainer{this, "rewardsContainer"};
    Element<> RewardsCanvasGroup{this, "rewardsContainer"};
    Elements<> ButtonsContainer{this, "buttonsContainer"};
    Element<> ButtonsCanvasGroup{this, "buttonsCanvasGroup"};
    Element<> RvButton{this, "rvButton", Presence::Optional};
    Tap _collect{this, "collectButton", &DailyChallengeCompleteOverlay::OnCollectRewards};
    Tap _home{this, "homeButton", &DailyChallengeCompleteOverlay::OnHomeClicked};

    std::string _rewardChestType;
    game::GenericGrantsCommandResult _grantResult;
    Ref<DailyChallengeCompleteOverlayNode> _todaysReward;
};

/// A second completion overlay for the calendar form: the stars and words of the finished day, then its date and a
/// button that offers an unfinished day of the month. `DailyChallengeMetaCompleteOverlay.qml`
class DailyChallengeMetaCompleteOverlay final : public BaseCompleteOverlay {
public:
    void Display(const game::DailyChallengeGameState& gameState);
    void OnPlayClicked();
    void OnCloseClicked();

private:
    void RenderPlayButton();
    Task<> SetVisibility(Ref<GameObject> screen, bool isVisible, bool animated);
    Task<> ShowFinalScreen();
    Task<> PlayAsync();

    Element<> starsScreen{this, "starsScreen"};
    Element<> finalScreen{this, "finalScreen"};
    struct Result : LayoutStates<Result> {
        static constexpr State Plain{"default"}, AllFound{"all_found"};
    };
    struct PlayButton : LayoutStates<PlayButton> {
        static constexpr State Play{"play"}, Off{"off"};
    };

    Switch<Result> stateSwitch{this, "stateSwitch"};
    Elements<> dailyChallengeStars{this, "dailyChallengeStars"};
    Element<TextLabel> wordsAmtLabel{this, "wordsAmtLabel"};
    Switch<PlayButton> buttonStateSwitch{this, "buttonStateSwitch"};
    Element<TextLabel> monthLabel{this, "monthLabel"};
    Element<TextLabel> dayLabel{this, "dayLabel"};
    Element<TextLabel> playButtonLabel{this, "playButtonLabel"};
    Tap _play{this, "playButton", &DailyChallengeMetaCompleteOverlay::OnPlayClicked};
    Tap _closeButton{this, "closeButton", &DailyChallengeMetaCompleteOverlay::OnCloseClicked};

    int _dayIndexForPlayButton = -1;
};

} // namespace glimmer
