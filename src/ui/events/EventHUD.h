#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "services/social/events/EventRecords.h"
#include "ui/lobby/Ticker.h"

#include <limits>
#include <map>

namespace glimmer {

/// An event's button on the feature bar: its short name, whether it starts soon, runs (with the time left) or is
/// over, my place on its board, and for a solo event whether a score prize is claimed. Tapping it opens the event's
/// dialog. The script on the root of every layout that an event names as its HUD icon.
class EventHUDButton final : public Behaviour {
public:
    void Init(std::shared_ptr<EventInstance> instance);
    void Render();
    void CleanUp() { DestroyImmediate(); }

    const std::shared_ptr<EventInstance>& Instance() const { return _instance; }

private:
    static constexpr double TickSeconds = 0.2;

    void Update() override;
    void OnClick();

    Element<> StartingSoonState{this, "startingSoonState"};
    Element<> OverState{this, "overState"};
    Element<> ActiveState{this, "activeState"};
    Element<TextLabel> EventNameLabel{this, "eventNameLabel"};
    Element<TextLabel> PositionNameLabel{this, "positionNameLabel"};
    Element<> PositionContainer{this, "positionContainer", Presence::Optional};
    Element<TextLabel> TimeRemainingLabel{this, "timeRemainingLabel"};
    Element<> RewardsClaimedCheckBox{this, "rewardsClaimedCheckBox", Presence::Optional};
    Tap _button{this, "button", &EventHUDButton::OnClick};

    std::shared_ptr<EventInstance> _instance;
    double _lastTick = std::numeric_limits<double>::lowest();
};

/// The event place of the feature bar: a button for each event that matters to me now, running ones first, then
/// ended ones that I played and have not looked at, then coming ones, up to `maxEvents`. Each render also hands out
/// the prize of an ended event and claims the score prizes of running solo events. `UI/Events/SimpleEventHUD.qml`
class SimpleEventHUD final : public Behaviour {
public:
    void Init() { Render(); }
    void Render();

    /// The events that have a button or are building one, in the order in which they came.
    std::vector<int64_t> CurrentEventIds() const;

private:
    bool IsFull() const { return std::ssize(_currentEvents) >= Setting<int>("maxEvents", 1); }
    bool IsCurrent(const EventInstance& event) const;
    /// Only an event whose presentation names a button has one here.
    static bool HasHudIcon(const EventInstance& event);
    void Add(std::shared_ptr<EventInstance> event);
    void PruneEvents();
    void PruneEventList(const std::function<bool(const EventInstance&)>& shouldGo);
    void BuildEventButton(std::shared_ptr<EventInstance> event);
    void LookForAndSpawnEventRewards();
    Task<> LookForThresholdRewards();

    Element<> EventLayoutGroup{this, "eventLayoutGroup"};

    std::vector<std::shared_ptr<EventInstance>> _currentEvents;
    std::map<int64_t, Ref<EventHUDButton>> _renderedButtons;
};

/// A small score widget for a level screen: my score in a running event, with its score icon, pulsing at each point
/// that arrives, and "over" once the event ends while it shows. Tapping it opens the event's dialog.
class EventHUDScore final : public Behaviour {
public:
    enum class LevelType { Unknown, Progression, Daily };

    void Init(LevelType levelType);
    void Render();
    void SyncScoreNow();
    /// One point that has arrived. Where it stands in a sequence does not change what it adds.
    void ReceiveSingleScoreDoober(int numInSeq);

private:
    void Update() override;
    void FindRelevantEvent();
    int GetScore() const;
    void OnClicked();
    Task<> BeginDisplayEventDetails();

    Element<TextLabel> AmountLabel{this, "amountLabel"};
    Element<> DisplayContainer{this, "displayContainer"};
    Element<> ScoreIcon{this, "scoreIcon"};
    Tap _display{this, "displayContainer", &EventHUDScore::OnClicked};

    std::shared_ptr<EventInstance> _eventInstance;
    int _syncScore = 0;
    Tween _scoreSectionTweener;
    LevelType _levelType = LevelType::Unknown;
    /// Its event had ended when it was last rendered.
    bool _showsOver = false;
    Ticker _ticker{1s};
};

/// Opens the dialog that fits the event: the not-registered one before it starts or while I am not in it, the solo
/// one for a solo event, the board's otherwise.
Task<bool> DisplayEventDetails(std::shared_ptr<EventInstance> event);

} // namespace glimmer
