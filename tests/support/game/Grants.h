/*
 * Reduces grants to lines that can be compared and printed, and builds grants for tests to use.
 */
#pragma once

#include "common/ProtoJson.h"
#include "schema/grants.pb.h"

#include <fmt/format.h>

#include <ostream>
#include <string_view>
#include <vector>

namespace glimmer::test {

/// What tells one reward from another, for comparing lists of them: `EXPECT_EQ(Lines(grants), (GrantLines{{Coins,
/// 5}}))`.
struct GrantLine {
    int SubjectId = 0;
    int Amount = 0;
    game::GrantType Type = game::ResourceGrant;

    bool operator==(const GrantLine&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const GrantLine& line) {
        // A failed comparison prints these, such as "ResourceGrant 7 x5" for 5 of subject 7.
        return out << game::GrantType_Name(line.Type) << ' ' << line.SubjectId << " x" << line.Amount;
    }
};

using GrantLines = std::vector<GrantLine>;

GrantLines Lines(const auto& grants) {
    GrantLines lines;
    for (const game::Grant& grant : grants) {
        // Order and duplicates are kept, so two lists are equal only if their grants come in the
        // same order.
        lines.push_back({grant.grant_subject_id(), grant.grant_amount(), grant.grant_type()});
    }
    return lines;
}

/// `moreFields` is the inside of a JSON object: `R"("expiringSeconds": 60)"`.
inline game::Grant MakeGrant(game::GrantType type, int subjectId, int amount, std::string_view moreFields = {}) {
    // Doubled braces are fmt's escape for a single one, so empty moreFields parses as "{}". The
    // setters run afterwards and win over the same fields in moreFields.
    auto grant = ParseProtoJson<game::Grant>(fmt::format("{{{}}}", moreFields));
    grant.set_grant_type(type);
    grant.set_grant_subject_id(subjectId);
    grant.set_grant_amount(amount);
    return grant;
}

} // namespace glimmer::test
