#include "player/GrantContext.h"

namespace glimmer {

std::string GrantContext::GetStatString() const {
    switch (_type) {
#define GLIMMER_GRANT_CONTEXT(name)                                                                                    \
    case GrantContextType::name:                                                                                       \
        return #name;
#include "player/GrantContextTypes.inc"
#undef GLIMMER_GRANT_CONTEXT
    }
    return std::to_string(static_cast<int>(_type));
}

} // namespace glimmer
