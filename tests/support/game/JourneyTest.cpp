#include "support/game/JourneyTest.h"

#include "content/EntityTemplateManager.h"
#include "simulation/Enqueue.h"

namespace glimmer::test {

JourneyTest::JourneyTest(backend::BackendOptions options) : GameDriver(_sandbox, std::move(options)) {}

int JourneyTest::Etid(std::string_view templateName) {
    return Player().RequireEntityTemplate(Player().Templates().GetEntityTemplateId(templateName)).entity_template_id();
}

game::PlayerCommandResult JourneyTest::Run(game::PlayerCommand command) {
    return Await(Enqueue(std::move(command)));
}

} // namespace glimmer::test
