#pragma once

#include "schema/templates.pb.h"

#include <functional>
#include <string>
#include <vector>

namespace glimmer {

struct ContentProblem {
    int EntityTemplateId = 0;
    std::string Reason;
};

/// What the content refers to outside itself.
struct ContentSurroundings {
    std::function<bool(const std::string& path)> HasAsset;
    std::function<bool(const game::LocalizationKey& key)> HasText;
};

/// Finds what compiles and would still go wrong in play: dangling ids, missing assets and texts, loot tables that
/// contain themselves, resources that no wallet can hold, combined requirements that do not test for 1, and prices
/// below zero.
/// The problems come in the order of the templates' ids.
std::vector<ContentProblem> ValidateContent(const game::ContentSet& content, const ContentSurroundings& surroundings);

} // namespace glimmer
