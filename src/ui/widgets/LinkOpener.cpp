#include "engine/scene/PointerEvents.h"
#include "engine/ui/TextLabel.h"
#include "platform/UrlOpener.h"

namespace glimmer {
namespace {

/// Opens the link under a tap on the rich label that it stands in.
class LinkOpener final : public Behaviour {
    void Awake() override { Pointer().Tapped.Subscribe(this, &LinkOpener::OnTapped); }

    void OnTapped(const PointerEvent& finger) {
        if (const auto link = GetComponent<TextLabel>()->LinkAt(finger.Position)) {
            UrlOpener::Open(*link);
        }
    }
};

GLIMMER_SCRIPT(LinkOpener);

} // namespace
} // namespace glimmer
