/*
 * Asks the registered presenter for the game mode, and answers nothing while its slot is empty.
 */
#include "base/Presenter.h"

#include "base/ServiceLocator.h"

namespace glimmer {

std::optional<std::string> ActiveGameMode() {
    return ServiceLocator::Presenter ? ServiceLocator::Presenter->ActiveGameMode() : std::nullopt;
}

} // namespace glimmer
