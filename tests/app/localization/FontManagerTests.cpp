/*
 * Checks when a locale's own font is put before the other fallbacks of the default font. EarlyInit
 * uses a font that is already on the device, Init also one that must be downloaded first, and Init
 * alone reports failure. The tests read the result from the fallback list, which starts with just
 * "emoji".
 */
#include "base/localization/FontManager.h"

#include "common/GameFile.h"
#include "platform/FontSystem.h"
#include "support/EngineTest.h"

namespace glimmer {
namespace {

using test::Await;
using testing::ElementsAre;

constexpr auto JapaneseFont = "Assets/Art/UI/Fonts/LanguageFonts/Japanese/Static.asset";

// Any size above zero makes a font count as one that is still to be downloaded.
class RemoteFonts final : public FontSystem {
public:
    Task<std::int64_t> GetDownloadSize(std::string) override { co_return 4096; }
};

class FontManagerTest : public test::EngineTest {
protected:
    FontManagerTest() { _system.SetFallbacks(_system.DefaultFont(), {"emoji"}); }
    // The managers under test are not given _system, yet their changes show in it: the lists are
    // shared between instances and would leak into the next test.
    ~FontManagerTest() override { _system.SetFallbacks(_system.DefaultFont(), {}); }

    void PackageJapaneseFont() {
        // Any real font will do; its name is what the list shows later.
        AddAsset(JapaneseFont, GameFile::ReadAllBytes("/usr/share/fonts/truetype/quicksand/Quicksand-Light.ttf"));
    }

    std::vector<std::string> Fallbacks() const { return _system.Fallbacks(_system.DefaultFont()); }

    FontSystem _system;
    std::shared_ptr<FontManager> _fonts = std::make_shared<FontManager>();
};

TEST_F(FontManagerTest, ALatinLocaleNeedsNothing) {
    EXPECT_FALSE(Await(_fonts->NeedsToDownloadFonts("de")));
    EXPECT_TRUE(Await(_fonts->EarlyInit("de")));
    EXPECT_TRUE(Await(_fonts->Init("de")));
    EXPECT_THAT(Fallbacks(), ElementsAre("emoji"));
}

TEST_F(FontManagerTest, AFontOnTheDeviceGoesFirstAtOnceAndOnlyOnce) {
    PackageJapaneseFont();

    EXPECT_TRUE(Await(_fonts->EarlyInit("ja")));
    EXPECT_THAT(Fallbacks(), ElementsAre(testing::StartsWith("quicksand"), "emoji"));
    EXPECT_TRUE(Await(_fonts->Init("ja")));
    EXPECT_EQ(Fallbacks().size(), 2U);
}

TEST_F(FontManagerTest, AFontThatMustBeDownloadedWaitsForInit) {
    PackageJapaneseFont();
    _fonts = std::make_shared<FontManager>(std::make_shared<RemoteFonts>());

    EXPECT_TRUE(Await(_fonts->EarlyInit("ja")));
    // EarlyInit succeeds without the font and leaves the list as it was.
    EXPECT_EQ(Fallbacks().size(), 1U);
    EXPECT_TRUE(Await(_fonts->Init("ja")));
    EXPECT_EQ(Fallbacks().size(), 2U);
}

TEST_F(FontManagerTest, AMissingOrBrokenFontFailsInit) {
    EXPECT_TRUE(Await(_fonts->EarlyInit("ja")));
    EXPECT_TRUE(TookError("presuming that we have not"));
    EXPECT_FALSE(Await(_fonts->Init("ja")));
    EXPECT_TRUE(TookError(JapaneseFont));

    // The same manager tries again, now with a file that is there but cannot be read as a font.
    AddAsset(JapaneseFont, "not a font");
    EXPECT_FALSE(Await(_fonts->Init("ja")));
    EXPECT_TRUE(TookError("loaded font was null"));
}

} // namespace
} // namespace glimmer
