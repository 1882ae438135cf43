/*
 * Collects the bindings below a view and goes over them three times, for colours, pictures and
 * texts, looking up the binding's id in the matching map of the presentation. One item can
 * therefore take its colour, picture and text together.
 */
#include "ui/offers/LTOPresentationComponents.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "engine/core/Logger.h"
#include "engine/ui/HtmlColor.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LTOPresentationComponents"};

} // namespace

GLIMMER_SCRIPT(LTOPresentationBinding);

void LTOPresentationComponents::SetPresentation(const GameObject& view, const game::LTOPresentation& presentation) {
    const auto bindings = view.GetComponentsInChildren<LTOPresentationBinding>();
    for (const Ref<LTOPresentationBinding>& binding : bindings) {
        if (const std::string* value = FindOrNull(presentation.colors(), binding->ColorId())) {
            // A colour that cannot be parsed is logged, and the item keeps the one it has.
            if (const std::optional<Color> color = TryParseHtmlColor(*value)) {
                binding->Set("color", *color);
            } else {
                Log.Error("Failed to parse {} for {}", *value, binding->ColorId());
            }
        }
    }
    for (const Ref<LTOPresentationBinding>& binding : bindings) {
        if (const std::string* path = FindOrNull(presentation.sprites(), binding->SpriteId())) {
            const Ref<Image> image = binding->GetComponent<Image>();
            // The item needs an image component and the path has to load; if either fails, the
            // present picture stays.
            if (const Sprite sprite = ServiceLocator::AssetManager->LoadAsset<Sprite>(*path); image && sprite) {
                image->SetSprite(sprite);
            }
        }
    }
    for (const Ref<LTOPresentationBinding>& binding : bindings) {
        if (const game::LocalizationKey* key = FindOrNull(presentation.texts(), binding->TextId())) {
            if (const Ref<TextLabel> label = binding->GetComponent<TextLabel>()) {
                label->SetText(Loc::alize(*key));
            }
        }
    }
}

} // namespace glimmer
