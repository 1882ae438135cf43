/*
 * Turns an entity template into the words shown for it: its name, its description, or an amount
 * with the name. The template's components choose the sheet, ET::GetName gives the key, and Count
 * chooses between singular and plural. The forms for use inside a sentence take the same result
 * and then lower its first letter where the language asks for that.
 */
#include "base/localization/Loc.h"

#include "base/localization/AfterAColon.h"

#include "base/PreferredLocale.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "content/ET.h"

namespace glimmer::Loc {
namespace {

LocalizationSheet::Enum DescriptionSheet(const game::EntityTemplate& entityTemplate) {
    return entityTemplate.components().has_resource() ? LocalizationSheet::Resources : LocalizationSheet::General;
}

// The purchase component is tested first, so a template with both a purchase and a resource takes
// its name from the purchase sheet, while its description still comes from Resources.
LocalizationSheet::Enum NameSheet(const game::EntityTemplate& entityTemplate) {
    return entityTemplate.components().has_iap() ? LocalizationSheet::IAPLocalizationSheet
                                                 : DescriptionSheet(entityTemplate);
}

/// Whether the language writes a thing's name in lower case inside a sentence, and a sentence after a colon.
bool LowersNamesInSentences() {
    const std::string locale = PreferredLocale();
    return locale.starts_with("fr") || locale.starts_with("es");
}

/// "Gemmes" as "gemmes", but "XP" as it stands.
std::string LowerInitial(const std::string& name) {
    std::u16string units = ToUtf16(name);
    // Only the second unit decides: the "P" of "XP" changes when lowered, so the name is kept,
    // while the "e" of "Gemmes" does not. A name of a single letter never counts as capitals and
    // is lowered.
    const bool isCapitals = units.size() >= 2 && ToLower(units[1]) != units[1];
    if (units.empty() || isCapitals) {
        return name;
    }
    units[0] = ToLower(units[0]);
    return ToUtf8(units);
}

} // namespace

std::string alize(const game::EntityTemplate& entityTemplate, int) {
    return GetFriendlyName(entityTemplate, 1);
}

std::string GetFriendlyName(const game::EntityTemplate& entityTemplate, int quantity) {
    return Count(NameSheet(entityTemplate), ET::GetName(entityTemplate), quantity);
}

std::string NameInSentence(const game::EntityTemplate& entityTemplate, int quantity) {
    const std::string name = GetFriendlyName(entityTemplate, quantity);
    return LowersNamesInSentences() ? LowerInitial(name) : name;
}

std::string AfterAColon(const std::string& sentence) {
    return LowersNamesInSentences() ? LowerInitial(sentence) : sentence;
}

std::string GetDesc(const game::EntityTemplate& entityTemplate) {
    return alize(DescriptionSheet(entityTemplate), ET::GetName(entityTemplate) + "_desc");
}

std::string Resource(const game::EntityTemplate& entityTemplate, int quantity, bool forceQuantity) {
    const std::string name = GetFriendlyName(entityTemplate, quantity);
    // Only exactly 1 drops the number; 0 goes through "resource_amount" like any larger quantity.
    if (quantity == 1 && !forceQuantity) {
        return name;
    }
    return Loc::alize("resource_amount", {{"quantity", FormatGrouped(quantity)}, {"resourceName", name}});
}

std::string ResourceInSentence(const game::EntityTemplate& entityTemplate, int quantity) {
    return Loc::alize("resource_amount", {{"quantity", FormatGrouped(quantity)},
                                          {"resourceName", NameInSentence(entityTemplate, quantity)}});
}

} // namespace glimmer::Loc
