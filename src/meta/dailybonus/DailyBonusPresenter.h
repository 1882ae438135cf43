#pragma once

#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "schema/grants.pb.h"

#include <string>
#include <vector>

namespace glimmer {

/// The daily bonus's own dialogs, for the flows below the views that must show them. The views implement it, and
/// start-up fills `ServiceLocator::DailyBonusPresenter`.
class DailyBonusPresenter : public Object {
public:
    /// Opens a chest of rewards that have been granted already, and answers true once it has closed.
    virtual Task<bool> ShowFirstDaysChest(std::string chestType, std::vector<game::Grant> grants, int statsDay,
                                          bool isInsist) = 0;
};

namespace ServiceLocator {
inline Slot<glimmer::DailyBonusPresenter> DailyBonusPresenter{"DailyBonusPresenter"};
} // namespace ServiceLocator

} // namespace glimmer
