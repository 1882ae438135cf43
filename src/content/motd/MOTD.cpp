/*
 * Turns one JSON message into a checked `MOTD` and answers questions about its timing and its
 * player. `Parse` calls `Read`, which takes the id and live date from the outer object and the
 * rest from the payload, in three steps that fill the same `MOTD`. A step that finds a
 * contradiction throws `InvalidMessage`, and `Parse` turns that into a log line and an empty
 * result, so callers see no half-filled message. The questions compare the stored dates with the
 * game's clock and the player's record.
 */
#include "content/motd/MOTD.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/requirements/RequirementJson.h"
#include "content/rewards/Grants.h"
#include "content/rewards/RewardJson.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

#include <map>

namespace glimmer {
namespace {

constexpr Logger Log{"MOTD"};

/// Why a message is not valid.
using InvalidMessage = RejectedEntry;

// Names must match exactly, case included. A missing template is an error and does not fall back
// to the default in `MOTD`.
MOTDTemplateType ReadTemplate(const Json& payload, std::int64_t id) {
    using enum MOTDTemplateType;
    static const std::map<std::string, MOTDTemplateType> types{
        {"Image", Image}, {"Body", Body}, {"RewardedBody", RewardedBody}, {"ImageRewardedBody", ImageRewardedBody}};
    const std::string text = SafeGetString(payload, "Template");
    if (text.empty()) {
        throw InvalidMessage("Motd {} was missing a template", id);
    }
    if (!types.contains(text)) {
        throw InvalidMessage("Unknown template type {}", text);
    }
    return types.at(text);
}

MOTDActionType ReadActionType(const Json& payload) {
    using enum MOTDActionType;
    // The empty name is an entry of its own, so a message without an action type is valid and gets
    // `None`.
    static const std::map<std::string, MOTDActionType> types{
        {"", None}, {"Claim", Claim}, {"Support", Support}, {"URL", URL}};
    const std::string text = SafeGetString(payload, "ActionType");
    if (!types.contains(text)) {
        throw InvalidMessage("Unknown action type {}", text);
    }
    return types.at(text);
}

void ReadSchedule(MOTD& motd, const Json& payload) {
    // Without a positive date `ExpiresDate` stays empty, and `IsExpired` goes by `Duration`
    // instead.
    if (const std::int64_t expires = SafeGetLong(payload, "ExpiresDate"); expires > 0) {
        motd.ExpiresDate = FromUnixTime(expires);
    }
    motd.Duration = SafeGetInt(payload, "Duration", MOTD::DefaultDuration);
    motd.AlwaysLive = SafeGetBool(payload, "AlwaysLive");
    if (const Json* requirements = SafeGetDict(payload, "Requirements")) {
        motd.Requirements = ParseRequirementSet(*requirements);
    }
}

void ReadPresentation(MOTD& motd, const Json& payload) {
    motd.Template = ReadTemplate(payload, motd.Id);
    motd.Header = SafeGetString(payload, "Header");
    motd.Body = SafeGetString(payload, "Body");
    motd.ImageUrl = SafeGetString(payload, "ImageUrl");
    motd.ShowPostedOn = SafeGetBool(payload, "ShowPostedOn", true);
    motd.ActionType = ReadActionType(payload);
    motd.ActionText = SafeGetString(payload, "ActionText");
    motd.ActionUrl = SafeGetString(payload, "ActionUrl");

    if (motd.ActionType == MOTDActionType::URL && motd.ActionUrl.empty()) {
        throw InvalidMessage("Action type was url, but no url was present");
    }
    const bool showsImage =
        motd.Template == MOTDTemplateType::Image || motd.Template == MOTDTemplateType::ImageRewardedBody;
    // `ImageRewardedBody` has to pass two checks: an image URL here, and at least one grant in
    // `ReadRewards`.
    if (showsImage && motd.ImageUrl.empty()) {
        throw InvalidMessage("Template time was image, but no image url was present");
    }
}

void ReadRewards(MOTD& motd, const Json& payload) {
    motd.RewardsLabel = SafeGetString(payload, "RewardsLabel");
    motd.RewardOnOpen = SafeGetBool(payload, "RewardOnOpen");
    motd.ShowRewardsSection = SafeGetBool(payload, "ShowRewardsSection", true);
    if (const Json* grants = SafeGetList(payload, "Grants")) {
        for (const Json& grant : *grants) {
            motd.Grants.push_back(ReadResourceGrant(grant, motd.Id, "entity_template_id", "amount"));
        }
    }

    // Grants need either `RewardOnOpen` or an action. A message with one grant, `RewardOnOpen`
    // false and no action type is refused; the same message with `Claim` passes.
    if (!motd.Grants.empty() && !motd.RewardOnOpen && motd.ActionType == MOTDActionType::None) {
        throw InvalidMessage("MOTD had grants but no way to claim it {}", motd.Id);
    }
    const bool isRewarded =
        motd.Template == MOTDTemplateType::RewardedBody || motd.Template == MOTDTemplateType::ImageRewardedBody;
    if (isRewarded && motd.Grants.empty()) {
        throw InvalidMessage("MOTD was rewarded, but no grants were present");
    }
}

// The payload may come as JSON text inside the message. If that text is absent or empty, the
// message itself serves as the payload, and its fields are read from the outer object. Text that
// is present has to hold a JSON object.
Json PayloadOf(const Json& raw, std::int64_t id) {
    const std::string text = SafeGetString(raw, "JsonPayload");
    if (text.empty()) {
        return raw;
    }
    std::optional<Json> payload = TryParseJson(text);
    if (!payload || !payload->is_object()) {
        throw InvalidMessage("payload was messed up {} - {}", id, text);
    }
    return std::move(*payload);
}

MOTD Read(const Json& raw) {
    const std::int64_t liveDate = SafeGetLong(raw, "LiveDate");
    if (liveDate <= 0) {
        throw InvalidMessage("Failed to parse MOTD, missing live date");
    }
    MOTD motd;
    // The id is read before the payload, because the later errors and the grants refer to it.
    motd.Id = SafeGetLong(raw, "Id");
    if (motd.Id <= 0) {
        throw InvalidMessage("Failed to parse MOTD, missing id");
    }
    motd.LiveDate = FromUnixTime(liveDate);
    const Json payload = PayloadOf(raw, motd.Id);
    ReadSchedule(motd, payload);
    ReadPresentation(motd, payload);
    // Rewards come last: their checks use the `Template` and `ActionType` that `ReadPresentation`
    // has set.
    ReadRewards(motd, payload);
    return motd;
}

} // namespace

std::optional<MOTD> MOTD::Parse(const Json& raw) {
    try {
        // One bad message must not stop the others, so exceptions derived from `std::exception`
        // end here as well as the refusals raised above.
        return Read(raw);
    } catch (const InvalidMessage& invalid) {
        Log.Error("{}", invalid.what());
    } catch (const std::exception& error) {
        Log.Error("Caught exception deserializing json payload for motd {} motd id {}", error.what(),
                  SafeGetLong(raw, "Id"));
    }
    return std::nullopt;
}

bool MOTD::IsLive() const {
    // The comparison is strict: at the very instant of `LiveDate` the message is not live yet.
    return LiveDate < GameTime::Now();
}

// An explicit `ExpiresDate` wins, and `Duration` is then ignored. Otherwise, with a duration of 7,
// a message aged exactly 7 days is still valid and one aged 8 days has expired. A duration of 0
// fails the first test, so the message stays.
bool MOTD::IsExpired() const {
    if (ExpiresDate) {
        return *ExpiresDate < GameTime::Now();
    }
    // Compared as an age, since a huge duration added to the date would leave the calendar.
    return Duration >= 1 && (GameTime::Now() - LiveDate).TotalDays() > Duration;
}

bool MOTD::IsRelevantToPlayer() const {
    // A message that went live at the exact install date still counts as relevant.
    return AlwaysLive || LiveDate >= ToDateTime(GameState::Player->Record().install_date());
}

bool MOTD::HasBeenSeen() const {
    return Contains(GameState::Player->Record().seen_motds(), Id);
}

} // namespace glimmer
