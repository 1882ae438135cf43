#pragma once

#include "ui/framework/BaseDialog.h"

namespace glimmer {

struct ShareDialogParams {
    /// Where it was opened from, for analytics.
    std::string Source;
};

/// Offers the channels through which the player can invite a friend. It stays open after a choice, and always
/// answers true.
class ShareDialog final : public Dialog<ShareDialogParams, bool> {
public:
    static Task<bool> Display(std::string source);

    void Close() override;

private:
    void OnTextOptionClicked();
    void OnEmailOptionClicked();
    void OnMoreOptionClicked();

    Tap _text{this, "textButton", &ShareDialog::OnTextOptionClicked};
    Tap _email{this, "emailButton", &ShareDialog::OnEmailOptionClicked};
    Tap _more{this, "moreButton", &ShareDialog::OnMoreOptionClicked};
    /// The latest choice.
    std::optional<std::string> _clickedOn;
};

} // namespace glimmer
