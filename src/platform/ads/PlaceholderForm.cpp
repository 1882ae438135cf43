/*
 * Puts a form with two answers over the game and lets the back key answer the newest one that
 * allows it. Buttons and back key all end in `Answer`, and a form counts as unanswered for as long
 * as it holds its callback.
 */
#include "platform/ads/PlaceholderForm.h"

#include "engine/scene/Scene.h"

namespace glimmer {

GLIMMER_SCRIPT(PlaceholderForm);

Ref<PlaceholderForm> PlaceholderForm::Show(std::string_view layout, std::function<void(bool)> onAnswered,
                                           std::optional<bool> backKeyAnswers) {
    const Ref<PlaceholderForm> form = Prefab::Load(layout).Instantiate<PlaceholderForm>(Scene::Root());
    form->_onAnswered = std::move(onAnswered);
    form->_backKeyAnswers = backKeyAnswers;
    std::erase_if(BackKeyForms, [](const Ref<PlaceholderForm>& each) { return !each; });
    // Tests whether there is an answer, not which one: a form that the back key answers with false
    // is listed too.
    if (backKeyAnswers) {
        BackKeyForms.push_back(form);
    }
    return form;
}

bool PlaceholderForm::TakeBackKey() {
    // Also drops forms that were answered but may not be gone yet, so that the key reaches the one
    // below.
    std::erase_if(BackKeyForms, [](const Ref<PlaceholderForm>& each) { return !each || !each->_onAnswered; });
    if (BackKeyForms.empty()) {
        return false;
    }
    const Ref<PlaceholderForm> newest = BackKeyForms.back();
    newest->Answer(*newest->_backKeyAnswers);
    return true;
}

void PlaceholderForm::Answer(bool accepted) {
    // Taking the callback out makes a second tap do nothing.
    if (const auto onAnswered = std::exchange(_onAnswered, nullptr)) {
        Destroy();
        onAnswered(accepted);
    }
}

} // namespace glimmer
