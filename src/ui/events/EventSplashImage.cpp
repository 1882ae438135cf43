/*
 * Keeps the event it is given and writes its short name; a null event leaves the old text.
 */
#include "ui/events/EventSplashImage.h"

#include "ui/events/EventViews.h"

namespace glimmer {

GLIMMER_SCRIPT(EventSplashImage);

void EventSplashImage::Render(std::shared_ptr<EventInstance> event) {
    _instance = std::move(event);
    if (_instance) {
        TextLabel->SetText(EventViews::ShortName(*_instance));
    }
}

} // namespace glimmer
