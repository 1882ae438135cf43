/*
 * Lists the found bonus words in a grid, one cell for each, and shows how many there are. Show
 * wraps the words as cell data in the set's sorted order, and FoundBonusWord draws each in
 * capitals.
 */
#include "ui/dialogs/prompts/BonusWordsDialog.h"

#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/Text.h"

namespace glimmer {
namespace {

constexpr int WordsThatHideTheButton = 10;

struct FoundBonusWordData final : GridCellData {
    explicit FoundBonusWordData(std::string word) : Word(std::move(word)) {}

    std::string Word;
};

class FoundBonusWord final : public GridCellItem {
    // Relies on the grid holding FoundBonusWordData, the one kind of cell that Show puts in.
    void OnNewDataReceived() override { _label->SetText(ToUpper(DataAs<FoundBonusWordData>()->Word)); }

    Element<TextLabel> _label{this, "wordLabel"};
};

} // namespace

GLIMMER_SCRIPT(FoundBonusWord);
GLIMMER_SCRIPT(BonusWordsDialog);

Task<> BonusWordsDialog::Display(std::set<std::string> found, int known) {
    return Open({"UI/Dialogs/BonusWordDialog"}, {std::move(found), known});
}

void BonusWordsDialog::Show() {
    std::vector<std::shared_ptr<FoundBonusWordData>> cells;
    for (const std::string& word : Parameters().Found) {
        cells.push_back(std::make_shared<FoundBonusWordData>(word));
    }
    FoundTotalText->SetText(
        Loc::Count("bonus_words_found", std::ssize(cells), {{"count", FormatGrouped(std::ssize(cells))}}));
    View->Populate(cells);
    // Nine words still show the button; ten hide it.
    OKButton->SetActive(std::ssize(cells) < WordsThatHideTheButton);
}

} // namespace glimmer
