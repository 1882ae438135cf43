#pragma once

#include "content/EntityTemplateManager.h"

#include <memory>
#include <string>
#include <vector>

/// The game's real content, from the pack that the build made, and a way to bend it for one test:
///
///     TestContent::With({R"({"entityTemplateId": "e_resource_gems", "components": {"resource": {"maxValue": 10}}})",
///                        R"({"entityTemplateId": "e_gift", "components": {"grantList": {"grants": [...]}}})"});
///
/// A template that exists is changed as a child changes its parent: objects merge, lists and values replace, and null
/// removes. Any other is added; `GetEntityTemplateId` gives its id. Wherever an id goes, a number or a name will do,
/// and keys may be in snake case. A template added by number takes its name from the key "name", if there is one.
namespace glimmer::test::TestContent {

std::shared_ptr<EntityTemplateManager> Real();
std::shared_ptr<EntityTemplateManager> With(const std::vector<std::string>& templates);

/// Changes a library that is already in use. Pointers to its templates stay good; those into a changed one do not.
void Apply(EntityTemplateManager& library, const std::vector<std::string>& templates);

} // namespace glimmer::test::TestContent
