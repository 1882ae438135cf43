/*
 * Shows and hides a tab's content and raises an event for each; the home variant is also
 * subscribed only while it is displayed.
 */
#include "ui/widgets/tabs/TabContent.h"

#include "ui/widgets/tabs/TabButton.h"

namespace glimmer {

GLIMMER_SCRIPT(TabContent);
GLIMMER_SCRIPT(BaseHomeTabContent);

void TabContent::Init(TabButton& button) {
    Button = &button;
}

void TabContent::Display() {
    // Raised while the object is still inactive, so listeners can prepare it before it appears.
    OnDisplayed.Raise();
    SetActive(true);
}

void TabContent::Hide() {
    OnHidden.Raise();
    SetActive(false);
}

void BaseHomeTabContent::Display() {
    TabContent::Display();
    Subscribe();
}

void BaseHomeTabContent::Hide() {
    TabContent::Hide();
    Unsubscribe();
}

} // namespace glimmer
