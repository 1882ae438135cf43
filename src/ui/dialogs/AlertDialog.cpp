/*
 * Opens messages with one button and, for a player short of gems, chooses between offering a
 * package and showing an alert. The static functions pack their texts into the parameters that
 * Show reads, and hand back the task from Open. The way out of a gem shortage runs from the failed
 * requirements to a single shortfall, then through the shop catalog, and ends in a package dialog
 * or a plain alert.
 */
#include "ui/dialogs/AlertDialog.h"

#include "base/Environment.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "player/Player.h"
#include "ui/prompts/PackagePrompts.h"

namespace glimmer {
namespace {

constexpr int NoPackage = -1;

// A single grant must cover the amount by itself: two gem grants of 60 do not pass for 100.
bool GrantsEnoughPremium(const game::IAPComponent& purchase, int amount) {
    return std::ranges::any_of(purchase.grants(), [amount](const game::Grant& grant) {
        return grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == KnownETs::PremiumCurrency &&
               grant.grant_amount() >= amount;
    });
}

} // namespace

GLIMMER_SCRIPT(AlertDialog);

Task<bool> AlertDialog::Display(std::string header, std::string body, std::string buttonText, bool systemLayer) {
    return Open({Layout, systemLayer}, {std::move(header), std::move(body), std::move(buttonText)});
}

Task<bool> AlertDialog::DisplayInLayout(std::string layout, std::string header, std::string body,
                                        std::string buttonText) {
    return Open({std::move(layout)}, {std::move(header), std::move(body), std::move(buttonText)});
}

void AlertDialog::Show() {
    const auto& [header, body, buttonText] = Parameters();
    TitleLabel->SetText(header);
    BodyText->SetText(body);
    OkButton->SetText(buttonText.empty() ? Loc::alize(LocalizationSheet::Embedded, "buttontext_ok") : buttonText);
}

void AlertDialog::ShowFailure(const PanicReason& failure) {
    // With no current environment the build counts as not in production, so the raw message is
    // shown.
    const bool isProduction = Environment::Current && Environment::Current->IsProduction();
    BodyText->SetText(isProduction && failure.Solution != PanicSolution::AppDown ? failure.Body : failure.Message);
}

Task<bool> AlertDialog::ComingSoon(const std::string& featureName) {
    return Display("Coming Soon", fmt::format("[{}] hasn't been implemented yet", featureName));
}

Task<bool> AlertDialog::DisplayOutOfPremium(const std::vector<game::Requirement>& failedRequirements) {
    // The lowest int stands for "no gem requirement failed". It stays negative, so the package
    // search gives up and the plain alert shows. Several gem requirements are not added up: needs
    // of 50 and 80 with 30 owned give 20 and 50, and 50 is kept.
    int shortfall = std::numeric_limits<int>::min();
    for (const game::Requirement& requirement : failedRequirements) {
        if (requirement.requirement_type() == game::ResourceRequirement &&
            requirement.check_subject_id() == KnownETs::PremiumCurrency) {
            const int owned = GameState::Player->GetResourceValue(KnownETs::PremiumCurrency, GameTime::Now());
            shortfall = std::max(shortfall, requirement.check_amount() - owned);
        }
    }
    return DisplayOutOfPremium(shortfall);
}

Task<bool> AlertDialog::DisplayOutOfPremium(int additionalPremiumRequired) {
    if (const int package = GetSufficientPremiumPackage(additionalPremiumRequired); package != NoPackage) {
        // The package dialog is not awaited, so the false that follows says nothing about whether
        // the player goes on to buy.
        WrapErrors(GenericPackageDialog::Display(package));
        co_return false;
    }
    co_return co_await Display(Loc::alize("oor_header"), Loc::alize("oor_body"), Loc::alize("oor_button"),
                               /*systemLayer=*/true);
}

int AlertDialog::GetSufficientPremiumPackage(int additionalPremiumRequired) {
    const Player& player = *GameState::Player;
    const game::EntityTemplate* const catalog = player.GetEntityTemplateById(KnownETs::PremiumCurrencyCatalog);
    if (additionalPremiumRequired < 0 || !catalog) {
        return NoPackage;
    }
    int cheapest = NoPackage;
    int lowestPrice = 0;
    for (const game::ShopItem& item : catalog->components().shop_catalog().contents()) {
        const game::EntityTemplate* const package = player.GetEntityTemplateById(item.iap_entity_template_id());
        if (!package || !GrantsEnoughPremium(package->components().iap(), additionalPremiumRequired)) {
            continue;
        }
        // The first package that fits is taken whatever its price, so the initial 0 is never
        // compared. On equal prices the earlier catalog entry stays. For a shortfall of 100,
        // packages of 80 gems at 99 pennies, 120 at 199 and 500 at 499 give the one at 199.
        if (const int price = package->components().iap().msrp_pennies();
            cheapest == NoPackage || price < lowestPrice) {
            cheapest = item.iap_entity_template_id();
            lowestPrice = price;
        }
    }
    return cheapest;
}

} // namespace glimmer
