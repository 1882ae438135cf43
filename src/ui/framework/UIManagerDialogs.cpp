/*
 * Shows dialogs on numbered layers, each with at most one displayed dialog and a queue of
 * requests. ShowDialog queues a request or passes it to DisplayDialogNow, which chooses the layer,
 * creates the dialog and has it prepare itself. OnDialogClosed empties the layer and starts the
 * next queued request. Both ways end in ShowOnlyTopDialog, which decides what can be seen. A
 * request that meets a restart, or whose asset yields no dialog, is answered at once so that its
 * caller is not left waiting.
 */
#include "ui/framework/UIManager.h"

#include "base/AssetManager.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/core/MainThread.h"
#include "events/ViewEventBus.h"
#include "platform/HeapUsage.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/framework/AboveLessons.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/ScreenView.h"

namespace glimmer {
namespace {

constexpr Logger Log{"UIManager"};

// The result stays null when the asset yields no object or one without a BaseDialog, and the
// caller takes null as failure. In the second case the object is destroyed before the throw, so
// that it doesn't remain on the canvas.
Ref<BaseDialog> CreateDialog(const std::string& assetName, GameObject& parent) {
    Ref<BaseDialog> dialog;
    RunGuarded([&] {
        if (const Ref<GameObject> root = ServiceLocator::AssetManager->CreateAsset(assetName, parent)) {
            dialog = root->GetComponent<BaseDialog>();
            if (!dialog) {
                root->DestroyImmediate();
                throw LayoutError(assetName + " is no dialog");
            }
            root->StretchOverParent();
        }
    });
    return dialog;
}

void RaisePopupOpened(const std::string& popupName) {
    game::ViewEvent event;
    event.mutable_popup_opened()->set_popup_name(popupName);
    ServiceLocator::ViewEvents->RaiseEvent(event, /*delay=*/true);
}

} // namespace

void UIManager::BuildDialogCanvas() {
    // The name is the layer's own number, as the size is read before the push: with layers 0 and 1
    // in place, the new one is named 2.
    const Ref<GameObject> canvas = GameObject::Create(std::to_string(_dialogLayers.size()), DialogCanvas());
    canvas->StretchOverParent();
    _dialogLayers.push_back({.Canvas = canvas});
}

int UIManager::GetNextEmptyLayerOnTop() {
    // Walks down from the top past layers that display nothing. With layers 0 to 3 and a dialog on
    // 1 it stops at 2. With a dialog on 3 it stays at 4, and that layer is built below.
    auto layer = std::ssize(_dialogLayers);
    while (layer > 0 && !_dialogLayers[layer - 1].Displayed) {
        --layer;
    }
    if (layer == std::ssize(_dialogLayers)) {
        BuildDialogCanvas();
    }
    return static_cast<int>(layer);
}

bool UIManager::HasHigherDialogThanLayer(int layer) const {
    // The clamp keeps the start within the list: -1 looks at all layers, and the number of the
    // highest layer looks at none and gives false.
    const auto above = _dialogLayers.begin() + std::clamp<std::ptrdiff_t>(layer + 1, 0, std::ssize(_dialogLayers));
    return std::any_of(above, _dialogLayers.end(),
                       [](const DialogLayer& higher) { return higher.Displayed || !higher.Queued.empty(); });
}

bool UIManager::IsDialogOpen() const {
    return TopDialog() || HasHigherDialogThanLayer(0);
}

Ref<BaseDialog> UIManager::TopDialog() const {
    const auto top = std::find_if(_dialogLayers.rbegin(), _dialogLayers.rend(),
                                  [](const DialogLayer& layer) { return bool(layer.Displayed); });
    return top == _dialogLayers.rend() ? nullptr : top->Displayed;
}

Ref<ScreenView> UIManager::ShownScreen() const {
    const Ref<ScreenView> shown = ActiveScene ? ActiveScene->GetActiveScreenView() : nullptr;
    return shown && shown->IsActive() ? shown : nullptr;
}

UIManager::Shown UIManager::WhatShows() const {
    const Ref<BaseDialog> top = TopDialog();
    return {.Screen = ShownScreen(), .Dialog = top, .UnderADialog = bool(top)};
}

bool UIManager::StillShows(const Shown& shown) const {
    if (!shown.Screen || ShownScreen() != shown.Screen || TopDialog() != shown.Dialog) {
        return false;
    }
    // Tells two cases apart in which both handles are null and compare equal: no dialog showed
    // then, or the one that showed has gone since. The second must give false.
    return !shown.UnderADialog || (shown.Dialog && !shown.Dialog->IsClosed());
}

bool UIManager::CanShowDialogs() const {
    return _bindings && !GameSession::Restarting();
}

void UIManager::ShowDialog(std::shared_ptr<DialogRequest> parameters) {
    if (!CanShowDialogs()) {
        // A flow of the game that is going away: it hears the dialog's first answer, as if it had been closed.
        Log.Info("{} is not shown, as the game restarts", parameters->AssetName);
        parameters->Answer();
        return;
    }
    // A reference, so the layer chosen below is also written into the request.
    int& number = parameters->DialogLayer;
    if (number < 0 || number >= std::ssize(_dialogLayers)) {
        number = GetNextEmptyLayerOnTop();
    }
    DialogLayer& layer = _dialogLayers[number];
    // With a dialog on layer 1, a request for layer 0 waits there. One for layer 1 waits too,
    // unless it is a system dialog and nothing is above. A higher layer counts even when it has
    // only queued requests.
    if ((layer.Displayed && !parameters->IsSystemDialog) || HasHigherDialogThanLayer(number)) {
        layer.Queued.push_back(std::move(parameters));
    } else {
        DisplayDialogNow(parameters);
    }
}

void UIManager::DisplayDialogNow(const std::shared_ptr<DialogRequest>& parameters) {
    // Tested again because a queued request comes here without passing ShowDialog, and the restart
    // may have begun while it waited.
    if (!CanShowDialogs()) {
        parameters->Answer();
        return;
    }
    Stats::Count(StatsAction::popup_opened, StatsProp::name, parameters->AssetName);
    // The layer is chosen anew, always above the topmost displayed dialog: a system dialog that
    // asked for the taken layer 1 goes to 2, and the one on 1 keeps its place.
    const int layer = parameters->DialogLayer = GetNextEmptyLayerOnTop();
    // The system canvas is drawn above every dialog layer. A dialog that covers one drawn there is drawn there too,
    // just above it: on its own layer it would show through the hidden one, which would still take its taps.
    const Ref<BaseDialog> covered = TopDialog();
    const bool coversTheSystemCanvas = covered && covered->Parent().Get() == &SystemCanvas();
    const Ref<BaseDialog> dialog = CreateDialog(
        parameters->AssetName,
        parameters->IsSystemDialog || coversTheSystemCanvas ? SystemCanvas() : *_dialogLayers[layer].Canvas);
    if (!dialog) {
        // No dialog exists whose closing would answer the caller or start the next request, so
        // both are done here.
        parameters->Answer();
        StartNextQueuedDialog();
        return;
    }
    if (!parameters->IsSystemDialog && coversTheSystemCanvas) {
        // Under what the system canvas put over that dialog since, such as the loading overlay, as on its own layer.
        dialog->SetSiblingIndex(covered->SiblingIndex() + 1);
    }

    // System dialogs are recorded on a layer too, although they are drawn on another canvas.
    // TopDialog, the queues and OnDialogClosed find them only this way.
    _dialogLayers[layer].Displayed = dialog;
    const std::string popupName = dialog->ClassName();
    try {
        dialog->PrepareShow(parameters);
    } catch (...) {
        // Half filled, it might have no way out.
        ReportUncaught(std::current_exception());
        // The qualified name calls the base version directly, past any override that might rely on
        // a finished PrepareShow.
        dialog->BaseDialog::Close();
        return;
    }
    ShowOnlyTopDialog();
    RaisePopupOpened(popupName);
}

// A dialog under another would stand out behind the scrim, with a close button of its own.
void UIManager::ShowOnlyTopDialog() {
    const Ref<BaseDialog> top = TopDialog();
    bool lessonsStandAside = false;
    for (const DialogLayer& layer : _dialogLayers) {
        if (layer.Displayed) {
            // With dialogs on layers 0 and 2, the upper gets alpha 1 and the lower 0. Once the
            // upper has closed, the next run gives the lower its 1 back.
            layer.Displayed->SetAlpha(layer.Displayed == top ? 1 : 0);
            lessonsStandAside = lessonsStandAside || AboveLessons::Holds(layer.Displayed.Get());
        }
    }
    if (_bindings) {
        // One dialog that AboveLessons holds is enough to switch this canvas off, even if it lies
        // hidden under the top one.
        _bindings->UI.FTUE.BaseCanvas->SetActive(!lessonsStandAside);
    }
}

void UIManager::OnDialogClosed(BaseDialog& dialog) {
    const DialogRequest& parameters = dialog.BaseParameters();
    Stats::Count(StatsAction::popup_closed, StatsProp::name, parameters.AssetName);
    if (parameters.PlayCloseSound) {
        ServiceLocator::Sound->PlayClip("PopupClose");
    }
    // This has to come before the two calls below, which go by Displayed: the closing dialog would
    // still count as the topmost and hold back the queue.
    for (DialogLayer& layer : _dialogLayers) {
        if (layer.Displayed.Get() == &dialog) {
            layer.Displayed = nullptr;
        }
    }
    ShowOnlyTopDialog();
    StartNextQueuedDialog();
    // Asked after the queue has had its turn, so the event is not raised between a dialog and the
    // queued one that follows it.
    if (!IsDialogOpen()) {
        HeapUsage::ReleaseFreePagesSoon();
        OnAllDialogsClosed.Raise();
    }
}

void UIManager::StartNextQueuedDialog() {
    // Stops at the first layer that displays a dialog, so requests queued on that layer or further
    // down go on waiting until it closes.
    for (auto layer = _dialogLayers.rbegin(); layer != _dialogLayers.rend() && !layer->Displayed; ++layer) {
        if (!layer->Queued.empty()) {
            // Taken out of the queue before it is displayed, since DisplayDialogNow comes back
            // here when creation fails and must then find the following request in front.
            const auto next = std::move(layer->Queued.front());
            layer->Queued.pop_front();
            DisplayDialogNow(next);
            return;
        }
    }
}

Task<> UIManager::BeginPromptQuit() {
    if (co_await ConfirmDialog::DisplayAsync(ConfirmDisposition::Warning, Loc::alize("quit_prompt_header"),
                                             Loc::alize("quit_prompt_body"), "", "", /*systemLayer=*/true)) {
        Application::Quit();
    }
}

} // namespace glimmer
