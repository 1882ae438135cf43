#pragma once

#include "base/localization/LocalizationSheet.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace glimmer {

/// Fills a label with the text `locKey` of the sheet `locSheet` when it starts, and logs where a key is wrong. Most
/// layouts make do with a label's own `key`; this adds the aids for authoring one.
class TextLabelLocalizer final : public Behaviour {
public:
    LocalizationSheet::Enum LocSheet = LocalizationSheet::Embedded;
    std::string LocKey;
    Ref<TextLabel> Label;

    /// Adds the label's text under the key to the baked sheets, and says how that went.
    Task<std::string> CreateLoc();
    void SuggestTextLabelIfUnset();
    /// From the names of its view and of its object.
    void SuggestLocKeyIfUnset(bool force);

private:
    void Awake() override;
    void Start() override;

    Element<TextLabel> _textLabel{this, "textLabel", Presence::Optional};
};

} // namespace glimmer
