#include "gallery/Gallery.h"

#include "engine/scene/Window.h"

#include <cstdio>
#include <cstdlib>

namespace glimmer::test {

void UseGallerySize() {
    int width = 0;
    int height = 0;
    if (const char* size = std::getenv("GALLERY_SIZE"); size && std::sscanf(size, "%dx%d", &width, &height) == 2) {
        Window::Resize(width, height);
    }
}

void SaveGalleryPicture(std::string_view suffix) {
    if (const char* folder = std::getenv("GALLERY_DIR")) {
        const char* view = testing::UnitTest::GetInstance()->current_test_info()->name();
        SavePicture(fmt::format("{}/{}{}{}.png", folder, view, suffix.empty() ? "" : "-", suffix));
    }
}

} // namespace glimmer::test
