#pragma once

#include "common/Json.h"
#include "content/requirements/IGetRequirementsValue.h"
#include "schema/discovery.pb.h"
#include "schema/player_command.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmer {

class Player;

/// One arm of an experiment.
struct ExperimentTreatment {
    /// Logs what is wrong with a treatment, and gives nothing then.
    static std::optional<ExperimentTreatment> Parse(const Json& raw, int treatmentNumber);

    TextTable RemoteConfigurationOverrides;
    /// Counted from 1.
    int TreatmentNumber = 0;
    int Weight = 0;
    /// Of this treatment and all before it.
    int CumulativeWeight = 0;
};

/// An experiment of discovery's answer, with its texts parsed.
struct Experiment {
    static constexpr int64_t ExperimentStatus_Paused = 1;
    static constexpr int NoTreatment = 0;

    /// Logs what is wrong with an experiment, and gives nothing then.
    static std::optional<Experiment> Parse(std::string_view name, const game::ExperimentConfiguration& configuration);

    /// The player's treatment, or nothing for one who does not take part. A new decision is added to `decisions`, the
    /// command that records it in the player.
    std::optional<int> Consider(const Player& player, std::vector<game::PlayerCommand>& decisions) const;

    /// By weight. `NoTreatment` when all weights are 0.
    int DrawTreatment() const;

    game::ExperimentConfiguration Configuration;
    std::vector<ExperimentTreatment> Treatments;
    RequirementList Requirements;
};

} // namespace glimmer
