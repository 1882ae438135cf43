/*
 * Reads player profiles from the social service's JSON and answers the questions that screens ask
 * of them, such as which name to show and whether a picture may appear. Parsing runs in two
 * stages. Parse fills the plain fields and the lists at once, while the client meta stays raw text
 * until ParseIfNecessary is called, so XpLevel and PlayerStatistics hold nothing read from it
 * before then. Parse accepts incomplete objects; IsValid is the separate check that a profile has
 * the ids, name and avatar it needs.
 */
#include "services/social/PlayerProfile.h"

#include "base/GameState.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/ui/RichText.h"
#include "player/Player.h"
#include "services/ParseObjects.h"
#include "services/social/leagues/LeagueReward.h"
#include "services/social/teams/TeamRecords.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PlayerProfile"};

constexpr char BotCountry[] = "BOT";
// One report by others still leaves the picture visible; the second hides it.
constexpr int ReportsThatHideAPicture = 2;

// Keeps the first of each id and the order of the list: 7, 3, 7 becomes 7, 3. A missing list gives
// an empty one.
std::vector<int64_t> ReadDistinctIds(const Json& dictionary, std::string_view key) {
    std::vector<int64_t> ids;
    for (const int64_t id : SafeGetPidList(dictionary, key).value_or(std::vector<int64_t>())) {
        if (!Contains(ids, id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

game::PlayerStatistics ParseStatistics(const Json& raw) {
    game::PlayerStatistics statistics;
    statistics.set_games_played(SafeGetInt(raw, "gamesPlayed"));
    statistics.set_games_won(SafeGetInt(raw, "gamesWon"));
    statistics.set_games_lost(SafeGetInt(raw, "gamesLost"));
    statistics.set_highest_score(SafeGetInt(raw, "highestScore"));
    statistics.set_average_score(SafeGetInt(raw, "averageScore"));
    statistics.set_best_turn(SafeGetInt(raw, "bestTurn"));
    statistics.set_best_turn_word(SafeGetString(raw, "bestTurnWord"));
    statistics.set_num_zorbicks(SafeGetInt(raw, "numZorbicks"));
    statistics.set_current_win_streak(SafeGetInt(raw, "currentWinStreak"));
    statistics.set_highest_win_streak(SafeGetInt(raw, "highestWinStreak"));
    statistics.set_double_letter_played(SafeGetInt(raw, "doubleLetterPlayed"));
    statistics.set_triple_letter_played(SafeGetInt(raw, "tripleLetterPlayed"));
    statistics.set_double_word_played(SafeGetInt(raw, "doubleWordPlayed"));
    statistics.set_triple_word_played(SafeGetInt(raw, "tripleWordPlayed"));
    // These two do not default to 0: a missing tile id reads as -1 and a missing level as 1.
    statistics.set_equipped_tile_etid(SafeGetInt(raw, "equippedTileEtid", -1));
    statistics.set_equipped_tile_level(SafeGetInt(raw, "equippedTileLevel", 1));
    statistics.set_is_vip(SafeGetBool(raw, "isVip"));
    return statistics;
}

std::string ToHexRgb(Color colour) {
    const auto byte = [](float channel) { return std::lrint(std::clamp(channel, 0.f, 1.f) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(colour.R), byte(colour.G), byte(colour.B));
}

} // namespace

std::optional<PushNotificationToken> PushNotificationToken::Parse(const Json& raw) {
    // The values follow the order in which the fields are declared. All three are strings, so
    // reordering the fields would swap them without a compile error.
    PushNotificationToken token{SafeGetString(raw, "IDFA"), SafeGetString(raw, "Token"),
                                SafeGetString(raw, "Platform")};
    // Only the first gap is logged: a token without platform and device id reports just the
    // platform.
    if (token.Platform.empty()) {
        Log.Error("Token was missing platform");
    } else if (token.IDFA.empty()) {
        Log.Error("Token was missing device ID");
    } else if (token.Token.empty()) {
        Log.Error("Token was missing token literal");
    } else {
        return token;
    }
    return std::nullopt;
}

FacebookUser FacebookUser::Parse(const Json& raw) {
    return {.FacebookId = SafeGetLong(raw, "FacebookId"),
            .FirstName = SafeGetString(raw, "FirstName"),
            .LastName = SafeGetString(raw, "LastName"),
            .Email = SafeGetString(raw, "Email"),
            .Birthday = SafeGetString(raw, "Birthday"),
            .TokenForBusiness = SafeGetString(raw, "TokenForBusiness"),
            .ProfilePicUrl = SafeGetString(raw, "ProfilePicUrl")};
}

SocialNetworkSettings SocialNetworkSettings::Parse(const Json& raw) {
    const Json* facebook = SafeGetDict(raw, "FacebookSettings");
    // Settings without a Facebook entry are still settings; only the account inside them is
    // absent.
    return {facebook ? std::optional(FacebookUser::Parse(*facebook)) : std::nullopt};
}

PlayerProfilePtr PlayerProfile::Parse(const Json& dictionary) {
    if (!dictionary.is_object()) {
        return nullptr;
    }
    auto profile = std::make_shared<PlayerProfile>();
    profile->LoadedOn = DateTime::UtcNow();
    // The scalars come first because the league rewards are parsed with the PlayerId read here.
    profile->ReadScalars(dictionary);
    profile->ReadCollections(dictionary);
    // Must follow ReadScalars, which would otherwise overwrite both names. It also gives a deleted
    // player a name to show when the service sends none.
    if (profile->IsDeleted) {
        profile->ScreenName = profile->PrivateName = Loc::alize(LocalizationSheet::System, "deleted_user");
    }
    return profile;
}

void PlayerProfile::ReadScalars(const Json& dictionary) {
    // Missing ids become -1 rather than 0, since IsValid accepts 0 and must reject a profile
    // without them.
    PlayerId = SafeGetLong(dictionary, "PlayerId", -1);
    AppId = SafeGetLong(dictionary, "AppId", -1);
    ScreenName = SafeGetString(dictionary, "ScreenName");
    AvatarUrl = SafeGetString(dictionary, "AvatarUrl");
    ClientTrustedRawMeta = SafeGetString(dictionary, "ClientTrustedMeta");
    SecureRawMeta = SafeGetString(dictionary, "SecureMeta");
    FriendCode = SafeGetString(dictionary, "FriendCode");
    Level = SafeGetInt(dictionary, "Level", -1);
    Country = SafeGetString(dictionary, "Country");
    // Bots are recognised by their country code alone, so Country has to be read before this.
    IsBot = Country == BotCountry;
    Relevancy = SafeGetFloat(dictionary, "Relevancy");
    Platform = SafeGetString(dictionary, "Platform");
    Language = SafeGetString(dictionary, "Language");
    AppVersion = SafeGetString(dictionary, "AppVersion");
    HasCustomScreenName = SafeGetBool(dictionary, "HasCustomScreenName");
    LastSeenTime = SafeGetLong(dictionary, "LastSeenTimestamp", -1);
    PrivateName = SafeGetString(dictionary, "PrivateName");
    CustomAvatarUrl = SafeGetString(dictionary, "CustomAvatarUrl");
    GuildId = SafeGetLong(dictionary, "GuildId");
    GuildEmblem = SafeGetString(dictionary, "GuildEmblem");
    IsDeleted = SafeGetBool(dictionary, "IsDeleted");
    ProgressionScore = SafeGetInt(dictionary, "ProgressionScore");
    CurrentLeague = SafeGetString(dictionary, "CurrentLeague");
    LeaguePoints = SafeGetInt(dictionary, "LeaguePoints");
    LeagueSeason = SafeGetInt(dictionary, "LeagueSeason");
    ProfilePictureTimestamp = SafeGetLong(dictionary, "ProfilePictureTimestamp");
    HasAttributedInstall = SafeGetBool(dictionary, "HasAttributedInstall");
}

void PlayerProfile::ReadCollections(const Json& dictionary) {
    if (const Json* rewards = SafeGetList(dictionary, "LeagueRewards")) {
        for (const Json& raw : *rewards) {
            // A bad entry is logged and skipped, and the rewards around it are kept.
            if (!raw.is_object()) {
                Log.Error("Attempted to parse league rewards, but what was provided wasn't an object");
                continue;
            }
            auto reward = std::make_shared<LeagueReward>();
            if (reward->Parse(PlayerId, raw)) {
                LeagueRewards.push_back(std::move(reward));
            } else {
                Log.Error("Failed to parse a league reward");
            }
        }
    }
    PushNotificationTokens = ParseObjects<PushNotificationToken>(dictionary, "DeviceTokens");
    ClaimableInstallAttributions = ReadDistinctIds(dictionary, "InstallAttributions");
    FollowerPlayerIds = ReadDistinctIds(dictionary, "FollowerPlayerIds");
    FollowingPlayerIds = ReadDistinctIds(dictionary, "FollowingPlayerIds");
    // Stays unset when the service sends no settings, which differs from settings that hold no
    // account.
    if (const Json* settings = SafeGetDict(dictionary, "SocialNetworkSettings")) {
        SNSettings = SocialNetworkSettings::Parse(*settings);
    }
    if (const Json* teamState = SafeGetDict(dictionary, "TeamMemberState")) {
        TeamState = std::make_shared<TeamMemberState>();
        if (!TeamState->BaseParse(*teamState)) {
            Log.Error("Failed to parse team member state");
        }
    }
}

// The ids stay at their default of 0 and both texts are filled, so this profile passes IsValid.
PlayerProfilePtr PlayerProfile::CreateOfflinePlayer() {
    auto profile = std::make_shared<PlayerProfile>();
    profile->ScreenName = "Offline Player";
    profile->AvatarUrl = "Avatar:Anon";
    return profile;
}

void PlayerProfile::ParseIfNecessary(std::string_view forcedMeta) {
    // A forced text is used for this parse only; ClientTrustedRawMeta is left as it was.
    const std::string_view text = forcedMeta.empty() ? ClientTrustedRawMeta : forcedMeta;
    // Without a forced text the first parse stands, so repeated calls cost nothing. Having no text
    // at all leaves everything unchanged.
    if (text.empty() || (_parsedMeta && forcedMeta.empty())) {
        return;
    }
    try {
        _parsedMeta = ParseJson(text);
    } catch (const std::invalid_argument& error) {
        Log.Error("Caught exception parsing client meta {} {} {}", text, IsBot ? "True" : "False", error.what());
        // Broken text keeps the meta parsed earlier, or else an empty object. That object counts
        // as parsed, so the same broken text is not tried and logged again on each unforced call.
        _parsedMeta = _parsedMeta.value_or(Json::object());
    }
    // The meta of a bot is parsed but not read, so its XpLevel and PlayerStatistics are left as
    // they are.
    if (!IsBot) {
        ReadStatistics();
    }
}

void PlayerProfile::ReadStatistics() {
    // Meta without a level gives 1, whereas 0 remains on a profile whose meta was never read.
    XpLevel = SafeGetInt(*_parsedMeta, "XpLevel", 1);
    // The match statistics are JSON held as a string inside the meta, hence the second parse. If
    // that yields no object, statistics read earlier stay in place.
    const std::optional<Json> matchStats = TryParseJson(SafeGetString(*_parsedMeta, "MatchStats"));
    if (matchStats && matchStats->is_object()) {
        PlayerStatistics = ParseStatistics(*matchStats);
    }
}

std::string PlayerProfile::GetDisplayName(const PlayerProfilePtr& profile, bool withSuffix,
                                          std::optional<Color> colour) {
    if (!profile) {
        return Loc::alize("unknown_player_name");
    }
    // Without the suffix there is nothing to tint, so the colour is ignored.
    if (!withSuffix) {
        return profile->ScreenNameWithoutSuffix();
    }
    if (!colour) {
        return profile->ScreenName;
    }
    // Both parts are escaped because this result is rich text, where a player's name could
    // otherwise be taken for markup. The other branches return the name unescaped. For "Fox#12" in
    // pure red, "Fox" keeps the surrounding colour and "#12" is tinted FF0000.
    return fmt::format("{}<color=#{}>{}</color>", RichText::Escape(profile->ScreenNameWithoutSuffix()),
                       ToHexRgb(*colour), RichText::Escape(profile->ScreenNameSuffix()));
}

std::string PlayerProfile::ScreenNameWithoutSuffix() const {
    // "A#B#7" gives "A#B". Without a "#", rfind returns npos and the whole name is kept.
    return ScreenName.substr(0, ScreenName.rfind('#'));
}

std::string PlayerProfile::ScreenNameSuffix() const {
    // Starts where the other part ends, so the two always join up to the full name. "Fox#12" gives
    // "#12" with its sign, and a name without one gives an empty suffix.
    return ScreenName.substr(ScreenNameWithoutSuffix().size());
}

bool PlayerProfile::IsMe() const {
    // False for everyone until a player is loaded.
    return GameState::Player && GameState::Player->Id() == PlayerId;
}

// Ids of 0 pass. Parse does not call this, so its callers have to when they need a complete
// profile.
bool PlayerProfile::IsValid() const {
    return PlayerId >= 0 && AppId >= 0 && !ScreenName.empty() && !AvatarUrl.empty();
}

bool PlayerProfile::IsUsingCannedAvatar() const {
    return AvatarUrl.find(CannedAvatarPrefix) != std::string::npos;
}

std::string PlayerProfile::CannedAvatarIcon() const {
    // The check comes first because an avatar such as "profile_picture" has no colon, and so no
    // second piece to take.
    return IsUsingCannedAvatar() ? Trim(Split(AvatarUrl, ':').at(1)) : "";
}

bool PlayerProfile::IsUsingUploadedProfilePicture() const {
    return AvatarUrl == UploadedProfilePictureAvatarUrl;
}

bool PlayerProfile::CanUseUploadedProfilePicture() const {
    if (ProfilePictureTimestamp < 1) {
        return false;
    }
    // Players keep seeing their own picture, however often it was reported.
    if (IsMe()) {
        return true;
    }
    // Before a player is loaded there is nobody who could have reported it.
    return ProfilePictureReports < ReportsThatHideAPicture &&
           !(GameState::Player && Contains(GameState::Player->Record().profile_pictures_reported(), PlayerId));
}

std::string PlayerProfile::LastSeenLocalized() const {
    return Loc::alize("player_profile_last_seen", {{"lastSeenAgo", StringUtils::FormatAgo(LastSeenTime)}});
}

std::vector<PlayerProfilePtr> ParseProfileList(const Json& dictionary, std::string_view key) {
    std::vector<PlayerProfilePtr> profiles;
    if (const Json* list = SafeGetList(dictionary, key)) {
        for (const Json& raw : *list) {
            // Parse rejects only what is not an object, so a profile without an id or a name still
            // gets into the list.
            if (PlayerProfilePtr profile = PlayerProfile::Parse(raw)) {
                profiles.push_back(std::move(profile));
            }
        }
    }
    return profiles;
}

} // namespace glimmer
