#pragma once

namespace glimmer {

/// Whether the device has a network at all. Loopback counts, as the backend may run on this machine.
bool IsNetworkReachable();

} // namespace glimmer
