/*
 * Carries a dialog from its request to its answer: the request goes to the UI manager, is stored
 * on the dialog when shown, and is answered on closing.
 */
#include "ui/framework/BaseDialog.h"

#include "base/ServiceLocator.h"
#include "engine/core/MainThread.h"
#include "ui/framework/UIManager.h"

namespace glimmer {

void BaseDialog::Submit(std::shared_ptr<DialogRequest> request) {
    ServiceLocator::UI->ShowDialog(std::move(request));
}

void BaseDialog::PrepareShow(std::shared_ptr<DialogRequest> request) {
    _request = std::move(request);
    if (_request->OnShown) {
        _request->OnShown();
    }
    Show();
}

DialogRequest& BaseDialog::BaseParameters() const {
    if (!_request) {
        throw std::logic_error(ClassName() + " has not been shown as a dialog");
    }
    return *_request;
}

void BaseDialog::Close() {
    // The flag is set before any callback runs, so a `Close` from within `OnClosed` ends here.
    if (IsDestroyed() || std::exchange(_closed, true)) {
        return;
    }
    SetInteractable(false);
    Destroy();
    if (_request) {
        if (_request->OnClosed) {
            RunGuarded(_request->OnClosed);
        }
        ServiceLocator::UI->OnDialogClosed(*this);
        _request->Answer();
    }
}

} // namespace glimmer
