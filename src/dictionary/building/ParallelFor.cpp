#include "dictionary/building/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace Lexiweft {

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    const auto takeWork = [&] {
        try {
            for (std::size_t index = next++; index < count; index = next++) {
                work(index);
            }
        } catch (...) {
            next = count;
            throw;
        }
    };

    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    std::vector<std::future<void>> workers(std::min(count, cores));
    for (auto& worker : workers) {
        worker = std::async(std::launch::async, takeWork);
    }
    for (auto& worker : workers) {
        worker.get();
    }
}

} // namespace Lexiweft
