#pragma once

#include "common/DateTime.h"
#include "player/GrantContext.h"
#include "schema/grants.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmer {

class Player;

/// A parameter that takes grants from a record's list, a vector or braces. It holds a copy, so the list it was made
/// from may be part of the player that the grants are about to change.
class GrantSequence {
public:
    GrantSequence(std::vector<game::Grant> grants) : _grants(std::move(grants)) {}
    GrantSequence(std::initializer_list<game::Grant> grants) : _grants(grants) {}
    GrantSequence(const google::protobuf::RepeatedPtrField<game::Grant>& grants)
        : _grants(grants.begin(), grants.end()) {}

    auto begin() const { return _grants.begin(); }
    auto end() const { return _grants.end(); }

private:
    std::vector<game::Grant> _grants;
};

/// What one call of the grant engine gave.
struct GrantResult {
    /// In the order applied. A loot grant appears as the grants that it produced.
    std::vector<game::Grant> AllGrants;

    // `AllGrants` taken apart, as of the last `Flatten`.
    std::vector<game::Grant> FlattenedResourceGrants;
    std::vector<game::Grant> OtherGrants;

    void Add(game::Grant grant) { AllGrants.push_back(std::move(grant)); }
    void Flatten();
};

struct FlattenedGrants {
    /// One grant for each resource, with the amounts summed, in the order of first appearance.
    std::vector<game::Grant> Resources;
    std::vector<game::Grant> Others;
};

/// The grant engine: the one way by which the content's rewards reach the player. Only commands apply grants.
namespace GrantManager {

/// Nothing, with an error logged, when the template is no grant list.
std::optional<GrantResult> ProcessGrantList(int entityTemplateId, Player& player, DateTime now,
                                            const GrantContext& context);

/// Each grant's requirements are checked when its turn comes, and one that fails them is skipped without a trace.
GrantResult ProcessGrants(const GrantSequence& grants, Player& player, DateTime now, const GrantContext& context);

/// Adds what was given to `result`, which may be null, and does not flatten it.
void ProcessGrant(const game::Grant& grant, Player& player, DateTime now, GrantResult* result,
                  const GrantContext& context);

/// The resource grant that a `RandomResourceGrant` comes to, drawn from the named stream. Applies nothing.
game::Grant RollResourceGrant(const game::Grant& grant, Player& player, const std::string& stream);

/// Those that the active player would get now.
std::vector<game::Grant> GetRequirementPassingGrants(const GrantSequence& grants);

FlattenedGrants GetFlattenedGrants(const GrantSequence& grants);

/// The summed resource grants followed by the others: the form in which rewards are shown.
std::vector<game::Grant> GetFlattenedAndOtherGrants(const GrantSequence& grants);

} // namespace GrantManager
} // namespace glimmer
