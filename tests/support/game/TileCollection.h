#pragma once

#include "base/GameState.h"
#include "commands/economy/ResourceCommands.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "support/Finger.h"

namespace glimmer::test {

inline const game::EntityTemplate& TemplateNamed(std::string_view name) {
    return *GameState::Player->GetEntityTemplateByNameThisIsExpensive(name);
}

/// Through the pipeline, so that the collection ladder and the widgets notice.
inline void Earn(std::string_view resource, int amount) {
    WrapErrors(Enqueue(GrantResourceCommand::Create(
        {.ResourceEtid = TemplateNamed(resource).entity_template_id(), .Amount = amount, .Source = "test"})));
}

/// From the lobby of a running game.
inline void OpenTilesTab() {
    TapOn("cosmeticsTabButton");
    WaitFor("TilesTabSectionTileView");
}

} // namespace glimmer::test
