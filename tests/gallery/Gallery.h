#pragma once

#include "support/Labels.h"
#include "support/game/JourneyTest.h"
#include "support/game/UITest.h"

namespace glimmer::test {

/// Gives the window the size that GALLERY_SIZE asks for.
void UseGallerySize();

/// Speaks `locale` ("de"), as a device set to it would: the texts at once, and the device's language for a game that
/// starts later.
void UseLanguage(const std::string& locale);
/// Speaks the language that GALLERY_LANGUAGE names, if it names one.
void UseGalleryLanguage();

/// Pictures this very moment as "<test>-<suffix>", if GALLERY_DIR asks for pictures, with the cramped labels beside
/// it in "<test>-<suffix>.cramped.txt" if there are any.
void SaveGalleryPicture(std::string_view suffix);

/// Each test of a gallery puts one view on screen, filled with believable data, and is named after the view's class.
/// It fails on any error line like every other test; `scripts/gallery` also has it leave a picture.
template <class Fixture>
class GalleryOn : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        UseGallerySize();
        UseGalleryLanguage();
    }

    void TearDown() override {
        RunFor(SettlingTime);
        Picture("");
        Fixture::TearDown();
    }

    /// A further picture.
    static void Picture(std::string_view suffix) { SaveGalleryPicture(suffix); }

private:
    /// Long enough for whatever pops or slides in.
    static constexpr Seconds SettlingTime = 1.5s;
};

/// For views that need only a player.
class Gallery : public GalleryOn<UITest> {};

/// The real game against a real backend, in the gallery's own deployment: the features that open something by
/// themselves are kept off, so that each picture shows the view it is named after and not a prompt over it. A picture
/// of one of those features turns it on (`SetVariant`).
class GalleryWorld : public JourneyTest {
protected:
    explicit GalleryWorld(backend::BackendOptions options = {}) : JourneyTest(std::move(options)) { KeepFeaturesOff(); }
};

/// For views that need the services: arrange the world as in a journey, call `Start()`, then open the view.
class GameGallery : public GalleryOn<GalleryWorld> {
protected:
    /// Pictures what `ask` leads to while every request that the pattern names fails, as when the pond is out of
    /// reach, and takes the error lines of the failure.
    void PictureUnreached(const std::string& pattern, std::string_view suffix, const std::function<void()>& ask) {
        InjectFault(pattern, backend::Fault::Fail);
        ask();
        RunFor(3s);
        Picture(suffix);
        EXPECT_TRUE(TookError("after 3 attempts: 503"));
        static_cast<void>(TookError(" - 1001"));
        ClearFaults();
    }
};

} // namespace glimmer::test
