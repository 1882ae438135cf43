#pragma once

namespace glimmer::Memory {

/// At the start of the next frame, once however often it is asked for, gives the system back the pages of the heap
/// that hold nothing: those that a closed screen or dialog leaves scattered between the blocks still in use. By then
/// the frame that closed it has destroyed what it held. It takes well under a millisecond, so it suits a moment that
/// changes much, such as a switch of screens. Where the allocator has no such call, it does nothing.
void ReleaseFreePagesSoon();

} // namespace glimmer::Memory
