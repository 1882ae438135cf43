#pragma once

namespace glimmer {

/// Fills `ServiceLocator::Presenter` and `ServiceLocator::GamePresenter` with the views that show what the managers
/// below them ask for.
void InstallPresenters();

} // namespace glimmer
