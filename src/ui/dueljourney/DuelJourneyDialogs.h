#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/events/EventRecords.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

class ResourceWidget;

/// Leaving a journey match loses it: the hearts show which one breaks. Answers true when the player left.
class DuelJourneyConceedMatchDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

    /// As the close button: the match goes on. Not while the loss is being booked.
    void OnEscapePressed() override;

private:
    void Show() override;
    void OnResumeClicked();
    Task<> OnConceedClicked();

    Element<> LifeHeartTemplate{this, "lifeHeartTemplate", Presence::Optional};
    Template _heartPrefab{this, "heartPrefab", Presence::Optional};
    void OnCloseClicked() override { OnResumeClicked(); }
    Tap _resume{this, "resumeButton", &DuelJourneyConceedMatchDialog::OnResumeClicked};
    Tap _conceed{this, "conceedButton", &DuelJourneyConceedMatchDialog::OnConceedClicked};
    bool _isBusy = false;
};

/// No hearts left: refill them for coins (or a video, for a player who never paid), or start the journey over.
/// Answers true when revived.
class DuelJourneyOutOfLivesDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

    /// As the close button, which changes nothing. Not while a revive or a restart is under way.
    void OnEscapePressed() override;

private:
    void Show() override;
    void OnResumeClicked(bool rv);
    Task<> Revive(int cost);
    Task<> OnGiveUpClicked();

    Element<ResourceWidget> CoinWidget{this, "coinWidget"};
    Element<> HeartTemplate{this, "heartTemplate"};
    Template _heartPrefab{this, "heartPrefab"};
    Elements<TextLabel> CoinCostLabel{this, "coinCostLabel"};
    Element<> RvButtonContainer{this, "rvButtonContainer"};
    Element<> PlayButtonContainer{this, "playButtonContainer"};
    void OnCoinClicked() { OnResumeClicked(false); }
    void OnVideoClicked() { OnResumeClicked(true); }
    Tap _coins{this, "coinButton", &DuelJourneyOutOfLivesDialog::OnCoinClicked};
    Tap _video{this, "videoButton", &DuelJourneyOutOfLivesDialog::OnVideoClicked};
    Tap _giveUp{this, "giveUpButton", &DuelJourneyOutOfLivesDialog::OnGiveUpClicked};
    void OnCloseClicked() override;
    bool _isBusy = false;
};

/// A running journey, as a prompt between matches: its boss and a way in.
class DuelJourneyReminderDialog final : public Dialog<> {
public:
    static Task<> Display();

private:
    void Show() override;
    void OnGoClicked();

    Element<> BossContainer{this, "bossContainer"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Tap _go{this, "goButton", &DuelJourneyReminderDialog::OnGoClicked};
    EventInstancePtr _curEventInstance;
};

/// The rules of the journey.
class DuelJourneyTutorialDialog final : public Dialog<> {
public:
    static void Display();
};

/// The journey's introduction.
class DuelJourneyFtueDialog final : public Dialog<> {
public:
    static Task<> Display();

private:
    Tap _ok{this, "okButton", &DuelJourneyFtueDialog::Close};
};

} // namespace glimmer
