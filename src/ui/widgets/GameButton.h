#pragma once

#include "engine/ui/Button.h"

namespace glimmer {

/// The script of every kit button. A click also sounds, vibrates and, if the button has an id, raises a
/// `ButtonClickedViewEvent`, which tutorials wait for. See `Pressable.qml` for the settings.
class GameButton : public Button {
public:
    std::string EventButtonID() const { return Get<std::string>("eventButtonId"); }
    void SetEventButtonID(const std::string& id) { Set("eventButtonId", id); }

protected:
    void Start() override { Clicked.Subscribe(this, &GameButton::RaiseEventIfNeeded); }

private:
    void RaiseEventIfNeeded();
};

} // namespace glimmer
