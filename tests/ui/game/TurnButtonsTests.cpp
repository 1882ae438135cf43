#include "base/ServiceLocator.h"
#include "base/localization/TextSources.h"
#include "common/Text.h"
#include "engine/core/Paths.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "support/Finger.h"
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

} // namespace
} // namespace glimmer::test
