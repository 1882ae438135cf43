/*
 * Checks the order in which SlowWork runs what several shares have queued, and how much one share
 * may queue. The fixture blocks the single thread, the test queues more, and Release() lets it all
 * run. The work's thread fills _ran under the mutex; _delivered has no lock, and relies on results
 * arriving on the thread that reads it.
 */
#include "BackendTest.h"
#include "backend/core/SlowWork.h"

#include <future>
#include <latch>
#include <mutex>

namespace glimmer::test {
namespace {

/// Slow work on one thread, held up by a first piece of work until the test lets it go, so that what is queued
/// meanwhile runs in the order that the queue gives it and in no other.
class HeldSlowWork : public testing::Test {
protected:
    static constexpr int PerShare = 3;

    HeldSlowWork() {
        EXPECT_TRUE(Queue("a", "held", [this] {
            _started.count_down();
            _released.wait();
        }));
        _started.wait();
    }

    ~HeldSlowWork() override { Release(); }

    bool Queue(const std::string& share, const std::string& name, std::function<void()> before = {}) {
        return _work.Start(
            share,
            [this, name, before = std::move(before)] {
                if (before) {
                    before();
                }
                // Locked only after before() has returned, so that the held work does not keep the
                // mutex while it waits.
                const std::scoped_lock lock(_mutex);
                _ran.push_back(name);
                return name;
            },
            [this](std::string result, std::exception_ptr) { _delivered.push_back(std::move(result)); });
    }

    void Release() {
        // The destructor releases again after a test has done so, and a second set_value would
        // throw.
        if (!_isReleased) {
            _isReleased = true;
            _release.set_value();
        }
    }

    std::vector<std::string> Ran() {
        const std::scoped_lock lock(_mutex);
        return _ran;
    }

    std::vector<std::string> _delivered;

private:
    std::latch _started{1};
    std::promise<void> _release;
    std::shared_future<void> _released = _release.get_future().share();
    bool _isReleased = false;
    std::mutex _mutex;
    std::vector<std::string> _ran;
    // Declared last and so destroyed first, while the mutex, the list and the future that its work
    // uses still exist.
    backend::SlowWork _work{1, PerShare};
};

TEST_F(HeldSlowWork, TakesEachShareInTurnSoThatOnesQueueWaitsBehindItselfAndNotBeforeTheOthers) {
    for (const char* name : {"a1", "a2"}) {
        EXPECT_TRUE(Queue("a", name));
    }
    EXPECT_TRUE(Queue("b", "b1"));
    EXPECT_TRUE(Queue("c", "c1"));
    EXPECT_TRUE(Queue("b", "b2"));
    Release();
    ASSERT_TRUE(WaitUntil([&] { return _delivered.size() == 6; }));
    // a2 was queued before b1 yet runs after c1: the first round takes a1, b1 and c1, one from
    // each share, and the second a2 and b2.
    const std::vector<std::string> order{"held", "a1", "b1", "c1", "a2", "b2"};
    EXPECT_EQ(Ran(), order);
    EXPECT_EQ(_delivered, order) << "each result comes back as its work ends";
}

TEST_F(HeldSlowWork, AShareHasABoundedAmountInHandAndOthersStillQueueBesideIt) {
    EXPECT_TRUE(Queue("a", "a1"));
    EXPECT_TRUE(Queue("a", "a2"));
    EXPECT_FALSE(Queue("a", "a3")) << "the held work counts among the share's";
    EXPECT_TRUE(Queue("b", "b1"));
    Release();
    ASSERT_TRUE(WaitUntil([&] { return _delivered.size() == 4; }));
    // By now held, a1 and a2 are all delivered, so the share has none of its three in hand.
    EXPECT_TRUE(Queue("a", "a4")) << "what has been delivered leaves room";
    ASSERT_TRUE(WaitUntil([&] { return _delivered.size() == 5; }));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"held", "a1", "b1", "a2", "a4"}));
}

} // namespace
} // namespace glimmer::test
