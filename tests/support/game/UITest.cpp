/*
 * Builds what views need around the player of the base class: texts, the scene's root layout, and
 * the managers in the registry. The layout is instantiated before the UI manager starts and the
 * presenters are installed. Teardown resets the engine while the fixture is still whole.
 */
#include "support/game/UITest.h"

#include "base/AssetManager.h"
#include "base/HapticsManager.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/ui/TextSource.h"
#include "monetization/ads/AdMediationManager.h"
#include "support/game/Texts.h"
#include "ui/Presenters.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/UIManager.h"

namespace glimmer::test {

UITest::UITest() {
    UseEnglishTexts();
    TextSource::Set(Loc::LayoutText);
    Prefab::Load(SceneBindings::AssetPath).Instantiate(Scene::Root());
    ServiceLocator::AssetManager.Emplace().Init();
    if (!ServiceLocator::Preferences) {
        ServiceLocator::Preferences.Emplace();
    }
    ServiceLocator::Sound.Emplace().Init();
    ServiceLocator::Haptics.Emplace();
    ServiceLocator::Ads.Emplace();
    // Takes the sound manager's pointer, so it must follow the Emplace above.
    Audio::SoundPlayed.Subscribe(ServiceLocator::Sound.Get(),
                                 [this](const std::string& name, float) { _sounds.push_back(name); });
    UIManager& ui = ServiceLocator::UI.Emplace();
    ui.Init();
    InstallPresenters();
    Input::BackPressed.Subscribe(&ui, &UIManager::OnEscapePressed);
}

// The views go before the managers that their last hooks use.
UITest::~UITest() {
    // This runs before _sounds is destroyed, so a sound that a closing view plays still finds its
    // list.
    Engine::Reset();
}

} // namespace glimmer::test
