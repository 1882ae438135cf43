#pragma once

#include "common/DateTime.h"
#include "schema/requirements.pb.h"

namespace glimmer {

using RequirementList = google::protobuf::RepeatedPtrField<game::Requirement>;

/// Measures what a requirement asks about. An implementation first offers the requirement to
/// `RequirementManager::GenericGetCurrentRequirementsValue`, which answers And, Or and Not.
class IGetRequirementsValue {
public:
    virtual ~IGetRequirementsValue() = default;

    virtual int GetCurrentRequirementsValue(const game::Requirement& requirement, DateTime currentTime) const = 0;
};

} // namespace glimmer
