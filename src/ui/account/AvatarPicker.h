#pragma once

#include "ui/friends/ProfilePictures.h"

namespace glimmer {

/// A grid of avatars of which one is chosen: `UI/Account/AvatarPicker.qml`. It remembers the choice itself, because
/// the cell that showed it is recycled when the grid scrolls.
class AvatarPicker final : public Behaviour, public IAvatarOptionCallback {
public:
    using OptionType = AvatarOptionCellData::OptionType;

    struct Choice {
        std::string Option;
        OptionType Type = OptionType::Canned;
    };

    /// What the player's profile shows now.
    static Choice CurrentAvatar();

    Event<Choice> SelectionChanged;
    /// The cell that asks for a new picture was tapped.
    Event<> UploadRequested;

    /// The selected option need not be among the choices.
    void Populate(const std::vector<Choice>& choices, const std::string& selected);

    bool HasChanged() const { return _selected && _selected->Option != _original; }
    /// The choice as the social service writes it; empty when no cell is chosen.
    std::string AvatarToSend() const;

    bool IsSelected(const AvatarOptionCell& cell) const override;
    void OnPlayerProfileSelected(AvatarOptionCell& cell) override;

private:
    Element<ScrollingGridView> AvatarOptions{this, "avatarOptions"};

    std::string _original;
    std::optional<Choice> _selected;
};

} // namespace glimmer
