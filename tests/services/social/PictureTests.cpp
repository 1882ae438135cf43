/*
 * Checks the caches for players' pictures and for other images against a loopback server, whose
 * request count tells whether a picture was downloaded or found in memory or on the device. A new
 * ProfileImageCache stands for a new run of the game: its memory is empty while the files in the
 * data folder remain. Some tests overwrite those files to see the picture fetched again, and
 * others make the server fail or offer addresses outside the backend.
 */
#include "common/DeploymentSettings.h"
#include "common/GameFile.h"
#include "engine/core/Paths.h"
#include "services/social/ImageCache.h"
#include "services/social/ProfileImageCache.h"
#include "support/EngineTest.h"
#include "support/LoopbackServer.h"
#include "support/game/TestBackend.h"

namespace glimmer::test {
namespace {

/// The loopback server stands in for the backend, which keeps the players' pictures.
class PictureCacheTest : public EngineTest {
protected:
    PictureCacheTest() {
        // Serves requests for which a test has enqueued no reply of its own.
        _server.Handle([this](const auto&) { return LoopbackServer::Reply{.Body = _picture.EncodePng()}; });
        UseServicesAt(_server.Url());
    }
    // UseServicesAt changes settings that are shared by the whole program, so the earlier ones are
    // put back for the tests that follow.
    ~PictureCacheTest() override { DeploymentSettings::SetCurrent(_settings); }

    /// As in a new run of the game.
    Texture LoadAfresh(const std::string& id) {
        return Await(std::make_shared<ProfileImageCache>()->LoadProfileImage(_url, "k", id));
    }

    // Counts requests, not successes, so a download that fails is included.
    size_t Downloads() const { return _server.Requests().size(); }

    // A copy, taken before the constructor's body points the services at the loopback server.
    const DeploymentSettings _settings = DeploymentSettings::Current();
    // Stands before _server because the server's handler reads it: members are destroyed in
    // reverse order, so the picture outlives the server.
    const Texture _picture = Texture::FromPixels(2, 1, std::vector<Color>{{1, 0, 0}, {0, 0, 1}});
    LoopbackServer _server;
    // The word "secret" is there to be searched for in the log, where it must not appear.
    const std::string _url = _server.Url("/a.png?signature=secret");
    const std::shared_ptr<ProfileImageCache> _cache = std::make_shared<ProfileImageCache>();
};

TEST_F(PictureCacheTest, CallersShareALoadAndTheLeastRecentlyUsedPictureGoes) {
    // Not awaited before the second load is asked for, so both are under way for one key and must
    // end with the same texture from one request.
    const Task<Texture> other = _cache->LoadProfileImage(_url);
    const Texture loaded = Await(_cache->LoadProfileImage(_url));
    EXPECT_EQ(Await(other), loaded);
    EXPECT_EQ(Downloads(), 1);

    // Loading the first picture after each icon keeps it recently used. With the last icon the
    // cache holds one entry too many, and icon 1, untouched for longest, goes while icon 2 stays.
    for (size_t key = 1; key <= ProfileImageCache::MaxCachedImages; ++key) {
        _cache->CacheIcon(std::to_string(key), _picture);
        EXPECT_EQ(Await(_cache->LoadProfileImage(_url)), loaded);
    }
    EXPECT_EQ(Await(_cache->LoadProfileImage(_url, "2")), _picture);
    // Textures compare by identity here: the server's picture has the same pixels, yet one that
    // was loaded anew is not _picture.
    EXPECT_NE(Await(_cache->LoadProfileImage(_url, "1")), _picture);
}

TEST_F(PictureCacheTest, AnOutdatedOrDamagedCopyIsFetchedAgain) {
    // One request serves these three runs, since the copy on the device is used again. Id 2 does
    // not match the kept copy, so the next load makes the second request.
    LoadAfresh("1");
    LoadAfresh("1");
    LoadAfresh("");
    EXPECT_EQ(Downloads(), 1);
    LoadAfresh("2");
    EXPECT_EQ(Downloads(), 2);
    GameFile::WriteAllBytes(Paths::DataFolder() / "Images/k/k_18.bytes", "damaged");
    EXPECT_TRUE(LoadAfresh("2"));
    EXPECT_TRUE(TookError("Failed to load image from device"));

    const auto promotions = std::make_shared<ImageCache>();
    Await(promotions->LoadImage(_url));
    EXPECT_EQ(Await(promotions->LoadImage(_url)).Pixels(), _picture.Pixels());
    // Two requests from above, a third to replace the damaged copy, and a fourth for both loads by
    // the other cache.
    EXPECT_EQ(Downloads(), 4);
    // An image is kept as two files, and damage to either one must still end in the right pixels.
    for (const char* ending : {"_18.bytes", "_18.bytes.meta"}) {
        GameFile::WriteAllBytes(Paths::DataFolder() / (ImageCache::HashUrl(_url) + ending), "damaged");
        EXPECT_EQ(Await(promotions->LoadImage(_url)).Pixels(), _picture.Pixels());
    }
}

TEST_F(PictureCacheTest, APictureIsKeptAtTheSideThatShowsItAndThoseHeldWeighNoMoreThanFiftySuch) {
    constexpr int Side = ProfileImageCache::PictureSide;
    // Four sides by two is reduced to one side by half a side, so the proportions stay. A second
    // cache then finds it at that size without another request.
    _server.Enqueue({.Body = _picture.Resized(4 * Side, 2 * Side).EncodePng()});
    const Texture downloaded = Await(_cache->LoadProfileImage(_url, "wide"));
    EXPECT_EQ(std::pair(downloaded.Width(), downloaded.Height()), std::pair(Side, Side / 2));
    const Texture fromDevice = Await(std::make_shared<ProfileImageCache>()->LoadProfileImage(_url, "wide"));
    EXPECT_EQ(std::pair(fromDevice.Width(), fromDevice.Height()), std::pair(Side, Side / 2));
    EXPECT_EQ(Downloads(), 1);

    // The newest is held whatever it weighs, until the next comes.
    const Texture huge = _picture.Resized(8 * Side, 8 * Side);
    // Eight by eight sides weigh as much as 64 of the largest pictures kept, which is over the
    // limit of fifty by itself.
    _cache->CacheIcon("huge", huge);
    EXPECT_EQ(Await(_cache->LoadProfileImage(_url, "huge")), huge);
    _cache->CacheIcon("next", _picture);
    EXPECT_NE(Await(_cache->LoadProfileImage(_url, "huge")), huge);
    EXPECT_EQ(Downloads(), 2);

    const Texture square = _picture.Resized(Side, Side);
    for (size_t key = 1; key <= ProfileImageCache::MaxCachedImages; ++key) {
        _cache->CacheIcon(std::to_string(key), square);
    }
    EXPECT_EQ(Await(_cache->LoadProfileImage(_url, "1")), square) << "fifty of the largest kept fit";
}

TEST_F(PictureCacheTest, AFailedLoadReleasesItsKey) {
    _server.Enqueue({.Status = 404});
    // A failed load must not stay behind as the one its key's callers share, or later callers
    // would get the old failure. The last load below succeeds only if both failures released the
    // key.
    EXPECT_FALSE(Await(_cache->LoadProfileImage(_url, "k")));
    EXPECT_TRUE(TookError("Failed to download icon"));
    EXPECT_FALSE(Logged("secret"));

    const auto obstacle = Paths::DataFolder() / "Images/k";
    std::filesystem::remove_all(obstacle);
    // With a plain file in the folder's place the picture cannot be stored, and that error reaches
    // the caller as an exception.
    GameFile::WriteAllBytes(obstacle, "a file where the folder belongs");
    EXPECT_THROW(Await(_cache->LoadProfileImage(_url, "k")), std::system_error);
    std::filesystem::remove(obstacle);
    EXPECT_TRUE(Await(_cache->LoadProfileImage(_url, "k")));
}

TEST_F(PictureCacheTest, OnlyTheBackendIsAsked) {
    const auto file = ScratchFolder() / "private.png";
    GameFile::WriteAllBytes(file, _picture.EncodePng());
    LoopbackServer elsewhere;
    // This server would hand out a good picture, so an empty result means that the cache refused
    // the address, and its empty request list shows that it was never asked.
    elsewhere.Handle([this](const auto&) { return LoopbackServer::Reply{.Body = _picture.EncodePng()}; });
    for (const std::string& url :
         {"file://" + file.string(), file.string(), std::string("http://elsewhere.example/a.png"),
          std::string("https://elsewhere.example/a.png"), elsewhere.Url("/a.png?signature=secret"),
          "https://" + elsewhere.Host() + "/a.png"}) {
        EXPECT_FALSE(Await(_cache->LoadProfileImage(url))) << url;
    }
    EXPECT_TRUE(elsewhere.Requests().empty());
    EXPECT_EQ(Downloads(), 0);
    EXPECT_TRUE(Logged("Refused to load a player's picture from http://" + elsewhere.Host() + "/a.png?signature"));
    EXPECT_FALSE(Logged("secret"));
}

} // namespace
} // namespace glimmer::test
