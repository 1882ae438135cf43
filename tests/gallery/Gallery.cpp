#include "gallery/Gallery.h"

#include "app/ServiceLocator.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "engine/scene/Window.h"
#include "platform/DesktopDevice.h"
#include "support/game/Texts.h"

#include <cstdio>
#include <cstdlib>

namespace glimmer::test {
namespace {

/// Keeps the ids of a desktop, so that each data folder stays a device of its own, and speaks another language.
class DesktopDeviceSpeaking final : public DesktopDevice {
public:
    explicit DesktopDeviceSpeaking(std::string languageId) : _languageId(std::move(languageId)) {}
    std::string LanguageId() override { return _languageId; }

private:
    std::string _languageId;
};

} // namespace

void UseGallerySize() {
    int width = 0;
    int height = 0;
    if (const char* size = std::getenv("GALLERY_SIZE"); size && std::sscanf(size, "%dx%d", &width, &height) == 2) {
        Window::Resize(width, height);
    }
}

void UseGalleryLanguage() {
    const char* locale = std::getenv("GALLERY_LOCALE");
    if (!locale || !*locale) {
        return;
    }
    const std::string language = Split(locale, '-').front();
    Device::Install(std::make_shared<DesktopDeviceSpeaking>(fmt::format("{}_{}", language, ToUpper(language))));
    Culture::SetCurrent(Culture(locale));
    if (ServiceLocator::Preferences) {
        UseTexts(locale);
    }
}

void SaveGalleryPicture(std::string_view suffix) {
    if (const char* folder = std::getenv("GALLERY_DIR")) {
        const char* view = testing::UnitTest::GetInstance()->current_test_info()->name();
        SavePicture(fmt::format("{}/{}{}{}.png", folder, view, suffix.empty() ? "" : "-", suffix));
    }
}

} // namespace glimmer::test
