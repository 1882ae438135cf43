/*
 * Changes the player's own profile through the service and reports the pictures of profiles. The
 * own-profile calls go through ChangeMyProfile, which hands the answered profile to the profile
 * manager only after a success, so the local profile follows the service and not the request. An
 * upload runs in steps that each need the one before: get an address, send the picture, announce
 * it, then cache it. Reports are noted in the player's record, which is also where a repeated
 * report is recognised. The managers must have been started, since Profiles() is used unchecked.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/account/AccountCommands.h"
#include "common/Containers.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/Logger.h"
#include "engine/net/Url.h"
#include "player/Player.h"
#include "services/social/ProfileCommands.h"
#include "services/social/ProfileImageCache.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"SocialManager"};

/// An address could identify the player, so only the name of a canned avatar is reported.
std::string PhotoForStats(const std::string& icon) {
    // Whatever lacks the prefix, an empty icon included, is counted as "custom".
    return icon.starts_with(PlayerProfile::CannedAvatarPrefix) ? icon : "custom";
}

bool HasReportedPicture(int64_t playerId) {
    return Contains(GameState::Player->Record().profile_pictures_reported(), playerId);
}

} // namespace

// Defined in this source file, so the command types it is used with must be instantiated here.
template <SocialCommand Command>
Task<OwnProfileResult> SocialManager::ChangeMyProfile(Command command) {
    const OwnProfileResult result = co_await PostCommand(std::move(command));
    if (result.Successful) {
        Profiles()->UpdateMyProfile(result.Me);
    }
    co_return result;
}

Task<UpdateScreenNameResult> SocialManager::UpdateScreenName(std::string newScreenName, std::string profileIcon) {
    // Worked out before the icon is moved into the command below. With an empty icon the present
    // avatar is counted. The count is made before the service answers, so refused names are in it
    // as well.
    const std::string photo = PhotoForStats(profileIcon.empty() ? Profiles()->Me()->AvatarUrl : profileIcon);
    Stats::Count(StatsAction::profile_updated, {{StatsProp::name, newScreenName}, {StatsProp::photo, photo}});
    return ChangeMyProfile(
        UpdateScreenNameCommand{.NewScreenName = std::move(newScreenName), .NewProfileIcon = std::move(profileIcon)});
}

/// Other players see the picture, so the service takes none but its own, and the name goes without any other.
Task<UpdateScreenNameResult> SocialManager::UpdatePrivateProfile(std::string fullName, std::string profileIcon) {
    if (!profileIcon.empty() && !Services::IsOwnAddress(profileIcon)) {
        profileIcon.clear();
    }
    return ChangeMyProfile(
        UpdatePrivateProfileCommand{.PrivateName = std::move(fullName), .PrivateAvatarUrl = std::move(profileIcon)});
}

Task<UpdateFollowingResult> SocialManager::UpdateFollowingStatus(bool isFollowing, int64_t playerId,
                                                                 bool sendPushNotif) {
    return ChangeMyProfile(
        UpdateFollowingCommand{.FollowingPid = playerId, .IsFollowing = isFollowing, .SendPushNotif = sendPushNotif});
}

Task<bool> SocialManager::UploadCustomProfilePicture(Texture picture) {
    const std::optional<StorageUrl> address = co_await Profiles()->GetCustomProfilePicturePostUrl();
    if (!address) {
        co_return false;
    }
    // Encoded once, so that the bytes sent to the service and those saved on the device are the
    // same.
    const std::string png = picture.EncodePng();
    Log.Info("Uploading profile picture to {}", Url::WithoutQueryValues(address->FullUrl));
    if (!(co_await ServiceLocator::Requests->Execute(*address, png)).Success) {
        co_return false;
    }
    // Sent only after the upload has succeeded; the other way round, the profile would announce a
    // picture that is not there yet.
    const OwnProfileResult result =
        co_await ChangeMyProfile(UpdateProfilePictureCommand{.Timestamp = ToUnixSeconds(GameTime::Now())});
    if (!result.Successful) {
        co_return false;
    }
    // The key and the timestamp come from the answered profile and not from the values sent, so
    // the saved copy matches what the service now states.
    const std::string key = ProfileImageCache::UploadedPictureKey(result.Me->PlayerId);
    ProfileImageCache()->CacheIcon(key, picture);
    ProfileImageCache::SaveToDevice(png, key, std::to_string(result.Me->ProfilePictureTimestamp));
    co_return true;
}

/// A built-in avatar is the game's own, so its report is only noted.
Task<bool> SocialManager::ReportProfilePicture(PlayerProfilePtr profile) {
    const int64_t playerId = profile->PlayerId;
    // A picture already noted counts as a success, without a second post or a second count in the
    // stats.
    if (HasReportedPicture(playerId)) {
        co_return true;
    }
    if (profile->IsUsingUploadedProfilePicture()) {
        Stats::Count(StatsAction::custom_avatar_report, StatsProp::user_id_reported, playerId);
        if (!(co_await PostCommand(ReportProfilePictureCommand{.PlayerId = playerId})).Successful) {
            co_return false;
        }
    }
    // Saved at once: the service has counted the report, and a report lost to a crash would show me the picture again.
    if (!HasReportedPicture(playerId)) {
        // Looked up again because another report of the same player may have finished during the
        // await above; a second command is then not queued.
        co_await EnqueueAndSave(ProfilePictureReportedCommand::Create({.PlayerId = playerId}));
    }
    co_return true;
}

} // namespace glimmer
