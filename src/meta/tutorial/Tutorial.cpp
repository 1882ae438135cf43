/*
 * Forwards two tutorial questions to the script manager and answers false as long as its slot is
 * empty.
 */
#include "app/ServiceLocator.h"
#include "meta/tutorial/UXScriptManager.h"

namespace glimmer::Tutorial {

bool IsScriptActive() {
    return ServiceLocator::UXScripts && ServiceLocator::UXScripts->IsScriptActive();
}

bool LookForAndStartScripts(game::UxScriptContext context) {
    return ServiceLocator::UXScripts && ServiceLocator::UXScripts->LookForAndStartScripts(context);
}

} // namespace glimmer::Tutorial
