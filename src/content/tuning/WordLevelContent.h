#pragma once

#include "schema/templates.pb.h"
#include "schema/tuning_solo.pb.h"

#include <array>
#include <string>
#include <string_view>

// Word levels are grouped into stages, and stages into regions.
namespace glimmer {

class IEntityTemplateProvider;
class Player;

namespace WordLevelComponent {

/// The name of a level's data file.
std::string WordLevelToName(std::string_view id);

/// The numbers of found words that earn one, two and three stars.
std::array<int, 3> GetStarThresholds(const game::WordLevelComponent& level);

/// Null for a level that no stage lists. The three below take such a stage as empty.
const game::EntityTemplate* GetStageForLevel(const IEntityTemplateProvider& provider,
                                             const game::EntityTemplate& level);
/// The level's position in its stage; 0 when it is not listed.
int GetIndexInLevel(const IEntityTemplateProvider& provider, const game::EntityTemplate& level);
/// Null at the end of the stage.
const game::EntityTemplate* GetNextLevel(const IEntityTemplateProvider& provider, const game::EntityTemplate& level);
/// Also true when the stage is empty.
bool IsLastLevel(const IEntityTemplateProvider& provider, const game::EntityTemplate& level);

} // namespace WordLevelComponent

namespace WordLevelReferenceComponent {

/// The template's name: "e_word_level_0007".
std::string WordLevelToName(int id);

} // namespace WordLevelReferenceComponent

namespace WordStageComponent {

/// The template's name.
std::string IdToEtid(int id);

bool HasCollectedRewards(const Player& player, const game::EntityTemplate& stageEt);

/// The first unfinished stage from that of the level last attempted. Null before any level, and after the last stage.
const game::EntityTemplate* GetCurrentStage(const Player& player);

} // namespace WordStageComponent

namespace WordRegionComponent {

/// The template's name.
std::string IdToEtid(int id);

} // namespace WordRegionComponent
} // namespace glimmer
