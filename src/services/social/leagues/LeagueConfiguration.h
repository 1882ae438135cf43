#pragma once

#include "common/Json.h"
#include "services/social/events/EventConfiguration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

/// How many league points one occurrence of a named action is worth.
struct LeagueScoringAction {
    static constexpr char CompleteLeagueTutorial[] = "CompleteLeagueTutorial";
    static constexpr char SubmitWord[] = "SubmitWord";
    static constexpr char FinishLevel[] = "FinishLevel";

    std::string ScoringName;
    int32_t ScoringAmount = 0;
    std::string IconName;
    bool HideInActionList = false;

    /// False, with the reason logged, without a name or without a positive amount.
    bool Parse(const Json& ar);
    Json ToJsonDictionary() const;
};

/// One rung of the ladder: the size of its leagues, its zones and its end-of-season prizes.
struct LeagueTier {
    std::string Id;
    int32_t StayCount = 0;
    int32_t PromotionCount = 0;
    int32_t DemotionCount = 0;
    /// A fraction: 0.1 is 10 %.
    float BonusRewardPercentage = 0;
    /// "#rrggbb"; a text that does not parse leaves a tint as it is.
    std::string TintColor;
    /// Always set on a tier that parsed.
    std::optional<EventRewardStructure> RewardStructure;

    /// The places in one league of the tier; at least 1 for a tier that parsed.
    int32_t TotalSize() const { return StayCount + PromotionCount + DemotionCount; }

    /// The one reader. False, with the reason logged, for a tier without an id, places or prizes.
    bool BaseParse(const Json& dict);
    bool Parse(const Json&) { return true; }
    void LoadJsonDictionary(const Json&) {}
    Json ToJsonDictionary() const;
};

/// The league section of the social start-up: the season clock, the ladder (lowest tier first) and the scoring table.
/// It is read once and then only read from.
struct LeagueConfiguration {
    /// Carried through; leagues run whenever the section parses.
    bool Enabled = false;
    /// The length of one season.
    int64_t RecurSeconds = 0;
    /// Unix seconds at which season 1 starts.
    int64_t RecurBaseTime = 0;
    std::vector<LeagueTier> Tiers;
    std::vector<LeagueScoringAction> ScoringActions;

    /// The one reader: one bad tier or action rejects the whole section, with the reason logged.
    bool BaseParse(const Json& data);
    bool Parse(const Json&) { return true; }
    void LoadJsonDictionary(const Json&) {}
    /// What `BaseParse` reads back into an equal model.
    Json ToJsonDictionary() const;
};

} // namespace glimmer
