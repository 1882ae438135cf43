#pragma once

#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Tells what watching an ad would earn, beside the player's gems, and answers whether the player chose to watch.
class W2EPromptDialog final : public Dialog<game::Grant, bool> {
public:
    static Task<bool> Display(game::Grant grant);

private:
    void Show() override;
    void Close() override;
    void RenderBalance();
    void OnWatchClicked() { CloseWith(true); }

    Element<TextLabel> CoinHUDLabel{this, "coinHudLabel"};
    Element<TextLabel> QuantityLabel{this, "quantityLabel"};
    Tap _watch{this, "watchButton", &W2EPromptDialog::OnWatchClicked};
};

} // namespace glimmer
