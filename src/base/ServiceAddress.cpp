/*
 * Joins paths to the deployment's base address as they are, adding no slash, and recognises own
 * addresses by that base's origin.
 */
#include "base/ServiceAddress.h"

#include "common/DeploymentSettings.h"
#include "engine/net/Url.h"

namespace glimmer {

std::string Services::Url(std::string_view path) {
    return DeploymentSettings::Current().ServicesUrl + std::string(path);
}

bool Services::IsOwnAddress(std::string_view url) {
    return glimmer::Url::IsSameOrigin(url, Services::Url(""));
}

} // namespace glimmer
