#pragma once

#include "engine/core/Clock.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "services/social/ProfileManager.h"
#include "services/social/events/EventRecords.h"
#include "ui/framework/BaseDialog.h"
#include "ui/framework/ScreenView.h"
#include "ui/widgets/lists/ScrollingListView.h"

#include <limits>
#include <set>

namespace glimmer {

class Slider;
struct EventLeaderboardCellData;

namespace detail {

/// What the dialogs of one event share: its full name as their title, its rules, its splash, and a render four times
/// a second of real time.
template <class Params>
class EventDialog : public Dialog<Params, bool> {
protected:
    static constexpr double TickSeconds = 0.25;

    /// Every tick, from the first.
    virtual void Render() = 0;

    void Update() override {
        if (Clock::Realtime() > _lastTick + TickSeconds) {
            _lastTick = Clock::Realtime();
            Render();
        }
    }

    Element<TextLabel> HeaderText{this, "headerText"};
    Element<TextLabel> RulesText{this, "rulesText"};
    Element<> SplashImageContainer{this, "splashImageContainer"};

private:
    double _lastTick = std::numeric_limits<double>::lowest();
};

} // namespace detail

struct EventDetailsDialogParams {
    std::shared_ptr<EventInstance> Instance;
};

/// A running or ended event of mine that has a board: its name, rules or end text, splash, the time left, and its
/// board of players. Showing it once it has ended marks the end as seen.
class EventDetailsDialog final : public detail::EventDialog<EventDetailsDialogParams> {
public:
    /// True once it has closed.
    static Task<bool> Display(std::shared_ptr<EventInstance> instance);

private:
    void Show() override;
    void Render() override;
    Task<> LoadLeaderboard();
    /// Fills the list from my loaded board, with the profiles that came back.
    Task<> ShowLeaderboard();
    void RenderLeaderboard(const std::vector<EventLeaderboardMember>& members, const ProfileMap& profiles);

    Element<TextLabel> EndingInLabel{this, "endingInLabel"};
    Element<> LoadingScreen{this, "loadingScreen"};
    Element<> LoadedState{this, "loadedState"};
    Element<> EventLeaderboardFailedState{this, "eventLeaderboardFailedState"};
    Element<> EventActiveState{this, "eventActiveState"};
    Element<> EventOverState{this, "eventOverState"};
    Element<> EndingInTimer{this, "endingInTimer"};
    Element<ScrollingListView> LeaderboardContents{this, "leaderboardContents"};

    std::shared_ptr<EventInstance> _instance;
};

struct SoloEventDetailsDialogParams {
    /// The score tier just claimed, when it opens after a claim. What it shows does not depend on it.
    std::optional<glimmer::EventRewardTier> Tier;
    std::shared_ptr<EventInstance> Instance;
};

/// A running or ended solo event of mine: its name, rules or end text, splash, the time left, and my score against its
/// first prize, marked once that prize is claimed.
class SoloEventDetailsDialog final : public detail::EventDialog<SoloEventDetailsDialogParams> {
public:
    static Task<bool> Display(std::shared_ptr<EventInstance> instance,
                              std::optional<glimmer::EventRewardTier> tier = std::nullopt);

    /// What the score bar is filled to: my score over the prize's threshold, kept within 0 and 1. Empty for a
    /// threshold of 0 or less, which has no bar to fill.
    static std::optional<float> ThresholdFill(int score, int endThreshold);

private:
    void Show() override;
    void Render() override;
    void RenderThresholdPanel();
    /// My score against the prize and whether it is claimed, as the participant's state holds them now: a claim that
    /// lands while the dialog is open shows at once.
    void RenderThresholdProgress();

    Element<TextLabel> EndingInLabel{this, "endingInLabel"};
    Element<> EventActiveState{this, "eventActiveState"};
    Element<> EventOverState{this, "eventOverState"};
    Element<> EndingInTimer{this, "endingInTimer"};
    Element<> EventIcon{this, "eventIcon"};
    Element<> EventRewardIcon{this, "eventRewardIcon"};
    Element<TextLabel> ThresholdRewardAmount{this, "thresholdRewardAmount"};
    Element<TextLabel> ThresholdProgressAmount{this, "thresholdProgressAmount"};
    Element<Slider> ThresholdProgressBar{this, "thresholdProgressBar"};
    Element<> ThresholdRewardClaimedState{this, "thresholdRewardClaimedState"};

    std::shared_ptr<EventInstance> _instance;
    /// Missing for an event without a first prize, which shows no panel.
    std::optional<glimmer::EventRewardTier> _firstPrize;
};

/// An event that I cannot play yet, not being registered or it not having started: its name, rules, splash, and the
/// time to its start or its end. It closes itself when the event ends.
class EventNotRegisteredDialog final : public detail::EventDialog<EventDetailsDialogParams> {
public:
    static Task<bool> Display(std::shared_ptr<EventInstance> instance);

private:
    void Show() override;
    void Render() override;

    Element<> OKButton{this, "oKButton"};
    Element<> StartingInTimer{this, "startingInTimer"};
    Element<TextLabel> StartingInLabel{this, "startingInLabel"};
    Element<> EndingInTimer{this, "endingInTimer"};
    Element<TextLabel> EndingInLabel{this, "endingInLabel"};
    Tap _okButton{this, "oKButton", &EventNotRegisteredDialog::Close};

    std::shared_ptr<EventInstance> _instance;
};

struct EventRewardsDialogParams {
    int64_t EventIdToClaim = 0;
};

/// Hands out the prize of an ended event. It stays out of sight while it claims the event's result from the service,
/// and shows only when I placed in a prize tier; closing it books the claim, which pays the prize. An event that paid
/// nothing is booked at once, and one whose claim failed is left to be offered again. A place that a score event's own
/// claim or a board's own sequence paid meanwhile is not paid again: the dialog then closes unseen.
class EventRewardsDialog final : public Dialog<EventRewardsDialogParams, bool> {
public:
    static Task<bool> Display(int64_t eventId);
    /// From the claim until its booking has been made, so that nothing offers the event a second time meanwhile.
    static bool IsBeingClaimed(int64_t eventId) { return _beingClaimed.contains(eventId); }

    void Close() override;

private:
    static Task<> Book(int64_t eventId, std::vector<game::Grant> grants);

    void Show() override;
    Task<> Claim();
    void ShowReward(const EventCompletionResult& result);
    void BookClaim(std::vector<game::Grant> grants);
    void SetShown(bool shown);

    Element<TextLabel> CoinHUDLabel{this, "coinHUDLabel"};
    Element<> IconHolder{this, "iconHolder"};
    Element<TextLabel> QuantityLabel{this, "quantityLabel"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Element<TextLabel> ButtonText{this, "buttonText"};
    Element<> LoadedState{this, "loadedState"};
    Element<> LoadingState{this, "loadingState"};
    Element<> LoadingFailedState{this, "loadingFailedState"};
    Element<> HasRewardState{this, "hasRewardState"};
    Tap _button{this, "button", &EventRewardsDialog::Close};

    static inline std::set<int64_t> _beingClaimed;

    std::optional<glimmer::EventRewardTier> _rewardTier;
    std::shared_ptr<EventInstance> _eventInfo;
    /// The screen that the claim was made on: its prize shows there only.
    Ref<ScreenView> _claimedOn;
    int64_t _eventId = 0;
    bool _isBlurred = false;
    bool _isBooked = false;
};

} // namespace glimmer
