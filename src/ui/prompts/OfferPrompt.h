#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

namespace glimmer {

/// A dialog that offers one thing and answers whether the player took it. While one of its flows runs (a purchase, a
/// video, a claim and its celebration) a further tap starts nothing and the close button and the back key do nothing,
/// so that nothing is paid or charged twice and no flow goes on to grant after its dialog has gone. The flag is held by
/// a guard, so an error never leaves the dialog dead.
template <class Params = NoDialogParams>
class OfferPrompt : public Dialog<Params, bool> {
protected:
    using Base = Dialog<Params, bool>;

    bool IsBusy() const { return _isBusy; }
    /// Raises the busy flag, or gives nothing when it is up already or the dialog has closed.
    std::optional<ScopeGuard> TryBeginFlow() {
        if (_isBusy || this->IsClosed()) {
            return std::nullopt;
        }
        return HoldFlag(_isBusy);
    }

    /// Records that the offer was taken, and closes once the flow is done.
    void CloseAccepted() {
        if (!this->IsClosed()) {
            this->Result() = true;
            _isBusy = false;
            this->Close();
        }
    }

    void OnEscapePressed() override {
        if (!_isBusy) {
            this->Close();
        }
    }
    void OnCloseClicked() override {
        if (!_isBusy) {
            this->Close();
        }
    }

    /// The close button, invisible until 1.5 s after the show, then fading in unless the offer was taken by then.
    Task<> FadeInCloseButtonLater(Ref<GameObject> closeButton) {
        closeButton->SetAlpha(0);
        co_await Delay(CloseButtonDelay);
        if (closeButton && !this->IsClosed() && !this->Result()) {
            Tweens::Fade(*closeButton, 1, CloseButtonFade);
        }
    }

private:
    static constexpr Seconds CloseButtonDelay = 1.5s;
    static constexpr float CloseButtonFade = 0.35f;

    bool _isBusy = false;
};

/// The layout's cells, as the grant fillers take them.
inline std::vector<ShopBundleSingleItem*> CellsOf(const Elements<ShopBundleSingleItem>& items) {
    return {items.begin(), items.end()};
}

/// Blurs what lies behind the dialogs until the guard goes.
ScopeGuard BlurBehind();

/// What a store product gives, as listed in content.
std::vector<game::Grant> ProductGrants(int productEtid);

} // namespace glimmer
