/*
 * Reads the timed operations in the start-up answer into a catalogue and answers which are active,
 * ended or upcoming. Init passes the catalogue section to LiveOpsCatalog::Parse, which builds an
 * instance per entry, and each instance builds its effects through BaseLiveOpsEffect::Parse. An
 * entry that cannot be read is left out, while the others stay. Messages of the day are announced
 * during parsing, so ServiceLocator::MOTDs has to be set by then; OfferMessagesAgain repeats them
 * later from the kept effects. The time queries compare against the game clock handed to Init.
 */
#include "services/social/LiveOpsManager.h"

#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "content/motd/MOTDManager.h"
#include "content/requirements/RequirementJson.h"
#include "engine/core/Logger.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LiveOpsManager"};

/// A JSON integer, or the fallback for anything else (a number with a fraction counts as missing).
int64_t IntegerOr(const Json& object, std::string_view key, int64_t fallback) {
    // Callers pass -1 and refuse negatives, so a missing key, a string, 12.5 and -3 all end the
    // same way.
    const auto found = object.find(key);
    return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : fallback;
}

std::string TextOr(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// Null unless the member is there and of that kind.
const Json* Member(const Json& object, std::string_view key, Json::value_t type) {
    const auto found = object.find(key);
    // The pointer leads into the caller's object and lives no longer than it. The kinds must match
    // exactly, which suits the objects and arrays asked for here, whereas JSON integers come in
    // two kinds.
    return found != object.end() && found->type() == type ? &*found : nullptr;
}

void Announce(const std::optional<MOTD>& motd) {
    // Without a message manager nothing happens; the effect keeps its message for
    // OfferMessagesAgain.
    if (motd && ServiceLocator::MOTDs) {
        ServiceLocator::MOTDs->AddMOTD(*motd);
    }
}

std::optional<LiveOpsEffectType> EffectTypeNamed(std::string_view name) {
    // Names match exactly, case included. A new kind needs a name here and its own branch in
    // BaseLiveOpsEffect::Parse, whose else takes whatever is not MOTD for a points modifier.
    if (name == "MOTD") {
        return LiveOpsEffectType::MOTD;
    }
    if (name == "LeaguePointsModifier") {
        return LiveOpsEffectType::LeaguePointsModifier;
    }
    return std::nullopt;
}

} // namespace

// Takes its own copy of the JSON, so ParseSettings may rewrite it without touching the start-up
// answer. The instance must already have its id and times, because the message effect reads them.
// A null result makes LiveOpsInstance::Parse reject the whole instance.
std::shared_ptr<BaseLiveOpsEffect> BaseLiveOpsEffect::Parse(const LiveOpsInstance& instance, Json raw) {
    const std::string typeName = TextOr(raw, "EffectType");
    if (typeName.empty()) {
        Log.Error("Failed to parse life ops effect, no effect type was present");
        return nullptr;
    }
    const std::optional<LiveOpsEffectType> type = EffectTypeNamed(typeName);
    if (!type) {
        Log.Error("Failed to parse life ops effect, unknown effect type");
        return nullptr;
    }
    std::shared_ptr<BaseLiveOpsEffect> effect;
    if (*type == LiveOpsEffectType::MOTD) {
        effect = std::make_shared<MOTDLiveOpsEffect>();
    } else {
        effect = std::make_shared<LeaguePointsModifierLiveOpsEffect>();
    }
    // Requirements are optional: without such an object they stay empty and the effect is still
    // accepted.
    if (const Json* requirements = Member(raw, "Requirements", Json::value_t::object)) {
        effect->Requirements = ParseRequirementSet(*requirements);
    }
    effect->EffectType = *type;
    effect->ContainingInstanceId = instance.UniqueId;
    if (!effect->ParseSettings(instance, raw)) {
        Log.Error("Failed to parse effect");
        return nullptr;
    }
    return effect;
}

bool BaseLiveOpsEffect::ParseSettings(const LiveOpsInstance&, Json&) {
    return true;
}

bool MOTDLiveOpsEffect::ParseSettings(const LiveOpsInstance& instance, Json& raw) {
    const auto found = raw.find("MOTD");
    if (found == raw.end() || !found->is_object()) {
        Log.Error("Failed to parse motd live ops effect, raw MOTD was not present");
        return false;
    }
    // The operation's window is the message's, whatever dates the service wrote into it.
    (*found)["LiveDate"] = ToUnixSeconds(instance.StartsOn);
    (*found)["ExpiresDate"] = ToUnixSeconds(instance.EndsOn);
    (*found)["Id"] = instance.UniqueId + LiveOpsMotdOffset;
    // Has to follow the three writes above, which put the operation's dates and id into the
    // object. Instance 42 gives message id 300000042.
    Motd = MOTD::Parse(*found);
    if (!Motd) {
        Log.Error("Failed to parse MOTD effect");
        return false;
    }
    return true;
}

void MOTDLiveOpsEffect::OnParsedSuccessfully() {
    Announce(Motd);
}

bool LeaguePointsModifierLiveOpsEffect::ParseSettings(const LiveOpsInstance&, Json& raw) {
    const Json* settings = Member(raw, "LeaguePointModifier", Json::value_t::object);
    if (!settings) {
        Log.Error("Failed to parse league points live ops effect, raw config was not present");
        return false;
    }
    const auto multiplier = settings->find("Multiplier");
    // A missing or non-numeric multiplier becomes 0 and fails the check below, which also refuses
    // exactly 1: 1.5 passes, 1.0 does not.
    Multiplier = multiplier != settings->end() && multiplier->is_number() ? multiplier->get<float>() : 0.0f;
    if (Multiplier <= 1.0f) {
        Log.Error("Failed to parse league points live ops effect, raw config had a bad multiplier {}", Multiplier);
        return false;
    }
    const Json* actions = Member(*settings, "Actions", Json::value_t::array);
    if (!actions) {
        Log.Error("Failed to parse league points live ops effect, raw config had no actions list");
        return false;
    }
    if (actions->empty()) {
        Log.Error("Failed to parse league points live ops effect, raw config had an empty actions list");
        return false;
    }
    for (const Json& action : *actions) {
        if (!action.is_string() || action.get_ref<const std::string&>().empty()) {
            Log.Error("Failed to parse league points live ops effect, action wasn't a string");
            return false;
        }
        Actions.push_back(action.get<std::string>());
    }
    return true;
}

// Expects a freshly made instance, as effects are appended. The id and both times are read before
// the effects, which use them. Id 0 and time 0 are valid, since only negatives are refused. On
// failure the fields read so far stay set and no effect has acted, so the caller has to drop the
// instance.
bool LiveOpsInstance::Parse(const Json& raw) {
    UniqueId = IntegerOr(raw, "UniqueId", -1);
    if (UniqueId < 0) {
        Log.Error("No unique id for event");
        return false;
    }
    const int64_t startsOn = IntegerOr(raw, "StartsOn", -1);
    if (startsOn < 0) {
        Log.Error("No start time for event");
        return false;
    }
    StartsOn = FromUnixTime(startsOn);
    const int64_t endsOn = IntegerOr(raw, "EndsOn", -1);
    if (endsOn < 0) {
        Log.Error("No end time for event");
        return false;
    }
    EndsOn = FromUnixTime(endsOn);
    TemplateName = TextOr(raw, "TemplateName");
    if (TemplateName.empty()) {
        Log.Error("No template name for event id {}", UniqueId);
        return false;
    }
    const Json* configuration = Member(raw, "Configuration", Json::value_t::object);
    if (!configuration) {
        Log.Error("Couldn't find configuration for event {} {}", TemplateName, UniqueId);
        return false;
    }
    const Json* effects = Member(*configuration, "Effects", Json::value_t::array);
    if (!effects) {
        Log.Error("Failed to parse live ops event, no effects");
        return false;
    }
    for (const Json& rawEffect : *effects) {
        if (!rawEffect.is_object()) {
            Log.Error("Failed to parse live ops event, effect wasn't a dictionary");
            return false;
        }
        std::shared_ptr<BaseLiveOpsEffect> effect = BaseLiveOpsEffect::Parse(*this, rawEffect);
        if (!effect) {
            Log.Error("Failed to parse live ops event, failed to parse effect");
            return false;
        }
        Effects.push_back(std::move(effect));
    }
    // Only an instance read whole lets its effects act.
    for (const std::shared_ptr<BaseLiveOpsEffect>& effect : Effects) {
        effect->OnParsedSuccessfully();
    }
    return true;
}

DateTime LiveOpsInstance::Now() const {
    return _clock->GetGameTime();
}

bool LiveOpsInstance::HasStarted() const {
    return StartsOn <= Now();
}

// The end is exclusive: with a run from 100 to 200, at 200 both HasStarted and HasEnded are true
// and TimeRemainingToEnd is zero.
bool LiveOpsInstance::HasEnded() const {
    return EndsOn <= Now();
}

TimeSpan LiveOpsInstance::TimeRemainingToEnd() const {
    return EndsOn - Now();
}

TimeSpan LiveOpsInstance::TimeRemainingToStart() const {
    return StartsOn - Now();
}

LiveOpsCatalog LiveOpsCatalog::Parse(const Json& raw, const std::shared_ptr<const ITimeProvider>& clock) {
    LiveOpsCatalog catalog;
    const Json* events = Member(raw, "LiveOpsEvents", Json::value_t::array);
    if (!events) {
        return catalog;
    }
    for (const Json& rawInstance : *events) {
        if (!rawInstance.is_object()) {
            continue;
        }
        auto instance = std::make_shared<LiveOpsInstance>(clock);
        if (!instance->Parse(rawInstance)) {
            continue;
        }
        // Entries 5, 8, 5 end as 5, 8, with the last 5 in first place. Only instances that parsed
        // get here, so a broken later one cannot displace a good earlier one.
        const auto same = std::ranges::find(catalog.AllEvents, instance->UniqueId, &LiveOpsInstance::UniqueId);
        if (same != catalog.AllEvents.end()) {
            *same = std::move(instance);
        } else {
            catalog.AllEvents.push_back(std::move(instance));
        }
    }
    return catalog;
}

Task<bool> LiveOpsManager::Init(SocialManager& social, InitSocialResult initResult,
                                std::shared_ptr<const ITimeProvider> timeProvider) {
    _socialManager = &social;
    _timeProvider = std::move(timeProvider);
    // RawResponse is filled only after a successful start-up; left null, find returns end() and
    // live-ops are off.
    const auto section = initResult.RawResponse.find("LiveOpsInit");
    if (section == initResult.RawResponse.end()) {
        _enabled = false;
        co_return false;
    }
    if (section->is_object()) {
        if (const Json* catalog = Member(*section, "Catalog", Json::value_t::object)) {
            _loadedCatalog = LiveOpsCatalog::Parse(*catalog, _timeProvider);
            _enabled = true;
        }
    }
    co_return _enabled;
}

void LiveOpsManager::InitDisabled() {
    _enabled = false;
    // GetLiveOpsInstanceById looks only at the catalogue, so clearing the flag alone would still
    // let it find instances.
    _loadedCatalog.reset();
}

template <class Predicate>
std::vector<LiveOpsInstancePtr> LiveOpsManager::Where(Predicate predicate) const {
    std::vector<LiveOpsInstancePtr> found;
    if (!_enabled || !_loadedCatalog) {
        return found;
    }
    // Read once, so that the whole list is judged at the same moment.
    const DateTime now = _timeProvider->GetGameTime();
    for (const LiveOpsInstancePtr& instance : _loadedCatalog->AllEvents) {
        if (predicate(*instance, now)) {
            found.push_back(instance);
        }
    }
    return found;
}

std::vector<LiveOpsInstancePtr> LiveOpsManager::GetCurrentActiveEvents() const {
    // The window includes its start and excludes its end, so an instance that starts before it
    // ends is in exactly one of the three lists at a given time. For 100 to 200, 99 is upcoming,
    // 100 and 199 are active and 200 is ended.
    return Where([](const LiveOpsInstance& i, DateTime now) { return i.StartsOn <= now && now < i.EndsOn; });
}

std::vector<LiveOpsInstancePtr> LiveOpsManager::GetEndedEvents() const {
    return Where([](const LiveOpsInstance& i, DateTime now) { return i.EndsOn <= now; });
}

std::vector<LiveOpsInstancePtr> LiveOpsManager::GetUpcomingEvents() const {
    return Where([](const LiveOpsInstance& i, DateTime now) { return now < i.StartsOn; });
}

LiveOpsInstancePtr LiveOpsManager::GetLiveOpsInstanceById(int64_t eventId) const {
    if (!_loadedCatalog) {
        return nullptr;
    }
    const auto found = std::ranges::find(_loadedCatalog->AllEvents, eventId, &LiveOpsInstance::UniqueId);
    return found == _loadedCatalog->AllEvents.end() ? nullptr : *found;
}

void LiveOpsManager::OfferMessagesAgain() const {
    if (!_enabled || !_loadedCatalog) {
        return;
    }
    for (const LiveOpsInstancePtr& instance : _loadedCatalog->AllEvents) {
        for (const std::shared_ptr<BaseLiveOpsEffect>& effect : instance->Effects) {
            // The time window plays no part: messages not yet live or already expired are offered
            // too, each with the dates written at parsing.
            if (const auto* message = dynamic_cast<const MOTDLiveOpsEffect*>(effect.get())) {
                Announce(message->Motd);
            }
        }
    }
}

} // namespace glimmer
