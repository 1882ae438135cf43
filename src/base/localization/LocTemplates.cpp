#include "base/localization/Loc.h"

#include "common/Culture.h"
#include "content/ET.h"

namespace glimmer::Loc {
namespace {

LocalizationSheet::Enum DescriptionSheet(const game::EntityTemplate& entityTemplate) {
    return entityTemplate.components().has_resource() ? LocalizationSheet::Resources : LocalizationSheet::General;
}

LocalizationSheet::Enum NameSheet(const game::EntityTemplate& entityTemplate) {
    return entityTemplate.components().has_iap() ? LocalizationSheet::IAPLocalizationSheet
                                                 : DescriptionSheet(entityTemplate);
}

} // namespace

std::string alize(const game::EntityTemplate& entityTemplate, int) {
    return GetFriendlyName(entityTemplate, 1);
}

std::string GetFriendlyName(const game::EntityTemplate& entityTemplate, int quantity) {
    return Count(NameSheet(entityTemplate), ET::GetName(entityTemplate), quantity);
}

std::string GetDesc(const game::EntityTemplate& entityTemplate) {
    return alize(DescriptionSheet(entityTemplate), ET::GetName(entityTemplate) + "_desc");
}

std::string Resource(const game::EntityTemplate& entityTemplate, int quantity, bool forceQuantity) {
    const std::string name = GetFriendlyName(entityTemplate, quantity);
    if (quantity == 1 && !forceQuantity) {
        return name;
    }
    return Loc::alize("resource_amount", {{"quantity", FormatGrouped(quantity)}, {"resourceName", name}});
}

} // namespace glimmer::Loc
