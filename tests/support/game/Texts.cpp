#include "support/game/Texts.h"

#include "app/ServiceLocator.h"
#include "app/localization/LocalizationManager.h"

namespace glimmer::test {

void UseEnglishTexts() {
    auto& manager = ServiceLocator::LocalizationManager.Emplace<EditorLocalizationManager>();
    manager.EarlyInit({}).Result();
    manager.Init().Result();
}

} // namespace glimmer::test
