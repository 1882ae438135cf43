#include "ui/shop/ShopTabContent.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "commands/account/FlagCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "simulation/Enqueue.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/shop/SmallShopDialog.h"

namespace glimmer {
namespace {

constexpr int GamesBeforeShopBadge = 4;
/// What a tap on the tab's own button in the bar tells the shop's reports, where no other screen named itself.
constexpr auto BarSource = "tab_bar";

/// Where the tab was opened from: the screen that wrote it, for that one opening only, or else the bar.
std::string TakeSource(std::string& written) {
    std::string source = std::exchange(written, std::string());
    return source.empty() ? std::string(BarSource) : source;
}

} // namespace

GLIMMER_SCRIPT(ShopTabContent);

void ShopTabContent::Display() {
    EmbeddedShopDialog->ShowFromTab(TakeSource(StatsSource));
    BaseHomeTabContent::Display();
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = kShopBadgeClearFlag, .FlagValue = 1})));
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        const TabButton* const inBar = lobby->Tab("shop");
        BackButton->SetActive(!inBar || !inBar->ActiveSelf());
    }
}

void ShopTabContent::OnBackButtonClick() {
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OnHomeButtonClicked();
    }
}

Task<> ShopTabContent::OpenFromBar(Ref<TabButton> button) {
    if (GameState::Player->GetExperimentVariant(ExperimentNames::SmallShop) >= 1) {
        // The word of what opened the shop goes with this one opening, to the full shop if the small one leads there.
        auto* content = dynamic_cast<ShopTabContent*>(button->Contents());
        const std::string source = content ? TakeSource(content->StatsSource) : std::string(BarSource);
        const ShopPurchaseResult smallShop = co_await SmallShopDialog::Display(/*fromTab=*/true, source);
        if (!smallShop.ShowMore || !button) {
            co_return;
        }
        if (auto* const shown = dynamic_cast<ShopTabContent*>(button->Contents())) {
            shown->StatsSource = source;
        }
    }
    button->Container->SetTabActive(button->TabName);
}

bool HasShopBadge(const Player& player, DateTime now) {
    if (!Feature::IsUnlocked(KnownETs::FeatureCosmetics) || player.GetFlag(ShopTabContent::kShopBadgeClearFlag) != 0 ||
        player.Record().player_stats().games_played() < GamesBeforeShopBadge) {
        return false;
    }
    const game::CosmeticsState& cosmetics = player.Record().cosmetics_state();
    const std::chrono::seconds cooldown(GetTurnProgressChestComponent().shop_rv_chest().shop_rv_cooldown_seconds());
    return !cosmetics.has_last_shop_chest_rv() || ToDateTime(cosmetics.last_shop_chest_rv()) + cooldown <= now;
}

} // namespace glimmer
