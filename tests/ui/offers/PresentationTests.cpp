/*
 * Checks how an offer's presentation restyles a layout and how the percentage of a saving is
 * worked out. The fixture shows a small layout whose items bind to colour and text ids;
 * SetPresentation then applies a presentation to that view, and the items are read back after some
 * frames have run. The percentage test needs no layout of its own and calls LTOBundleItem
 * directly.
 */
#include "engine/core/Paths.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "support/Finger.h"
#include "support/game/UITest.h"
#include "ui/offers/LTOPresentationComponents.h"
#include "ui/offers/LTOPromptDialog.h"

namespace glimmer::test {
namespace {

class OfferPresentation : public UITest {
protected:
    // The doubled braces come out of fmt as single ones; only the lone pair in the import is
    // filled, with the project folder. The items start black, so a red channel near 0 later means
    // that the colour was not replaced.
    OfferPresentation()
        : _view(ShowLayout(fmt::format(R"(import "file://{}/assets/UI/Offers"
            Item {{
                Rectangle {{ id: ribbon; color: "#000000"; PresentationBinding {{ colorId: "accent" }} }}
                Rectangle {{ id: frame; color: "#000000"; PresentationBinding {{ colorId: "frame" }} }}
                Rectangle {{ id: unmapped; color: "#000000"; PresentationBinding {{ colorId: "nothing" }} }}
                Label {{ id: title; text: "as laid out"; PresentationBinding {{ textId: "title" }} }}
            }})",
                                       Paths::ProjectFolder().string()))) {}

    Color ColorOf(std::string_view id) const { return Find(id, _view)->Get<Color>("color"); }

    GameObject& _view;
};

TEST_F(OfferPresentation, MappedIdsRestyleTheirItemsAndTheRestStayAsLaidOut) {
    // Covers a mapping that works, one whose colour can't be parsed and one that no item binds to;
    // the "unmapped" item is the reverse, an id without a mapping.
    game::LTOPresentation presentation;
    (*presentation.mutable_colors())["accent"] = "#FF000080";
    (*presentation.mutable_colors())["frame"] = "not a colour";
    (*presentation.mutable_colors())["unbound"] = "#00FF00";
    game::LocalizationKey key;
    key.set_sheet(game::LocalizationSheet::IAPLocalizationSheet);
    key.set_key("lto_holiday_title");
    (*presentation.mutable_texts())["title"] = key;

    LTOPresentationComponents::SetPresentation(_view, presentation);
    RunFrames();
    const Color accent = ColorOf("ribbon");
    EXPECT_NEAR(accent.R, 1.0, 0.01);
    // 80 in hex is 128, and 128 / 255 is about 0.502, within the tolerance.
    EXPECT_NEAR(accent.A, 0.5, 0.01); // eight digits carry the alpha
    EXPECT_NEAR(ColorOf("frame").R, 0.0, 0.01);
    EXPECT_NEAR(ColorOf("unmapped").R, 0.0, 0.01);
    EXPECT_TRUE(TookError("Failed to parse not a colour for frame"));
    EXPECT_EQ(Find("title", _view)->GetComponent<TextLabel>()->Text(), "Holiday Bundle");
}

TEST_F(OfferPresentation, AnEmptyPresentationChangesNothing) {
    LTOPresentationComponents::SetPresentation(_view, {});
    RunFrames();
    EXPECT_NEAR(ColorOf("ribbon").R, 0.0, 0.01);
    EXPECT_EQ(Find("title", _view)->GetComponent<TextLabel>()->Text(), "as laid out");
}

TEST_F(OfferPresentation, APercentOffIsTheSavingOnTheNormalPriceToTheNearestFiveHalvesToEven) {
    const auto iap = [](int pennies) {
        game::IAPComponent component;
        component.set_msrp_pennies(pennies);
        return component;
    };
    // 299 of 499 saves 40.08%, which gives 40. 350 of 400 saves 12.5%, or 2.5 steps of five; the
    // half goes to the even 2, so 10 and not 15.
    for (const auto& [price, normal, percent] : std::vector<std::array<int, 3>>{
             {299, 499, 40}, {250, 1000, 75}, {375, 500, 25}, {350, 400, 10}, {499, 999, 50}}) {
        const game::IAPComponent product = iap(price), normalProduct = iap(normal);
        EXPECT_EQ(LTOBundleItem::GetPercentOff(&product, &normalProduct), percent) << price << " of " << normal;
    }
    const game::IAPComponent alone = iap(499);
    // Without a normal price there is nothing to compare with: the result falls back to 50 and an
    // error is reported.
    EXPECT_EQ(LTOBundleItem::GetPercentOff(&alone, nullptr), 50);
    EXPECT_TRUE(TookError("Can't calculate % off, one or both IAPs are null, returning 50%"));
}

} // namespace
} // namespace glimmer::test
