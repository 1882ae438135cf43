/*
 * Picks the content that applies to a player: board, letters, chest, bot and first-time match
 * tunings. Choices from a list go by its order, taking the first entry whose requirements pass and
 * otherwise a fallback, while the chest follows from experiment variants. Overloads without a
 * player use the active one and, where time matters, the current time, then forward to the
 * overloads that take both. Since nothing chosen is remembered, two calls can give different
 * answers once requirements, experiments or time have changed.
 */
#include "game/rules/MatchTunings.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/Timestamps.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

using Components = game::ComponentSet;

/// The first of the templates that has the component and meets its requirements.
template <class Component>
int FirstPassingTemplate(const google::protobuf::RepeatedField<int32_t>& etids, bool (Components::*has)() const,
                         const Component& (Components::*get)() const, int fallback) {
    // Unknown templates and those without the component are passed over before their requirements
    // are read. The `has` and `get` accessors must name the same component. The fallback is
    // returned without any check of its own.
    const auto found = std::ranges::find_if(etids, [&](int etid) -> bool {
        const auto* entityTemplate = ET::Get(etid);
        return entityTemplate && (entityTemplate->components().*has)() &&
               RequirementManager::CheckRequirements((entityTemplate->components().*get)().requirements());
    });
    return found == etids.end() ? fallback : *found;
}

int TurnProgressChestEtid(const Player& player) {
    // ScoreChestsHard takes precedence: TurnProgressChestConfig is only consulted when the first
    // experiment's variant is neither 1 nor 2. A player with variants 2 and 1 therefore gets the
    // harder chest, not variant 1.
    switch (player.GetExperimentVariant(ExperimentNames::ScoreChestsHard)) {
    case 1:
        return KnownETs::TurnProgressChestHard;
    case 2:
        return KnownETs::TurnProgressChestHarder;
    }
    switch (player.GetExperimentVariant(ExperimentNames::TurnProgressChestConfig)) {
    case 1:
        return KnownETs::TurnProgressChestVariant1;
    case 2:
        return KnownETs::TurnProgressChestVariant2;
    }
    return KnownETs::TurnProgressChestDefault;
}

} // namespace

int GetBoardConfig() {
    // The list's order is its priority: an earlier board that passes hides the later ones.
    return FirstPassingTemplate(GameState::Player->Tuning().zorbick_board_configs(), &Components::has_zorbick_board,
                                &Components::zorbick_board, KnownETs::ZorbickBoardDefault);
}

int GetLettersConfig() {
    return FirstPassingTemplate(GameState::Player->Tuning().zorbick_letter_configs(),
                                &Components::has_zorbick_match_letters, &Components::zorbick_match_letters,
                                KnownETs::ZorbickMatchLettersDefault);
}

const game::ZorbickBoardComponent& GetBoardComponent(int boardEtid) {
    const auto& components = ET::Require(boardEtid).components();
    // Without this check protobuf would hand back an empty default component, and a wrong id would
    // look like a board full of zeros.
    if (!components.has_zorbick_board()) {
        throw std::out_of_range(fmt::format("Template {} is no board", boardEtid));
    }
    return components.zorbick_board();
}

const game::ZorbickBoardComponent& DefaultBoardComponent() {
    return GetBoardComponent(KnownETs::ZorbickBoardDefault);
}

const game::ZorbickLettersComponent& DefaultLettersComponent() {
    return ET::Require(KnownETs::ZorbickLettersDefault).components().zorbick_letters();
}

const game::TurnProgressChestComponent& GetTurnProgressChestComponent() {
    return GetTurnProgressChestComponent(*GameState::Player);
}

const game::TurnProgressChestComponent& GetTurnProgressChestComponent(const Player& player) {
    // Looks the template up through the player rather than through ET, as
    // FindTurnProgressChestComponent does, so both read the same template for the same player.
    return player.RequireEntityTemplate(TurnProgressChestEtid(player)).components().turn_progress_chest();
}

const game::TurnProgressChestComponent* FindTurnProgressChestComponent() {
    return FindTurnProgressChestComponent(*GameState::Player);
}

const game::TurnProgressChestComponent* FindTurnProgressChestComponent(const Player& player) {
    const game::EntityTemplate* chests = player.GetEntityTemplateById(TurnProgressChestEtid(player));
    // The component's presence is tested explicitly, because its accessor never yields null: an
    // absent component reads as an empty default one.
    return chests && chests->components().has_turn_progress_chest() ? &chests->components().turn_progress_chest()
                                                                    : nullptr;
}

const game::ZorbickBotDelayTuning& GetBotDelayTuning() {
    const auto& tunings = GameState::Player->Tuning().zorbick_bot_delay_tuning();
    // An empty list is handled first, as it has no first entry to fall back on. The default
    // instance is static, so the returned reference stays valid.
    return tunings.empty() ? game::ZorbickBotDelayTuning::default_instance() : FirstPassingOrFirst(tunings);
}

const game::BotDifficultyTuning& GetBotDifficultyTuning(int botDifficultyEtid) {
    return FirstPassingOrFirst(ET::Require(botDifficultyEtid).components().bot_difficulty().tuning());
}

const google::protobuf::RepeatedPtrField<game::ZorbickFtueMatchTuning>& GetFtueMatchesTunings() {
    return GetFtueMatchesTunings(*GameState::Player, GameTime::Now());
}

// Picks a whole definition, then returns its list of matches by reference. The empty list is
// static so that this reference outlives the call.
const google::protobuf::RepeatedPtrField<game::ZorbickFtueMatchTuning>& GetFtueMatchesTunings(const Player& player,
                                                                                              DateTime now) {
    // Content without first-time matches starts every player on ordinary ones.
    static const google::protobuf::RepeatedPtrField<game::ZorbickFtueMatchTuning> None;
    const auto& definitions = player.Tuning().zorbick_ftue_definitions();
    return definitions.empty() ? None : FirstPassingOrFirst(definitions, player, now).matches_tunings();
}

// Looks the index up in the definition that applies now, so the same index can name another tuning
// once the player's definition changes.
const game::ZorbickFtueMatchTuning* GetFtueMatchTuning(int ftueMatchIndex) {
    return GetFtueMatchTuning(*GameState::Player, GameTime::Now(), ftueMatchIndex);
}

const game::ZorbickFtueMatchTuning* GetFtueMatchTuning(const Player& player, DateTime now, int ftueMatchIndex) {
    const auto& tunings = GetFtueMatchesTunings(player, now);
    // With three tunings, indexes 0 to 2 give a match and 3 gives null. That null is how callers
    // learn that the first-time matches are over.
    return ftueMatchIndex >= 0 && ftueMatchIndex < tunings.size() ? &tunings[ftueMatchIndex] : nullptr;
}

const game::ZorbickFtueMatchTuning* GetFtueMatchTuning(const game::MatchGameState& gameState) {
    // The flag has to be asked first: an ordinary match whose index is simply 0 would otherwise
    // pass for the first first-time match.
    return gameState.is_ftue_match() ? GetFtueMatchTuning(gameState.ftue_match_index()) : nullptr;
}

const game::ZorbickFtueMatchTuning* GetNextFtueMatchTuning() {
    // The number of matches played doubles as the next index: after two matches, index 2 is the
    // third.
    return GetFtueMatchTuning(GameState::Player->Record().ftue_matches_played());
}

bool IsSoloMatch(const game::MatchGameState& gameState) {
    // A first-time match whose index no longer has a tuning counts as not solo.
    const auto* tuning = GetFtueMatchTuning(gameState);
    return tuning && tuning->is_solo();
}

bool IsGemRvCapped() {
    const game::Player& record = GameState::Player->Record();
    // The count alone does not cap the player; an expiry in the future is needed too. With a cap
    // of 5 and 5 videos watched, the player is capped until the expiry passes and then free again,
    // although nothing here resets the count.
    return record.rv_gem_times() >= GameState::Player->Tuning().rv_gem_daily_cap() && record.has_rv_gem_cap_expiry() &&
           ToDateTime(record.rv_gem_cap_expiry()) > GameTime::Now();
}

} // namespace glimmer
