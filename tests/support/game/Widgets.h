#pragma once

#include "base/ServiceLocator.h"
#include "engine/core/Paths.h"
#include "engine/ui/RecyclingList.h"
#include "services/social/PlayerProfile.h"
#include "services/social/SocialManager.h"
#include "support/game/UITest.h"
#include "ui/lobby/list/LobbyScrollerView.h"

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

/// Rebuilds the lobby's list, which takes rows that are new, such as a new team's events, and goes down it row by row
/// until the element at the path shows. Whether it does.
inline bool ScrollLobbyUntilShowing(std::string_view path) {
    using namespace std::chrono_literals;
    FindView<LobbyScrollerView>()->Refresh(/*force=*/true, /*refreshAllMatches=*/false);
    RunFor(3s);
    RecyclingList& list = *Find("LobbyScrollerView/scroller")->GetComponent<RecyclingList>();
    for (int row = 0; row < FindView<LobbyScrollerView>()->GetNumberOfCells() && !IsShowing(path); ++row) {
        WrapErrors(list.JumpToDataIndex(row, {.ScrollerOffset = 0.5f, .CellOffset = 0.5f}));
        RunFor(0.5s);
    }
    return IsShowing(path);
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
