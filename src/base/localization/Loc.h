#pragma once

#include "base/localization/LocalizationSheet.h"

namespace game {
class EntityTemplate;
}

/// Texts in the player's language: `Loc::alize(key, {{"name", name}})`. A missing text is logged as an error
/// and reads "Sheet:key".
namespace glimmer::Loc {

/// Masks every text with asterisks, so that whatever is not localised stands out. Release builds ignore it.
inline bool DEBUG_LOC = false;

/// A text of the General sheet.
std::string alize(std::string_view key, const Substitutions& subs = {});
std::string alize(LocalizationSheet::Enum sheet, std::string_view key, const Substitutions& subs = {});
std::string alize(const game::LocalizationKey& key, const Substitutions& subs = {});
std::string alize(const game::LocalizationBlob& blob);
/// Empty when it holds neither a literal nor a blob.
std::string alize(const game::LocalizationRealizedString& value);
/// The template's name in the singular, whatever the quantity.
std::string alize(const game::EntityTemplate& entityTemplate, int quantity = 1);

std::string GetFriendlyName(const game::EntityTemplate& entityTemplate, int quantity = 1);
/// The name as a sentence takes it, "Reçois 50 gemmes !": French and Spanish write it in lower case there, unless it is
/// written in capitals ("XP"). Other languages keep it as it stands.
std::string NameInSentence(const game::EntityTemplate& entityTemplate, int quantity);
std::string GetDesc(const game::EntityTemplate& entityTemplate);
/// "1,200 Gems". A single unit is just "Gem", unless the quantity is forced.
std::string Resource(const game::EntityTemplate& entityTemplate, int quantity, bool forceQuantity = false);
/// "50 gemmes", with the name as a sentence takes it, whatever the quantity.
std::string ResourceInSentence(const game::EntityTemplate& entityTemplate, int quantity);

/// Whether `count` takes a text's singular in the player's language: 1, and in French 0 as well.
bool TakesSingular(int64_t count);
/// "1 day" or "3 days", with the number grouped.
std::string Days(int count);
/// The text of `key` where the count takes the singular, and of `key_plural` elsewhere: the one choice of every text
/// that agrees with a count.
std::string Count(std::string_view key, int64_t count, const Substitutions& subs = {});
std::string Count(LocalizationSheet::Enum sheet, std::string_view key, int64_t count, const Substitutions& subs = {});

/// The text for a key as layouts write it: "Shop/best_value", or a bare key of the General sheet.
std::string LayoutText(std::string_view sheetAndKey);

/// Whether the current language has the text.
bool HasKey(LocalizationSheet::Enum sheet, std::string_view key);
/// The key under which the text was added. Nothing in the game, whose sheets are read-only.
std::optional<std::string> CreateKey(LocalizationSheet::Enum sheet, std::string_view key, std::string_view text,
                                     bool shouldOverwrite);

} // namespace glimmer::Loc
