/*
 * Runs the content download code against a loopback web server that hands out files from a scratch
 * folder and notes their names. The delivery tests publish a pack into that folder, start the
 * game's content loading against it, then check which files were requested, which errors were
 * logged and which number the loaded library holds. Since the server looks at the folder and flags
 * at the time of a request, a test can swap the pack or cut a download between two starts. Later
 * fixtures reuse the server for the editor's id lookup and for level files.
 */
#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "base/startup/DependencyExecutors.h"
#include "base/startup/StartupActions.h"
#include "common/DeploymentSettings.h"
#include "common/ProtoJson.h"
#include "common/http/HttpRequestManager.h"
#include "content/ContentFolder.h"
#include "content/KnownETs.h"
#include "content/compiler/ContentPack.h"
#include "content/delivery/ManifestManager.h"
#include "content/levels/EditorLevelDataManager.h"
#include "content/levels/LevelDataManager.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "support/LoopbackServer.h"
#include "support/game/PlayerTest.h"
#include "support/game/TestContent.h"

namespace glimmer::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// A content server that serves a folder.
class ContentHostTest : public PlayerTest {
protected:
    // The configuration must exist before its CDN address is set, so the environment is loaded
    // first. The handler captures this and reads _root for every request, which lets a test point
    // _root elsewhere after construction.
    ContentHostTest() {
        ServiceLocator::Requests.Emplace();
        Environment::Load();
        Environment::Current->Configuration.emplace().set_cdn_url(_server.Host());
        _server.Handle([this](const LoopbackServer::Request& request) -> LoopbackServer::Reply {
            // The leading "/" has to go: joining a path with an absolute one would drop _root and
            // keep only the right side.
            const fs::path file = _root / request.Path().substr(1);
            // Noted before the existence check, so a request that ends in a 404 counts as asked
            // too.
            _asked.push_back(file.filename());
            if (!fs::exists(file)) {
                return {.Status = 404};
            }
            // Only names that start with "GameData" are cut, so the manifest still arrives whole
            // and a failure comes from the pack.
            const bool isCut = _cutsGameData && _asked.back().starts_with("GameData");
            return {.Body = GameFile::ReadAllBytes(file),
                    .Fault = isCut ? LoopbackServer::Fault::CutShort : LoopbackServer::Fault::None};
        });
    }

    /// The names of the files requested since the last call.
    std::vector<std::string> TakeAsked() { return std::exchange(_asked, {}); }

    LoopbackServer _server;
    fs::path _root = ScratchFolder() / "host";
    bool _cutsGameData = false;
    std::vector<std::string> _asked;
};

// Publish changes what the host offers and Start takes it up. The device's files outlive a Start
// while the manager objects are replaced, so a second Start shows what was kept on disk.
class DeliveryTest : public ContentHostTest {
protected:
    /// Replaces the host's pack with one whose only template holds the number.
    void Publish(int number, const std::string& greeting = "Hi") {
        // Doubled braces are literal in a format string: number 1 gives "components": {"resource":
        // {"maxValue": 1}}. The name stays "e_a", so a later call overwrites the source file and
        // the pack keeps a single template.
        _sources.Add("e_a", fmt::format(R"("components": {{"resource": {{"maxValue": {}}}}})", number));
        game::LocalizationSet texts;
        texts.set_locale("en-US");
        (*(*texts.mutable_sheets())["General"].mutable_phrases())["greeting"] = greeting;
        // The greeting goes into the pack beside the template, so a test can change the texts and
        // leave the template data as it was.
        ContentPack::Write(_sources.Compile().value(), {texts}, Environment::Current->EnvironmentName(), _root);
    }

    /// Loads the manifest and the pack as a start of the game does, and tells whether that succeeded.
    bool Start() {
        // A new library for every start, so nothing in memory carries over. It is replaced even if
        // the start then fails, and LoadedNumber needs one that loaded.
        _library = std::make_shared<EntityTemplateManager>();
        // The manifest comes first, and && skips the library if it fails.
        return Await(ServiceLocator::Manifest.Emplace().Init(PublishedConfiguration(), {})) &&
               Await(_library->Init(Paths::DataFolder()));
    }

    /// What discovery names once the host's pack is out.
    game::GlobalConfiguration PublishedConfiguration() const {
        game::GlobalConfiguration configuration = *Environment::Current->Configuration;
        // Read from the host at each call, so a pack must be in _root before this is used, and a
        // new Publish is seen at once. The shared configuration is not touched, as this works on a
        // copy.
        configuration.mutable_android()->set_default_manifest_version(
            GameFile::ReadAllText(_root / ContentPack::VersionFileName));
        return configuration;
    }

    bool FetchNewContent() const {
        return Await(ManifestLoadDependencyAction::FetchNewContent(PublishedConfiguration(), {}));
    }

    // Id 1 is "e_a" in the id table of ContentFolder, the template that Publish writes.
    int LoadedNumber() const { return _library->GetEntityTemplateById(1)->components().resource().max_value(); }

    ContentFolder _sources{ScratchFolder() / "sources"};
    std::shared_ptr<EntityTemplateManager> _library;
};

TEST_F(DeliveryTest, TheBuiltPackIsDownloadedOnce) {
    // Set before Start, which reads the version file from _root.
    _root = Paths::BuildFolder() / "content";
    ASSERT_TRUE(Start());
    EXPECT_TRUE(_library->GetEntityTemplateById(KnownETs::GlobalTuningEtid)->components().has_global_tuning());
    EXPECT_THAT(TakeAsked(), ElementsAre(StartsWith("manifest-android-"), StartsWith("GameData-")));
    EXPECT_EQ(_library->DataVersionString(), "Local");

    // The second start finds both files on the device and requests nothing. Its version string is
    // now the one that the manifest requires, where the first start reported "Local".
    ASSERT_TRUE(Start());
    EXPECT_TRUE(_library->EntityTemplateExists("e_global_tuning"));
    EXPECT_THAT(TakeAsked(), ElementsAre());
    EXPECT_EQ(_library->DataVersionString(), ServiceLocator::Manifest->GetRequiredVersion("Data/GameData.bin"));

    // With true the pack is requested again, even though the device already has the current one.
    EXPECT_TRUE(Await(_library->InitLazily(true)));
    EXPECT_THAT(TakeAsked(), ElementsAre(StartsWith("GameData-")));
}

TEST_F(DeliveryTest, OnlyWhatChangedIsDownloadedAgain) {
    Publish(1);
    ASSERT_TRUE(Start());
    TakeAsked();

    PassTime(1h);
    // The number is the same and only the greeting differs, so a new manifest is needed but the
    // game data on the device still fits.
    Publish(1, "Hello");
    ASSERT_TRUE(Start());
    EXPECT_THAT(TakeAsked(), ElementsAre(StartsWith("manifest-")));

    Publish(2, "Hello");
    ASSERT_TRUE(Start());
    EXPECT_EQ(LoadedNumber(), 2);
    // Three packs were published into the same folder, yet the files of just one remain.
    EXPECT_EQ(FileUtils::GatherFiles(_root).size(), 4u) << "the host keeps no file of an older pack";
}

TEST_F(DeliveryTest, ACutOffDownloadLeavesTheOldPackUsable) {
    Publish(1);
    ASSERT_TRUE(Start());

    Publish(2);
    _cutsGameData = true;
    EXPECT_FALSE(Start());
    // The manifest arrived whole, so the error names the game data.
    EXPECT_TRUE(TookError("Failed to load game data zip from"));
    _sandbox.TakeErrors("");
    TakeAsked();

    // Naming the first pack again shows whether the cut download damaged it: only a manifest is
    // requested, so the pack's data was still on the device.
    Publish(1);
    ASSERT_TRUE(Start());
    EXPECT_EQ(LoadedNumber(), 1);
    EXPECT_THAT(TakeAsked(), ElementsAre(StartsWith("manifest-"))) << "the old pack was kept";
}

// A game left open into a new day brings the content that the day names to the device beside its own, and only when
// it is new; the running game goes on with its own until a start takes the new one up.
TEST_F(DeliveryTest, TheNewDaysContentIsBroughtBesideTheRunningGamesOwn) {
    Publish(1);
    ASSERT_TRUE(Start());
    TakeAsked();
    // Shared ownership keeps the manager alive, so the pointer comparisons below cannot match a
    // new manager that was put at the same address.
    const std::shared_ptr<ManifestManager> running = ServiceLocator::Manifest.Shared();
    ServiceLocator::GlobalEntityTemplateManager = _library;
    // False stands for "nothing new" here and for a failed download further down; the requests and
    // logged errors tell the two apart.
    EXPECT_FALSE(FetchNewContent());
    EXPECT_THAT(TakeAsked(), ElementsAre()) << "the day names the running content";

    PassTime(1h);
    Publish(2);
    _cutsGameData = true;
    EXPECT_FALSE(FetchNewContent());
    EXPECT_TRUE(TookError("Failed to load the content library of the new day"));
    _sandbox.TakeErrors("Failed to load");
    EXPECT_EQ(ServiceLocator::Manifest.Get(), running.get()) << "the running game keeps its manifest";
    TakeAsked();

    _cutsGameData = false;
    // The failed attempt had already stored the new manifest, so the retry requests only the game
    // data.
    EXPECT_TRUE(FetchNewContent());
    EXPECT_THAT(TakeAsked(), ElementsAre(StartsWith("GameData-"))) << "the new manifest came the first time";
    EXPECT_EQ(ServiceLocator::Manifest.Get(), running.get());
    EXPECT_EQ(LoadedNumber(), 1) << "the running library reads its own pack";

    // Start replaces both the manifest manager and _library, so from here LoadedNumber reads the
    // new pack: 2 instead of 1.
    ASSERT_TRUE(Start());
    EXPECT_THAT(TakeAsked(), ElementsAre()) << "the start finds the new content on the device";
    EXPECT_EQ(LoadedNumber(), 2);
    EXPECT_FALSE(FetchNewContent());
}

// The lobby, the game screen and most managers read the global tuning, so a pack without it fails the start at the
// content library, with a restart, rather than in the first of them to read it.
TEST_F(DeliveryTest, APackWithoutTheGlobalTuningFailsTheStart) {
    /// Notes how the actions that it is given end.
    class Recorder final : public IDependencyExecutor {
    public:
        void OnCompleted(BaseDependencyAction&) override { Completed = true; }
        void OnFailed(BaseDependencyAction&, const PanicReason& reason) override { Failure = reason; }

        bool Completed = false;
        std::optional<PanicReason> Failure;

    private:
        // Does nothing, because the test executes the action itself and needs the recorder only
        // for its callbacks.
        Task<> Run(ActionPtr) override { co_return; }
    };
    for (const bool hasTuning : {true, false}) {
        SCOPED_TRACE(hasTuning);
        if (hasTuning) {
            _root = Paths::BuildFolder() / "content";
        } else {
            // The first round left _root at the build folder. Without this reset, Publish would
            // write its one-template pack over the built content.
            _root = ScratchFolder() / "host";
            Publish(1);
        }
        // Succeeds in both rounds: loading a pack does not check for the tuning, the action below
        // does.
        ASSERT_TRUE(Start());
        // Start has filled _library, not this one, so the action gets a library that has yet to
        // load.
        ServiceLocator::GlobalEntityTemplateManager = std::make_shared<EntityTemplateManager>();
        const auto recorder = std::make_shared<Recorder>();
        const auto action = std::make_shared<EntityTemplateInitDependencyAction>();
        recorder->AddDependency(action);
        Await(action->Execute());
        EXPECT_EQ(recorder->Completed, hasTuning);
        if (hasTuning) {
            EXPECT_FALSE(recorder->Failure);
        } else {
            // ASSERT, since the next lines dereference the optional.
            ASSERT_TRUE(recorder->Failure);
            EXPECT_EQ(recorder->Failure->Message, "Failed to initialize content library");
            EXPECT_EQ(recorder->Failure->Solution, PanicSolution::Restart);
            EXPECT_TRUE(TookError("The content library has no global tuning"));
            _sandbox.TakeErrors("Failed to find entity template");
        }
    }
}

TEST_F(DeliveryTest, AnEmptyDataFileIsAFailure) {
    Publish(1);
    // Kept so that the host can be repaired below without a new Publish, which leaves the manifest
    // as it is.
    const std::string pack = GameFile::ReadAllBytes(ContentPack::FindGameData(_root));
    GameFile::WriteAllBytes(ContentPack::FindGameData(_root), "");
    EXPECT_FALSE(Start());
    EXPECT_EQ(_sandbox.TakeErrors("Failed to load game data zip"), 2);

    GameFile::WriteAllBytes(ContentPack::FindGameData(_root), pack);
    // Switched only after the host's file is whole again, so that the empty file now arises on the
    // device's side and not on the host's.
    GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::Empty;
    EXPECT_FALSE(Start());
    // The setting is shared by the whole program and would reach later tests. The check above is
    // an EXPECT, so this line runs even if it fails.
    GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::Normal;
    EXPECT_TRUE(TookError("Failed to setup data file appropriately"));
    EXPECT_TRUE(TookError("Failed to load game data zip file"));
}

TEST_F(DeliveryTest, DamagedCachesHeal) {
    Publish(1);
    ASSERT_TRUE(Start());
    // Both caches are spoilt, so the start has to notice each and fetch it anew, which the two
    // requests below confirm.
    GameFile::WriteAllBytes(ManifestManager::ManifestDataPath(), "\xFF\xFF");
    GameFile::WriteAllBytes(_library->GameZipFilePath(), "rubbish");

    TakeAsked();
    ASSERT_TRUE(Start()) << "in the same start";
    EXPECT_TRUE(TookError("Caught parse error while reading cached manifest"));
    EXPECT_THAT(TakeAsked(), ElementsAre(StartsWith("manifest-android-"), StartsWith("GameData-")));
    EXPECT_EQ(LoadedNumber(), 1);
}

TEST_F(DeliveryTest, AManifestThatDoesNotParseIsNotCached) {
    Publish(1);
    // The first request of a start is for the manifest, so that is what gets this answer.
    _server.Enqueue({.Body = "\xFF\xFF"});
    EXPECT_FALSE(Start());
    EXPECT_TRUE(TookError("Caught parse error while reading cached downloaded manifest"));
    // The manager stays in the locator after its failed Init and can still be asked; it reports
    // "none" as its version.
    EXPECT_EQ(ServiceLocator::Manifest->LoadedVersionString(), "none");
    EXPECT_FALSE(fs::exists(ManifestManager::ManifestDataPath()));
}

// The content server names some files with a leading "/", which their lookup leaves out.
TEST_F(ContentHostTest, AManifestEntryIsFoundWithoutOneLeadingSlash) {
    game::AssetManifest manifest;
    manifest.set_version("1.0.5");
    (*manifest.mutable_contents())["/GameData.zip"].set_version("2");
    (*manifest.mutable_contents())["//Strays"].set_version("3");
    // The cached manifest has the version that the configuration asks for, 1.0.5, so Init takes it
    // from disk and requests nothing.
    GameFile::WriteAllBytes(ManifestManager::ManifestDataPath(), manifest.SerializeAsString());
    game::GlobalConfiguration configuration = *Environment::Current->Configuration;
    configuration.mutable_android()->set_default_manifest_version("1.0.5");

    ASSERT_TRUE(Await(ServiceLocator::Manifest.Emplace().Init(configuration, {})));
    EXPECT_THAT(TakeAsked(), testing::IsEmpty());
    // One slash is dropped from a stored name: "/GameData.zip" is found as "GameData.zip", and
    // "//Strays" as "/Strays" but not as "Strays". The name asked for is not trimmed.
    EXPECT_EQ(ServiceLocator::Manifest->GetRequiredVersion("GameData.zip"), "2");
    EXPECT_EQ(ServiceLocator::Manifest->GetRequiredVersion("/Strays"), "3");
    EXPECT_EQ(ServiceLocator::Manifest->GetRequiredVersion("Strays"), std::nullopt);
    EXPECT_EQ(ServiceLocator::Manifest->GetRequiredVersion("/GameData.zip"), std::nullopt);
}

TEST(ManifestVersionTest, FollowsTheAppVersion) {
    struct Case {
        std::string Map, App, Expected;
    };
    // App 1.10.4 takes the entry of 1.10.0, which by text order would sort before 1.2.0. App 1.9.0
    // falls back to 1.2.0, and 1.1.9, below the only entry, gets the default. In the last row
    // 3.1.0 takes the value of 2.0.0, not that of the nearer 3.0.0. The last part is printed with
    // three digits, so 1.10.1 becomes 1.10.001.
    const Case cases[] = {
        {R"({"1.2.0": "1.2.5", "1.10.0": "1.10.1"})", "1.10.4", "1.10.001"},
        {R"({"1.2.0": "1.2.5", "1.10.0": "1.10.1"})", "1.9.0", "1.2.005"},
        {R"({"1.2.0": "1.2.5"})", "1.1.9", "9.9.009"},
        {R"({"2.0.0": "7.0.0", "3.0.0": "8.0.0"})", "3.1.0", "7.0.000"},
    };
    for (const auto& [map, app, expected] : cases) {
        const auto platform = ParseProtoJson<game::ApplicationConfiguration>(
            R"({"defaultManifestVersion": "9.9.9", "manifestVersionMap": )" + map + "}");
        EXPECT_EQ(ToVersionString(ManifestManager::DeriveRequiredVersion(platform, ApplicationVersion::Parse(app))),
                  expected);
    }
}

class EditorContentTest : public ContentHostTest {
protected:
    EditorContentTest() {
        DeploymentSettings settings = DeploymentSettings::Current();
        // The lambda holds a copy made before the address is changed. The guard is a member, so
        // the old settings return when the fixture is destroyed.
        _restoreSettings = ScopeGuard([settings] { DeploymentSettings::SetCurrent(settings); });
        settings.CmsBaseUrl = _server.Url("/cms");
        DeploymentSettings::SetCurrent(settings);
    }

    ScopeGuard _restoreSettings;
};

TEST_F(EditorContentTest, CompilesOnlyWhenTheCacheIsStaleOrBroken) {
    const ContentFolder sources(ScratchFolder() / "sources");
    sources.Add("e_a", R"("components": {})");
    // Replaces the folder handler. The spaces and blank lines check that the reader trims, and 42
    // differs from the 1 in ContentFolder's table, so the id must come from the server.
    _server.Handle([](const auto&) { return LoopbackServer::Reply{.Body = "e_a\t 42 \n \n"}; });
    int notices = 0;
    // Loads with a new library and returns the number of requests so far. A compile asks the
    // server once for ids, so a count that stays the same means the cache was used.
    const auto compilesSoFar = [&] {
        const auto library = std::make_shared<EntityTemplateManager>();
        EXPECT_TRUE(Await(library->LoadFromCachedEditorContent(
            {.DataFolder = sources.Path(), .HideLongOperation = [&] { ++notices; }})));
        EXPECT_EQ(library->GetEntityTemplateId("e_a"), 42);
        EXPECT_TRUE(TookError("Loaded from content library!") && TookError("Initialized index!"));
        return _server.Requests().size();
    };

    EXPECT_EQ(compilesSoFar(), 1u);
    EXPECT_THAT(_server.Requests()[0].Target, StartsWith("/cms?Action=MapContentIds&ProductId=37"));
    EXPECT_EQ(_server.Requests()[0].Body, "e_a\n");
    EXPECT_EQ(compilesSoFar(), 1u);

    sources.Write(".CachedContentLib", "\xFF");
    EXPECT_EQ(compilesSoFar(), 2u);
    EXPECT_TRUE(TookError("automatically regenerating"));

    // Dated an hour ahead so that the source is newer than the cache, however quickly the test
    // runs.
    fs::last_write_time(sources.Path() / "e_a.json", fs::file_time_type::clock::now() + 1h);
    EXPECT_EQ(compilesSoFar(), 3u);
    EXPECT_EQ(notices, 2);
}

TEST_F(EditorContentTest, RefusesMalformedIdRecords) {
    // A record is a name, a tab and a number: the first answer has a field too many, the second
    // has no number.
    for (const char* answer : {"e_a\t1\t2", "e_a\tone"}) {
        _server.Enqueue({.Body = answer});
        EXPECT_THAT([] { Await(EntityTemplatePreprocessor::MapContentIds({"e_a"})); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr("Got invalid record set back e_a")));
    }
}

class LevelDataTest : public ContentHostTest {
protected:
    // The 3 given to Init is part of the names of cached files, as in "WordLevelData_good_3.json".
    LevelDataTest() { Await(_levels->Init(3)); }

    void HostLevel(const std::string& id, std::string_view text = R"({"primaryLayout": {"hash": "h"}})") const {
        const fs::path folder = _root / "Assets/dev/android/LevelData/LevelData/RevisedSet";
        fs::create_directories(folder);
        GameFile::WriteAllText(folder / ("WordLevelData_" + id + ".json"), text);
    }

    std::shared_ptr<LevelDataManager> _levels = std::make_shared<LevelDataManager>();
};

TEST_F(LevelDataTest, CachesOnlyWhatParses) {
    HostLevel("good");
    HostLevel("bad", "{");
    // A broken cache file for a level that the host has intact: the load must pass over it and
    // return the hash "h" from the host.
    GameFile::WriteAllText(Paths::DataFolder() / "WordLevelData_good_3.json", "broken");

    EXPECT_EQ(Await(_levels->LoadLevelAsync("good")).value().primary_layout().hash(), "h");
    EXPECT_TRUE(TookError("Caught exception loading level good"));
    // Reads from the device, so the broken cache file has been replaced by the download.
    EXPECT_TRUE(_levels->LoadLevelImmediate("good"));

    EXPECT_FALSE(Await(_levels->LoadLevelAsync("bad")));
    EXPECT_TRUE(TookError("Caught error loading level data"));
    EXPECT_FALSE(_levels->HasLevelCached("bad"));
}

TEST_F(LevelDataTest, AnIdCannotLeadOutOfTheFolder) {
    // Both kinds of slash are refused before a request is made, hence two errors and nothing
    // asked.
    EXPECT_FALSE(Await(_levels->LoadLevelAsync("x/../../secret")));
    EXPECT_FALSE(_levels->LoadLevelImmediate("x\\y"));
    EXPECT_EQ(_sandbox.TakeErrors("Refused the level id"), 2);
    EXPECT_THAT(TakeAsked(), ElementsAre());

    HostLevel("good");
    const auto editor = std::make_shared<EditorLevelDataManager>(_root / "Assets/dev/android/LevelData");
    Await(editor->Init(0));
    EXPECT_TRUE(Await(editor->LoadLevelAsync("good")));
    // Without the check this id would resolve to the existing file of "good", so the exception
    // comes from the id and not from a missing file.
    EXPECT_THROW(editor->LoadLevelImmediate("x/../WordLevelData_good"), std::invalid_argument);
}

TEST_F(LevelDataTest, PrefetchesTheFollowingLevelsAndSkipsFailures) {
    std::vector<std::string> levels;
    for (int i = 1; i <= 3; ++i) {
        levels.push_back(fmt::format(R"({{"entityTemplateId": {0}, "components": {{"wordLevelReference":
                                         {{"levelId": {0}, "referencedLevelId": "level{0}"}}}}}})",
                                     i));
    }
    UseContent(levels);
    // Level 1 was already attempted, so prefetching begins with level 2 and adds the daily puzzle.
    GivePlayer(R"({"lastLevelAttempted": 1, "dailyPuzzleQueueRevised": ["daily"]})");
    // "level2" is left out on purpose: its 404 must not stop "level3" from being fetched.
    for (const char* id : {"level1", "level3", "daily"}) {
        HostLevel(id);
    }

    _levels->Update();
    // Update only starts the downloads, so the test runs on until the last level is there.
    EXPECT_TRUE(RunUntil([&] { return _levels->HasLevelCached("level3"); }));
    EXPECT_TRUE(_levels->HasLevelCached("daily"));
    EXPECT_FALSE(_levels->HasLevelCached("level1"));
    _sandbox.TakeErrors("WordLevelData_level2");
}

} // namespace
} // namespace glimmer::test
