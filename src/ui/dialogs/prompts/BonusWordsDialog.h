/*
 * Declares a dialog that shows a set of found words beside a known count, both handed over
 * together in one parameter struct by the static opener.
 */
#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/lists/ScrollingGridView.h"

#include <set>

namespace glimmer {

struct BonusWordsDialogParameters {
    // Being a set, it holds a word once and lists the words in sorted order.
    std::set<std::string> Found;
    int Known = 0;
};

/// Lists the bonus words that were found.
class BonusWordsDialog final : public Dialog<BonusWordsDialogParameters> {
public:
    static Task<> Display(std::set<std::string> found, int known);

private:
    void Show() override;

    Element<TextLabel> FoundTotalText{this, "foundTotalText"};
    Element<ScrollingGridView> View{this, "view"};
    Element<> OKButton{this, "okButton"};
    Tap _ok{this, "okButton", &BonusWordsDialog::Close};
};

} // namespace glimmer
