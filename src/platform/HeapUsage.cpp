/*
 * Reads the allocator's statistics and trims its free pages, at once or through the main thread's
 * queue.
 */
#include "platform/HeapUsage.h"

#include "engine/core/MainThread.h"

#include <malloc.h>

namespace glimmer {

HeapUsage HeapUsage::Measure() {
    const struct mallinfo2 heap = mallinfo2();
    // Blocks mapped on their own lie outside the arena, so `hblkhd` joins both sums.
    return {.UsedBytes = static_cast<std::int64_t>(heap.uordblks + heap.hblkhd),
            .ReservedBytes = static_cast<std::int64_t>(heap.arena + heap.hblkhd)};
}

void HeapUsage::ReleaseFreePagesSoon() {
    MainThread::Post(&ReleaseFreePages);
}

void HeapUsage::ReleaseFreePages() {
    malloc_trim(0);
}

} // namespace glimmer
