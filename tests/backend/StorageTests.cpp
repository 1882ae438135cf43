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

TEST_F(StorageService, OldArchivesArePrunedButNeverTheSave) {
    const Guest guest = NewGuest();
    const auto archive = [&](const char* action, int day) {
        return BlobUrl(guest, action, "GameSave", "PlayerState-11-Archive-2026-3-" + std::to_string(day));
    };
    Http("PUT", BlobUrl(guest, "Post"), "save");
    for (int day = 1; day <= 31; ++day) {
        Http("PUT", archive("Post", day), "copy");
    }
    EXPECT_EQ(Http("GET", archive("Get", 1)).status, 403);
    EXPECT_EQ(Http("GET", archive("Get", 2)).body, "copy");
    EXPECT_EQ(Http("GET", BlobUrl(guest, "Get")).body, "save");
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
