#pragma once

#include "schema/player_command.pb.h"

#include <map>
#include <string>

namespace glimmer {

/// Stores the roll of one experiment, so that the player keeps it and its treatment.
namespace RecordExperimentDecisionCommand {
struct Args {
    std::string ExperimentName;
    /// 0 to 100.
    float HashRoll = 0;
    bool HasAssignedTreatment = false;
    int AssignedTreatment = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace RecordExperimentDecisionCommand

/// Replaces the copy of the variants in force, which travels with the save.
namespace LogExperimentStateCommand {
game::PlayerCommand Create(const std::map<std::string, int>& state);
}

/// Replaces all of the developer's forced variants.
namespace SetExperimentOverridesCommand {
game::PlayerCommand Create(const std::map<std::string, int>& state);
}

} // namespace glimmer
