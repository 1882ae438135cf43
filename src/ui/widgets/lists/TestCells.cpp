/*
 * Draws a test entry as its payload text over a coloured background. One template serves both
 * lists and grids: the base class stores the entry and its index, then calls the hook, which reads
 * both.
 */
#include "ui/widgets/lists/TestCells.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <random>

namespace glimmer {
namespace {

template <class Cell, class CellData>
class TestCellItem final : public Cell {
    void OnNewDataReceived() override {
        const auto* const data = this->template DataAs<CellData>();
        if (!data) {
            return;
        }
        constexpr float BackgroundAlpha = 140.f / 255;
        // Seeded with the index, so a recycled cell gets the same colour again whenever it shows
        // the same place.
        std::mt19937 random(this->CellIndex);
        const auto channel = [&random] { return static_cast<float>(random() % 256) / 255; };
        const Color background{channel(), channel(), channel(), BackgroundAlpha};
        BackgroundColor->SetColor(background);
        // The inverse of the background: a red of 0.2 there gives 0.8 here.
        Label->SetColor({1 - background.R, 1 - background.G, 1 - background.B});
        Label->SetText(data->TestPayload);
    }

    Element<Image> BackgroundColor{this, "backgroundColor"};
    Element<TextLabel> Label{this, "label"};
};

using TestListCellItem = TestCellItem<ListCellItem, TestListCellData>;
using TestGridCellItem = TestCellItem<GridCellItem, TestGridCellData>;

GLIMMER_SCRIPT(TestListCellItem);
GLIMMER_SCRIPT(TestGridCellItem);

} // namespace
} // namespace glimmer
