#pragma once

#include "base/localization/AfterAColon.h"
#include "base/localization/Loc.h"

namespace glimmer {

/// "Ticket: Your way into an event game.", "Billet : ton entrée pour une partie d'événement.": a resource's name and
/// what it is for.
inline std::string ResourceExplained(const game::EntityTemplate& resource) {
    return Loc::alize("resource_explained",
                      {{"name", Loc::GetFriendlyName(resource)}, {"desc", Loc::AfterAColon(Loc::GetDesc(resource))}});
}

} // namespace glimmer
