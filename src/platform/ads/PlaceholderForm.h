#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

/// What a desktop stand-in shows where a phone's SDK would put up a screen of its own: it lies over the whole game,
/// and has two answers.
class PlaceholderForm final : public Behaviour {
public:
    /// A restart takes the form away unanswered.
    static Ref<PlaceholderForm> Show(std::string_view layout, std::function<void(bool accepted)> onAnswered);

private:
    void Answer(bool accepted);

    Tap _accept{this, "acceptButton", [this] { Answer(true); }};
    Tap _decline{this, "declineButton", [this] { Answer(false); }};
    std::function<void(bool)> _onAnswered;
};

} // namespace glimmer
