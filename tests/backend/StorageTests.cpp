#include "BackendTest.h"

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;

class StorageService : public BackendTest {
protected:
    Json CreateSession(const Guest& guest) {
        return Ok(Post(guest, "/Storage", "StorageSession", {{"ShouldCreate", true}}))["SessionId"];
    }

    bool IsValid(const Guest& guest, const Json& session) {
        return Ok(Post(guest, "/Storage", "StorageSession", {{"SessionId", session}}))["SessionValid"];
    }
};

TEST_F(StorageService, ASaveComesBackByteForByteAndOnlyAMissingOneAnswers403) {
    const Guest guest = NewGuest();
    const std::string read = BlobUrl(guest, "Get");
    const std::string write = BlobUrl(guest, "Post");
    EXPECT_EQ(Http("GET", read).status, 403);

    const std::string save = "\0\xff\r\n save"s + std::string(2'000'000, '\x80');
    EXPECT_EQ(Http("PUT", write, save).status, 200);
    EXPECT_TRUE(Http("GET", read).body == save);

    EXPECT_EQ(Http("GET", read + "x").status, 401);
    EXPECT_EQ(Http("GET", "/Blobs").status, 401);
    EXPECT_EQ(Http("GET", write).status, 401);
    EXPECT_EQ(Http("PUT", read, "other").status, 401);
    EXPECT_EQ(Http("PUT", write, std::string(9 << 20, 'x')).status, 413);
    EXPECT_TRUE(Http("GET", read).body == save);

    Backend->AdvanceTime(24h * 91);
    EXPECT_EQ(Http("GET", read).status, 401);
}

TEST_F(StorageService, ASecondSignInTakesOverTheSave) {
    const Guest guest = NewGuest();
    const Json first = CreateSession(guest);
    const std::string firstWrite = BlobUrl(guest, "Post");
    EXPECT_TRUE(IsValid(guest, first));
    EXPECT_EQ(Http("PUT", firstWrite, "first").status, 200);

    const Json second = CreateSession(guest);
    EXPECT_FALSE(IsValid(guest, first));
    EXPECT_TRUE(IsValid(guest, second));
    EXPECT_EQ(Http("PUT", firstWrite, "stale").status, 409);
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get")).body, "first");
}

TEST_F(StorageService, AChangeOfPasswordEndsTheAddressesOfTheSessionsThatItEnds) {
    const Guest phone = NewGuest();
    Ok(AttachEmail(phone, "ann@example.org", "old"));
    CreateSession(phone);
    const std::string png = "\x89PNG\r\n\x1a\n pixels";
    EXPECT_EQ(Http("PUT", BlobUrl(phone, "Post", "ProfilePicture", "profile_picture"), png).status, 200);
    const std::string seenByOthers = BlobUrl(NewGuest(), "Get", "ProfilePicture", "profile_picture", phone.id);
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
    link["sessionToken"] = laptop.userToken;
    Ok(Identity("ChangePasswordWithToken", link));

    for (const auto& [method, url] : phones) {
        SCOPED_TRACE(method + " " + url.substr(0, 60));
        EXPECT_EQ(Http(method, url, png).status, 401);
    }
    EXPECT_EQ(Http("GET", seenByOthers).body, png) << "others still see the picture";
    EXPECT_EQ(Http("PUT", laptopsLog, "log").status, 200) << "the session that changed the password is kept";

    const Guest renewed = Guest::From(LoginByEmail("ann@example.org", "new"));
    CreateSession(renewed);
    EXPECT_EQ(Http("PUT", BlobUrl(renewed, "Post"), "renewed").status, 200);
    EXPECT_EQ(Http("GET", BlobUrl(renewed, "Get")).body, "renewed");
}

TEST_F(StorageService, OldArchivesAndLogsArePrunedButNeverTheSave) {
    const Guest guest = NewGuest();
    const auto archive = [&](const char* action, int day) {
        return BlobUrl(guest, action, "GameSave", "PlayerState-11-Archive-2026-3-" + std::to_string(day));
    };
    const auto log = [&](const char* action, int day) {
        return BlobUrl(guest, action, "LogFile", "3_" + std::to_string(day) + "_2026");
    };
    Http("PUT", BlobUrl(guest, "Post"), "save");
    for (int day = 1; day <= 31; ++day) {
        Http("PUT", archive("Post", day), "copy");
        Http("PUT", log("Post", day), "log");
    }
    EXPECT_EQ(Http("GET", archive("Get", 1)).status, 403);
    EXPECT_EQ(Http("GET", archive("Get", 2)).body, "copy");
    EXPECT_EQ(Http("GET", log("Get", 1)).status, 403);
    EXPECT_EQ(Http("GET", log("Get", 2)).body, "log");
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get")).body, "save");
}

TEST_F(StorageService, OnlyTheBlobsThatTheGameKeepsAreStoredEachWithinItsSize) {
    const Guest guest = NewGuest();
    const auto ask = [&](const std::string& name, const std::string& id, const Json& more = Json::object()) {
        Json wanted{{"BlobName", name}, {"BlobId", id}, {"Action", "Post"}, {"UrlRequestId", "r"}};
        if (more.is_object()) {
            wanted.update(more);
        }
        return Post(guest, "/Storage", "GenerateSignedUrl", {{"RequestedUrls", Json::array({wanted})}});
    };
    const struct {
        std::string name;
        std::string id;
        Json more;
    } madeUp[] = {
        {"GameSave", "Hoard-1", {}},
        {"GameSave", "PlayerState-10", {}},
        {"GameSave", "PlayerState-11-Archive-hoard", {}},
        {"GameSave", "PlayerState-11-Archive-2026-3-11-Archive-2026-3-12", {}},
        {"GameSave", "PlayerState-11", {{"SubjectId", "hoard"}}},
        {"LogFile", "3_11_2026", {{"SubjectId", "hoard"}}},
        {"Hoard", "PlayerState-11", {}},
    };
    for (const auto& [name, id, more] : madeUp) {
        EXPECT_EQ(Code(ask(name, id, more)), 2003) << name << " " << id << more;
    }
    EXPECT_EQ(Code(ask("GameSave", "PlayerState-11-Archive-2026-3-11")), 0);

    const std::string png = "\x89PNG\r\n\x1a\n";
    const Json match = Challenge(guest, NewGuest());
    const struct {
        std::string url;
        std::size_t maxBytes;
        std::string start;
    } kinds[] = {
        {BlobUrl(guest, "Post"), 2 << 20, ""},
        {BlobUrl(guest, "Post", "LogFile", "3_11_2026"), 2 << 20, ""},
        {BlobUrl(guest, "Post", "ProfilePicture", "profile_picture"), 1 << 20, png},
        {match["WriteStorageURL"]["FullUrl"], 16 << 10, ""},
    };
    for (const auto& [url, maxBytes, start] : kinds) {
        SCOPED_TRACE(url.substr(0, 60));
        EXPECT_EQ(Http("PUT", url, start + std::string(maxBytes - start.size(), 'x')).status, 200);
        EXPECT_EQ(Http("PUT", url, start + std::string(maxBytes + 1 - start.size(), 'y')).status, 413);
    }
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get")).body, std::string(2 << 20, 'x'));
}

TEST_F(StorageService, ABlobIdIsNeverAPath) {
    const Guest guest = NewGuest();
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
    const std::string png = "\x89PNG\r\n\x1a\n pixels";
    EXPECT_EQ(Code(Social(guest, "UpdateProfilePicture", stamp)), 1002);
    EXPECT_EQ(Http("PUT", upload, "<svg/>").status, 400);
    EXPECT_EQ(Http("PUT", upload, png).status, 200);

    const Json me = Ok(Social(guest, "UpdateProfilePicture", stamp))["CurrentPlayer"];
    EXPECT_EQ(me["AvatarUrl"], "profile_picture");
    EXPECT_EQ(me["ProfilePictureTimestamp"], StartTime);
    EXPECT_GT(Social(guest, "UpdateProfilePicture", stamp)["CurrentPlayer"]["ProfilePictureTimestamp"], StartTime);

    const Guest viewer = NewGuest();
    EXPECT_EQ(Http("GET", BlobUrl(viewer, "Get", "ProfilePicture", "profile_picture", guest.id)).body, png);
    EXPECT_EQ(Code(Social(viewer, "PlayerReporting/ProfilePicture", {{"PlayerId", guest.id}})), 0);
}

} // namespace
} // namespace glimmer::test
