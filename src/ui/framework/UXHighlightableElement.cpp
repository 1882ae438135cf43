/*
 * Keeps an item's entry with the UI manager in step with the item's life: enabling and starting
 * register it, disabling and destroying withdraw it, each unless its setting is off. The hooks may
 * overlap, since `_isRegistered` lets only a real change through to the manager.
 */
#include "ui/framework/UXHighlightableElement.h"

#include "base/ServiceLocator.h"
#include "ui/framework/UIManager.h"

namespace glimmer {

GLIMMER_SCRIPT(UXHighlightableElement);

void UXHighlightableElement::Awake() {
    HighlightKey = Setting<std::string>("key");
}

void UXHighlightableElement::OnEnable() {
    if (Setting("registerOnEnable", true) && !HighlightKey.empty()) {
        Register();
    }
}

// An item that offers itself only once, when it first shows, leaves `registerOnEnable` off.
void UXHighlightableElement::Start() {
    if (Setting("registerOnStart", true) && !HighlightKey.empty()) {
        Register();
    }
}

void UXHighlightableElement::Update() {
    if (_registerNeeded) {
        Register();
    }
}

void UXHighlightableElement::OnDisable() {
    if (Setting("registerOnDisable", true)) {
        UnRegister();
    }
}

void UXHighlightableElement::OnDestroy() {
    if (Setting("registerOnDestroy", true)) {
        UnRegister();
    }
}

void UXHighlightableElement::Register() {
    // Without a manager the wish is merely remembered, and Update tries again until there is one.
    _registerNeeded = !ServiceLocator::UI;
    if (!_registerNeeded && !std::exchange(_isRegistered, true)) {
        ServiceLocator::UI->RegisterHighlightableElement(*this);
    }
}

void UXHighlightableElement::UnRegister() {
    // Otherwise Update could still register an item that was withdrawn while it waited for a
    // manager.
    _registerNeeded = false;
    if (std::exchange(_isRegistered, false) && ServiceLocator::UI) {
        ServiceLocator::UI->UnregisterHighlightableElement(*this);
    }
}

} // namespace glimmer
