/*
 * Shows a price as a grouped number with the currency's icon, and keeps the amount and the
 * currency's id for callers to read back.
 */
#include "ui/widgets/resources/CurrencyButton.h"

#include "common/Culture.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "ui/framework/UIManager.h"

namespace glimmer {

constexpr Logger Log{"CurrencyButton"};

GLIMMER_SCRIPT(CurrencyButton);

void CurrencyButton::SetCurrency(const game::Requirement& requirement) {
    if (requirement.requirement_type() == game::ResourceRequirement) {
        SetCurrency(ET::Require(requirement.check_subject_id()), requirement.check_amount());
    } else {
        // The label, the icon and the stored amount and id stay as they were before the call.
        Log.Error("Unhandled requirement type {}", game::RequirementType_Name(requirement.requirement_type()));
    }
}

void CurrencyButton::SetCurrency(const game::EntityTemplate& currency, int required) {
    _currencyEtid = currency.entity_template_id();
    _amountRequired = required;
    CurrencyLabel->SetText(FormatGrouped(required));
    UIManager::SetIcon(IconContainer, currency);
}

} // namespace glimmer
