#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "platform/HandOff.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Shows what no app on this machine took: a link, a mail, a message or something shared, with a button that copies
/// it, so that the player can carry it over by hand.
class HandOffDialog final : public Dialog<HandOff> {
public:
    static Task<> Display(HandOff handOff);

private:
    void Show() override;
    void OnCopyClicked();

    Element<TextLabel> TitleLabel{this, "titleLabel"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Element<TextLabel> WhatText{this, "what"};
    Element<Button> CopyButton{this, "copyButton"};
    Tap _copy{this, "copyButton", &HandOffDialog::OnCopyClicked};
};

} // namespace glimmer
