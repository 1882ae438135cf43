/*
 * Parses experiments from their configuration and decides which treatment, if any, a player gets.
 * `Experiment::Parse` rejects an experiment whose treatments or entry requirements fail to parse.
 * `Consider` then takes one of two ways: a player with a recorded state follows the earlier
 * decision, and a new one is checked against the requirements and rolled. New decisions are not
 * applied here but appended as commands for the caller.
 */
#include "base/configuration/Experiment.h"

#include "base/GameTime.h"
#include "commands/account/ExperimentCommands.h"
#include "common/Containers.h"
#include "common/Random.h"
#include "common/StringUtils.h"
#include "content/requirements/RequirementJson.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"RemoteConfigurationManager"};
// Rolls run from 0 to this and are compared with `hash_rate`, which is thus a percentage of
// players.
constexpr float MaxHashRoll = 100;

std::optional<Json> ParseList(std::string_view text) {
    auto parsed = TryParseJson(StringUtils::ScrubJsonString(text));
    return parsed && parsed->is_array() ? parsed : std::nullopt;
}

std::optional<std::vector<ExperimentTreatment>> ParseTreatments(std::string_view name, std::string_view text) {
    if (text.empty()) {
        Log.Error("Experiment {} had empty treatments", name);
        return std::nullopt;
    }
    const auto list = ParseList(text);
    if (!list || list->empty()) {
        Log.Error("Experiment {} had no treatments", name);
        return std::nullopt;
    }
    // A treatment that does not parse is left out alone: the others keep their numbers, which are the places in the
    // list, so that the players given one of them keep it.
    std::vector<ExperimentTreatment> treatments;
    // 64 bits wide, so that the sum cannot overflow before the range check below: 2147483647 plus
    // 1 is found too large, and that treatment is skipped.
    int64_t totalWeight = 0;
    for (int number = 1; const Json& raw : *list) {
        // Counted before any check, so a skipped entry still uses up its number: if the second of
        // three is broken, the others are 1 and 3.
        const int treatmentNumber = number++;
        if (!raw.is_object()) {
            Log.Error("Failed to parse {} raw treatment was null/not a dictionary", name);
            continue;
        }
        auto treatment = ExperimentTreatment::Parse(raw, treatmentNumber);
        if (!treatment || !std::in_range<int>(totalWeight + treatment->Weight)) {
            Log.Error("Failed to parse {} - treatment failed to parse", name);
            continue;
        }
        totalWeight += treatment->Weight;
        // Weights of 10, 30 and 60 give 10, 40 and 100. `DrawTreatment` searches these sums and
        // takes the last as the total.
        treatment->CumulativeWeight = static_cast<int>(totalWeight);
        treatments.push_back(std::move(*treatment));
    }
    // `DrawTreatment` reads the last treatment, so an empty list must not get through.
    if (treatments.empty()) {
        Log.Error("{} had no parsed treatments", name);
        return std::nullopt;
    }
    return treatments;
}

std::optional<game::Requirement> ParseEntryRequirement(std::string_view name, const Json& raw) {
    if (!raw.is_object()) {
        Log.Error("{} failed to parse experiment requirements , requirement was not a dict", name);
        return std::nullopt;
    }
    auto requirement = ParseRequirement(raw);
    if (!requirement) {
        Log.Error("{} failed to parse experiment requirements - requirement failed to parse", name);
    }
    return requirement;
}

// All or nothing, unlike the treatments: leaving out one bad requirement could let in players whom
// it excludes. The `try` covers the whole body, so an exception while parsing rejects the
// experiment too.
std::optional<RequirementList> ParseEntryRequirements(std::string_view name, std::string_view text) try {
    RequirementList requirements;
    // No text means no requirements, which is valid, whereas empty treatments are an error.
    if (text.empty()) {
        return requirements;
    }
    const auto list = ParseList(text);
    if (!list) {
        Log.Error("{} failed to parse experiment requirements , was not a list", name);
        return std::nullopt;
    }
    for (const Json& raw : *list) {
        auto requirement = ParseEntryRequirement(name, raw);
        if (!requirement) {
            Log.Error("{} failed to parse all requirements, not a valid experiment", name);
            return std::nullopt;
        }
        requirements.Add(std::move(*requirement));
    }
    return requirements;
} catch (const std::exception& error) {
    Log.Error("Failed to parse requirements for experiment {} {}", name, error.what());
    return std::nullopt;
}

bool IsPaused(const Experiment& experiment) {
    return experiment.Configuration.experiment_status() == Experiment::ExperimentStatus_Paused;
}

int Join(const Experiment& experiment, float roll, std::vector<game::PlayerCommand>& decisions) {
    const std::string& name = experiment.Configuration.experiment_name();
    const int treatment = experiment.DrawTreatment();
    // Records the roll that let the player in, for `FollowDecision` to compare with the rate
    // later.
    decisions.push_back(RecordExperimentDecisionCommand::Create(
        {.ExperimentName = name, .HashRoll = roll, .HasAssignedTreatment = true, .AssignedTreatment = treatment}));
    Log.Info("Player joined experiment {} in variant {}", name, treatment);
    return treatment;
}

/// The roll stays with the player, so that raising the rate lets in more players and drops none.
std::optional<int> FollowDecision(const Experiment& experiment, const game::ExperimentState& state,
                                  std::vector<game::PlayerCommand>& decisions) {
    // A recorded roll of 35 is out at a rate of 20 and in at 50. Lowering the rate to the roll or
    // below withholds even an assigned treatment.
    if (state.hash_roll() >= experiment.Configuration.hash_rate()) {
        return std::nullopt;
    }
    // An assigned player keeps the number without another draw, and a pause stops new draws.
    if (state.has_assigned_treatment() || IsPaused(experiment)) {
        return state.assigned_treatment();
    }
    return Join(experiment, state.hash_roll(), decisions);
}

std::optional<int> Decide(const Experiment& experiment, const Player& player,
                          std::vector<game::PlayerCommand>& decisions) {
    // Requirements are checked only here, so a player who has joined stays in after ceasing to
    // meet them. Nothing is recorded on this way out, so a later call tries again.
    if (!RequirementManager::CheckRequirements(experiment.Requirements, player, GameTime::Now()) ||
        IsPaused(experiment)) {
        return std::nullopt;
    }
    const float roll = Random::Shared().NextFloat(0, MaxHashRoll);
    if (roll > experiment.Configuration.hash_rate()) {
        const std::string& name = experiment.Configuration.experiment_name();
        // A roll above the rate is recorded as well, so that the player can join with it once the
        // rate is raised.
        decisions.push_back(RecordExperimentDecisionCommand::Create(
            {.ExperimentName = name, .HashRoll = roll, .AssignedTreatment = Experiment::NoTreatment}));
        return std::nullopt;
    }
    return Join(experiment, roll, decisions);
}

} // namespace

// Gives up at the first bad change, so that a treatment is never kept with only part of its
// overrides.
std::optional<ExperimentTreatment> ExperimentTreatment::Parse(const Json& raw, int treatmentNumber) {
    const auto fail = [](std::string_view reason, std::string_view key = {}) {
        Log.Error("Failed to parse experiment treatment{}{}", reason, key);
        return std::nullopt;
    };
    ExperimentTreatment treatment{.TreatmentNumber = treatmentNumber, .Weight = SafeGetInt(raw, "Weight")};
    // Zero is allowed: such a treatment keeps its number but is never drawn. A negative weight
    // would break the rising order of the sums that the search needs.
    if (treatment.Weight < 0) {
        return fail(" - negative weight");
    }
    const Json* const changes = SafeGetList(raw, "RemoteConfigChanges");
    if (!changes || changes->empty()) {
        return fail(" - config changes was null or empty");
    }
    for (const Json& change : *changes) {
        if (!change.is_object()) {
            return fail(", remote config change was not a dictionary");
        }
        const std::string key = SafeGetString(change, "RemoteConfigKey");
        const std::string value = SafeGetString(change, "NewValue");
        if (key.empty()) {
            return fail(", remote key was empty ");
        }
        if (value.empty()) {
            return fail(", override value was empty ", key);
        }
        // If a key comes twice, the later value wins.
        treatment.RemoteConfigurationOverrides[key] = value;
    }
    return treatment;
}

std::optional<Experiment> Experiment::Parse(std::string_view name, const game::ExperimentConfiguration& configuration) {
    auto treatments = ParseTreatments(name, configuration.treatments_raw());
    if (!treatments) {
        return std::nullopt;
    }
    auto requirements = ParseEntryRequirements(name, configuration.requirements_raw());
    if (!requirements) {
        return std::nullopt;
    }
    return Experiment{configuration, std::move(*treatments), std::move(*requirements)};
}

std::optional<int> Experiment::Consider(const Player& player, std::vector<game::PlayerCommand>& decisions) const {
    // An experiment that starts this very second counts as started.
    if (ToUnixSeconds(GameTime::Now()) < Configuration.start_time()) {
        return std::nullopt;
    }
    // States are found by name, so a renamed experiment treats every player as new.
    const auto* const state = FindOrNull(player.Record().experiment_states(), Configuration.experiment_name());
    return state ? FollowDecision(*this, *state, decisions) : Decide(*this, player, decisions);
}

int Experiment::DrawTreatment() const {
    const int draw = Random::Shared().Next(Treatments.back().CumulativeWeight);
    // Finds the first sum greater than the draw. With sums of 10, 40 and 100, a draw of 9 gives
    // the first treatment, 10 the second and 40 the third. A weight of zero repeats the sum before
    // it and is passed over.
    const auto drawn = std::ranges::upper_bound(Treatments, draw, {}, &ExperimentTreatment::CumulativeWeight);
    return drawn == Treatments.end() ? NoTreatment : drawn->TreatmentNumber;
}

} // namespace glimmer
