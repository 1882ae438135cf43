#pragma once

#include "engine/ui/Texture.h"
#include "ui/framework/BaseDialog.h"
#include "ui/helpers/PlayerPictures.h"
#include "ui/widgets/lists/ScrollingGridView.h"

// Choosing the picture of one's own profile.

namespace glimmer {

class AvatarOptionCell;

/// The screen that owns a grid of avatars.
class IAvatarOptionCallback {
public:
    virtual bool IsSelected(const AvatarOptionCell& cell) const = 0;
    virtual void OnPlayerProfileSelected(AvatarOptionCell& cell) = 0;

protected:
    ~IAvatarOptionCallback() = default;
};

struct AvatarOptionCellData : GridCellData {
    using OptionType = AvatarOptionType;

    std::string Option;
    OptionType Type = OptionType::Canned;
    /// The screen that the grid is part of, which therefore outlives its cells.
    IAvatarOptionCallback* Handler = nullptr;
};

/// One choice in a grid of avatars: `UI/Friends/AvatarOptionCell.qml`.
class AvatarOptionCell final : public GridCellItem {
public:
    const AvatarOptionCellData& Option() const { return *DataAs<AvatarOptionCellData>(); }
    void Select() { SelectedState->SetActive(true); }
    void Deselect() { SelectedState->SetActive(false); }

private:
    void OnNewDataReceived() override;
    void OnClick() { Option().Handler->OnPlayerProfileSelected(*this); }

    Element<> Picture{this, "picture"};
    Element<> SetCustomState{this, "setCustom"};
    Element<> SelectedState{this, "selected"};
    Tap _option{this, "option", &AvatarOptionCell::OnClick};

    Ref<GameObject> _picture;
};

/// Uploads a picked picture as the player's own. It answers whether one was uploaded.
class SetCustomProfilePictureDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

    /// Closes the dialog if the upload succeeds.
    Task<> SaveProfilePicture(Texture texture);
};

} // namespace glimmer
