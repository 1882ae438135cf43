#pragma once

#include <sys/types.h>

namespace glimmer::bench {

/// An X server without a graphics card for as long as this lives, as on a machine whose OpenGL is drawn by the
/// processor. The windows that this process opens from then on go to it, drawn as Qt Quick draws by default there.
class XServer {
public:
    XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer();

private:
    pid_t _pid = 0;
};

} // namespace glimmer::bench
