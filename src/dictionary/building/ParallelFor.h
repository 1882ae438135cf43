#pragma once

#include <cstddef>
#include <functional>

namespace Lexiweft {

/// Runs `work` for every index below `count` on worker threads, and waits. An exception stops the handing out of
/// indices and reaches the caller.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

} // namespace Lexiweft
