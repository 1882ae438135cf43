#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/lists/ScrollingGridView.h"

namespace glimmer {

class LocaleDialog;

struct LocaleDialogCellData : GridCellData {
    std::string LocaleCode;
    std::string LocaleDisplayString;
    Ref<LocaleDialog> Owner;
};

/// Lists the game's languages. Choosing another one restarts the game in it.
class LocaleDialog final : public Dialog<NoDialogParams, bool> {
public:
    /// Answers true when it closes.
    static Task<bool> Display();

    Task<> OnLocaleClicked(LocaleDialogCellData data);

private:
    void Show() override;

    Element<ScrollingGridView> View{this, "view"};
};

/// One language, under its own name.
class LocaleDialogCellItem final : public GridCellItem {
private:
    void OnNewDataReceived() override;
    Task<> OnButtonPressed();

    Element<TextLabel> Label{this, "label"};
    Tap _language{this, "language", &LocaleDialogCellItem::OnButtonPressed};
};

} // namespace glimmer
