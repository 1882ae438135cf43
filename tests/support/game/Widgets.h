#pragma once

#include "base/ServiceLocator.h"
#include "engine/core/Paths.h"
#include "services/social/PlayerProfile.h"
#include "services/social/SocialManager.h"
#include "support/game/UITest.h"

namespace glimmer::test {

/// Puts a social root that asks no service into the registry, which is enough for views that show players.
inline void UseOfflineSocial() {
    Await(ServiceLocator::Social.Emplace().Init({.OffLineMode = true}));
}

inline PlayerProfilePtr MakeProfile(std::int64_t playerId, std::string screenName, std::string avatarUrl) {
    const auto profile = std::make_shared<PlayerProfile>();
    profile->PlayerId = playerId;
    profile->ScreenName = std::move(screenName);
    profile->AvatarUrl = std::move(avatarUrl);
    return profile;
}

/// The script of this class on the element that is showing at the path.
template <class T>
T& FindScript(std::string_view path) {
    return *WaitFor(path).GetComponent<T>();
}

/// A layout that may use the shared widgets, for `ShowLayout`.
inline std::string WithWidgets(std::string_view qml) {
    return fmt::format("import \"file:{}/assets/UI/Widgets\"\n{}", Paths::ProjectFolder().string(), qml);
}

} // namespace glimmer::test
