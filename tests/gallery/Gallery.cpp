/*
 * Holds what the galleries share: window size, language and saved pictures, each steered by an
 * environment variable and left alone when that is unset.
 */
#include "gallery/Gallery.h"

#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "common/GameFile.h"
#include "common/Text.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Window.h"
#include "engine/ui/TextLabel.h"
#include "platform/DesktopDevice.h"
#include "support/game/Texts.h"

#include <cstdio>
#include <cstdlib>

namespace glimmer::test {

void UseGallerySize() {
    int width = 0;
    int height = 0;
    // Both numbers must be read, so "800x600" resizes the window while "800" leaves it as it is.
    if (const char* size = std::getenv("GALLERY_SIZE"); size && std::sscanf(size, "%dx%d", &width, &height) == 2) {
        Window::Resize(width, height);
    }
}

namespace {

/// This desktop, set to another language.
class DesktopDeviceIn final : public DesktopDevice {
public:
    // The device reports its language with an underscore, "pt-BR" as "pt_BR", while the culture
    // and the preferences get the locale as given.
    explicit DesktopDeviceIn(std::string locale) : _languageId(ReplaceAll(locale, "-", "_")) {}
    std::string LanguageId() override { return _languageId; }

private:
    std::string _languageId;
};

} // namespace

void UseLanguage(const std::string& locale) {
    Device::Install(std::make_shared<DesktopDeviceIn>(locale));
    Culture::SetCurrent(Culture(locale));
    // Before the services exist only the device and the culture are set.
    if (ServiceLocator::Preferences) {
        ServiceLocator::Preferences->SetLocale(locale);
        UseTextsOf(locale);
    }
}

void UseGalleryLanguage() {
    if (const char* locale = std::getenv("GALLERY_LANGUAGE"); locale && *locale) {
        UseLanguage(locale);
    }
}

void SaveGalleryPicture(std::string_view suffix) {
    if (const char* folder = std::getenv("GALLERY_DIR")) {
        const char* view = testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test's name becomes the file's: DuelJourneyView with the suffix "boss" gives
        // DuelJourneyView-boss.png.
        const std::string name = fmt::format("{}/{}{}{}", folder, view, suffix.empty() ? "" : "-", suffix);
        SavePicture(name + ".png");
        // The list of cramped labels is written beside the picture only when there are some.
        if (const std::vector<std::string> cramped = CrampedLabels(Scene::Root()); !cramped.empty()) {
            GameFile::WriteAllText(name + ".cramped.txt", Join(cramped, "\n") + "\n");
        }
    }
}

} // namespace glimmer::test
