#pragma once

#include "schema/values.pb.h"

/// The pictures of rewards that have no template.
namespace glimmer::RewardIcons {

inline game::AssetRef Named(const std::string& name) {
    game::AssetRef icon;
    icon.set_path("UI/Icons/Resource/" + name);
    return icon;
}

inline game::AssetRef AdFree() {
    return Named("AdFreeIcon");
}

inline game::AssetRef NoAdsForever() {
    return Named("NoAdsForeverIcon");
}

inline game::AssetRef LeagueCup() {
    return Named("LeagueCupIcon");
}

} // namespace glimmer::RewardIcons
