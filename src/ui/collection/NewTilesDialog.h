#pragma once

#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Announces new letter tiles, once in a player's life.
class NewTilesDialog final : public Dialog<> {
public:
    static bool ShouldDisplay();
    static Task<> Display();

private:
    void Show() override;

    Tap _ok{this, "okButton", &NewTilesDialog::Close};
};

} // namespace glimmer
