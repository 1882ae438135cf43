#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

#include <chrono>

namespace game {
class Grant;
}

namespace glimmer {

/// A gain or a short text that rises through the screen in a second. Each task finishes when it has gone. With
/// `system` it shows on the system canvas, over everything; otherwise over the dialogs.
class FlyUpText final : public Behaviour {
public:
    using Wait = std::chrono::milliseconds;

    /// One after another, each after the delay. Only resource grants can be shown.
    static Task<> Play(std::vector<game::Grant> grants, Wait delay = {}, bool system = false);
    static Task<> Play(game::Grant grant, Wait delay = {}, bool system = false);
    static Task<> Play(int resourceEtid, int amount, Wait delay = {}, bool system = false);
    static Task<> PlayGeneric(std::string text, Wait delay = {}, bool system = false);

private:
    static FlyUpText& Create(const std::string& assetPath, bool system);
    Task<> ShowIntroSplash(std::string text);

    Element<> CurrencyDisplayGroup{this, "currencyDisplayGroup"};
    Element<TextLabel> CurrencyAmount{this, "currencyAmount"};
    Element<> IconContainer{this, "iconContainer", Presence::Optional};
};

} // namespace glimmer
