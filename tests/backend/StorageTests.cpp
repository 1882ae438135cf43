/*
 * Exercises the storage of players' saves, archives, logs and pictures through the backend's HTTP
 * interface. A test signs in guests, asks for a signed address for one blob and one action, and
 * then writes or reads that address with plain PUT and GET. The status tells which rule decided:
 * 400 for content, 401 for the address, 403 for a missing blob, 409 for a session that lost the
 * save, 413 for size and 507 for a full store. Time moves through `AdvanceTime`, and `Reconfigure`
 * restarts the backend with other limits over the same data. Many tests build on what earlier
 * writes left, so the order of their steps matters.
 */
#include "BackendTest.h"
#include "Pngs.h"
#include "RawHttp.h"
#include "Saves.h"
#include "backend/core/Database.h"

#include <fmt/format.h>

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

// Adds to the common fixture what storage tests share: ids made from dates, save sessions, and
// writes whose source address can be chosen.
class StorageService : public BackendTest {
protected:
    /// The backend's date, give or take some days, in the form given: "{}-{}-{}" for year, month and day.
    static std::string DateOf(int days, const char* form) {
        // Counts from `StartTime`, not from the backend's present time, so a test that advances
        // the clock by n days must pass n to name the current day. The sum is made in whole days
        // before it is split, which carries it over the ends of months and years. Numbers are not
        // padded, and the form may reorder them: "{1}_{2}_{0}" makes 3_11_2026 where "{}-{}-{}"
        // makes 2026-3-11.
        const std::chrono::year_month_day date{
            std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds(std::chrono::seconds(StartTime))) +
            std::chrono::days(days)};
        return fmt::format(fmt::runtime(form), static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                           static_cast<unsigned>(date.day()));
    }

    // Starts a session and so takes the save from any session that held it, at once here because
    // no device is named.
    Json CreateSession(const Guest& guest) {
        return Ok(Post(guest, "/Storage", "StorageSession", {{"ShouldCreate", true}}))["SessionId"];
    }

    // Asks about a session without `ShouldCreate`, so the question itself does not start one or
    // take over the save.
    bool IsValid(const Guest& guest, const Json& session) {
        return Ok(Post(guest, "/Storage", "StorageSession", {{"SessionId", session}}))["SessionValid"];
    }

    /// The status of a write of the body to the address, sent from that loopback address.
    int WriteFrom(const char* from, const std::string& url, const std::string& body) {
        RawConnection connection(PortOf(Backend->Url()), from);
        connection.Send(RequestHead("PUT", url.substr(url.find('/', url.find("//") + 2)), std::ssize(body)) + body);
        return connection.Read().status;
    }
};

TEST_F(StorageService, ASaveComesBackByteForByteAnEmptyOneIsRefusedAndOnlyAMissingOneAnswers403) {
    const Guest guest = NewGuest();
    const std::string read = BlobUrl(guest, "Get");
    const std::string write = BlobUrl(guest, "Post");
    EXPECT_EQ(Http("GET", read).status, 403);

    // Zero bytes, line ends and bytes above 127 would show any handling as text. With some
    // 2,000,000 bytes it also stays just below the limit of 2 MiB for a save.
    const std::string save = Save("\0\xff\r\n save"s + std::string(2'000'000, '\x80'));
    EXPECT_EQ(Http("PUT", write, save).status, 200);
    // Compared with `==` inside `EXPECT_TRUE`, so that a failure does not print two megabytes of
    // binary.
    EXPECT_TRUE(Http("GET", read).body == save);

    // An address is good only as it was signed. One more character, no signature at all, or the
    // method of the other action each give 401.
    EXPECT_EQ(Http("GET", read + "x").status, 401);
    EXPECT_EQ(Http("GET", "/Blobs").status, 401);
    EXPECT_EQ(Http("GET", write).status, 401);
    EXPECT_EQ(Http("PUT", read, "other").status, 401);
    EXPECT_EQ(Http("PUT", write, std::string(9 << 20, 'x')).status, 413);
    EXPECT_EQ(Http("PUT", write, "").status, 400) << "the game would read an empty save as none";
    EXPECT_EQ(
        Http("PUT", BlobUrl(guest, "Post", "GameSave", "PlayerState-11-Archive-" + DateOf(0, "{}-{}-{}")), "").status,
        400);
    // None of the refused writes above may have touched the stored save.
    EXPECT_TRUE(Http("GET", read).body == save);

    // Addresses run out: the one that worked a moment ago is refused 91 days later, although the
    // save is still the same.
    Backend->AdvanceTime(24h * 91);
    EXPECT_EQ(Http("GET", read).status, 401);
}

// The game reads a save back whole or not at all, and a start that cannot read the cloud's copy stops on every device:
// a write that it could not read leaves the last one that it can.
TEST_F(StorageService, ASaveThatTheGameCouldNotReadIsRefusedAndTheLastReadableOneStays) {
    const Guest guest = NewGuest();
    const std::string write = BlobUrl(guest, "Post");
    const std::string archive = BlobUrl(guest, "Post", "GameSave", "PlayerState-11-Archive-" + DateOf(0, "{}-{}-{}"));
    const std::string kept = Save("kept");
    ASSERT_EQ(Http("PUT", write, kept).status, 200);

    // The state of 300 bytes ends the save and needs a length of two bytes. Dropping 1 byte
    // therefore cuts into the state, while dropping 301 takes the whole state and the second byte
    // of its length.
    const std::string whole = Save(std::string(300, 's'));
    const struct {
        const char* what;
        std::string body;
    } unreadable[] = {
        {"cut short in its state", whole.substr(0, whole.size() - 1)},
        {"cut short in a length", whole.substr(0, whole.size() - 301)},
        {"cut short in a tag's varint", "\x1a\x01s\x80"s},
        {"a varint past ten bytes", "\x1a\x01s\x08" + std::string(10, '\xff') + "\x01"},
        {"text", "a saved game"},
        {"a picture", Png()},
        {"no state", "\x0a\x05"
                     "1.4.0"s},
        {"an empty state", "\x0a\x05"
                           "1.4.0"
                           "\x1a\x00"s},
        {"an empty state after a whole one", "\x1a\x01s\x1a\x00"s},
        {"a state of the wrong type", "\x18\x07"s},
        {"a version that is no UTF-8", "\x0a\x02\xc3\x28\x1a\x01s"s},
        {"a writer that is no UTF-8", "\x1a\x01s\x2a\x01\xff"s},
        {"a time that is no message", "\x12\x02\x08\x80\x1a\x01s"s},
        {"a field numbered 0", "\x02\x00\x1a\x01s"s},
        {"a tag past 32 bits", "\x1a\x01s\x80\x80\x80\x80\x10"s},
        {"a group", "\x1a\x01s\x33\x34"s},
        {"a wire type that is none", "\x1a\x01s\x0f"s},
    };
    // Archives are held to the same check as the live save. No row may get through, since the read
    // after the loop expects the save written before it.
    for (const auto& [what, body] : unreadable) {
        EXPECT_EQ(Http("PUT", write, body).status, 400) << what;
        EXPECT_EQ(Http("PUT", archive, body).status, 400) << what << ", as an archive";
    }
    EXPECT_TRUE(Http("GET", BlobUrl(guest, "Get")).body == kept);

    // What a later version may add, and the last of a repeated field, which is the one read.
    for (const std::string& readable :
         {whole, "\x1a\x01s"s, "\x1a\x01s\x48\x96\x01\x51" + std::string(8, 'f') + "\x5d" + std::string(4, 'f'),
          "\x1a\x00\x1a\x01s"s, "\x12\x00\x1a\x01s\x62\x03new"s}) {
        // Each of these replaces the one before and is read back byte for byte: the backend checks
        // a save but stores it as sent, unknown fields included. `PrintToString` makes the binary
        // readable in a failure.
        EXPECT_EQ(Http("PUT", write, readable).status, 200) << testing::PrintToString(readable);
        EXPECT_TRUE(Http("GET", BlobUrl(guest, "Get")).body == readable);
    }
}

// An address is tied to the session that it was made in. Once a second session starts, a write to
// the first one's address gets 409 and not 401, so a client can tell a lost save from a bad
// address. "stale" is no readable save either, and the 409 shows that the session decides before
// the content.
TEST_F(StorageService, ASecondSignInTakesOverTheSave) {
    const Guest guest = NewGuest();
    const Json first = CreateSession(guest);
    const std::string firstWrite = BlobUrl(guest, "Post");
    EXPECT_TRUE(IsValid(guest, first));
    EXPECT_EQ(Http("PUT", firstWrite, Save("first")).status, 200);

    const Json second = CreateSession(guest);
    EXPECT_FALSE(IsValid(guest, first));
    EXPECT_TRUE(IsValid(guest, second));
    EXPECT_EQ(Http("PUT", firstWrite, "stale").status, 409);
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get")).body, Save("first"));
}

// A start on another device waits for the one that holds the save while that one may run: the holder is told, writes
// what it showed as kept with its own address and lets go. One that never does loses the save once the time for a
// hand-over has passed; one not heard of for a while, or a start on the same device, is not waited for.
TEST_F(StorageService, AStartOnAnotherDeviceWaitsForTheHolderToHandOverOrForItsTime) {
    const Guest guest = NewGuest();
    const auto start = [&](const char* device) {
        return Ok(Post(guest, "/Storage", "StorageSession", {{"ShouldCreate", true}, {"DeviceId", device}}));
    };
    // Leaves out the two keys of the common envelope, so that the rest can be compared whole and
    // an unexpected key fails the test as well.
    const auto ask = [&](const Json& session, bool letGo = false) {
        Json answer = Ok(Post(guest, "/Storage", "StorageSession", {{"SessionId", session}, {"LetGo", letGo}}));
        answer.erase("ErrorCode");
        answer.erase("Successful");
        return answer;
    };
    const Json phone = start("phone")["SessionId"];
    const std::string phoneWrite = BlobUrl(guest, "Post");
    // This start already replaces the first phone session, and the next line replaces it in turn.
    // `phone` is thus outdated twice over, and `samePhone` is the session that holds the save.
    EXPECT_EQ(start("phone").value("HandOver", false), false) << "the same device";
    const Json samePhone = start("phone")["SessionId"];
    EXPECT_FALSE(ask(phone)["SessionValid"]);
    // Made after the last start on the phone, so this address belongs to the holder, whereas
    // `phoneWrite` belongs to the phone's first session and is already dead.
    const std::string write = BlobUrl(guest, "Post");

    const Json tablet = start("tablet");
    EXPECT_TRUE(tablet["HandOver"]);
    EXPECT_EQ(ask(samePhone), (Json{{"SessionValid", true}, {"HandOverWanted", true}}));
    // The session that waits is not valid yet. It learns that a hand-over is pending, while the
    // holder, asked above, stays valid and learns that one is wanted.
    EXPECT_EQ(ask(tablet["SessionId"]), (Json{{"SessionValid", false}, {"HandOverPending", true}}));
    // The holder may still write while the tablet waits, which is the point of waiting: its last
    // progress reaches the cloud before the save changes hands.
    EXPECT_EQ(Http("PUT", write, Save("handed over")).status, 200);
    // An answer without the key reads as null.
    EXPECT_EQ(ask(tablet["SessionId"], /*letGo=*/true)["HandedOver"], nullptr) << "only the holder lets go";
    EXPECT_TRUE(ask(samePhone, /*letGo=*/true)["HandedOver"]);
    EXPECT_EQ(ask(tablet["SessionId"]), (Json{{"SessionValid", true}, {"HandOverWanted", false}}));
    EXPECT_FALSE(ask(samePhone)["SessionValid"]);
    // Letting go ends the holder's address at once, so a write that arrives late cannot replace
    // what was handed over.
    EXPECT_EQ(Http("PUT", write, "late").status, 409);
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get")).body, Save("handed over"));
    EXPECT_EQ(Http("PUT", phoneWrite, "stale").status, 409);

    const Json laptop = start("laptop");
    ASSERT_TRUE(laptop["HandOver"]);
    // After 5 seconds the laptop still waits; after 6 it has the save without the tablet's
    // consent. The deadline lies between the two.
    Backend->AdvanceTime(5s);
    EXPECT_TRUE(ask(laptop["SessionId"])["HandOverPending"]);
    Backend->AdvanceTime(1s);
    EXPECT_TRUE(ask(laptop["SessionId"])["SessionValid"]) << "the tablet never let go";
    EXPECT_FALSE(ask(tablet["SessionId"])["SessionValid"]);

    // The laptop was last heard of when it asked above. After 16 seconds of silence it counts as
    // gone, and the tablet's start gets the save without a hand-over.
    Backend->AdvanceTime(16s);
    EXPECT_EQ(start("tablet").value("HandOver", false), false) << "the laptop was not heard of for a while";
}

TEST_F(StorageService, AChangeOfPasswordEndsTheAddressesOfTheSessionsThatItEnds) {
    const Guest phone = NewGuest();
    // The email lets the same account be signed in to a second time, as the laptop below, so that
    // one password change finds one session to end and one to keep.
    Ok(AttachEmail(phone, "ann@example.org", "old"));
    CreateSession(phone);
    const std::string png = Png();
    EXPECT_EQ(Http("PUT", BlobUrl(phone, "Post", "ProfilePicture", "profile_picture"), png).status, 200);
    // Made for another guest, with the phone's player as the owner of the picture. It hangs on the
    // viewer's session, so the change of password must leave it alone.
    const std::string seenByOthers = BlobUrl(NewGuest(), "Get", "ProfilePicture", "profile_picture", phone.id);
    // One address for each kind of blob, all made in the phone's session before the password
    // changes, so that only the end of that session can make them fail.
    const struct {
        std::string method;
        std::string url;
    } phones[] = {
        {"PUT", BlobUrl(phone, "Post")},
        {"GET", BlobUrl(phone, "Get")},
        {"PUT", BlobUrl(phone, "Post", "GameSave", "PlayerState-11-Archive-2026-3-11")},
        {"PUT", BlobUrl(phone, "Post", "LogFile", "3_11_2026")},
        {"PUT", BlobUrl(phone, "Post", "ProfilePicture", "profile_picture")},
        {"PUT", Challenge(phone, NewGuest())["WriteStorageURL"]["FullUrl"]},
    };
    const Guest laptop = Guest::From(LoginByEmail("ann@example.org", "old"));
    const std::string laptopsLog = BlobUrl(laptop, "Post", "LogFile", "3_12_2026");

    // The link is followed on the laptop, which keeps its session.
    Json link = FollowResetMail("ann@example.org", "new");
    // Naming the laptop's token in the request is what spares that session; the phone's, which is
    // not named, ends.
    link["sessionToken"] = laptop.userToken;
    Ok(Identity("ChangePasswordWithToken", link));

    for (const auto& [method, url] : phones) {
        SCOPED_TRACE(method + " " + url.substr(0, 60));
        // The body is a picture even for the saves and the log. For a save that would be a 400, so
        // a 401 shows that the address is refused before its content is looked at.
        EXPECT_EQ(Http(method, url, png).status, 401);
    }
    EXPECT_EQ(Http("GET", seenByOthers).body, png) << "others still see the picture";
    EXPECT_EQ(Http("PUT", laptopsLog, "log").status, 200) << "the session that changed the password is kept";

    // The account and its blobs live on: after signing in with the new password the player gets
    // addresses that work.
    const Guest renewed = Guest::From(LoginByEmail("ann@example.org", "new"));
    CreateSession(renewed);
    EXPECT_EQ(Http("PUT", BlobUrl(renewed, "Post"), Save("renewed")).status, 200);
    EXPECT_EQ(Http("GET", BlobUrl(renewed, "Get")).body, Save("renewed"));
}

// Writes one archive and one log for each of 31 days, from day 0 to day 30, and finds those of day
// 0 gone and those of day 1 kept. The save, written before any of them, must survive although it
// is the oldest blob.
TEST_F(StorageService, OldArchivesAndLogsArePrunedButNeverTheSave) {
    const Guest guest = NewGuest();
    const auto archive = [&](const char* action, int day) {
        return BlobUrl(guest, action, "GameSave", "PlayerState-11-Archive-" + DateOf(day, "{}-{}-{}"));
    };
    const auto log = [&](const char* action, int day) {
        return BlobUrl(guest, action, "LogFile", DateOf(day, "{1}_{2}_{0}"));
    };
    Http("PUT", BlobUrl(guest, "Post"), Save("save"));
    // The clock moves one day per round, in step with `DateOf`, because an archive is accepted
    // only when its date lies near the backend's own. The addresses are made anew in each round
    // for the same reason.
    for (int day = 0; day <= 30; ++day) {
        Http("PUT", archive("Post", day), Save("copy"));
        Http("PUT", log("Post", day), "log");
        Backend->AdvanceTime(24h);
    }
    // The clock now stands at day 31, one day past this archive's date, which is near enough.
    // Writing it again must not count as one more archive, or day 1, checked below, would be
    // pushed out.
    EXPECT_EQ(Http("PUT", archive("Post", 30), Save("copy again")).status, 200) << "the same day's archive is replaced";
    EXPECT_EQ(Http("GET", log("Get", 0)).status, 403);
    EXPECT_EQ(Http("GET", log("Get", 1)).body, "log");
    EXPECT_EQ(Http("GET", archive("Get", 0)).status, 403);
    EXPECT_EQ(Http("GET", archive("Get", 1)).body, Save("copy"));
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get")).body, Save("save"));
}

// Archives and logs each have a budget per player, and a write over budget removes the oldest of
// its own kind. Saves and pictures do not count: the save of 3000 bytes and the picture of 3008
// exceed both budgets and stay.
TEST_F(StorageService, WhatAPlayerKeepsIsBoundedAndTheirNewestArchiveOrLogPushesOutTheOldestOfItsKind) {
    Reconfigure({{"Storage", {{"ArchiveBytesPerPlayer", 1000}, {"LogBytesPerPlayer", 1500}}}});
    const Guest guest = NewGuest();
    const Guest other = NewGuest();
    const auto archive = [&](const Guest& whose, const char* action, int day) {
        return BlobUrl(whose, action, "GameSave", "PlayerState-11-Archive-" + DateOf(day, "{}-{}-{}"));
    };
    const auto log = [&](const Guest& whose, const char* action, const std::string& id) {
        return BlobUrl(whose, action, "LogFile", id);
    };
    EXPECT_EQ(Http("PUT", BlobUrl(guest, "Post"), SaveOf(3000, 's')).status, 200);
    EXPECT_EQ(
        Http("PUT", BlobUrl(guest, "Post", "ProfilePicture", "profile_picture"), Png({.totalBytes = 3008})).status,
        200);
    // Another player close to both limits. If budgets were shared between players, the guest's
    // first writes would push these blobs out.
    EXPECT_EQ(Http("PUT", archive(other, "Post", 0), SaveOf(900, 'o')).status, 200);
    EXPECT_EQ(Http("PUT", log(other, "Post", "theirs"), std::string(1400, 'o')).status, 200);

    const auto text = [](std::size_t bytes) { return std::string(bytes, 'x'); };
    // Archives, up to 1000 bytes: 400 + 400 fit, a third makes 1200 and removes day -2. One of
    // 2000 removes all others and stays, since the newest is kept even when it alone is over; the
    // next, of 500, removes it. Logs, up to 1500: "a" and "b" make 1400, and writing "a" again
    // makes it the newest without adding weight. So "c", which makes 1600, removes "b".
    const struct {
        std::string url;
        std::string body;
        std::vector<std::string> kept;
    } writes[] = {
        {archive(guest, "Post", -2), SaveOf(400), {"-2"}},     {archive(guest, "Post", -1), SaveOf(400), {"-2", "-1"}},
        {archive(guest, "Post", 0), SaveOf(400), {"-1", "0"}}, {archive(guest, "Post", 1), SaveOf(2000), {"1"}},
        {archive(guest, "Post", 2), SaveOf(500), {"2"}},       {log(guest, "Post", "a"), text(700), {"2", "a"}},
        {log(guest, "Post", "b"), text(700), {"2", "a", "b"}}, {log(guest, "Post", "a"), text(700), {"2", "b", "a"}},
        {log(guest, "Post", "c"), text(200), {"2", "a", "c"}},
    };
    const std::vector<std::string> archives{"-2", "-1", "0", "1", "2"};
    const std::vector<std::string> logs{"a", "b", "c"};
    for (const auto& [url, body, kept] : writes) {
        SCOPED_TRACE(url.substr(0, 60) + " " + std::to_string(body.size()));
        ASSERT_EQ(Http("PUT", url, body).status, 200);
        for (const std::string& day : archives) {
            // One list holds both kinds, as days are numbers and logs are letters and so cannot be
            // confused.
            const bool isKept = std::ranges::count(kept, day) > 0;
            EXPECT_EQ(Http("GET", archive(guest, "Get", std::stoi(day))).status == 200, isKept) << "archive " << day;
        }
        for (const std::string& id : logs) {
            EXPECT_EQ(Http("GET", log(guest, "Get", id)).status == 200, std::ranges::count(kept, id) > 0)
                << "log " << id;
        }
    }
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get")).body, SaveOf(3000, 's'));
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get", "ProfilePicture", "profile_picture")).body.size(), 3008);
    EXPECT_EQ(Http("GET", archive(other, "Get", 0)).body, SaveOf(900, 'o')) << "another player's stay";
    EXPECT_EQ(Http("GET", log(other, "Get", "theirs")).body, std::string(1400, 'o'));
}

// When the whole store is full, the writer's own archives and logs go first, then those of a
// player who holds more than the writer. If that does not free enough, the write gets 507 and
// nothing is removed. Saves are counted but never taken, so a store can be full with nothing left
// to give.
TEST_F(StorageService, AFullStoreTakesTheWritersOwnArchivesAndLogsAndThenThoseOfWhoeverHoldsMoreButNeverASave) {
    // All its players write from one network.
    Reconfigure({{"Storage", {{"BytesInAll", 10'000}, {"NetworkHeadroom", 0}}}});
    const Guest ann = NewGuest();
    const Guest bob = NewGuest();
    const std::string annsArchive = BlobUrl(ann, "Post", "GameSave", "PlayerState-11-Archive-" + DateOf(0, "{}-{}-{}"));
    const std::string annsLog = BlobUrl(ann, "Post", "LogFile", "3_11_2026");
    const std::string bobsLog = BlobUrl(bob, "Post", "LogFile", "3_11_2026");
    // These four writes make 3000 + 2000 + 1000 + 3500 = 9,500 bytes of the 10,000, Ann with 6,000
    // and Bob with 3,500. The table below counts on from there.
    ASSERT_EQ(Http("PUT", BlobUrl(ann, "Post"), SaveOf(3000, 'a')).status, 200);
    ASSERT_EQ(Http("PUT", annsArchive, SaveOf(2000, 'a')).status, 200);
    ASSERT_EQ(Http("PUT", annsLog, std::string(1000, 'a')).status, 200);
    ASSERT_EQ(Http("PUT", BlobUrl(bob, "Post"), SaveOf(3500, 'b')).status, 200);

    const auto log = [](std::size_t bytes) { return std::string(bytes, 'x'); };
    const auto save = [](std::size_t bytes) { return SaveOf(bytes, 'x'); };
    // Each row starts from the weight that the one before left, so rows cannot be moved or dropped
    // alone. A write that replaces a blob adds only the difference: Bob's save goes from 3500 to
    // 5900 and adds 2,400. A refused one leaves the weight as it was.
    const struct {
        std::string url;
        std::string body;
        int status;
    } writes[] = {
        {bobsLog, log(600), 200},  // 10,100: Ann holds more, and her oldest, the archive, gives way: 8,100
        {annsLog, log(3000), 507}, // 10,100, and she holds more than Bob and has nothing else to give
        {BlobUrl(bob, "Post"), save(5900), 200}, // 10,500: his own log gives way first: 9,900
        {annsLog, log(1100), 200},               // 10,000
        {BlobUrl(ann, "Post"), save(2900), 200}, // what shrinks is always taken: 9,900
        {bobsLog, log(600), 507},                // 10,500, and Bob holds the most
        {annsArchive, save(1000), 200},          // 10,900: her log gives way: 9,800
        {annsLog, log(1500), 507},               // her archive is not enough, and Bob has only his save, which stays
    };
    for (const auto& [url, body, status] : writes) {
        SCOPED_TRACE(url.substr(0, 60) + " " + std::to_string(body.size()));
        EXPECT_EQ(Http("PUT", url, body).status, status);
    }
    // The backend must let go of the database before the test opens the file itself, and the inner
    // scope closes the test's own handle before the backend starts again.
    Backend->Stop();
    {
        backend::Database db(Folder() / "data" / "backend.sqlite");
        // Ann's save of 2900 and archive of 1000 with Bob's save of 5900. Her archive is still
        // there, although the last refused write would have had to take it.
        EXPECT_EQ(db.Scalar("SELECT bytes FROM blob_weight"), 9'800);
        // As a store of an older version has it, which weighs its blobs as it opens.
        db.Script("DROP TRIGGER blob_kept; DROP TRIGGER blob_dropped; DROP TABLE blob_weight; "
                  "DROP TRIGGER blob_held; DROP TRIGGER blob_let_go; DROP TABLE blob_holdings; "
                  "DROP TRIGGER blob_network_kept; DROP TRIGGER blob_network_let_go; DROP TABLE blob_networks; "
                  "DROP TABLE blob_kept_weight; ALTER TABLE blobs DROP COLUMN network");
    }
    // All its players write from one network.
    Reconfigure({{"Storage", {{"BytesInAll", 10'000}, {"NetworkHeadroom", 0}}}});
    // 9,800 + 1,608 is over the limit, and Bob would hold 7,508 against Ann's 3,900, so nothing of
    // hers gives way. This needs both the total and each player's share to be weighed again from
    // the blobs. The smaller picture brings the total to 9,908 and fits.
    EXPECT_EQ(Http("PUT", BlobUrl(bob, "Post", "ProfilePicture", "profile_picture"), Png({.totalBytes = 1608})).status,
              507)
        << "the store's weight, and what each holds, outlast a restart";
    EXPECT_EQ(Http("PUT", BlobUrl(bob, "Post", "ProfilePicture", "profile_picture"), Png({.totalBytes = 108})).status,
              200);
    EXPECT_EQ(Http("GET", BlobUrl(bob, "Get")).body, SaveOf(5900, 'x'));
    EXPECT_EQ(Http("GET", BlobUrl(bob, "Get", "LogFile", "3_11_2026")).status, 403);
    EXPECT_EQ(Http("GET", BlobUrl(ann, "Get")).body, SaveOf(2900, 'x'));
    EXPECT_EQ(Http("GET", BlobUrl(ann, "Get", "GameSave", "PlayerState-11-Archive-" + DateOf(0, "{}-{}-{}"))).body,
              SaveOf(1000, 'x'));
    EXPECT_EQ(Http("GET", BlobUrl(ann, "Get", "LogFile", "3_11_2026")).status, 403);

    // Frees Ann's 3,900 bytes. Before that, Bob's log of 1600 would have made 11,508; now the
    // total is 7,608.
    Ok(Post(ann, "/Identity", "DeleteAccount"));
    EXPECT_EQ(Http("PUT", BlobUrl(bob, "Post", "LogFile", "3_11_2026"), std::string(1600, 'b')).status, 200)
        << "a deleted account's blobs make room";
}

// Saves and pictures never give way, so a network that makes up players could fill the store with their saves and
// keep every other player's from it.
TEST_F(StorageService, TheSavesThatNeverGiveWayAreSharedOutByTheNetworkThatWritesThem) {
    Reconfigure({{"Storage", {{"BytesInAll", 100'000}}}});
    const std::string save = SaveOf(4'000);
    // Has new players write one save each from the given address until one is refused, and returns
    // those whose write was taken. Guests sign in the usual way; only the write comes from `from`.
    // The bound of 30 lies far above any share here and only ends the loop if nothing is refused.
    const auto fill = [&](const char* from) {
        std::vector<Guest> taken;
        for (int guest = 0; guest < 30; ++guest) {
            const Guest made = NewGuest();
            if (WriteFrom(from, BlobUrl(made, "Post"), save) != 200) {
                break;
            }
            taken.push_back(made);
        }
        return taken;
    };
    // With a headroom of 4, a network holds at most a fifth of what is left for such blobs.
    const std::vector<Guest> first = fill("127.0.1.2");
    EXPECT_EQ(first.size(), 5) << "20,000 of 100,000";
    EXPECT_EQ(fill("127.0.2.2").size(), 4) << "16,000 of the 80,000 left";

    const Guest newcomer = NewGuest();
    // A third network still finds room, since a share is taken from what the others leave and not
    // from a fixed part of the whole.
    EXPECT_EQ(WriteFrom("127.0.3.2", BlobUrl(newcomer, "Post"), save), 200);
    EXPECT_EQ(WriteFrom("127.0.3.2", BlobUrl(newcomer, "Post", "ProfilePicture", "profile_picture"), Png()), 200);
    EXPECT_EQ(WriteFrom("127.0.1.3", BlobUrl(first[0], "Post"), SaveOf(3'000)), 200) << "what shrinks is taken";
    EXPECT_EQ(WriteFrom("127.0.1.3", BlobUrl(first[0], "Post"), SaveOf(3'100)), 507) << "what grows is not";
    EXPECT_EQ(WriteFrom("127.0.1.3", BlobUrl(first[0], "Post", "LogFile", "3_11_2026"), std::string(4'000, 'l')), 200)
        << "a log may give way, and takes no share";

    // The settings are the same as before; the call is there for the restart. The first network is
    // still over its share, and a fourth one, with nothing stored, gets its place.
    Reconfigure({{"Storage", {{"BytesInAll", 100'000}}}});
    EXPECT_EQ(WriteFrom("127.0.1.4", BlobUrl(NewGuest(), "Post"), save), 507)
        << "what each network holds outlasts a restart";
    EXPECT_EQ(WriteFrom("127.0.4.2", BlobUrl(NewGuest(), "Post"), save), 200);
}

TEST_F(StorageService, OnlyTheBlobsThatTheGameKeepsAreStoredEachWithinItsSize) {
    const Guest guest = NewGuest();
    // Asks for an address only and writes nothing: a made-up blob is turned down with code 2003
    // when the address is requested, so there is never one to write to. `more` adds fields to the
    // request, such as another player as the subject.
    const auto ask = [&](const std::string& name, const std::string& id, const Json& more = Json::object()) {
        Json wanted{{"BlobName", name}, {"BlobId", id}, {"Action", "Post"}, {"UrlRequestId", "r"}};
        // A row that gives `{}` holds a null value and not an empty object, and `update` takes
        // objects only.
        if (more.is_object()) {
            wanted.update(more);
        }
        return Post(guest, "/Storage", "GenerateSignedUrl", {{"RequestedUrls", Json::array({wanted})}});
    };
    // Covers names and ids that the game does not use, dates that do not exist or are padded with
    // zeros, and other players' blobs. Dates 3 days off are refused in both directions, while the
    // loop below finds 2 days off accepted.
    const struct {
        std::string name;
        std::string id;
        Json more;
    } madeUp[] = {
        {"GameSave", "Hoard-1", {}},
        {"GameSave", "PlayerState-10", {}},
        {"GameSave", "PlayerState-11-Archive-hoard", {}},
        {"GameSave", "PlayerState-11-Archive-2026-3-11-Archive-2026-3-12", {}},
        {"GameSave", "PlayerState-11-Archive-" + DateOf(3, "{}-{}-{}"), {}},
        {"GameSave", "PlayerState-11-Archive-" + DateOf(-3, "{}-{}-{}"), {}},
        {"GameSave", "PlayerState-11-Archive-" + DateOf(-3000, "{}-{}-{}"), {}},
        {"GameSave", "PlayerState-11-Archive-2026-2-30", {}},
        {"GameSave", "PlayerState-11-Archive-2026-03-11", {}},
        {"GameSave", "PlayerState-11-Archive-2026-13-11", {}},
        {"GameSave", "PlayerState-11", {{"SubjectId", "hoard"}}},
        {"LogFile", "3_11_2026", {{"SubjectId", "hoard"}}},
        {"Hoard", "PlayerState-11", {}},
    };
    for (const auto& [name, id, more] : madeUp) {
        EXPECT_EQ(Code(ask(name, id, more)), 2003) << name << " " << id << more;
    }
    for (const int days : {-2, 0, 2}) {
        EXPECT_EQ(Code(ask("GameSave", "PlayerState-11-Archive-" + DateOf(days, "{}-{}-{}"))), 0) << days;
    }

    const Json match = Challenge(guest, NewGuest());
    const auto bytes = [](std::size_t count) { return std::string(count, 'x'); };
    const auto picture = [](std::size_t count) { return Png({.totalBytes = count}); };
    // Each kind comes with its limit and a maker of content valid at any size asked for. That way
    // size alone decides: the largest blob is not refused for its content, and one byte more gives
    // 413 and not 400.
    const struct {
        std::string url;
        std::size_t maxBytes;
        std::function<std::string(std::size_t)> body;
    } kinds[] = {
        {BlobUrl(guest, "Post"), 2 << 20, [](std::size_t count) { return SaveOf(count, 'x'); }},
        {BlobUrl(guest, "Post", "LogFile", "3_11_2026"), 2 << 20, bytes},
        {BlobUrl(guest, "Post", "ProfilePicture", "profile_picture"), 1 << 20, picture},
        {match["WriteStorageURL"]["FullUrl"], 16 << 10, bytes},
    };
    for (const auto& [url, maxBytes, body] : kinds) {
        SCOPED_TRACE(url.substr(0, 60));
        EXPECT_EQ(Http("PUT", url, body(maxBytes)).status, 200);
        EXPECT_EQ(Http("PUT", url, body(maxBytes + 1)).status, 413);
    }
    // The save of exactly 2 MiB is still there, so the larger one was refused without harm to it.
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get")).body, SaveOf(2 << 20, 'x'));
}

TEST_F(StorageService, APictureIsAWholePngOfAtMostTheSquareThatTheGameUploads) {
    const Guest guest = NewGuest();
    const std::string url = BlobUrl(guest, "Post", "ProfilePicture", "profile_picture");
    const std::string small = Png({.width = 2, .height = 2});
    std::string badSum = small;
    // The signature takes 8 bytes and the header chunk's length, type and data take 4 + 4 + 13, so
    // its checksum lies at bytes 29 to 32. Flipping a bit at 30 spoils the sum and leaves the
    // header's fields intact.
    badSum[30] ^= 1;
    // Rows of 3 grey pixels in Adam7's seven passes: 2 + 0 + 0 + 2 + 3 + 4 + 4 bytes with their filter bytes.
    const PngShape interlaced{.width = 3, .height = 3, .interlace = 1, .pixelBytes = 15};
    // The expected amount of pixel data follows from the header. A 2 by 2 grey picture has 2 rows
    // of 1 filter byte and 2 pixels, 6 bytes, so 5 and 7 miss it by one each way. A 3 by 3 one has
    // 12 bytes in plain rows but 15 when interlaced. The missing palette is cut out at byte 33,
    // right behind the header chunk: 15 bytes for a chunk of one colour.
    const struct {
        std::string what;
        std::string body;
        int status;
    } uploads[] = {
        {"the square", Png({.width = 256, .height = 256}), 200},
        {"a strip", Png({.width = 256, .height = 1}), 200},
        {"interlaced", Png(interlaced), 200},
        {"of a palette", Png({.colourType = 3}), 200},
        {"too wide", Png({.width = 257, .height = 1}), 400},
        {"too tall", Png({.width = 1, .height = 257}), 400},
        {"announcing 5600 square", Png({.width = 5600, .height = 5600, .pixelBytes = 1}), 400},
        {"of no pixels", Png({.width = 0, .height = 0, .pixelBytes = 0}), 400},
        {"only the signature", "\x89PNG\r\n\x1a\n" + std::string(3000, 'p'), 400},
        {"cut short", small.substr(0, small.size() - 1), 400},
        {"with more after its end", small + "x", 400},
        {"with a wrong checksum", badSum, 400},
        {"with fewer pixels than it announces", Png({.width = 2, .height = 2, .pixelBytes = 5}), 400},
        {"with more pixels than it announces", Png({.width = 2, .height = 2, .pixelBytes = 7}), 400},
        {"interlaced as if not", Png({.width = 3, .height = 3, .interlace = 1}), 400},
        {"of a depth that its colours do not take", Png({.depth = 3}), 400},
        {"of no such colour type", Png({.colourType = 5}), 400},
        {"of a palette that it lacks", Png({.colourType = 3}).replace(33, 15, ""), 400},
    };
    // The accepted uploads come first and the one with a palette is the last of them, which is why
    // the read after the loop expects that picture.
    for (const auto& [what, body, status] : uploads) {
        EXPECT_EQ(Http("PUT", url, body).status, status) << what;
    }
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get", "ProfilePicture", "profile_picture")).body, Png({.colourType = 3}))
        << "a refused upload keeps the picture before";
}

TEST_F(StorageService, ABlobIdIsNeverAPath) {
    const Guest guest = NewGuest();
    // Holds both a step up out of a folder and a piece of SQL. The id must work like any other:
    // reading the log back shows that the table is still there, and the walk through the folder
    // shows that no file or folder was named after it.
    const std::string id = "../escaped'); DROP TABLE blobs; --";
    EXPECT_EQ(Http("PUT", BlobUrl(guest, "Post", "LogFile", id), "log").status, 200);
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get", "LogFile", id)).body, "log");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder())) {
        EXPECT_THAT(entry.path().string(), testing::Not(testing::HasSubstr("escaped")));
    }
}

TEST_F(StorageService, AnUploadedPictureIsSeenByOthersUnderANewStampEachTime) {
    const Guest guest = NewGuest();
    const Json stamp{{"ProfilePictureTimestamp", StartTime}};
    const std::string upload = BlobUrl(guest, "Post", "ProfilePicture", "profile_picture");
    const std::string png = Png();
    // There is nothing to show before the first upload, so the profile cannot announce a picture
    // yet.
    EXPECT_EQ(Code(Social(guest, "UpdateProfilePicture", stamp)), 1002);
    EXPECT_EQ(Http("PUT", upload, "<svg/>").status, 400);
    EXPECT_EQ(Http("PUT", upload, png).status, 200);

    const Json me = Ok(Social(guest, "UpdateProfilePicture", stamp))["CurrentPlayer"];
    EXPECT_EQ(me["AvatarUrl"], "profile_picture");
    EXPECT_EQ(me["ProfilePictureTimestamp"], StartTime);
    // The same request again, without any advance of the clock in between, must still give a later
    // stamp, since the stamp is how others notice a new picture.
    EXPECT_GT(Social(guest, "UpdateProfilePicture", stamp)["CurrentPlayer"]["ProfilePictureTimestamp"], StartTime);

    const Guest viewer = NewGuest();
    // The viewer's own address names the other player as owner, and reading through it returns the
    // very bytes uploaded.
    EXPECT_EQ(Http("GET", BlobUrl(viewer, "Get", "ProfilePicture", "profile_picture", guest.id)).body, png);
    EXPECT_EQ(Code(Social(viewer, "PlayerReporting/ProfilePicture", {{"PlayerId", guest.id}})), 0);
}

} // namespace
} // namespace glimmer::test
