#pragma once

#include "engine/core/ScopeGuard.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/daily/DailyMetaCalendarView.h"
#include "ui/framework/ScreenView.h"
#include "ui/widgets/Bouncer.h"

#include "base/localization/LocalizationSheet.h"
#include <array>

namespace game {
class DailyChallengeState;
}

namespace glimmer {

class Player;

/// The calendar form of the daily challenge: the month's days, the streak, the month's stars with their four chests,
/// a button that plays today or an earlier open day, and the time to the next puzzle. `DailyMetaScreenView.qml`
class DailyMetaScreenView final : public ScreenView {
public:
    static constexpr int Milestones = 4;

    /// The day that a play button offers.
    struct PlayChoice {
        int DayIndex = -1;
        bool NeedsVideo = false;
    };

    /// A milestone's chest: to claim, claimed, or out of reach (the empty state).
    struct Milestone : LayoutStates<Milestone> {
        static constexpr State Claim{"claim"}, Done{"done"};
    };

    /// The month's stars and what they have earned.
    struct RewardsProgress {
        int Stars = 0;
        std::array<int, Milestones> Thresholds{};
        /// One for each milestone.
        std::array<Milestone::State, Milestones> States;
        float Fill = 0;
    };

    /// Looks back from yesterday to the first of the month: the latest started day that is unfinished, or else the
    /// latest unplayed day, which needs a video. Nothing when neither is found, or there is no video for the latter.
    static PlayChoice FindEarlierOpenDay(const game::DailyChallengeState* state, int today, int monthStart,
                                         bool isVideoAvailable);
    /// Today until it is complete; then an earlier open day.
    static PlayChoice ChoosePlayButton(const game::DailyChallengeState* state, int today, int monthStart,
                                       bool isVideoAvailable);
    static RewardsProgress ComputeRewardsProgress(const Player& player, DateTime nowLocal,
                                                  const std::vector<float>& tierSliderValues);
    /// Whether showing the screen claims the month's chests by itself: only those of a month that has ended, as the
    /// device's calendar tells.
    static bool ClaimsOnShowing(const game::DailyChallengeState& state, DateTime nowLocal);

    using ScreenView::Setup;
    Task<> Setup(bool back);
    void OnShowing(bool back) override;
    void OnShown(bool back) override;
    void OnHidding(bool back) override;
    /// Back leads home, also when the screen was opened from the end of a game.
    bool OnEscapePressed() override;

    void RenderStreak();
    void RenderPlayButton();
    void RenderNextPuzzleText();
    static void RenderRewardsProgress(const Elements<TextLabel>& tierLabels, const Switches<Milestone>& milestoneStates,
                                      const std::vector<float>& tierSliderValues, GameObject* progressSlider,
                                      TextLabel& progressLabel);
    void RefreshBouncers(bool setOrigin);
    Task<> CheckAndPopRewards(bool onlyForPastMonth);

private:
    void Awake() override;
    void Update() override;

    /// Everything that depends on the day: the month, the streak, the play button, the footer and the month's stars.
    void RenderDay();
    void OnPlayClicked();
    void OnClaimRewardsClicked();
    void OnHelpCLicked();
    void OnHomeClicked();
    Task<> PlayAsync();
    Task<> StartGame();

    Element<ScrollView> listContainerRectT{this, "listContainerRectT"};
    Element<DailyMetaCalendarView> soloMetaCalendar{this, "soloMetaCalendar"};
    Element<> layoutGroup{this, "layoutGroup"};
    struct Streak : LayoutStates<Streak> {
        static constexpr State None{"none"}, Going{"streak"}, Broken{"broken"};
    };
    struct PlayButton : LayoutStates<PlayButton> {
        static constexpr State Free{"playFree"}, Video{"playAd"}, Off{"off"};
    };

    Switch<Streak> streakSwitch{this, "streakSwitch"};
    Elements<TextLabel> streakLabels{this, "streakLabels"};
    Elements<TextLabel> rewardsTierLabels{this, "rewardsTierLabels"};
    Switches<Milestone> rewardsMilestoneStates{this, "rewardsMilestoneStates"};
    Elements<Bouncer> rewardsMilestoneBouncers{this, "rewardsMilestoneBouncers", Presence::Optional};
    Element<> progressSlider{this, "progressSlider", Presence::Optional};
    Element<TextLabel> rewardsProgressLabel{this, "rewardsProgressLabel"};
    Element<TextLabel> nextPuzzleLabel{this, "nextPuzzleLabel"};
    Switch<PlayButton> buttonSwitch{this, "buttonSwitch"};
    Elements<TextLabel> buttonLabel{this, "buttonLabel"};
    Tap _play{this, "playButton", &DailyMetaScreenView::OnPlayClicked};
    Tap _claim{this, "claimButton", &DailyMetaScreenView::OnClaimRewardsClicked};
    Tap _help{this, "helpButton", &DailyMetaScreenView::OnHelpCLicked};
    Tap _home{this, "homeButton", &DailyMetaScreenView::OnHomeClicked};

    std::vector<float> rewardsTierSliderValues;
    int _dayIndexForPlayButton = -1;
    bool _isPlayButtonW2E = false;
    bool _isPlaying = false;
    /// Whether a video was loaded when the play button chose its day.
    bool _wasVideoAvailable = false;
    ScopeGuard _noBanner;
    double _lastTick = 0;
    /// The day index that the screen was last rendered for.
    int _shownDay = -1;
    Substitutions _buttonSubs;
    Substitutions _nextPuzzleSubs;
};

} // namespace glimmer
