/*
 * Keeps track of which avatar is chosen while the grid's cells come and go. Populate records the
 * starting option and gives every cell this picker as its handler; a tap then comes back through
 * OnPlayerProfileSelected, which updates the choice and raises an event. HasChanged and
 * AvatarToSend read that stored choice, not the cells.
 */
#include "ui/account/AvatarPicker.h"

#include "base/ServiceLocator.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {

GLIMMER_SCRIPT(AvatarPicker);

// An uploaded picture is tested first, then a canned avatar; what remains is shown by its URL.
AvatarPicker::Choice AvatarPicker::CurrentAvatar() {
    const PlayerProfile& me = *ServiceLocator::Social->Profiles()->Me();
    if (me.IsUsingUploadedProfilePicture()) {
        return {PlayerProfile::UploadedProfilePictureAvatarUrl, OptionType::Custom};
    }
    return me.IsUsingCannedAvatar() ? Choice{me.CannedAvatarIcon()} : Choice{me.AvatarUrl, OptionType::Url};
}

void AvatarPicker::Populate(const std::vector<Choice>& choices, const std::string& selected) {
    // Kept even if no choice matches. In that case _selected stays empty, HasChanged is false and
    // AvatarToSend answers an empty string.
    _original = selected;
    _selected.reset();
    std::vector<std::shared_ptr<AvatarOptionCellData>> cells;
    for (const Choice& choice : choices) {
        AvatarOptionCellData& cell = *cells.emplace_back(std::make_shared<AvatarOptionCellData>());
        cell.Option = choice.Option;
        cell.Type = choice.Type;
        cell.Handler = this;
        // A CustomSet cell asks for an upload and is not itself an avatar, so it cannot become the
        // selection.
        if (choice.Option == selected && choice.Type != OptionType::CustomSet) {
            _selected = choice;
        }
    }
    AvatarOptions->Populate(cells);
}

std::string AvatarPicker::AvatarToSend() const {
    if (!_selected) {
        return {};
    }
    // Canned names carry a prefix that sets them apart from URLs; other types are sent as they
    // are.
    return (_selected->Type == OptionType::Canned ? PlayerProfile::CannedAvatarPrefix : "") + _selected->Option;
}

bool AvatarPicker::IsSelected(const AvatarOptionCell& cell) const {
    return _selected && cell.Option().Option == _selected->Option;
}

void AvatarPicker::OnPlayerProfileSelected(AvatarOptionCell& cell) {
    if (cell.Option().Type == OptionType::CustomSet) {
        UploadRequested.Raise();
    } else if (!IsSelected(cell)) {
        for (const Ref<AvatarOptionCell>& other : GetComponentsInChildren<AvatarOptionCell>()) {
            other->Deselect();
        }
        cell.Select();
        _selected = {cell.Option().Option, cell.Option().Type};
        SelectionChanged.Raise(*_selected);
    }
}

} // namespace glimmer
