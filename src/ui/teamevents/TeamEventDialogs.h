#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"
#include "schema/templates.pb.h"
#include "services/social/events/EventRecords.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/rewards/RewardLineItem.h"

#include <limits>

namespace glimmer {

struct TeamEventPromptDialogParams {
    int TeamEventConfigEtid = 0;
};

/// Announces a running team event of either kind, with the time to its end and a button that opens its screen. It
/// closes at once when no event of its kind runs. True once it has closed.
class TeamEventPromptDialog final : public Dialog<TeamEventPromptDialogParams, bool> {
public:
    static Task<bool> Display(int teamEventConfigEtid);
    /// The layout of the kind's prompt.
    static std::string AssetName(int teamEventConfigEtid);

private:
    struct EventType : LayoutStates<EventType> {
        static constexpr State HighScore{"high_score"}, Treasure{"treasure"};
    };
    static constexpr double TickSeconds = 0.5;

    void Show() override;
    void Update() override;
    void OnPlayNowClicked();

    Switch<EventType> EventTypeSwitch{this, "eventTypeSwitch"};
    Element<> EndsInLabel{this, "endsInLabel"};
    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Tap _playNow{this, "playNowButton", &TeamEventPromptDialog::OnPlayNowClicked};

    std::optional<game::EntityTemplate> _eventConfig;
    EventInstancePtr _eventInstance;
    double _lastTick = std::numeric_limits<double>::lowest();
};

struct TeamEventRewardDialogParameters {
    std::vector<game::Grant> PlayerGrants;
    /// The team's place from 1; -1 for a treasure chest.
    int Rank = -1;
    /// Empty for the reward of a place.
    std::string ChestType;
};

/// What the player received from a team event: my team's emblem and name, its place, the chest won and the rewards
/// paid, as many as it has lines for. The rewards are paid already; it closes only once its chest has opened.
class TeamEventRewardDialog final : public Dialog<TeamEventRewardDialogParameters, bool> {
public:
    static Task<bool> Display(std::vector<game::Grant> playerGrants, int rank, std::string chestType);
    /// While a clip plays; a looping one never ends.
    static bool IsAnimationPlaying(const Animator& animator);

    void Close() override;

private:
    void Show() override;
    Task<> Render();

    Element<> TeamEmblem{this, "teamEmblem", Presence::Optional};
    Element<TextLabel> TeamName{this, "teamName"};
    Element<Animator> ChestAnimator{this, "chestAnimator"};
    Elements<TextLabel> RankLabel{this, "rankLabel"};
    Elements<RewardLineItem> PlayerRewards{this, "playerRewards"};
    Element<StateSwitch> ChestTypeSwitch{this, "chestTypeSwitch"};
    Elements<> ChestParticles{this, "chestParticles"};
    Tap _collect{this, "collectButton", &TeamEventRewardDialog::Close};

    ScopeGuard _noBanner;
};

} // namespace glimmer
