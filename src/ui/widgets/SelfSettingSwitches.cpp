#include "base/GameState.h"
#include "engine/ui/StateSwitch.h"
#include "player/Player.h"

// Switches that set themselves, from what a layout says of them.

namespace glimmer {
namespace {

/// Sets a switch by itself, when it is made and whenever it is shown.
class SelfSettingSwitch : public Behaviour {
protected:
    virtual void Choose() = 0;

    Element<StateSwitch> Switch{this, "stateSwitch"};

private:
    void Awake() override { Choose(); }
    void OnEnable() override { Choose(); }
};

class EuOrUkStateSwitch final : public SelfSettingSwitch {
    void Choose() override {
        Switch->SetState(Get<std::string>(GameState::IsEUorUK() ? "euOrUkStateName" : "otherStateName"));
    }
};

class ExperimentStateSwitch final : public SelfSettingSwitch {
    void Choose() override {
        const auto variants = Settings<double>("variants");
        const int variant = GameState::Player->GetExperimentVariant(Get<std::string>("experimentName"));
        if (const auto found = std::ranges::find(variants, variant); found != variants.end()) {
            Switch->SetState(Settings<std::string>("stateNames").at(found - variants.begin()));
        }
    }
};

} // namespace

GLIMMER_SCRIPT(EuOrUkStateSwitch);
GLIMMER_SCRIPT(ExperimentStateSwitch);

} // namespace glimmer
