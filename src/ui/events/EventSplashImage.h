#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "services/social/events/EventRecords.h"

namespace glimmer {

/// The script on the root of every event's splash picture, which shows the event's short name.
/// `UI/Events/EventSplash.qml`
class EventSplashImage final : public Behaviour {
public:
    void Render(std::shared_ptr<EventInstance> event);

private:
    Element<glimmer::TextLabel> TextLabel{this, "textLabel"};
    std::shared_ptr<EventInstance> _instance;
};

} // namespace glimmer
