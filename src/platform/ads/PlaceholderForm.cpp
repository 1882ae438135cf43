#include "platform/ads/PlaceholderForm.h"

#include "engine/scene/Scene.h"

namespace glimmer {

GLIMMER_SCRIPT(PlaceholderForm);

Ref<PlaceholderForm> PlaceholderForm::Show(std::string_view layout, std::function<void(bool)> onAnswered) {
    const Ref<PlaceholderForm> form = Prefab::Load(layout).Instantiate<PlaceholderForm>(Scene::Root());
    form->_onAnswered = std::move(onAnswered);
    return form;
}

void PlaceholderForm::Answer(bool accepted) {
    if (const auto onAnswered = std::exchange(_onAnswered, nullptr)) {
        Destroy();
        onAnswered(accepted);
    }
}

} // namespace glimmer
