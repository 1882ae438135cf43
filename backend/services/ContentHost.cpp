#include "backend/LocalBackend.h"
#include "backend/Services.h"
#include "backend/core/Text.h"
#include "backend/http/Router.h"

#include <fstream>
#include <sstream>

namespace glimmer::backend {
namespace {

/// No segment may begin with a dot, which keeps the path inside the content folder.
bool IsPlainPath(const std::string& path) {
    constexpr std::size_t maxLength = 255;
    return path.size() <= maxLength && Matches(path, R"((/[\w-][\w.-]*)+)");
}

Response ServeFile(World& world, const Request& request) {
    const std::filesystem::path file = world.options.contentFolder / request.path.substr(1);
    if (!IsPlainPath(request.path) || !std::filesystem::is_regular_file(file)) {
        return {Status::NotFound, "No such file"};
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("Cannot read " + file.string());
    }
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return {Status::Ok, std::move(bytes).str(), BinaryContent};
}

} // namespace

void InstallContentHost(Router& router) {
    router.AddResource(Method::Get, "/Manifests/", ServeFile);
    router.AddResource(Method::Get, "/Assets/", ServeFile);
}

} // namespace glimmer::backend
