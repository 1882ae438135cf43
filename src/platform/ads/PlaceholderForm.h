#pragma once

#include "engine/scene/Element.h"

#include <optional>
#include <vector>

namespace glimmer {

/// What a desktop stand-in shows where a phone's SDK would put up a screen of its own: it lies over the whole game,
/// and has two answers.
class PlaceholderForm final : public Behaviour {
public:
    /// A restart takes the form away unanswered. Where `backKeyAnswers` holds, the back key answers the form with it
    /// while it is up, as it closes a phone's screen of that kind, and reaches nothing below it.
    static Ref<PlaceholderForm> Show(std::string_view layout, std::function<void(bool accepted)> onAnswered,
                                     std::optional<bool> backKeyAnswers = std::nullopt);

    /// Answers the newest form up that the back key answers; false where none is up.
    static bool TakeBackKey();

private:
    void Answer(bool accepted);

    static inline std::vector<Ref<PlaceholderForm>> BackKeyForms;

    Tap _accept{this, "acceptButton", [this] { Answer(true); }};
    Tap _decline{this, "declineButton", [this] { Answer(false); }};
    std::function<void(bool)> _onAnswered;
    std::optional<bool> _backKeyAnswers;
};

} // namespace glimmer
