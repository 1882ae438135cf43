/*
 * Puts a player's or team's picture under a parent object. LoadPlayerProfileIcon and
 * LoadAvatarOption choose the kind of picture; canned names become packaged assets, while uploaded
 * photos and plain addresses both end in LoadCustomIcon, which fetches a texture into a round
 * frame. Whatever cannot be found falls back to the anonymous silhouette. The loaders that wait
 * take the parent as a Ref, since it may be destroyed in the meantime.
 */
#include "ui/helpers/PlayerPictures.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/ui/Image.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileImageCache.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamEmblems.h"

namespace glimmer::UIUtils {
namespace {

constexpr Logger Log{"UIUtils"};

// Answers null when the asset cannot be created, which callers take as the sign to fall back.
Ref<GameObject> Place(const std::string& path, GameObject& parent) {
    const Ref<GameObject> picture = ServiceLocator::AssetManager->CreateAsset(path, parent);
    if (picture) {
        picture->StretchOverParent();
    }
    return picture;
}

/// Names come from other players. The loader finds nothing outside the packaged assets, nor through "..".
Ref<GameObject> PlaceOrSilhouette(const char* pathStart, const std::string& name, GameObject& parent) {
    // An empty name skips the lookup, as the path would be the bare prefix.
    const Ref<GameObject> picture = name.empty() ? nullptr : Place(pathStart + name, parent);
    return picture ? picture : LoadAnonIcon(parent);
}

/// "Bear" for a bot's ".../Avatar_Bear.png".
std::optional<std::string> CannedNameInAddress(const std::string& url) {
    constexpr std::string_view Prefix = "/Avatar_";
    const std::size_t slash = url.rfind('/');
    // The prefix has to begin at the last slash, so a folder called "Avatar_x" higher up does not
    // count.
    if (slash == std::string::npos || url.compare(slash, Prefix.size(), Prefix) != 0) {
        return std::nullopt;
    }
    const std::string file = url.substr(slash + Prefix.size());
    // Cuts at the extension, which also drops a query behind it: "Bear.png?v=2" gives "Bear".
    // Without ".png" the whole rest is the name.
    return file.substr(0, file.find(".png"));
}

/// The canned avatar that stands for the profile, if it is shown by one.
std::optional<std::string> CannedNameOf(const PlayerProfile& profile) {
    // Checked first, so that an upload that may not be used is replaced by the first avatar on
    // offer and LoadPlayerProfileIcon never gets as far as fetching it.
    if (profile.IsUsingUploadedProfilePicture() && !profile.CanUseUploadedProfilePicture()) {
        const auto& offered = ServiceLocator::Social->Profiles()->AvailableProfileImages();
        return offered.empty() ? "" : offered.front();
    }
    if (profile.IsUsingCannedAvatar()) {
        return profile.CannedAvatarIcon();
    }
    // Only a bot's address is read for a canned name; another player's address is loaded as a
    // picture.
    return profile.IsBot ? CannedNameInAddress(profile.AvatarUrl) : std::nullopt;
}

} // namespace

// The profile is held by shared pointer, so it outlives the waits even if the caller lets go of
// it.
Task<Ref<GameObject>> LoadPlayerProfileIcon(std::shared_ptr<const PlayerProfile> profile, Ref<GameObject> parent) {
    if (const auto name = CannedNameOf(*profile)) {
        co_return parent ? LoadCannedAvatarIcon(*name, *parent) : nullptr;
    }
    if (profile->IsUsingUploadedProfilePicture()) {
        co_return co_await LoadCustomProfilePicture(profile, parent);
    }
    co_return co_await LoadCustomIcon(profile->AvatarUrl, parent);
}

Task<Ref<GameObject>> LoadAvatarOption(std::string option, AvatarOptionType type, Ref<GameObject> parent) {
    switch (type) {
    case AvatarOptionType::Canned:
        co_return parent ? LoadCannedAvatarIcon(option, *parent) : nullptr;
    case AvatarOptionType::Url:
        co_return co_await LoadCustomIcon(std::move(option), parent);
    case AvatarOptionType::Custom:
        co_return co_await LoadCustomProfilePicture(ServiceLocator::Social->Profiles()->Me(), parent);
    case AvatarOptionType::CustomSet:
        break;
    }
    co_return nullptr;
}

Task<Ref<GameObject>> LoadCustomProfilePicture(std::shared_ptr<const PlayerProfile> profile, Ref<GameObject> parent) {
    // A missing address becomes an empty one, which LoadCustomIcon logs and shows as the
    // silhouette. The cache key depends on the player and the id on the picture's timestamp, so a
    // new timestamp changes the id under the same key.
    const auto url = co_await ServiceLocator::Social->Profiles()->GetCustomProfilePictureUrl(profile->PlayerId);
    co_return co_await LoadCustomIcon(url.value_or(""), parent,
                                      ProfileImageCache::UploadedPictureKey(profile->PlayerId),
                                      std::to_string(profile->ProfilePictureTimestamp));
}

Task<Ref<GameObject>> LoadCustomIcon(std::string url, Ref<GameObject> parent, std::string cacheKey,
                                     std::string cacheId) {
    // The frame is placed before the fetch, so the spot is filled while the picture loads. Without
    // a parent or a frame nothing is fetched.
    const Ref<GameObject> frame = parent ? Place("AvatarIcons/Avatar_Custom", *parent) : nullptr;
    if (!frame) {
        co_return frame;
    }
    Texture texture;
    if (url.empty()) {
        Log.Error("Failed to fetch texture, url is empty");
    } else {
        // With no cache the texture stays empty and is treated like a failed fetch.
        if (const auto cache = ServiceLocator::Social->ProfileImageCache()) {
            texture = co_await cache->LoadProfileImage(url, cacheKey, cacheId);
        }
        if (!texture) {
            // The query of a signed address is a credential.
            Log.Error("Failed to fetch texture from {}", url.substr(0, url.find('?')));
        }
    }
    // The frame is gone when its view closed meanwhile.
    if (frame && texture) {
        frame->GetComponent<Image>()->SetTexture(texture);
    } else if (frame) {
        // A player is never shown as an empty circle.
        LoadAnonIcon(*frame);
    }
    co_return frame;
}

Ref<GameObject> LoadCannedAvatarIcon(const std::string& iconName, GameObject& parent) {
    return PlaceOrSilhouette("AvatarIcons/Avatar_", iconName, parent);
}

// The name comes from the team service, so only a packaged emblem is ever placed.
Ref<GameObject> LoadEmblem(const std::string& iconName, GameObject& parent) {
    const Ref<GameObject> picture = Place(TeamEmblems::AssetPath(iconName), parent);
    return picture ? picture : LoadAnonIcon(parent);
}

// The last resort of the other loaders; if this asset is missing too, the answer is null.
Ref<GameObject> LoadAnonIcon(GameObject& parent) {
    return Place("AvatarIcons/Avatar_Anon", parent);
}

} // namespace glimmer::UIUtils
