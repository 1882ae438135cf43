#pragma once

#include "engine/core/Clock.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/events/EventRecords.h"
#include "ui/events/EventsTab.h"
#include "ui/lobby/carousel/CarouselScroller.h"
#include "ui/lobby/list/LobbyRows.h"

#include <limits>

namespace glimmer {

struct DuelJourneyCardLook : LayoutStates<DuelJourneyCardLook> {
    static constexpr State Claim{"claim"}, Active{"active"}, Ended{"ended"};
};

/// The journey as a card of the events tab, the lobby's list or its carousel: the boss, and while the journey runs
/// the time left and a way in, once it is complete its rewards to claim, and after it the time to the next one.
template <class Base>
class DuelJourneyCard : public Base {
public:
    void Render();
    /// What the card shows; empty before the first render.
    std::string Look() const { return StateSwitch ? StateSwitch->State() : std::string(); }

protected:
    void Update() override;
    void UpdateCurEventTimerLabel();
    void UpdateNextEventTimerLabel();
    void SetBossIcon();
    void OnGoClicked();
    void OnClaimClicked();
    Task<> BeginClaim();
    /// Where the screen's report says the player came from.
    virtual const char* StatsSource() const = 0;
    /// After a claim.
    virtual void OnClaimed() { Render(); }
    /// How often, in real seconds, the card looks at the clock: the journey's start or end redraws it at the next look.
    virtual double TickSeconds() const { return 1.0; }

    Switch<DuelJourneyCardLook> StateSwitch{this, "stateSwitch"};
    Element<TextLabel> NextTimeLabel{this, "nextTimeLabel"};
    Element<TextLabel> CurTimeLabel{this, "curTimeLabel"};
    Element<> BossContainer{this, "bossContainer"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Tap _go{this, "goButton", &DuelJourneyCard::OnGoClicked};
    Tap _claim{this, "claimButton", &DuelJourneyCard::OnClaimClicked};

    EventInstancePtr _curEventInstance;
    EventInstancePtr _nextEventInstance;
    double _lastTick = std::numeric_limits<double>::lowest();
    bool _isClaiming = false;
};

/// The journey's row of the events tab.
class DuelJourneyEventTabItem final : public DuelJourneyCard<BaseScrollerCellView<EventsTabCellData>> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    const char* StatsSource() const override { return "events"; }
    void OnClaimed() override;
    /// The tab's row looks every frame, so that it turns as the journey starts or ends.
    double TickSeconds() const override { return 0; }
};

/// The journey's row of the lobby's list.
class LobbyDuelJourneyView final : public DuelJourneyCard<BaseScrollerCellView<LobbyCellData>> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    const char* StatsSource() const override { return ""; }
    void OnClaimed() override;
};

/// The journey's item of the lobby's carousel.
class DuelJourneyCarouselView final : public DuelJourneyCard<CarouselScrollerItem> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    const char* StatsSource() const override { return "carousel"; }
};

/// The journey is unlocked and its event runs, with levels still to play: news for the events tab.
bool HasOpenDuelJourney();

/// Whether the lobby's list and carousel feature the open journey: under "dj_adoption" only.
bool ShouldFeatureDuelJourney();

} // namespace glimmer
