#pragma once

#include "engine/ui/Graphic.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmer {

/// The kit's `Label`. Its text is plain unless the layout says `rich: true` (see `RichText`). Touches pass through it
/// unless the layout sets `SkipRaycastDisable`, which is `solid: true` there.
class TextLabel : public Graphic {
public:
    std::string Text() const;
    virtual void SetText(const std::string& text);

    /// For labels that animate a change of their text.
    virtual void TriggerAnimIfRelevant() {}

    bool SkipRaycastDisable() const { return Get<bool>("solid"); }

    /// The room that the text takes at the label's present width.
    Vector2 PreferredSize() const;

    /// The pixel size that the text is laid out at: less than its size where it had to shrink to its width. None for
    /// figures, which shrink as a whole.
    std::optional<float> FittedSize() const;

    /// Whether the text, wrapped to its width, breaks a word across two lines.
    bool BreaksAWord() const;
    /// The text of each line as it is laid out.
    std::vector<std::string> Lines() const;

    /// The address of the link at a world position, if there is one.
    std::optional<std::string> LinkAt(Vector2 position) const;

protected:
    void Awake() override;

private:
    /// What the item shows now: the text last given, or what the layout or another writer put there since.
    std::string ShownText() const;

    /// With its tags; the item only has the HTML made from them.
    std::optional<std::string> _richText;
    /// What was last given, and what the item was given for it.
    std::string _lastText;
    std::string _lastShown;
    bool _written = false;
    /// Of the item's "text"; found at the first read.
    mutable std::optional<int> _textProperty;
};

} // namespace glimmer
