/*
 * Keeps one record of store fields per template id, shared by all readers and writers. Reading can
 * write: the first look at a template, or at a reloaded one with the same id, fills in the
 * content's defaults. The references handed out stay valid because a `std::map` doesn't move its
 * entries, but what they show changes when a store manager writes or the defaults are put back.
 */
#include "monetization/iap/StoreFields.h"

#include "base/ServiceLocator.h"
#include "content/EntityTemplateManager.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"

#include <map>

namespace glimmer {
namespace {

constexpr float CentsPerDollar = 100;

struct Entry {
    /// A template loaded anew has fields of its own.
    const game::EntityTemplate* Template = nullptr;
    IapStoreFields Fields;
};

/// By template id. Main thread only.
std::map<int, Entry>& Table() {
    static std::map<int, Entry> table;
    return table;
}

std::string NameOf(const game::EntityTemplate& product) {
    // Without a template manager the id itself serves as the name, so 1234 becomes "1234".
    const auto& templates = ServiceLocator::GlobalEntityTemplateManager;
    return templates ? templates->GetEntityTemplateName(product.entity_template_id())
                     : std::to_string(product.entity_template_id());
}

IapStoreFields Defaults(const game::EntityTemplate& product, const std::string& templateName) {
    const game::IAPComponent& iap = product.components().iap();
    // In single precision, as the prices of the content have always been worked out.
    const float price = static_cast<float>(iap.msrp_pennies()) / CentsPerDollar;
    // 499 pennies give the text "$4.99" and the raw price 4.99.
    return {.LocalizedPrice = fmt::format("${:.2f}", price),
            .LocalCurrency = "USD",
            // As a decimal, which keeps the cents exact.
            .LocalizedPriceRaw = iap.msrp_pennies() / static_cast<double>(CentsPerDollar),
            .NativeProductId = templateName,
            .NativeDuration = iap.subscription_duration_days(),
            .NativePromotionDuration = iap.free_promotion_duration_days()};
}

} // namespace

IapStoreFields& IapStoreFieldTable::DoDefaultAssignment(const game::EntityTemplate& product,
                                                        const std::string& templateName) {
    Entry& entry = Table()[product.entity_template_id()];
    // Overwrites the entry in place, so a reference obtained earlier now shows the defaults too.
    entry = {.Template = &product, .Fields = Defaults(product, templateName)};
    return entry.Fields;
}

IapStoreFields& IapStoreFieldTable::Mutable(const game::EntityTemplate& product) {
    const auto found = Table().find(product.entity_template_id());
    // The id alone isn't enough: after a reload the same id can belong to another object, whose
    // prices and periods may differ, so the address must match as well.
    if (found == Table().end() || found->second.Template != &product) {
        return DoDefaultAssignment(product, NameOf(product));
    }
    return found->second.Fields;
}

const IapStoreFields& StoreFields(const game::EntityTemplate& product) {
    return IapStoreFieldTable::Mutable(product);
}

int StoreTrialDays(const Player& player, int entityTemplateId) {
    const game::EntityTemplate* const product = player.GetEntityTemplateById(entityTemplateId);
    return product ? StoreFields(*product).NativePromotionDuration : 0;
}

void IIAPManager::RaisePurchased(bool isSubscription) {
    // Without an event bus the event is dropped, and the purchase itself is unaffected.
    if (ServiceLocator::ViewEvents) {
        game::IAPPurchaseViewEvent purchased;
        purchased.set_is_subscription(isSubscription);
        ServiceLocator::ViewEvents->Raise(purchased);
    }
}

} // namespace glimmer
