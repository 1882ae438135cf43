/*
 * Forwards each lookup to the active player, so nothing is cached here and the answers follow
 * whichever player `GameState::Player` holds at the time of the call.
 */
#include "content/ET.h"

#include "base/GameState.h"
#include "content/EntityTemplateManager.h"
#include "player/Player.h"

namespace glimmer::ET {

const game::EntityTemplate* Get(int etid) {
    return GameState::Player->GetEntityTemplateById(etid);
}

const game::EntityTemplate& Require(int etid) {
    return GameState::Player->RequireEntityTemplate(etid);
}

std::string GetName(int etid) {
    return GameState::Player->Templates().GetEntityTemplateName(etid);
}

std::string GetName(const game::EntityTemplate& entityTemplate) {
    return GetName(entityTemplate.entity_template_id());
}

} // namespace glimmer::ET
