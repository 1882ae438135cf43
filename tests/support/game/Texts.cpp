#include "support/game/Texts.h"

#include "base/ServiceLocator.h"
#include "base/localization/LocalizationManager.h"

namespace glimmer::test {

void UseEnglishTexts() {
    auto& manager = ServiceLocator::LocalizationManager.Emplace<EditorLocalizationManager>();
    manager.EarlyInit({}).Result();
    manager.Init().Result();
}

} // namespace glimmer::test
