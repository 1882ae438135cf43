/*
 * Turns one delivered JSON entry into a promotion and answers the questions that decide whether it
 * may be shown. The work runs in two layers: the outer object gives the dates and ids, and its
 * "JsonPayload" is a string holding a second JSON document with the links, texts, countries and
 * rewards. The readers throw at the first thing they cannot accept, and the public parse turns
 * that into a logged message and an empty result, so a half-filled promotion does not get out.
 * Date and country are not tested while parsing; callers ask for them separately.
 */
#include "monetization/xpromo/XPromo.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/Containers.h"
#include "content/requirements/RequirementJson.h"
#include "content/rewards/Grants.h"
#include "content/rewards/RewardJson.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "platform/UrlOpener.h"
#include "player/Player.h"
#include "schema/discovery.pb.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"XPromo"};

/// Where the cross-promotion dialog designs are packaged.
constexpr std::string_view DesignFolder = "UI/Dialogs/XPromo/";

/// Why a promotion is not valid.
using InvalidPromotion = RejectedEntry;

// Zero and negative values are refused just as a missing one is, so `missing` is only the wording
// for the log and not the key that was read.
std::int64_t RequirePositive(const Json& raw, std::string_view key, std::string_view missing) {
    const std::int64_t value = SafeGetLong(raw, key);
    if (value <= 0) {
        throw InvalidPromotion("Failed to parse XPromo, missing {}", missing);
    }
    return value;
}

std::string RequireText(const Json& payload, std::string_view key, std::string_view missing) {
    std::string text = SafeGetString(payload, key);
    if (text.empty()) {
        throw InvalidPromotion("Failed to deserialize Xpromo - no {} was present", missing);
    }
    return text;
}

// The payload is text inside the outer JSON, so it needs a parse of its own. Valid JSON that is
// not an object, such as a list, is refused too, because the readers that follow look fields up by
// key.
Json ReadPayload(const Json& raw, std::int64_t id) {
    const std::string text = SafeGetString(raw, "JsonPayload");
    if (text.empty()) {
        throw InvalidPromotion("Failed to parse XPromo, missing JSON payload");
    }
    std::optional<Json> payload = TryParseJson(text);
    if (!payload || !payload->is_object()) {
        throw InvalidPromotion("payload was was messed up {} - {}", id, text);
    }
    return std::move(*payload);
}

// These three fields are the ones a payload cannot do without. The two checks after them keep a
// promotion with an unusable design or link from reaching the dialog at all.
void ReadLinks(XPromo& promotion, const Json& payload) {
    promotion.Prefab = RequireText(payload, "Prefab", "prefab");
    promotion.ActionUrl = RequireText(payload, "ActionUrl", "action url");
    promotion.SplashImage = RequireText(payload, "SplashImage", "splash image");
    // Both come from a server: the design is a layout that runs, and the link is handed to the system.
    if (!XPromo::DesignAsset(promotion.Prefab)) {
        throw InvalidPromotion("Failed to deserialize Xpromo - prefab {} is not a packaged design", promotion.Prefab);
    }
    if (!UrlOpener::IsAllowed(promotion.ActionUrl)) {
        throw InvalidPromotion("Failed to deserialize Xpromo - action url of {} is not a link we open", promotion.Id);
    }
}

void ReadTexts(XPromo& promotion, const Json& payload) {
    // Each key is paired with the member it fills, so a further text needs a field in the struct
    // and a row here. None of them is required: unlike the links, an empty text does not reject
    // the promotion.
    const std::pair<std::string_view, std::string XPromo::*> texts[] = {
        {"TitleText", &XPromo::TitleText},       {"HeaderText1", &XPromo::HeaderText1},
        {"HeaderText2", &XPromo::HeaderText2},   {"RewardPrefix", &XPromo::RewardPrefix},
        {"RewardSuffix", &XPromo::RewardSuffix}, {"RewardCTA", &XPromo::RewardCTA},
        {"ButtonText", &XPromo::ButtonText},
    };
    for (const auto& [key, field] : texts) {
        promotion.*field = SafeGetString(payload, key);
    }
    promotion.CooldownSeconds = SafeGetInt(payload, "CooldownSeconds");
}

void ReadCountries(XPromo& promotion, const Json& payload) {
    if (const Json* countries = SafeGetList(payload, "Countries")) {
        for (const Json& country : *countries) {
            // Entries that are not strings, or are empty, are passed over without rejecting the
            // promotion. If none is left, the list stays empty and the promotion counts as
            // unrestricted.
            if (country.is_string() && !country.get<std::string>().empty()) {
                promotion.Countries.push_back(country.get<std::string>());
            }
        }
    }
}

void ReadRewards(XPromo& promotion, const Json& payload) {
    const Json* rewards = SafeGetList(payload, "Rewards");
    // Rewards are optional: without the list the promotion is still valid, with no grants and no
    // requirements.
    if (!rewards) {
        return;
    }
    for (const Json& reward : *rewards) {
        promotion.Grants.push_back(ReadResourceGrant(reward, promotion.Id, "grantSubjectId", "grantAmount"));
        // The last reward that names requirements gives the promotion's.
        if (const Json* requirements = SafeGetDict(reward, "Requirements")) {
            promotion.Requirements = ParseRequirementSet(*requirements);
        }
    }
}

XPromo Read(const Json& raw) {
    XPromo promotion;
    const std::int64_t start = RequirePositive(raw, "StartTime", "live date");
    const std::int64_t end = RequirePositive(raw, "EndTime", "end date");
    // The id is read before the payload because the messages about a bad payload name it.
    promotion.Id = RequirePositive(raw, "Id", "id");
    promotion.StartDate = FromUnixTime(start);
    promotion.EndDate = FromUnixTime(end);
    promotion.ToAppId = SafeGetLong(raw, "ToAppId");

    const Json payload = ReadPayload(raw, promotion.Id);
    try {
        ReadLinks(promotion, payload);
        ReadTexts(promotion, payload);
        ReadCountries(promotion, payload);
        ReadRewards(promotion, payload);
    } catch (const InvalidPromotion&) {
        // A rejection already says what is wrong, so it passes through unchanged. Other standard
        // exceptions are wrapped below so that the log names the promotion they came from.
        throw;
    } catch (const std::exception& error) {
        throw InvalidPromotion("Caught exception deserializing json payload for motd {} motd id {}", error.what(),
                               promotion.Id);
    }
    return promotion;
}

} // namespace

// Standard exceptions end here as a log line, which lets a caller go through a list and lose only
// the bad entry.
std::optional<XPromo> XPromo::Parse(const Json& raw) {
    try {
        return Read(raw);
    } catch (const InvalidPromotion& invalid) {
        Log.Error("{}", invalid.what());
    } catch (const std::exception& error) {
        Log.Error("Failed to parse XPromo {}", error.what());
    }
    return std::nullopt;
}

std::optional<std::string> XPromo::DesignAsset(std::string_view prefab) {
    // The letters are compared as plain ASCII ranges, so dots and slashes cannot lead out of the
    // design folder. "Summer_2" passes the test, while "../Shop" fails at its first character.
    const bool isPlainName = !prefab.empty() && std::ranges::all_of(prefab, [](char letter) {
        return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
               (letter >= '0' && letter <= '9') || letter == '_';
    });
    if (!isPlainName) {
        return std::nullopt;
    }
    std::string path = fmt::format("{}{}", DesignFolder, prefab);
    // The file is looked up with its ".qml" ending, but the path is returned without it:
    // "Summer_2" gives "UI/Dialogs/XPromo/Summer_2" if that design is packaged.
    return Paths::FindAsset(path + ".qml") ? std::optional(std::move(path)) : std::nullopt;
}

bool XPromo::IsLive() const {
    const DateTime now = GameTime::Now();
    // Both ends are exclusive: with a start of 100 and an end of 200, the promotion is not live at
    // exactly 100 or 200. An end before the start is never live.
    return StartDate < now && EndDate > now;
}

bool XPromo::IsCountryAllowed() const {
    if (Countries.empty()) {
        return true;
    }
    // While the player's country is unknown, a promotion limited to certain countries is held
    // back.
    return GameState::GeoIp && Contains(Countries, GameState::GeoIp->country_iso());
}

} // namespace glimmer
