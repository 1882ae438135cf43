#pragma once

#include "common/DateTime.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"
#include "ui/framework/BaseDialog.h"
#include "ui/pickprize/PickPrizeWidgets.h"

#include <vector>

// The dialogs around the pick-a-prize board. Those that start a payment on a tap run one such flow at a time, so a
// second tap while a video or a command is under way pays nothing twice.

namespace glimmer {

/// Opens the game: play, or during the cool-down play again for tickets (the first time also for a video). Answers
/// whether the player chose to play.
class PickPrizeLandingDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr char FlagKey[] = "PickPrizeLandingDialog_flag";

    struct Look : LayoutStates<Look> {
        static constexpr State PlayFirst{"play_first"}, Play{"play"}, PlayAgainRv{"play_again_rv"},
            PlayAgain{"play_again"};
    };

    static Task<bool> Display() { return Open({"UI/PickPrize/PickPrizeLandingDialog"}); }
    /// Once for each run, as soon as the game is unlocked.
    static bool ShouldDisplay();
    static bool HasSeen();
    static void SetSeen();

private:
    void Show() override;
    void Setup();
    void Update() override;
    void OnPlayClicked() { CloseWith(true); }
    void OnPlayAgainClicked(bool watchRv);
    Task<> PlayAgainAsync(bool watchRv);

    Switch<Look> StateSwitch{this, "stateSwitch"};
    Elements<TextLabel> PlayAgainCostLabel{this, "playAgainCostLabel"};
    Element<> TimerContainer{this, "timerContainer"};
    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Element<PickPrizeRewardPath> RewardPath{this, "rewardPath"};
    Tap _play{this, "playButton", &PickPrizeLandingDialog::OnPlayClicked};
    Tap _playAgain{this, "playAgainButton", [this] { OnPlayAgainClicked(false); }};
    Tap _playAgainRv{this, "playAgainRvButton", [this] { OnPlayAgainClicked(true); }};
    bool _onCooldown = false;
    DateTime _cooldownTimestamp;
    bool _isBusy = false;
};

/// How to play.
class PickPrizeTutorialDialog final : public Dialog<NoDialogParams, bool> {
public:
    static constexpr char SeenFlag[] = "has_seen_pick_prize_tutorial";

    static Task<bool> Display() { return Open({"UI/PickPrize/PickPrizeTutorialDialog"}, {}, true); }
    static bool ShouldDisplay();
    static void SetSeen();

private:
    void Show() override { SetSeen(); }
    void OnOkClicked() { Close(); }

    Tap _ok{this, "okButton", &PickPrizeTutorialDialog::OnOkClicked};
};

/// Asks whether to stop and collect, with the jackpots still ahead. Answers true when the player goes on playing.
class PickPrizeExitDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display() { return Open({"UI/PickPrize/PickPrizeExitDialog"}); }

private:
    void Show() override { RewardPath->Setup(false); }
    void OnResumeClicked() { CloseWith(true); }
    void OnLeaveClicked() { Close(); }

    Element<PickPrizeRewardPath> RewardPath{this, "rewardPath"};
    Tap _resume{this, "resumeButton", &PickPrizeExitDialog::OnResumeClicked};
    Tap _leave{this, "leaveButton", &PickPrizeExitDialog::OnLeaveClicked};
};

/// Lays prizes out in rows of the layout's `itemsPerRow`.
class PickPrizeRewardRows {
public:
    static void Fill(Behaviour& dialog, GameObject& container, const Prefab& rowTemplate, const Prefab& itemTemplate,
                     const std::vector<game::Grant>& rewards);
};

/// Offers to continue a lost run for gems, showing what would be forfeited. Answers true when the player paid.
class PickPrizeLoseDialog final : public Dialog<std::vector<game::Grant>, bool> {
public:
    static Task<bool> Display(std::vector<game::Grant> rewards) {
        return Open({"UI/PickPrize/PickPrizeLoseDialog"}, std::move(rewards));
    }

    void Close() override;

private:
    void Show() override;
    void OnContinueClicked();
    Task<> ContinueAsync();
    void OnDeclineClicked() { Close(); }

    Element<> RewardContainer{this, "rewardContainer"};
    Template RewardRowTemplate{this, "rewardRowTemplate"};
    Template RewardItemTemplate{this, "rewardItemTemplate"};
    Element<TextLabel> CoinCostText{this, "coinCostText"};
    Tap _continue{this, "continueButton", &PickPrizeLoseDialog::OnContinueClicked};
    Tap _decline{this, "declineButton", &PickPrizeLoseDialog::OnDeclineClicked};
    bool _isBusy = false;
    bool _counted = false;
};

/// Lists prizes. Nothing opens it yet.
class PickPrizeRewardsDialog final : public Dialog<std::vector<game::Grant>, bool> {
public:
    static Task<bool> Display(std::vector<game::Grant> rewards) {
        return Open({"UI/PickPrize/PickPrizeRewardsDialog"}, std::move(rewards), true);
    }

private:
    void Show() override;
    void OnOkClicked() { Close(); }

    Element<> RewardContainer{this, "rewardContainer"};
    Template RewardRowTemplate{this, "rewardRowTemplate"};
    Template RewardItemTemplate{this, "rewardItemTemplate"};
    Tap _ok{this, "okButton", &PickPrizeRewardsDialog::OnOkClicked};
};

/// Announces the game. Nothing opens it yet; the board marks it seen.
class PickPrizeNewFeatureDialog final : public Dialog<> {
public:
    static constexpr char SeenFlag[] = "has_seen_pick_prize_new_feature";

    static void Display() { WrapErrors(Open({"UI/PickPrize/PickPrizeNewFeatureDialog"})); }
    static bool ShouldDisplay();
    static void SetSeen();

private:
    void Show() override { SetSeen(); }
    void OnConfirmClicked() { Close(); }

    Tap _confirm{this, "confirmButton", &PickPrizeNewFeatureDialog::OnConfirmClicked};
};

/// Reminds the player of a run still open, at most every four hours. Nothing opens it yet.
class PickPrizeReminderDialog final : public Dialog<> {
public:
    static constexpr char FlagKey[] = "PickPrizeReminderDialog_flag";
    static constexpr char TimerKey[] = "PickPrizeReminderDialog_timer";
    static constexpr double ReminderHours = 4;

    static void Display() { WrapErrors(Open({"UI/PickPrize/PickPrizeReminderDialog"})); }
    /// A new run arms it; it answers true once the four hours have passed. Never over another dialog, nor once a run
    /// has ended in the current cool-down.
    static bool ShouldDisplay();
    static void ResetTimer();

private:
    void Show() override;
    void OnGoClicked() { Close(); }

    Tap _go{this, "goButton", &PickPrizeReminderDialog::OnGoClicked};
};

} // namespace glimmer
