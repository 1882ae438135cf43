#pragma once

#include "engine/scene/GameObject.h"
#include "schema/tutorial_content.pb.h"

namespace glimmer {

class UXHighlightableElement;

/// One highlighted object, with what it takes to put it back.
struct UXScriptHighlightedItem {
    Ref<UXHighlightableElement> HighlightedElement;
    Ref<GameObject> OriginalParent;
    Vector2 OriginalOffset;
    /// Keeps its size and its turn among its siblings. Missing for an element that stays where it is.
    Ref<GameObject> StandIn;
    /// With the active flags that they had.
    std::vector<std::pair<Ref<GameObject>, bool>> ToggledGameObjects;
};

/// Lifts the elements that a tutorial step names above the underlay, and frames the first with the spotlight if asked.
class UXScriptHighlighter {
public:
    /// An entry that finds no element stays pending.
    void HighlightRelevantItems(const game::UXScriptAction& step);
    void RetryPending();
    /// Puts everything back and forgets what is pending.
    void Clear();

    const std::vector<UXScriptHighlightedItem>& Items() const { return _highlightedItems; }

private:
    bool DoHighlight(const game::UXHighlightElement& entry);

    std::vector<game::UXHighlightElement> _pendingHighlights;
    std::vector<UXScriptHighlightedItem> _highlightedItems;
};

} // namespace glimmer
