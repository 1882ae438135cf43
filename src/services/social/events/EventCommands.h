#pragma once

#include "services/social/SocialCommand.h"
#include "services/social/events/EventRecords.h"

namespace glimmer {

struct BaseEventCommandResponse : BaseSocialCommandResponse {
    /// Only a registration's answer carries it.
    std::optional<EventParticipant> MyUpdatedState;
};

struct ClaimEventRewardResponse : BaseEventCommandResponse {
    /// None when the player earned no prize.
    std::optional<EventRewardTier> RewardTier;
    /// From 0.
    int Rank = -1;
    /// The whole instance as the service describes it; it is not added to the catalog.
    EventInstancePtr InstanceDetails;
};

using ClaimEventThresholdRewardResponse = BaseEventCommandResponse;

/// The event service's commands: ?Action=Event&EventAction=...
struct BaseEventCommand {
    static constexpr char ActionName[] = "Event";
    static constexpr char SubActionKey[] = "EventAction";
};

/// The final prize of an ended event.
struct ClaimEventRewardCommand : BaseEventCommand {
    using Response = ClaimEventRewardResponse;
    static constexpr char SubAction[] = "ClaimRewards";

    Json PostBody() const { return WithDeedKey({{"EventId", EventId}}, DeedKey); }
    void ParseResponse(const Json& answer, Response& response) const;

    int64_t EventId = 0;
    Ref<EventManager> _eventManager;
    /// The claim's deed key, sent as "DeedKey" when there is one: a repeat is told the prize of the first claim.
    std::string DeedKey;
};

/// One score tier of a running solo event.
struct ClaimEventThresholdRewardCommand : BaseEventCommand {
    using Response = ClaimEventThresholdRewardResponse;
    static constexpr char SubAction[] = "ClaimThresholdRewards";

    Json PostBody() const {
        return WithDeedKey({{"EventId", EventId}, {"ThresholdClaimed", ThresholdClaimed}}, DeedKey);
    }

    int64_t EventId = 0;
    /// From 1.
    int32_t ThresholdClaimed = 0;
    /// The claim's deed key, sent as "DeedKey" when there is one: a repeat is told what the first claim did.
    std::string DeedKey;
};

/// The registration for events as a whole.
struct GlobalRegisterEventCommand : BaseEventCommand {
    using Response = BaseEventCommandResponse;
    static constexpr char SubAction[] = "GlobalRegister";

    Json PostBody() const { return Json::object(); }
    void ParseResponse(const Json& answer, Response& response) const;
};

/// Adds to a score, or replaces it. Each body carries a token of its own, by which the service counts it once.
struct IncrementScoreEventCommand : BaseEventCommand {
    using Response = BaseEventCommandResponse;
    static constexpr char SubAction[] = "IncrementScore";

    Json PostBody() const;

    int64_t EventId = 0;
    std::string ScoreName;
    int32_t Amount = 0;
    bool OverrideScore = false;
    /// Sent as "DeedKey" when given: the service counts a score of one key once, however often it comes.
    std::string DeedKey;
};

/// Stores the answer's boards in the manager, whatever the answer says of its success.
struct RefreshleaderboardCommand : BaseEventCommand {
    using Response = BaseEventCommandResponse;
    static constexpr char SubAction[] = "RefreshEventLeaderboard";

    Json PostBody() const { return {{"EventId", EventId}}; }
    void ParseResponse(const Json& answer, Response& response) const;

    int64_t EventId = 0;
    Ref<EventManager> _eventManager;
};

/// The registration for one event, whose answer is the player's new state.
struct RegisterForEventCommand : BaseEventCommand {
    using Response = BaseEventCommandResponse;
    static constexpr char SubAction[] = "EventRegister";

    Json PostBody() const { return {{"EventId", EventId}}; }
    void ParseResponse(const Json& answer, Response& response) const;

    int64_t EventId = 0;
    Ref<EventManager> _eventManager;
};

} // namespace glimmer
