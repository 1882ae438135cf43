#include "base/GameState.h"
#include "base/Installation.h"
#include "meta/decoration/TaskManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/decoration/DecorationViews.h"
#include "ui/featurebar/FeatureBarButtons.h"

namespace glimmer {

void InstallDecoration(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::PlayerLoaded, SL::Task, [] { SL::Task.Emplace().Init(); });
    // The bar's button stands for the tab, which the lobby has only under the experiment.
    FeatureBarButtons::Offer<DecorationHudButton>({
        .Slot = FeatureBarSlot::Decoration,
        .Layout = DecorationHudButton::Layout,
        .IsShown =
            [] {
                return GameState::Player &&
                       GameState::Player->GetExperimentVariant(ExperimentNames::DecorationMetagame) >= 1;
            },
    });
}

} // namespace glimmer
