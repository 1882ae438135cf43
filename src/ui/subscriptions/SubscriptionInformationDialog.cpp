/*
 * Fills the dialog that spells out the subscription's terms: one localized text takes the premium
 * name, the plans' prices and three links as its substitutions. The whole text is built inside the
 * callback handed to DrawStorePrices, so that each run reads prices and settings afresh. The ad
 * banner is hidden while the dialog is up and asked for again once it has closed.
 */
#include "ui/subscriptions/SubscriptionInformationDialog.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/DeploymentSettings.h"
#include "content/KnownETs.h"
#include "engine/ui/RichText.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/iap/IIAPManager.h"
#include "player/Player.h"
#include "ui/prompts/PromptPurchase.h"
#include "ui/subscriptions/SubscriptionDialogUtils.h"

namespace glimmer {
namespace {

// The address serves twice: as it stands for the link's target, and escaped for the visible text,
// so that its characters can't be read as markup there.
std::string Link(const std::string& address) {
    const std::string shown = RichText::Escape(address);
    return fmt::format("<link={}><color=#5560D8>{}</color></link>", address, shown);
}

/// "$2.99/week, $9.99/month or $49.99/year", from what the store says of each plan.
std::string PlanPrices() {
    std::vector<std::string> prices;
    for (const int etid : {KnownETs::IapVipWeekly01, KnownETs::IapVipMonthly01, KnownETs::IapVipYearly01}) {
        // A plan whose template isn't found is left out, so the list may hold fewer than three
        // prices, or none.
        if (const game::EntityTemplate* plan = GameState::Player->GetEntityTemplateById(etid)) {
            prices.push_back(RichText::Escape(
                SubscriptionDialogUtils::GetPromoText(*plan, SubscriptionDialogUtils::GetDurationLabel(*plan), false)));
        }
    }
    return fmt::format("{}", fmt::join(prices, ", "));
}

} // namespace

GLIMMER_SCRIPT(SubscriptionInformationDialog);

void SubscriptionInformationDialog::Show() {
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->HideIfShown();
    }
    // Opened before the store answered, the terms name the plans' listed prices, and the store's once it has.
    DrawStorePrices(*this, [this] {
        const DeploymentSettings& settings = DeploymentSettings::Current();
        const std::string premium =
            RichText::Escape(Loc::alize(LocalizationSheet::IAPLocalizationSheet, "subscription_premium_name",
                                        {{"app", Loc::alize(LocalizationSheet::General, "app_name_glimmer_hop")}}));
        MainTextLabel->SetText(Loc::alize(LocalizationSheet::IAPLocalizationSheet, "subscription_terms",
                                          {{"premium", premium},
                                           {"prices", PlanPrices()},
                                           {"help", Link(settings.SubscriptionHelpUrl)},
                                           {"terms", Link(settings.TermsOfServiceUrl)},
                                           {"privacy", Link(settings.PrivacyPolicyUrl)}}));
    });
}

// The base class closes the dialog first; the banner is asked back only after that.
void SubscriptionInformationDialog::Close() {
    Dialog::Close();
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->ShowIfRequried();
    }
}

} // namespace glimmer
