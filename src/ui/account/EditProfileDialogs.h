#pragma once

#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "ui/account/ProfilePictureUploadWidget.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Changes the player's screen name and avatar.
class EditPlayerProfileDialog final : public Dialog<> {
public:
    static Task<> Display();
};

} // namespace glimmer
