/*
 * Builds the names of word templates and answers where a level stands in its stage and which stage
 * a player has reached. Templates refer to each other by ids in their derived components, which
 * are resolved through a template provider. The index, next-level and last-level queries share one
 * lookup of stage and position, so they agree on which levels count as listed.
 */
#include "content/tuning/WordLevelContent.h"

#include "player/Player.h"

namespace glimmer {
namespace {

std::string NumberedName(std::string_view kind, int number) {
    // Four digits are a minimum width: 7 becomes 0007, while 12345 keeps all five digits.
    return fmt::format("e_word_{}_{:04}", kind, number);
}

/// The links that the content compiler derives are 0 where there is nothing to link to.
const game::EntityTemplate* Follow(const IEntityTemplateProvider& provider, int link) {
    return link > 0 ? provider.GetEntityTemplateById(link) : nullptr;
}

struct PlaceInStage {
    // A view into the stage template's own list, so it must not outlive that template.
    std::span<const int> Levels;
    std::optional<size_t> Index;

    // False for an unlisted level, because it has no index to compare.
    bool IsLast() const { return Index && *Index + 1 == Levels.size(); }
};

PlaceInStage Locate(const IEntityTemplateProvider& provider, const game::EntityTemplate& level) {
    const game::EntityTemplate* stage = WordLevelComponent::GetStageForLevel(provider, level);
    if (!stage) {
        return {};
    }
    const auto& listed = stage->components().word_stage().word_levels();
    PlaceInStage place{.Levels = {listed.data(), static_cast<size_t>(listed.size())}};
    // If the stage lists a level twice, the first position counts.
    if (const auto found = std::ranges::find(listed, level.entity_template_id()); found != listed.end()) {
        place.Index = found - listed.begin();
    }
    return place;
}

} // namespace

namespace WordLevelComponent {

std::string WordLevelToName(std::string_view id) {
    return fmt::format("WordLevelData_{}", id);
}

std::array<int, 3> GetStarThresholds(const game::WordLevelComponent& level) {
    // Disconnected words are left out of the total that the stars are measured against.
    const auto disconnected = std::ranges::count_if(level.primary_layout().words(), &game::CrossWord::is_disconnected);
    // Rounds up, so a fraction of a word costs a whole one: 10 answers with 1 disconnected leave
    // 9, giving thresholds of 3, 5 and 7.
    const auto share = [words = static_cast<float>(level.answers_size() - disconnected)](float fraction) {
        return static_cast<int>(std::ceil(words * fraction));
    };
    return {share(0.25F), share(0.5F), share(0.75F)};
}

const game::EntityTemplate* GetStageForLevel(const IEntityTemplateProvider& provider,
                                             const game::EntityTemplate& level) {
    return Follow(provider, level.components().derived().word_level_stage_parent());
}

int GetIndexInLevel(const IEntityTemplateProvider& provider, const game::EntityTemplate& level) {
    // A result of 0 can mean either the first level or an unlisted one.
    return static_cast<int>(Locate(provider, level).Index.value_or(0));
}

const game::EntityTemplate* GetNextLevel(const IEntityTemplateProvider& provider, const game::EntityTemplate& level) {
    const PlaceInStage place = Locate(provider, level);
    // The last-level test keeps the index plus one inside the list.
    return place.Index && !place.IsLast() ? provider.GetEntityTemplateById(place.Levels[*place.Index + 1]) : nullptr;
}

bool IsLastLevel(const IEntityTemplateProvider& provider, const game::EntityTemplate& level) {
    const PlaceInStage place = Locate(provider, level);
    return place.Levels.empty() || place.IsLast();
}

} // namespace WordLevelComponent

std::string WordLevelReferenceComponent::WordLevelToName(int id) {
    return NumberedName("level", id);
}

std::string WordRegionComponent::IdToEtid(int id) {
    return NumberedName("region", id);
}

namespace WordStageComponent {

std::string IdToEtid(int id) {
    return NumberedName("stage", id);
}

bool HasCollectedRewards(const Player& player, const game::EntityTemplate& stageEt) {
    const auto* state = player.GetStageState(stageEt.entity_template_id());
    // A player without any state for the stage has collected nothing.
    return state && state->persistent_data().word_stage().has_claimed_rewards();
}

const game::EntityTemplate* GetCurrentStage(const Player& player) {
    const game::EntityTemplate* level = Follow(player, player.Record().last_level_attempted());
    const game::EntityTemplate* stage = level ? WordLevelComponent::GetStageForLevel(player, *level) : nullptr;
    // Completed stages are skipped by following their links until one is unfinished or a link of 0
    // ends the chain with null.
    while (stage && player.IsStageCompleted(stage->entity_template_id())) {
        stage = Follow(player, stage->components().derived().next_word_stage_id());
    }
    return stage;
}

} // namespace WordStageComponent
} // namespace glimmer
