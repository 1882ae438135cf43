#include "platform/signin/DesktopUser.h"

#include "common/Guid.h"
#include "platform/SecureKeyStore.h"

namespace glimmer {

std::string DesktopUser::TokenFor(std::string_view provider) {
    const std::string key = std::string(provider) + "_token";
    std::string token = SecureKeyStore::GetValue(key);
    if (token.empty()) {
        token = NewGuid();
        SecureKeyStore::SetValue(key, token);
    }
    return token;
}

} // namespace glimmer
