#pragma once

#include "engine/scene/Behaviour.h"
#include "schema/shop_content.pb.h"

namespace glimmer {

/// Marks the item that it stands in as one that an offer's presentation may restyle: its colour, picture or text,
/// each by an id that the offer's content maps (`PresentationBinding.qml`).
class LTOPresentationBinding final : public Behaviour {
public:
    std::string ColorId() const { return Setting<std::string>("colorId"); }
    std::string SpriteId() const { return Setting<std::string>("spriteId"); }
    std::string TextId() const { return Setting<std::string>("textId"); }
};

/// Applies an offer's colours, pictures and texts to the bound items below a view. An id that the view binds and the
/// offer does not map leaves its item as the layout has it; an id that no item binds is passed over.
namespace LTOPresentationComponents {
void SetPresentation(const GameObject& view, const game::LTOPresentation& presentation);
}

} // namespace glimmer
