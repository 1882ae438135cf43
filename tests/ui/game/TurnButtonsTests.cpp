#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/localization/TextSources.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Paths.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "player/Player.h"
#include "support/Finger.h"
#include "support/game/Texts.h"
#include "support/game/UITest.h"
#include "ui/framework/UIManager.h"

namespace glimmer::test {
namespace {

using TurnButtonsTest = UITest;

/// The row under the tray in its fullest state, with the texts of the badges in one language.
GameObject& ShowButtons(const game::LocalizationSet& texts) {
    GameObject& bar = *Prefab::Load("UI/Game/TurnButtons").Instantiate(ServiceLocator::UI->SceneCanvas());
    const auto switches = bar.GetComponentsInChildren<StateSwitch>();
    for (const auto& [name, state] : {std::pair{"shuffleSwitch", "shuffle"},
                                      {"swapSwitch", "free_badge"},
                                      {"turnRewardSwitch", "default_v2"},
                                      {"extraLetterSwitch", "activate"}}) {
        (*std::ranges::find(switches, name, [](const auto& found) {
            return found->Name();
        }))->SetState(std::string_view(state));
    }
    const auto text = [&](std::string_view key) { return *FindPhrase(texts, LocalizationSheet::General, key); };
    Find("turnRewardSwitch", bar)->Set("round", ReplaceAll(text("turn_reward_round"), "{round}", "5"));
    Find("freeBadge", bar)->Set("text", text("free"));
    RunFrames();
    return bar;
}

/// The free swaps' badge and the turn's gift badge stand side by side above the row: in every language each is whole,
/// at its full size, and reaches no further than the gap before its own button.
TEST_F(TurnButtonsTest, NeighbouringBadgesStayWholeAndApartInEveryLanguage) {
    for (const game::LocalizationSet& texts : CompileTexts(Paths::ProjectFolder() / "content")) {
        GameObject& bar = ShowButtons(texts);
        const auto rect = [&](std::string_view name) { return Find(name, bar)->WorldRect(); };
        // Half a unit for the rounding of positions.
        EXPECT_GE(rect("turnRewardRound").Min.X + 0.5f, rect("swapButton").Max().X) << texts.locale();
        EXPECT_LE(rect("turnRewardRound").Max().X, rect("turnRewardButton").Max().X + 0.5f) << texts.locale();
        EXPECT_LE(rect("freeBadge").Max().X, rect("swapButton").Max().X + 0.5f) << texts.locale();
        for (const std::string_view badge : {"freeBadge", "turnRewardRound"}) {
            const auto label = Find(badge, bar)->GetComponentsInChildren<TextLabel>().front();
            EXPECT_FALSE(label->Get<bool>("truncated")) << texts.locale() << ": " << label->Text();
            EXPECT_GE(label->FittedSize().value_or(0) + 0.5f, label->Get<float>("size"))
                << texts.locale() << " shrinks " << label->Text();
        }
        bar.DestroyImmediate();
    }
}

/// With its captions in the language too, the row keeps the shuffle's and the swap's whole and near their own size
/// beside the badges, which stay whole at theirs, and stands inside the screen's margins.
TEST_F(TurnButtonsTest, TheCaptionsStandWholeBesideTheBadgesInEveryLanguage) {
    for (const game::LocalizationSet& texts : CompileTexts(Paths::ProjectFolder() / "content")) {
        UseTextsOf(texts.locale());
        GameObject& bar = ShowButtons(texts);
        for (const std::string_view button : {"shuffleButton", "swapButton"}) {
            const GameObject& caption = *Find(fmt::format("{}/caption", button), bar);
            const auto label = caption.GetComponent<TextLabel>();
            EXPECT_FALSE(label->Get<bool>("truncated")) << texts.locale() << ": " << label->Text();
            EXPECT_GE(label->FittedSize().value_or(0), 0.8f * label->Get<float>("size"))
                << texts.locale() << " shrinks " << label->Text();
        }
        for (const std::string_view badge : {"freeBadge", "turnRewardRound"}) {
            const auto label = Find(badge, bar)->GetComponentsInChildren<TextLabel>().front();
            EXPECT_GE(label->FittedSize().value_or(0) + 0.5f, label->Get<float>("size"))
                << texts.locale() << " shrinks " << label->Text();
        }
        EXPECT_LE(Find("row", bar)->WorldRect().Size.X, 1008.5f) << texts.locale() << ": wider than the margins leave";
        bar.DestroyImmediate();
    }
}

/// The object of that name below `bar`, hidden or not, and the switch of its own in `switchName`.
std::pair<GameObject*, StateSwitch*> Named(GameObject& bar, std::string_view name, std::string_view switchName) {
    for (const auto& found : bar.GetComponentsInChildren<StateSwitch>()) {
        for (Ref<GameObject> above = found->Parent(); above; above = above->Parent()) {
            if (above->Name() == name && found->Name() == switchName) {
                return {&*above, &*found};
            }
        }
    }
    throw std::runtime_error(fmt::format("no {} in {}", switchName, name));
}

/// While a tap would spend a Skip-It, the swap's video and the turn's gift say so on their corner: in every language
/// the note is whole, at its full size, and reaches no further than the gap before its own button, which the swap's
/// video widens for it. Side by side, they take the captions of the shuffle and the swap.
TEST_F(TurnButtonsTest, TheTicketsNoteFitsItsButtonInEveryLanguage) {
    for (const game::LocalizationSet& texts : CompileTexts(Paths::ProjectFolder() / "content")) {
        GameObject& bar = ShowButtons(texts);
        Named(bar, "swapVideoButton", "paySwitch").first->SetActive(true);
        for (const std::string_view payment : {"videoPay", "turnRewardPay"}) {
            const auto [note, pay] = Named(bar, payment, "paySwitch");
            pay->SetState(std::string_view("skip_it"));
            RunFrames();
            note->Set("text", *FindPhrase(texts, LocalizationSheet::General, "skip_it_cost"));
        }
        RunFrames();
        const auto rect = [&](std::string_view name) { return Find(name, bar)->WorldRect(); };
        for (const auto& [payment, button] :
             {std::pair{"videoPay", "swapVideoButton"}, {"turnRewardPay", "turnRewardButton"}}) {
            EXPECT_LE(rect(payment).Max().X, rect(button).Max().X + 0.5f) << texts.locale();
            EXPECT_GE(rect(payment).Min.X + 0.5f, rect(button).Min.X - 18) << texts.locale() << ": the gap before it";
            const auto label = Find(payment, bar)->GetComponentsInChildren<TextLabel>().front();
            EXPECT_FALSE(label->Get<bool>("truncated")) << texts.locale() << ": " << label->Text();
            EXPECT_GE(label->FittedSize().value_or(0) + 0.5f, label->Get<float>("size"))
                << texts.locale() << " shrinks " << label->Text();
        }
        EXPECT_FALSE(Find("turnRewardRound", bar)) << "the ticket's note stands in for the round's";
        bar.DestroyImmediate();
    }
}

/// The swaps that the player holds, counted on the swap's corner, in a row that the swap's video and the turn's gift
/// crowd: in every language the count and its word stand whole and at their full size.
TEST_F(TurnButtonsTest, TheHeldSwapsBadgeFitsACrowdedRowInEveryLanguage) {
    for (const game::LocalizationSet& texts : CompileTexts(Paths::ProjectFolder() / "content")) {
        SpeakAs(texts.locale());
        GameObject& bar = ShowButtons(texts);
        // The swap's video, grown to say that it spends a Skip-It, and the turn's gift crowd the row.
        Named(bar, "swapVideoButton", "paySwitch").first->SetActive(true);
        Named(bar, "videoPay", "paySwitch").second->SetState(std::string_view("skip_it"));
        GameObject& swaps = *Find("swapSwitch", bar);
        swaps.GetComponent<StateSwitch>()->SetState(std::string_view("resource"));
        const game::EntityTemplate& swap = GameState::Player->RequireEntityTemplate(KnownETs::ResourceSwap);
        for (const int held : {1, 3, 25}) {
            swaps.Set("units", Loc::Count("swaps_held", held, {{"swaps", Loc::ResourceInSentence(swap, held)}}));
            RunFrames();
            ASSERT_TRUE(bar.Get<bool>("crowded"));
            const auto label = Find("heldSwaps", bar)->GetComponentsInChildren<TextLabel>().front();
            EXPECT_FALSE(label->Get<bool>("truncated")) << texts.locale() << ": " << label->Text();
            EXPECT_GE(label->FittedSize().value_or(0) + 0.5f, label->Get<float>("size"))
                << texts.locale() << " shrinks " << label->Text();
            EXPECT_LE(Find("heldSwaps", bar)->WorldRect().Max().X, Find("swapButton", bar)->WorldRect().Max().X + 0.5f)
                << texts.locale();
        }
        EXPECT_LE(Find("row", bar)->WorldRect().Size.X, 1008.5f) << texts.locale() << ": wider than the margins leave";
        bar.DestroyImmediate();
    }
}

} // namespace
} // namespace glimmer::test
