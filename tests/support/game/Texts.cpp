/*
 * Puts a localization manager into the registry and runs both of its start steps to the end, so
 * that texts are there when the call returns. English comes from the editor's manager, any other
 * choice from one that compiles the sheets. The last call decides which manager serves.
 */
#include "support/game/Texts.h"

#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/localization/LocalizationManager.h"
#include "base/localization/TextSources.h"
#include "common/Culture.h"
#include "engine/core/Paths.h"
#include "engine/ui/TextSource.h"

namespace glimmer::test {
namespace {

/// Serves every language from the sources, in the one it was made for.
class SourceTextsManager final : public LocalizationManager {
public:
    explicit SourceTextsManager(std::string locale) : _locale(std::move(locale)) {}

    Task<bool> EarlyInit(std::filesystem::path) override { co_return true; }

    Task<bool> Init() override {
        LocalizationPackage package;
        for (game::LocalizationSet& set : CompileTexts(Paths::ProjectFolder() / "content")) {
            package.SupportedLocales.push_back(set.locale());
            package.Locales[set.locale()] = std::move(set);
        }
        UsePackage(std::move(package));
        _isFullyLoaded = true;
        co_return true;
    }

    std::string GetLocale() const override { return _locale; }

private:
    std::string _locale;
};

} // namespace

void UseEnglishTexts() {
    auto& manager = ServiceLocator::LocalizationManager.Emplace<EditorLocalizationManager>();
    manager.EarlyInit({}).Result();
    manager.Init().Result();
}

void UseTextsOf(std::string locale) {
    auto& manager = ServiceLocator::LocalizationManager.Emplace<SourceTextsManager>(std::move(locale));
    // Neither step of SourceTextsManager waits for anything, so no frame has to run before its
    // result is taken.
    manager.EarlyInit({}).Result();
    manager.Init().Result();
    // UseEnglishTexts does not set this source; UITest does it after that call.
    TextSource::Set(Loc::LayoutText);
}

void SpeakAs(const std::string& locale) {
    if (ServiceLocator::Preferences) {
        ServiceLocator::Preferences->SetLocale(locale);
    }
    Culture::SetCurrent(Culture(locale));
    UseTextsOf(locale);
}

} // namespace glimmer::test
