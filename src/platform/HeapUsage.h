#pragma once

#include <cstdint>

namespace glimmer {

/// The process's heap, as the allocator sees it.
struct HeapUsage {
    static HeapUsage Measure();

    std::int64_t UsedBytes = 0;
    std::int64_t ReservedBytes = 0;
};

} // namespace glimmer
