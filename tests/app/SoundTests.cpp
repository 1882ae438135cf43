/*
 * Checks what the player hears, feels and triggers: clip names in the source, volumes, button
 * clicks, and the app icon that goes with a locale. The tests act through the services in
 * ServiceLocator and by taps on a layout, then compare what came out at the other end: the names
 * in _sounds and what subscribers to sounds, haptics and click events collected. RunFor moves the
 * clock on, which a delayed clip needs before it can be heard.
 */
#include "base/HapticsManager.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Paths.h"
#include "events/ViewEventBus.h"
#include "platform/AlternateIcon.h"
#include "support/game/UITest.h"

#include <fstream>
#include <regex>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using SoundTest = UITest;

TEST_F(SoundTest, EveryClipThatTheCodeNamesHasARecipe) {
    // The group leaves out the quotes, so PlayClip("Drop") yields Drop. A literal that starts in
    // lower case is passed over.
    const std::regex literal(R"re("([A-Z][^"]*)")re");
    const auto names = Audio::SoundNames();
    int checked = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(Paths::ProjectFolder() / "src")) {
        std::ifstream source(file.path());
        for (std::string line; file.is_regular_file() && std::getline(source, line);) {
            // npos is the largest size_t, so the minimum is npos just when none of the three is on
            // the line.
            const auto call = std::min({line.find("PlayClip("), line.find("StopSound("), line.find("BGM_")});
            // Cuts the line after each match to reach the next literal; call keeps its value from
            // the whole line.
            for (std::smatch name; call != std::string::npos && std::regex_search(line, name, literal); ++checked) {
                EXPECT_THAT(names, testing::Contains(name.str(1))) << file.path();
                line = name.suffix();
            }
        }
    }
    // Without this, a search that matched nothing would pass.
    EXPECT_GT(checked, 0);
}

TEST_F(SoundTest, MusicFollowsItsVolumeAndAClipReadsItsOwnWhenItStarts) {
    const auto listener = std::make_shared<Object>();
    std::vector<float> volumes;
    Audio::SoundPlayed.Subscribe(listener.get(), [&](const std::string&, float volume) { volumes.push_back(volume); });
    // Drop waits half a second: it is still silent at 0.4 s and then starts with the new volume of
    // 0.25, while Drag has already started at 1.
    ServiceLocator::Sound->PlayClip("Drop", 0.5f);
    ServiceLocator::Sound->PlayClip("Drag");
    ServiceLocator::Preferences->SetSoundVolume(0.25f);
    ServiceLocator::Preferences->SetMusicVolume(0.5f);
    EXPECT_EQ(Audio::Music(), "MainTheme");
    EXPECT_EQ(Audio::MusicVolume(), 0.5f);

    RunFor(0.4s);
    EXPECT_THAT(_sounds, ElementsAre("Drag"));
    RunFor(0.2s);
    EXPECT_THAT(volumes, ElementsAre(1, 0.25f));

    ServiceLocator::Sound->PlayClip("../Nothing");
    EXPECT_TRUE(TookError("no sound named"));
}

TEST_F(SoundTest, AButtonSoundsVibratesAndTellsOfItsClickAsItsLayoutSays) {
    GameObject& page = ShowLayout(R"(Column {
        Button { id: plain; hapticsExpression: "ImpactHeavy" }
        Button { id: quiet; eventButtonId: "roll"; playClickSound: false; playClickHaptic: false }
    })");
    std::vector<HapticsExpression> felt;
    std::vector<std::string> ids;
    HapticFeedback::Played.Subscribe(&page, [&](HapticsExpression expression) { felt.push_back(expression); });
    ServiceLocator::ViewEvents->Subscribe<game::ButtonClickedViewEvent>(
        &page, [&](const game::ButtonClickedViewEvent& event) { ids.push_back(event.button_id()); });
    RunFor(0.1s);

    TapOn("quiet");
    TapOn("plain");
    ServiceLocator::Preferences->SetHapticsEnabled(false);
    TapOn("plain");

    // Three taps: quiet sends just its event, the first on plain sounds and vibrates, and the
    // second, with haptics off, only sounds.
    EXPECT_THAT(_sounds, ElementsAre("ButtonClick", "ButtonClick"));
    EXPECT_THAT(felt, ElementsAre(HapticsExpression::ImpactHeavy));
    EXPECT_THAT(ids, ElementsAre("roll"));

    // The popup of a start-up that failed early may stand before there is anyone to tell.
    const auto bus = ServiceLocator::ViewEvents.Shared();
    ServiceLocator::ViewEvents = nullptr;
    TapOn("quiet");
    ServiceLocator::ViewEvents = bus;
    EXPECT_FALSE(TookError(""));
    EXPECT_THAT(ids, ElementsAre("roll"));
}

TEST_F(SoundTest, ANewLocaleIsStoredAndGetsItsIconEvenIfTheEngineLacksIt) {
    PlayerPreferencesManager& preferences = *ServiceLocator::Preferences;
    preferences.SetLocale("fr");
    EXPECT_EQ(AlternateIcon::Name(), "fr");

    // A mark set by hand: storing the same locale again must leave the icon alone.
    AlternateIcon::SetName("de");
    preferences.SetLocale("fr");
    EXPECT_EQ(AlternateIcon::Name(), "de");

    preferences.SetLocale("qq");
    EXPECT_TRUE(TookError("Failed to find Runtime Locale"));
    EXPECT_EQ(preferences.Locale(), "qq");
    EXPECT_EQ(AlternateIcon::Name(), "qq");
}

} // namespace
} // namespace glimmer::test
