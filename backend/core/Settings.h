#pragma once

#include "backend/core/Json.h"

#include <map>

namespace glimmer::backend {

/// The rules under which a match is played. The members are named as the client reads them.
struct MatchFormat {
    std::string FormatName;
    bool BotsEnabled = false;
    bool BotsDefaulted = false;
    bool DisableELO = false;
    bool EnableExpiry = false;
    std::int64_t ExpirySeconds = 0;
    std::vector<std::int64_t> ExpiryNotifications;
    std::int64_t GracePeriod = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(MatchFormat, FormatName, BotsEnabled, BotsDefaulted, DisableELO,
                                                EnableExpiry, ExpirySeconds, ExpiryNotifications, GracePeriod)

struct Bot {
    std::int64_t PlayerId = 0;
    std::string Name;
    std::string Avatar;
    int Level = 1;
    /// The name in other languages, as a player of each reads it: {"fr": {"Name": "Val la Voyelle"}}.
    Json Translations = Json::object();
};

/// How much one client may ask of the web server. Sizes are in bytes, times in seconds of the backend's clock.
struct WebLimits {
    /// The host and port that the backend gives out as its own in the addresses of its services, and that a request may
    /// name besides the address that it listens on; empty for that address.
    std::string Address;
    /// The request line and headers.
    std::int64_t MaxHeadBytes = 16 << 10;
    /// No service takes more than a blob of 8 MiB.
    std::int64_t MaxBodyBytes = 8 << 20;
    /// Of the requests that are coming in or waiting for their answers, in all: what has come of each, not what it
    /// announces. Once all are held, a body that is coming in gives way to another network's bytes if its network
    /// holds more than that one would, and within a network to another address's likewise.
    std::int64_t MaxBufferedBytes = 32 << 20;
    /// Of the answers that are being written or wait their turn, in all: what they have not yet handed to the system,
    /// which holds no more than a small buffer of each connection. Once it is all held, an answer that is being written
    /// gives way to another network's, of the network that holds the most, its reader that is behind first, and within
    /// a network to another address's likewise; an answer that finds no room is answered 503 instead.
    std::int64_t MaxUnsentBytes = 32 << 20;
    /// Chat sockets included. Once they are all taken, a newcomer from a network that holds fewer than another takes
    /// the place of one of that network's, and one from an address that holds fewer than another of its network one
    /// of that address's, so that neither a few networks nor a few addresses can hold them all.
    int MaxConnections = 512;
    int MaxConnectionsPerAddress = 128;
    /// From a connection's opening, or a later request's first byte, to the end of the request's head.
    std::int64_t HeadSeconds = 5;
    /// From the first byte of a request to its last; a body that keeps up with `MinBodyBytesPerSecond` has the time
    /// that its size needs at that rate, from its first byte, if that is longer.
    std::int64_t RequestSeconds = 60;
    /// A connection that has nothing to answer and receives nothing is closed after this.
    std::int64_t IdleSeconds = 300;

    /// What the requests of one address may announce at once, of heads and bodies: enough for the largest body.
    std::int64_t MaxBufferedBytesPerAddress = 9 << 20;
    /// A body must come at this rate, after `BodyGraceSeconds` for nothing, or its request is answered 408 and its
    /// connection closed; and an answer must be taken at it, or its connection is closed; 0 for no least rate. A phone
    /// on the slowest network sends and reads many times as fast.
    std::int64_t MinBodyBytesPerSecond = 4096;
    std::int64_t BodyGraceSeconds = 5;
    /// The requests that one network address, and one player from any address, may send at once, and then each
    /// second, on the real clock; those past it are answered 429. A game sends a few dozen as it starts, and then a
    /// few a minute.
    int RequestBurstPerAddress = 400;
    int RequestsPerSecondPerAddress = 40;
    int RequestBurstPerPlayer = 200;
    int RequestsPerSecondPerPlayer = 20;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WebLimits, Address, MaxHeadBytes, MaxBodyBytes, MaxBufferedBytes,
                                                MaxUnsentBytes, MaxConnections, MaxConnectionsPerAddress, HeadSeconds,
                                                RequestSeconds, IdleSeconds, MaxBufferedBytesPerAddress,
                                                MinBodyBytesPerSecond, BodyGraceSeconds, RequestBurstPerAddress,
                                                RequestsPerSecondPerAddress, RequestBurstPerPlayer,
                                                RequestsPerSecondPerPlayer)

/// What a chat socket may send and be sent. Each field of a message is bounded by what the client puts there: its
/// text by what its keyboard takes, in UTF-16 units, the others in bytes. Times are in seconds of real time, as the
/// client's own ping runs.
struct ChatLimits {
    std::size_t MaxTextLength = 750;
    /// A GUID in its hyphenated form.
    std::size_t MaxUniqueIdBytes = 36;
    /// A language tag, such as "en-US".
    std::size_t MaxLanguageBytes = 35;
    /// "GameplayUpdate", or nothing.
    std::size_t MaxFormatBytes = 32;
    /// The name of a sub-type.
    std::size_t MaxSubTypeBytes = 32;
    /// A phrase's key and its few substitutions.
    std::size_t MaxLocBlobBytes = 1024;
    /// The players whose presence one question asks for: the client asks for its opponents'. The rest go unanswered.
    std::size_t MaxPresenceIds = 100;
    /// The newest sockets of a player stay open, and the oldest are closed to make room.
    int MaxSocketsPerSession = 3;
    int MaxSocketsPerPlayer = 8;
    /// The frames that a player may send at once, on all their sockets together, and then each second, pings and
    /// pongs included; one past it is left unread until the player may send another, which holds its sender back. A
    /// new socket brings no new frames.
    int FrameBurst = 100;
    int FramesPerSecond = 20;
    /// A socket that has not answered a ping by the next one is closed.
    std::int64_t PingSeconds = 90;
    /// A socket whose peer leaves more than this unread, and reads none of it for a while (see `HoardingSeconds`), is
    /// closed.
    std::int64_t MaxUnsentBytes = 4 << 20;
    /// What all the sockets may hold unread. Past it, the frames that players send wait until the sockets hold less,
    /// up to as many bytes of frames again. Once those are full, a player who holds less than an even share of them
    /// among the players whose frames wait takes room from the one who holds the most, whose newest are dropped, and
    /// the frames of a player past that share are dropped unanswered; the
    /// sockets that have read none for a second are closed, the fullest first; once a frame has waited for
    /// `MaxWaitSeconds`, the fullest of the others, one a sweep; and past twice it, the fullest at once. So a burst
    /// that a room's members read is held up, not cut off, and a flood holds up its sender's frames, not another
    /// player's post.
    std::int64_t MaxUnsentBytesInAll = 64 << 20;
    /// How long a frame may wait for the sockets to hold less before the fullest of those that read, which holds it
    /// up, is closed.
    std::int64_t MaxWaitSeconds = 1;
    /// How long a socket may take none of what it holds unread before it counts as reading none.
    std::int64_t HoardingSeconds = 1;
    /// A socket that has taken at least `MinReadBytesPerSecond` over the last `ReadingWindowSeconds` reads, and may
    /// take none for longer than `HoardingSeconds`, as a phone's network does for a second or three as its radio hands
    /// over: it counts as reading none once it has taken less than that over the window. What it takes in the first
    /// `HoardingSeconds` of a socket's holding some unsent counts for nothing, as its system takes its buffer's worth
    /// whether or not it reads.
    std::int64_t ReadingWindowSeconds = 5;
    std::int64_t MinReadBytesPerSecond = 4096;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ChatLimits, MaxTextLength, MaxUniqueIdBytes, MaxLanguageBytes,
                                                MaxFormatBytes, MaxSubTypeBytes, MaxLocBlobBytes, MaxPresenceIds,
                                                MaxSocketsPerSession, MaxSocketsPerPlayer, FrameBurst, FramesPerSecond,
                                                PingSeconds, MaxUnsentBytes, MaxUnsentBytesInAll, MaxWaitSeconds,
                                                HoardingSeconds, ReadingWindowSeconds, MinReadBytesPerSecond)

/// How often something may be done under one key, such as a network address or an account: `Free` times in a
/// window of `WindowSeconds` that opens with the first. Past that, without a back-off, the key waits for the window
/// to close; with one, each further time waits from the one before, `BackOffSeconds` and then twice as long each
/// time, up to `MaxWaitSeconds`, and the window closes only once the key has been quiet for its length.
struct Rate {
    int Free = 0;
    std::int64_t WindowSeconds = 0;
    std::int64_t BackOffSeconds = 0;
    std::int64_t MaxWaitSeconds = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Rate, Free, WindowSeconds, BackOffSeconds, MaxWaitSeconds)

/// At most `Count` times within any `Seconds`, counted in the store, so that neither a restart nor a new connection
/// forgets what was done (see `sends`).
struct SendRate {
    std::int64_t Count = 0;
    std::int64_t Seconds = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SendRate, Count, Seconds)

/// The answers that make a repeated request safe: each caller's newest few, for a while.
struct RepeatLimits {
    /// A client repeats only the requests that it is waiting for, of which it has a few at once.
    std::int64_t AnswersPerCaller = 32;
    /// Long enough for a client to retry after the backend has been restarted.
    std::int64_t Seconds = 3600;
    /// What one caller's kept answers weigh together. The newest is kept whatever it weighs.
    std::int64_t BytesPerCaller = 4 << 20;
    /// What all of them weigh together: past it, the oldest of the network that holds the most go first.
    std::int64_t BytesInAll = 256 << 20;
    /// A deed's answer waits for the device that keeps the deed's key, which may be off the network for days: each
    /// player's newest deeds, for so long, within `BytesPerCaller` of their own.
    std::int64_t DeedsPerPlayer = 64;
    std::int64_t DeedSeconds = 30 * 24 * 3600;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RepeatLimits, AnswersPerCaller, Seconds, BytesPerCaller, BytesInAll,
                                                DeedsPerPlayer, DeedSeconds)

/// What one player may make the backend hold, and how much one answer about others may carry.
struct HoldingLimits {
    /// The game keeps at most five bot matches scheduled or running; beyond this no bot takes a seat, in a scheduled
    /// match, a search or a challenge.
    std::int64_t MaxRunningBotMatches = 10;
    /// The challenges from one player that another has not answered yet, shown or not. Those count against what
    /// challengers may send the challenged player, which is the player's match limit in all, but not against the
    /// player's own matches, those that they created, sought, accepted or have answered: so others cannot fill a
    /// player's limit, and one challenger takes only a small share of what all challengers may send.
    std::int64_t UnansweredChallengesPerChallenger = 5;
    /// A game state as a match stores it, and the bot's next one. The game's own reach some 3 KB by a match's end.
    std::int64_t MaxGameStateBytes = 16 << 10;
    /// The finished matches that a player's list shows. Past it, the opponent who holds the most of them loses their
    /// oldest first. One that no list shows any more is deleted, with its stored state and its chat room.
    std::int64_t FinishedMatchesListed = 50;
    /// The distinct players that one question resolves; the rest go unanswered, as do those past the answer's size.
    std::int64_t MaxResolvedProfiles = 200;
    std::int64_t MaxResolvedBytes = 512 << 10;
    /// The installs credited to one player's invite link that wait for their reward, the newest kept.
    std::int64_t MaxInstallAttributions = 100;
    /// The players that one player may follow: the game's limit of friends.
    std::int64_t MaxFollowedPlayers = 200;
    /// The players that one player may block, all of whom every answer about the player's own state lists.
    std::int64_t MaxBlockedPlayers = 1000;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HoldingLimits, MaxRunningBotMatches, UnansweredChallengesPerChallenger,
                                                MaxGameStateBytes, FinishedMatchesListed, MaxResolvedProfiles,
                                                MaxResolvedBytes, MaxInstallAttributions, MaxFollowedPlayers,
                                                MaxBlockedPlayers)

/// What the blobs that players upload may take of the disk. A save and a picture are bounded each by its size, and so
/// is a match's state; the dated archives of a save, and the logs, are bounded by kind for each player, and all the
/// blobs together in the store.
struct StorageLimits {
    /// What one player's archives of their save weigh together, and their logs: past it the oldest of the kind go, and
    /// the newest is kept whatever it weighs. The game archives its save once a run, under the day's date, and sends
    /// the last thousand lines of its log when the player asks for help.
    std::int64_t ArchiveBytesPerPlayer = 6 << 20;
    std::int64_t LogBytesPerPlayer = 6 << 20;
    /// The game dates an archive by its clock, which follows the backend's: an archive of another date than the
    /// backend's, give or take this many days, is not taken.
    std::int64_t ArchiveDays = 2;
    /// What all the blobs weigh together. A write that would take them past it takes the writer's own archives and
    /// logs, the oldest first, and then those of the players who hold more of the store than the writer, of the one
    /// who holds the most first; one that they cannot make room for is answered 507 and changes nothing.
    std::int64_t BytesInAll = std::int64_t{4} << 30;
    /// The blobs that never give way, the saves, the pictures and the matches' states, are shared out by the network
    /// that wrote them: a network adds to what it holds of them only while more than this many times as much is left
    /// of the store for them (what the archives and the logs hold may give way); 0 for no share.
    std::int64_t NetworkHeadroom = 4;
    /// How long a device that starts waits for the one that holds the save to hand over what it showed as kept, when
    /// that one is connected or was heard of a moment ago. Past it the save is taken as it stands in the store.
    std::int64_t HandOverSeconds = 6;
    /// A holder heard of this recently is taken to be running, and is waited for.
    std::int64_t HolderHeardSeconds = 15;
    /// What each of the backend's journals holds in its file: a line that would take it past this moves the file aside,
    /// in place of the one moved aside before, and starts a new one. So a journal takes twice this of the disk at most,
    /// or, past that, no more than its two last lines.
    std::int64_t JournalBytes = 4 << 20;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(StorageLimits, ArchiveBytesPerPlayer, LogBytesPerPlayer, ArchiveDays,
                                                BytesInAll, NetworkHeadroom, HandOverSeconds, HolderHeardSeconds,
                                                JournalBytes)

/// What config/backend.json says, and the keys of config/development.json that the client knows too.
struct Settings {
    std::int64_t AppId = 0;
    std::string RequestSigningKey;
    /// Shared with the game, which checks the signatures of team rewards with it.
    std::string RequestSignatureSalt;
    std::string LogSinkToken;
    int PasswordIterations = 0;
    /// The worker threads that derive password keys and do other slow work, away from the backend's own thread.
    int SlowWorkThreads = 2;
    /// The slow work that the requests from one network (a /24 of IPv4, a /64 of IPv6) may have in hand at once, which
    /// the workers take from each network in turn; a request past it is answered 503 "The server is busy". A password
    /// takes the workers a tenth of a second or so, so a network's own sign-ins then wait some seconds at most.
    int SlowWorkPerNetwork = 64;
    WebLimits Web;
    ChatLimits Chat;
    /// The joins of a room that bring its history, by player; further joins bring only who is there.
    Rate HistoryJoinsPerPlayer;
    /// Sign-ins and new accounts by e-mail, by the caller's network address and by the address that was typed.
    Rate EmailSignInsPerAddress;
    Rate EmailSignInsPerAccount;
    /// Checks of promotion codes that do not exist, by the caller's network address, by the player whatever the
    /// address, and by the network (as `NewAccountsNetworkHeadroom` has it) whatever its addresses.
    Rate PromoCodeGuessesPerAddress;
    Rate PromoCodeGuessesPerPlayer;
    Rate PromoCodeGuessesPerNetwork;
    /// Gift cards ordered by a player, and from one network address, whatever the accounts.
    SendRate GiftCardOrdersPerPlayer;
    SendRate GiftCardOrdersPerAddress;
    /// New accounts, guests' and those of a sign-in provider, by the caller's network address, and from all addresses
    /// together. What a player stores, and the answers kept for repeats, are bounded for all players together, so the
    /// bound in all holds how fast the rows of accounts grow, some 1.4 KB a guest with its start-up: it is set so that
    /// many networks that make one each still leave most of it to newcomers.
    Rate NewAccountsPerAddress;
    Rate NewAccountsInAll;
    /// A network (a /24 of IPv4, a /64 of IPv6) that has made some accounts in its window of `NewAccountsInAll`
    /// makes another only while more than this many times as many are left of that bound. So the bound is shared
    /// out as it fills: the networks that have made most are refused first, one that has made none is served while
    /// any room is left, and a network alone makes at most a fraction of it.
    int NewAccountsNetworkHeadroom = 0;
    /// The keys that one throttle keeps counts for, such as network addresses or accounts.
    std::int64_t MaxKeysPerThrottle = 0;
    /// Password-reset mails, by the address that they go to, by the caller's network address and by its network (a /24
    /// of IPv4, a /64 of IPv6), whether or not an account has the address.
    SendRate ResetMailsPerRecipient;
    SendRate ResetMailsPerAddress;
    SendRate ResetMailsPerNetwork;
    RepeatLimits Repeats;
    HoldingLimits Holdings;
    StorageLimits Storage;
    /// The life of session tokens and signed addresses. The client renews neither while it runs.
    std::int64_t SessionSeconds = 0;
    /// The life of a shared link, as its answers report it in "ExpiresOn". A link is still followed for a grace after
    /// that: the game renews its link only once it has been expired for a day, and shares it until then.
    std::int64_t LinkSeconds = 0;
    std::int64_t LinkGraceSeconds = 0;
    std::string DeepLinkUrl;
    int MatchLimit = 0;
    /// A player is queued for a human opponent only if another was seen this recently; otherwise a bot steps in.
    std::int64_t CompanySeconds = 0;
    /// A search for a person that found nobody is paired with the next one in its queue for this long: as long as the
    /// client asks for a person after a bot match, before its quick play gives a bot again.
    std::int64_t PartnerSearchSeconds = 0;
    /// The ids under which the client keeps its save. Each may also have dated archives, and nothing else is stored.
    std::vector<std::string> SaveBlobIds;
    std::vector<MatchFormat> Formats;
    std::vector<std::string> Avatars;
    std::vector<std::string> ReservedNames;
    std::vector<std::string> BlockedWords;
    std::vector<Bot> Bots;

    /// Reads the folder's files and lays a JSON merge patch over them.
    static Settings Load(const std::filesystem::path& configFolder, const Json& patch);
};

} // namespace glimmer::backend
