#pragma once

#include "common/DateTime.h"
#include "common/Json.h"
#include "content/motd/MOTD.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "schema/requirements.pb.h"
#include "services/social/InitSocialCommand.h"

#include <memory>
#include <optional>

namespace glimmer {

class ITimeProvider;
class LiveOpsInstance;
class SocialManager;

enum class LiveOpsEffectType { MOTD = 0, LeaguePointsModifier = 1 };

/// What an operation changes while it runs.
class BaseLiveOpsEffect {
public:
    virtual ~BaseLiveOpsEffect() = default;

    /// The effect of an effect object, or null with the reason logged.
    static std::shared_ptr<BaseLiveOpsEffect> Parse(const LiveOpsInstance& instance, Json raw);

    LiveOpsEffectType EffectType = LiveOpsEffectType::MOTD;
    int64_t ContainingInstanceId = 0;
    /// Whom the effect applies to; the reader checks them.
    std::optional<game::RequirementSet> Requirements;

protected:
    /// Reads the effect's own settings from the whole effect object.
    virtual bool ParseSettings(const LiveOpsInstance& instance, Json& raw);

private:
    friend class LiveOpsInstance;
    /// Once the whole instance has been read.
    virtual void OnParsedSuccessfully() {}
};

/// Adds a message of the day, shown from the operation's start to its end.
class MOTDLiveOpsEffect final : public BaseLiveOpsEffect {
public:
    /// Between an instance's id and that of its message.
    static constexpr int64_t LiveOpsMotdOffset = 300'000'000;

    std::optional<glimmer::MOTD> Motd;

private:
    bool ParseSettings(const LiveOpsInstance& instance, Json& raw) override;
    void OnParsedSuccessfully() override;
};

/// Multiplies the league points of some actions.
class LeaguePointsModifierLiveOpsEffect final : public BaseLiveOpsEffect {
public:
    /// League scoring actions, or "*" for all of them.
    std::vector<std::string> Actions;
    /// Always above 1.
    float Multiplier = 1;

private:
    bool ParseSettings(const LiveOpsInstance& instance, Json& raw) override;
};

/// One run of an operation.
class LiveOpsInstance {
public:
    explicit LiveOpsInstance(std::shared_ptr<const ITimeProvider> clock) : _clock(std::move(clock)) {}

    /// Whether the instance could be read; the reason is logged when not.
    bool Parse(const Json& raw);

    // By the game's clock.
    bool HasStarted() const;
    bool HasEnded() const;
    /// Negative once passed.
    TimeSpan TimeRemainingToEnd() const;
    TimeSpan TimeRemainingToStart() const;

    int64_t UniqueId = 0;
    DateTime StartsOn;
    DateTime EndsOn;
    std::string TemplateName;
    std::vector<std::shared_ptr<BaseLiveOpsEffect>> Effects;

private:
    DateTime Now() const;

    std::shared_ptr<const ITimeProvider> _clock;
};

using LiveOpsInstancePtr = std::shared_ptr<const LiveOpsInstance>;

/// The operations that the social service announced at start-up, kept until the game restarts.
struct LiveOpsCatalog {
    /// In the order of the answer; a later instance of an id takes the place of the earlier one.
    std::vector<LiveOpsInstancePtr> AllEvents;

    static LiveOpsCatalog Parse(const Json& raw, const std::shared_ptr<const ITimeProvider>& clock);
};

/// Live-ops: timed operations whose effects change the game while they run. Offline, or without a catalogue in the
/// start-up answer, there are none.
class LiveOpsManager final : public Object {
public:
    /// Reads the catalogue; answers whether live-ops are enabled.
    Task<bool> Init(SocialManager& social, InitSocialResult initResult,
                    std::shared_ptr<const ITimeProvider> timeProvider);
    void InitDisabled();

    bool Enabled() const { return _enabled; }
    const std::optional<LiveOpsCatalog>& Catalog() const { return _loadedCatalog; }

    // New lists, in the catalogue's order.
    std::vector<LiveOpsInstancePtr> GetCurrentActiveEvents() const;
    std::vector<LiveOpsInstancePtr> GetEndedEvents() const;
    std::vector<LiveOpsInstancePtr> GetUpcomingEvents() const;
    /// Null when unknown.
    LiveOpsInstancePtr GetLiveOpsInstanceById(int64_t eventId) const;

    /// Adds the messages of the catalogue to the messages of the day once more, for a list of messages that was read
    /// afresh while this catalogue stays, as when the service does not answer the new day's start-up.
    void OfferMessagesAgain() const;

private:
    template <class Predicate>
    std::vector<LiveOpsInstancePtr> Where(Predicate predicate) const;

    Ref<SocialManager> _socialManager;
    std::shared_ptr<const ITimeProvider> _timeProvider;
    std::optional<LiveOpsCatalog> _loadedCatalog;
    bool _enabled = false;
};

} // namespace glimmer
