#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Element.h"

namespace glimmer {

/// A few words that pop up over the board for as long as their clip lasts.
class GameBanner final : public Behaviour {
public:
    /// Finishes when it has gone. Without a text it keeps the layout's.
    Task<> Play(std::string text = {});

private:
    Element<Animator> Body{this, "body"};
};

} // namespace glimmer
