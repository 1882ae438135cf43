#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// The subscription's terms in full, with the links to the legal pages.
class SubscriptionInformationDialog final : public Dialog<> {
public:
    static void Display() { WrapErrors(Open({"UI/Dialogs/SubscriptionInformationDialog"})); }

    void Close() override;

private:
    void Show() override;

    Element<TextLabel> MainTextLabel{this, "mainTextLabel"};
};

} // namespace glimmer
