/*
 * Gathers repeated requests into one posted heap trim.
 */
#include "engine/core/Memory.h"

#include "engine/core/MainThread.h"

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace glimmer::Memory {
namespace {

bool releasePosted = false;

} // namespace

void ReleaseFreePagesSoon() {
    if (std::exchange(releasePosted, true)) {
        return;
    }
    MainThread::Post([] {
        // Cleared before the trim, so a request made after this point posts a new one.
        releasePosted = false;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

} // namespace glimmer::Memory
