#pragma once

#include "base/localization/LocalizationSheet.h"

/// Sends the player's personal invitation through one of the phone's channels. Without a key, the standard text.
namespace glimmer::InviteOptions {

void DoSMSOption(const game::LocalizationKey* localizationKey = nullptr, const Substitutions& locSubs = {});
void DoShareOption(const game::LocalizationKey* localizationKey = nullptr, const Substitutions& locSubs = {});
void DoEmailOption(const game::LocalizationKey* localizationKey = nullptr, const Substitutions& locSubs = {});

} // namespace glimmer::InviteOptions
