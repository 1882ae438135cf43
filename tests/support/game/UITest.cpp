#include "support/game/UITest.h"

#include "app/AssetManager.h"
#include "app/ServiceLocator.h"
#include "app/localization/Loc.h"
#include "engine/Engine.h"
#include "engine/ui/TextSource.h"
#include "support/game/Texts.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/UIManager.h"

namespace glimmer::test {

UITest::UITest() {
    UseEnglishTexts();
    TextSource::Set(Loc::LayoutText);
    Prefab::Load(SceneBindings::AssetPath).Instantiate(Scene::Root());
    ServiceLocator::AssetManager.Emplace().Init();
    UIManager& ui = ServiceLocator::UI.Emplace();
    ui.Init();
    Input::BackPressed.Subscribe(&ui, &UIManager::OnEscapePressed);
}

// The views go before the managers that their last hooks use.
UITest::~UITest() {
    Engine::Reset();
}

} // namespace glimmer::test
