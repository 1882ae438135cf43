#pragma once

#include <cstdint>

namespace glimmer {

/// The process's heap, as the allocator sees it.
struct HeapUsage {
    static HeapUsage Measure();
    /// At the start of the next frame, gives the system back the pages of the heap that hold nothing: those that a
    /// closed screen or dialog leaves scattered between the blocks still in use, which that frame has destroyed by
    /// then. It takes well under a millisecond, so it suits a rare moment that changes much, such as a switch of
    /// screens.
    static void ReleaseFreePagesSoon();
    /// Now: for a moment when no frame waits, such as the loop's rest (`Application::CameToRest`), where what a burst
    /// of work left free would otherwise stay resident until the next switch of screens.
    static void ReleaseFreePages();

    std::int64_t UsedBytes = 0;
    std::int64_t ReservedBytes = 0;
};

} // namespace glimmer
