#include "support/game/Texts.h"

#include "app/PlayerPreferencesManager.h"
#include "app/ServiceLocator.h"
#include "app/localization/Loc.h"
#include "app/localization/LocalizationManager.h"
#include "app/localization/TextSources.h"
#include "engine/core/Paths.h"
#include "engine/ui/TextSource.h"

namespace glimmer::test {

void UseEnglishTexts() {
    auto& manager = ServiceLocator::LocalizationManager.Emplace<EditorLocalizationManager>();
    manager.EarlyInit({}).Result();
    manager.Init().Result();
}

void UseTexts(const std::string& locale) {
    LocalizationPackage package;
    for (game::LocalizationSet& set : CompileTexts(Paths::ProjectFolder() / "content")) {
        package.SupportedLocales.push_back(set.locale());
        package.Locales[set.locale()] = std::move(set);
    }
    ServiceLocator::LocalizationManager.Emplace<LocalizationManager>().UsePackage(std::move(package));
    if (!ServiceLocator::Preferences) {
        ServiceLocator::Preferences.Emplace();
    }
    ServiceLocator::Preferences->SetLocale(locale);
    TextSource::Set(Loc::LayoutText);
}

} // namespace glimmer::test
