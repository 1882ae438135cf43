/*
 * Turns grant lists into grants in two ways. The text form has its template names replaced first
 * and is then parsed as a protobuf message in one go. The form that takes parsed JSON checks each
 * element with FindFlaw, looks its subject up by name and builds a resource grant.
 */
#include "content/rewards/ParseUtils.h"

#include "base/GameState.h"
#include "common/ProtoJson.h"
#include "content/compiler/EntityTemplatePreprocessor.h"
#include "content/rewards/Grants.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer::ParseUtils {
namespace {

constexpr Logger Log{"ParseUtils"};

// The messages are string literals, so the returned view stays valid after the call. Nothing means
// that the element may be read.
std::optional<std::string_view> FindFlaw(const Json& raw) {
    if (!raw.is_object()) {
        return "Failed to parse grant - object wasn't a dictionary";
    }
    if (SafeGetString(raw, "grantSubjectId").empty()) {
        return "Failed to parse grant - no grant subject id was provided";
    }
    // Only the key's presence is tested, so an amount of 0 or below is not refused here.
    if (!raw.contains("grantAmount")) {
        return "Failed to parse grant, no grant amount was provided";
    }
    const std::string type = SafeGetString(raw, "grantType");
    if (type.empty()) {
        return "Failed to parse grant, no grant type was provided";
    }
    if (type != "ResourceGrant") {
        return "Unsupported grant type, currently only resource grants are supported";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<game::Grant>> ParseGrantList(std::string_view json) {
    // The replacement of names sits inside the try as well, so an exception from it also ends as
    // nothing. A list that parses but has no grants gives an empty vector instead.
    try {
        const auto list = ParseProtoJson<game::GenericGrantList>(
            EntityTemplatePreprocessor::ReplaceEntityTemplateNames(json, *GameState::Player));
        return std::vector(list.grants().begin(), list.grants().end());
    } catch (const std::exception& error) {
        Log.Error("Failed to parse grant list: {}", error.what());
        return std::nullopt;
    }
}

bool ParseGrantList(const Json& grants, std::vector<game::Grant>& targetList) {
    for (const Json& raw : grants) {
        if (const auto flaw = FindFlaw(raw)) {
            Log.Error("{}", *flaw);
            return false;
        }
        const std::string name = SafeGetString(raw, "grantSubjectId");
        const game::EntityTemplate* subject = GameState::Player->GetEntityTemplateByNameThisIsExpensive(name);
        if (!subject) {
            Log.Error("Failed to parse grant list - {} could not be found", name);
            return false;
        }
        // A caller that needs all or nothing should pass a scratch list and keep it only on true.
        targetList.push_back(MakeResourceGrant(subject->entity_template_id(), SafeGetInt(raw, "grantAmount")));
    }
    return true;
}

} // namespace glimmer::ParseUtils
