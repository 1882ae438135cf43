#include "platform/ads/PlaceholderForm.h"

#include "engine/scene/Scene.h"

namespace glimmer {

GLIMMER_SCRIPT(PlaceholderForm);

void PlaceholderForm::Show(std::string_view layout, std::function<void(bool)> onAnswered) {
    Prefab::Load(layout).Instantiate<PlaceholderForm>(Scene::Root())->_onAnswered = std::move(onAnswered);
}

void PlaceholderForm::Answer(bool accepted) {
    if (const auto onAnswered = std::exchange(_onAnswered, nullptr)) {
        Destroy();
        onAnswered(accepted);
    }
}

} // namespace glimmer
