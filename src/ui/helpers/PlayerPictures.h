#pragma once

#include "engine/core/Task.h"
#include "engine/scene/GameObject.h"

namespace glimmer {

class PlayerProfile;

/// Each of these adds a picture to `parent`, stretched over it, and answers it. An unknown name gives the silhouette,
/// and so does a picture that cannot be fetched or read, in its frame. Nothing is answered once the parent is gone.
namespace UIUtils {

/// Whatever the profile calls for: an uploaded photo, a canned avatar or the picture at an address.
Task<Ref<GameObject>> LoadPlayerProfileIcon(std::shared_ptr<const PlayerProfile> profile, Ref<GameObject> parent);
Task<Ref<GameObject>> LoadCustomProfilePicture(std::shared_ptr<const PlayerProfile> profile, Ref<GameObject> parent);
Task<Ref<GameObject>> LoadCustomIcon(std::string url, Ref<GameObject> parent, std::string cacheKey = {},
                                     std::string cacheId = {});

Ref<GameObject> LoadCannedAvatarIcon(const std::string& iconName, GameObject& parent);
Ref<GameObject> LoadEmblem(const std::string& iconName, GameObject& parent);
Ref<GameObject> LoadAnonIcon(GameObject& parent);

} // namespace UIUtils
} // namespace glimmer
