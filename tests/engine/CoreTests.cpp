/*
 * Checks the parts of the engine that work without drawing: coroutine tasks and promises, events,
 * periodic updates, preferences, asset lookup and the folders of compiled layouts. Most tests
 * drive time themselves through RunFor, RunFrames, Jump or Await, so results do not depend on the
 * speed of the machine. Engine::Reset plays the part of a restart: it drops what is held in
 * memory, and what comes back after it was read from disk. Assets and layouts made by a test lie
 * under ScratchFolder().
 */
#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/UpdateManager.h"
#include "engine/internal/LayoutCache.h"
#include "engine/internal/qml/ScriptItem.h"
#include "support/EngineTest.h"

#include <fstream>
#include <thread>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

// Double is a member coroutine and so shows how long a task holds its object; the Note methods
// record their calls in order in Seen. EndLifetime is made public so that a test can end the
// object's life while its memory still stands.
class Worker : public Object {
public:
    using Object::EndLifetime;

    // The guard lives in the coroutine's frame, so Busy stays true while the input is awaited and
    // is put back however the frame ends: by the return, by an error or a cancellation.
    Task<int> Double(Task<int> input) {
        const ScopeGuard guard = HoldFlag(Busy);
        co_return 2 * co_await input;
    }

    void Note(int value) { Seen.push_back(value); }
    void NoteZero() { Seen.push_back(0); }

    bool Busy = false;
    std::vector<int> Seen;
};

Task<> FailAfter(Seconds wait) {
    co_await Delay(wait);
    throw std::runtime_error("boom");
}

// A coroutine's frame keeps a reference, view or pointer, not what it leads to, so such an
// argument may dangle after the first suspension. An engine object by reference is accepted all
// the same; a raw pointer to one is not.
static_assert(detail::SafeCoroutineArgument<std::string> && detail::SafeCoroutineArgument<const Worker&>);
static_assert(!detail::SafeCoroutineArgument<const std::string&> && !detail::SafeCoroutineArgument<std::string_view> &&
              !detail::SafeCoroutineArgument<std::span<int>> && !detail::SafeCoroutineArgument<Worker*>);

using Tasks = EngineTest;

TEST_F(Tasks, KeepTheirObjectUntilTheyEndAndServeSeveralAwaiters) {
    auto worker = std::make_shared<Worker>();
    const std::weak_ptr<Worker> watched = worker;
    const Promise<int> input;
    const Task<int> first = worker->Double(input.GetTask());
    const Task<int> second = worker->Double(input.GetTask());
    worker.reset();
    EXPECT_FALSE(watched.expired());

    // Both awaiters resume before SetResult returns, so each gives 2 * 21 = 42 without a frame in
    // between, and the worker goes with the last coroutine that held it.
    input.SetResult(21);
    EXPECT_EQ(first.Result(), 42);
    EXPECT_EQ(second.Result(), 42);
    EXPECT_TRUE(watched.expired());
    EXPECT_FALSE(input.TrySetResult(1));
}

TEST_F(Tasks, CarryErrorsAndCancellationAndReleaseTheirGuards) {
    const auto worker = std::make_shared<Worker>();
    const std::optional<Promise<int>> input{std::in_place};
    const Task<int> task = worker->Double(input->GetTask());
    EXPECT_TRUE(worker->Busy);
    // The cancellation runs through the awaiting task at once, which is why Busy is already false
    // below. The second call finds nothing left to cancel.
    EXPECT_TRUE(SafeCancelTask(input));
    EXPECT_FALSE(SafeCancelTask(input));
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_FALSE(worker->Busy);

    EXPECT_THROW(worker->Double({}).Result(), std::logic_error);
    // The input is already complete, so the error comes from the object: a temporary has no shared
    // owner for the coroutine to hold on to.
    EXPECT_THROW((void)Worker().Double(CompletedTask(1)), std::logic_error);
    // WhenAll waits for both tasks before it passes the error on: the failure comes after 1 s, yet
    // the clock reads 2 s when Await throws.
    EXPECT_THROW(Await(WhenAll({Delay(2s), FailAfter(1s)})), std::runtime_error);
    EXPECT_NEAR(Clock::Realtime(), 2, 0.001);
}

TEST_F(Tasks, ReportAFailureThatNobodyAwaitsOnceAndLater) {
    // One task goes through WrapErrors, the other is simply dropped. Even a wait of 0 s does not
    // fail within the call; after 2 s each has been reported one time, which makes two.
    WrapErrors(FailAfter(0s));
    (void)FailAfter(1s);
    EXPECT_FALSE(TookError("boom"));
    RunFor(2s);
    EXPECT_EQ(_sandbox.TakeErrors("boom"), 2);
}

TEST_F(Tasks, StillWaitingAreDestroyedByAReset) {
    auto worker = std::make_shared<Worker>();
    const std::weak_ptr<Worker> watched = worker;
    const Promise<int> input;
    // The exchange empties the test's pointer and its temporary dies with the statement, so the
    // waiting coroutine alone keeps the worker. The reset destroys that coroutine, and setting the
    // promise afterwards must not resume it.
    const Task<int> task = std::exchange(worker, nullptr)->Double(input.GetTask());
    Engine::Reset();
    EXPECT_TRUE(watched.expired());
    input.SetResult(1);
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(Tasks, FromACallbackOnAnotherThreadFinishOnTheMainThread) {
    std::function<void(bool, int)> callback;
    const auto task = CallbackWrapper::Await<bool, int>([&](auto done) { callback = done; });
    // After the join the callback has fully run, yet the task is still open: its result is taken
    // up on the main thread, here inside Await. A second call throws and does not replace the
    // first values.
    std::thread(callback, true, 7).join();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_THROW(callback(false, 8), std::logic_error);
    EXPECT_EQ(Await(task), std::pair(true, 7));
}

using Events = EngineTest;

TEST_F(Events, CallASnapshotButNeverADeadOwner) {
    Worker first;
    Worker removed;
    Worker dead;
    Event<int> event;
    // In the first raise `removed` is still in the snapshot and notes 1, then 0; `dead` is in it
    // too, but its life is checked at the call. In the second raise only NoteZero is left for
    // `removed`, which gives 1, 0, 0. The handler then repeats its work, so unsubscribing twice
    // must do no harm.
    event.Subscribe(&first, [&] {
        event.Unsubscribe(&removed, &Worker::Note);
        dead.EndLifetime();
    });
    event.Subscribe(&removed, &Worker::Note);
    event.Subscribe(&removed, &Worker::NoteZero);
    event.Subscribe(&dead, &Worker::Note);
    event.Raise(1);
    event.Raise(2);
    EXPECT_THAT(removed.Seen, ElementsAre(1, 0, 0));
    EXPECT_THAT(dead.Seen, ElementsAre());
    EXPECT_THROW(Ref(&dead)->NoteZero(), MissingObjectError);
}

TEST_F(Events, AResumeComesOnlyAfterAPause) {
    Worker listener;
    Application::PauseChanged.Subscribe(&listener, &Worker::Note);
    // The first false finds the application running and the second true finds it paused, so
    // neither raises the event.
    for (const bool paused : {false, true, true, false}) {
        Application::SetPaused(paused);
    }
    EXPECT_THAT(listener.Seen, ElementsAre(1, 0));
}

// Calls goes up before the error is thrown, so a failed update counts too, and the exchange clears
// FailOnce so that the retry succeeds. UpdateFrequencySeconds gives the time between two calls.
struct Periodic : Object, IUpdateable {
    void Update() override {
        ++Calls;
        if (std::exchange(FailOnce, false)) {
            throw std::runtime_error("boom");
        }
    }
    float UpdateFrequencySeconds() const override { return 1; }

    int Calls = 0;
    bool FailOnce = false;
};

using PeriodicUpdates = EngineTest;

TEST_F(PeriodicUpdates, ComeAfterAFullPeriodAndAreRetriedAfterAnError) {
    std::array<Periodic, 3> all;
    const auto calls = [&] { return std::array{all[0].Calls, all[1].Calls, all[2].Calls}; };
    for (Periodic& periodic : all) {
        UpdateManager::Instance().Register(&periodic);
        UpdateManager::Instance().Register(&periodic);
    }
    all[1].FailOnce = true;

    Jump(1s);
    EXPECT_THAT(calls(), ElementsAre(0, 0, 0));
    // The second object's error ends the calls of this frame before the third is reached. The next
    // frame calls the second again and the third for the first time, but not the first, whose new
    // period has just begun.
    RunFrames();
    EXPECT_THAT(calls(), ElementsAre(1, 1, 0));
    EXPECT_TRUE(TookError("boom"));
    RunFrames();
    EXPECT_THAT(calls(), ElementsAre(1, 2, 1));
    UpdateManager::Instance().Deregister(&all[0]);
    // Ten periods pass at once, yet each object still registered is called one time: missed
    // periods are not made up for.
    Jump(10s);
    EXPECT_THAT(calls(), ElementsAre(1, 3, 2));
}

// A call that ends a registration, its own or another's, takes effect from the next frame on: whoever was due already
// in this one is still called.
TEST_F(PeriodicUpdates, EndAfterTheFrameInWhichTheyWereDeregistered) {
    struct Leaving : Periodic {
        void Update() override {
            Periodic::Update();
            for (const IUpdateable* leaver : Leavers) {
                UpdateManager::Instance().Deregister(leaver);
            }
        }
        std::vector<const IUpdateable*> Leavers;
    };
    std::array<Leaving, 3> all;
    for (Leaving& periodic : all) {
        UpdateManager::Instance().Register(&periodic);
    }
    // The first object takes off itself and the second, which is due after it in the same frame.
    // The third stays registered and is called once in each jump, so it ends at 2.
    all[0].Leavers = {&all[0], &all[1]};

    Jump(1.5s);
    EXPECT_EQ(all[1].Calls, 1) << "due before the first call took it off";
    EXPECT_FALSE(UpdateManager::Instance().IsRegistered(&all[0]));
    EXPECT_FALSE(UpdateManager::Instance().IsRegistered(&all[1]));
    Jump(10s);
    EXPECT_EQ(all[0].Calls, 1);
    EXPECT_EQ(all[1].Calls, 1);
    EXPECT_EQ(all[2].Calls, 2);
}

using Storage = EngineTest;

TEST_F(Storage, PreferencesSurviveARestartAndADamagedFile) {
    Preferences::SetFloat("Volume", 1);
    Preferences::SetString("Locale", "de");
    Preferences::Save();
    Engine::Reset();
    EXPECT_EQ(Preferences::GetFloat("Volume"), 1);
    EXPECT_EQ(Preferences::GetString("Locale"), "de");
    // A value of another type gives the caller's default and is not taken for damage.
    EXPECT_EQ(Preferences::GetInt("Locale", 5), 5);
    EXPECT_FALSE(Preferences::WereDamaged());

    const std::filesystem::path file = Paths::DataFolder() / "preferences.json";
    std::ofstream(file) << "[1,";
    Engine::Reset();
    EXPECT_FALSE(Preferences::HasKey("Locale"));
    EXPECT_TRUE(Preferences::WereDamaged()) << "so that the start tells the player";
    Engine::Reset();
    EXPECT_FALSE(Preferences::WereDamaged()) << "the next run reads them anew";

    // A folder in the file's place fails the read itself; it is set aside, and the next save writes the file again.
    Engine::Reset();
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "stray");
    EXPECT_FALSE(Preferences::HasKey("Locale"));
    Preferences::SetString("Locale", "fr");
    Preferences::Save();
    Engine::Reset();
    EXPECT_EQ(Preferences::GetString("Locale"), "fr");
    EXPECT_TRUE(std::filesystem::is_directory(file.string() + ".unreadable-2/stray"));
}

TEST_F(Storage, AssetsResolveOnlyInsideThePackage) {
    AddAsset("UI/a.txt", "hello");
    // The file exists beside the `assets` folder, so both paths with `..` really lead to it and
    // would find it if they were let out.
    std::ofstream(ScratchFolder() / "secret.txt") << "secret";
    EXPECT_EQ(Paths::ReadAsset("UI/a.txt"), "hello");
    const std::string secret = ScratchFolder() / "secret.txt";
    for (const std::string& path :
         std::vector<std::string>{"../secret.txt", "UI/../../secret.txt", secret, "file://" + secret, "UI", ""}) {
        EXPECT_FALSE(Paths::FindAsset(path)) << path;
    }
}

// The package's lookups are remembered; a test's own folder must still win over them, found or not, and give way again.
TEST_F(Storage, ATestsOwnAssetsComeFirstEvenForPathsAlreadyLookedFor) {
    // Both lookups come before the assets are added, so that a hit and a miss are already
    // remembered when the test's folder takes over.
    const std::optional<std::filesystem::path> packaged = Paths::FindAsset("Kit/Icon.qml");
    ASSERT_TRUE(packaged);
    EXPECT_EQ(*packaged, Paths::ProjectFolder() / "assets/Kit/Icon.qml");
    EXPECT_FALSE(Paths::FindAsset("Kit/NoSuchLayout.qml"));

    AddAsset("Kit/Icon.qml", "Item {}");
    AddAsset("Kit/NoSuchLayout.qml", "Item {}");
    EXPECT_EQ(Paths::FindAsset("Kit/Icon.qml"), ScratchFolder() / "assets/Kit/Icon.qml");
    EXPECT_EQ(Paths::ReadAsset("Kit/NoSuchLayout.qml"), "Item {}");

    Paths::SetExtraAssetFolder({});
    EXPECT_EQ(Paths::FindAsset("Kit/Icon.qml"), packaged);
    EXPECT_FALSE(Paths::FindAsset("Kit/NoSuchLayout.qml"));
}

// A layout compiled against another version of a kit piece that it builds on must not be reused: a piece that gained a
// property moves the index of every property after it.
TEST_F(Storage, CompiledLayoutsAreKeptApartForEveryOtherVersionOfTheLayoutsOrOfTheItems) {
    const std::filesystem::path layouts = ScratchFolder() / "layouts";
    std::filesystem::create_directories(layouts / "Kit");
    const auto write = [&](const std::string& place, const std::string& text) {
        std::ofstream(layouts / place) << text;
    };
    write("Kit/Piece.qml", "Item { property string key }");
    write("Kit/qmldir", "Piece 1.0 Piece.qml");
    write("Kit/notes.txt", "not a layout");
    const QMetaObject* const items[] = {&ScriptItem::staticMetaObject};
    const QByteArray first = LayoutCacheKey(layouts, items);
    EXPECT_EQ(first.size(), 12);
    EXPECT_EQ(LayoutCacheKey(layouts, items), first);

    write("Kit/notes.txt", "still not a layout, and longer");
    EXPECT_EQ(LayoutCacheKey(layouts, items), first);

    const auto keyAfter = [&](const std::function<void()>& change) {
        change();
        return LayoutCacheKey(layouts, items);
    };
    // The changes add up, and each key must differ from all earlier ones, not just from the last.
    // Sorting then brings equal keys side by side.
    std::vector<QByteArray> keys{first};
    keys.push_back(keyAfter([&] { write("Kit/Piece.qml", "Item { property string value; property string key }"); }));
    keys.push_back(keyAfter([&] { write("Board.qml", "Piece {}"); }));
    keys.push_back(keyAfter([&] { write("Kit/helpers.js", "function f() {}"); }));
    keys.push_back(keyAfter([&] { write("Kit/qmldir", "Piece 1.0 Piece.qml\nHelpers 1.0 helpers.js"); }));
    // A rename keeps text, size and time, so here the file's place alone makes the difference.
    keys.push_back(keyAfter([&] { std::filesystem::rename(layouts / "Board.qml", layouts / "Kit/Board.qml"); }));
    // Same size, same text length: only the time of the change tells.
    keys.push_back(keyAfter([&] {
        const auto changed = std::filesystem::last_write_time(layouts / "Kit/Board.qml");
        std::filesystem::last_write_time(layouts / "Kit/Board.qml", changed + std::chrono::seconds(5));
    }));
    const QMetaObject* const otherItems[] = {&ScriptItem::staticMetaObject, &QObject::staticMetaObject};
    keys.push_back(LayoutCacheKey(layouts, otherItems));
    std::ranges::sort(keys);
    EXPECT_EQ(std::ranges::adjacent_find(keys), keys.end()) << "two versions share a folder";
}

// A game that updates leaves the compiled layouts of its old version behind; they go once unused for the time given.
TEST_F(Storage, CompiledLayoutsOfOtherVersionsGoOnceUnusedForTheirTime) {
    const std::filesystem::path caches = ScratchFolder() / "caches";
    const auto folder = [&](const char* key, std::chrono::hours age) {
        const std::filesystem::path place = LayoutCacheFolder(caches, key);
        std::filesystem::create_directories(place);
        std::ofstream(place / "layout.qmlc") << "compiled";
        // The age is set last, because writing a file into a folder renews the folder's own time.
        std::filesystem::last_write_time(place, std::filesystem::file_time_type::clock::now() - age);
        return place;
    };
    constexpr std::chrono::hours Week = std::chrono::days(7);
    // `kept` is far past the week but is named in the call and stays, `old` goes, and `recent` is
    // too young. `other` is as old as `kept`, but was not made by LayoutCacheFolder and must be
    // left alone.
    const std::filesystem::path kept = folder("aaaaaaaaaaaa", 30 * Week);
    const std::filesystem::path old = folder("bbbbbbbbbbbb", 2 * Week);
    const std::filesystem::path recent = folder("cccccccccccc", std::chrono::hours(1));
    const std::filesystem::path other = caches / "pictures";
    std::filesystem::create_directories(other);
    std::filesystem::last_write_time(other, std::filesystem::file_time_type::clock::now() - 30 * Week);

    ForgetUnusedLayoutCaches(caches, kept, Week);
    EXPECT_TRUE(std::filesystem::exists(kept / "layout.qmlc"));
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(recent / "layout.qmlc"));
    EXPECT_TRUE(std::filesystem::exists(other));

    ForgetUnusedLayoutCaches(ScratchFolder() / "no such folder", kept, Week);
}

} // namespace
} // namespace glimmer::test
