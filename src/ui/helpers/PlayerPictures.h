#pragma once

#include "engine/core/Task.h"
#include "engine/scene/GameObject.h"

namespace glimmer {

class PlayerProfile;

/// The kinds of picture that a player can choose for their profile.
enum class AvatarOptionType {
    /// A packaged avatar, by name.
    Canned,
    /// The picture at an address, such as that of a connected account.
    Url,
    /// The player's uploaded picture.
    Custom,
    /// The cell that starts choosing a new picture.
    CustomSet,
};

/// Each of these adds a picture to `parent`, stretched over it, and answers it. An unknown name gives the silhouette,
/// and so does a picture that cannot be fetched or read, in its frame. Nothing is answered once the parent is gone.
namespace UIUtils {

/// Whatever the profile calls for: an uploaded photo, a canned avatar or the picture at an address.
Task<Ref<GameObject>> LoadPlayerProfileIcon(std::shared_ptr<const PlayerProfile> profile, Ref<GameObject> parent);
Task<Ref<GameObject>> LoadCustomProfilePicture(std::shared_ptr<const PlayerProfile> profile, Ref<GameObject> parent);
Task<Ref<GameObject>> LoadCustomIcon(std::string url, Ref<GameObject> parent, std::string cacheKey = {},
                                     std::string cacheId = {});

/// The picture that an avatar option stands for; nothing for `CustomSet`, which stands for none.
Task<Ref<GameObject>> LoadAvatarOption(std::string option, AvatarOptionType type, Ref<GameObject> parent);

Ref<GameObject> LoadCannedAvatarIcon(const std::string& iconName, GameObject& parent);
Ref<GameObject> LoadEmblem(const std::string& iconName, GameObject& parent);
Ref<GameObject> LoadAnonIcon(GameObject& parent);

} // namespace UIUtils
} // namespace glimmer
