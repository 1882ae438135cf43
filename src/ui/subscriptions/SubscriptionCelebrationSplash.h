#pragma once

#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// A short splash that celebrates a new subscription, and closes by itself.
class SubscriptionCelebrationSplash final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

private:
    void Show() override { WrapErrors(Celebrate()); }
    Task<> Celebrate();

    Element<> CanvasUnderlay{this, "canvasUnderlay"};
};

} // namespace glimmer
