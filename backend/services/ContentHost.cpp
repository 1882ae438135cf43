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

Response ServeFileFrom(const std::filesystem::path& folder, const std::string& path) {
    const std::filesystem::path file = folder / path.substr(1);
    if (!IsPlainPath(path) || !std::filesystem::is_regular_file(file)) {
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

Response ServeFile(World& world, const Request& request, Errands&) {
    return ServeFileFrom(world.options.contentFolder, request.path);
}

/// The pictures of the development deployment's promotions and messages of the day.
Response ServePromoPicture(World& world, const Request& request, Errands&) {
    constexpr std::string_view prefix = "/Promo";
    return ServeFileFrom(world.options.configFolder / "promo", request.path.substr(prefix.size()));
}

/// Stands in for the rewards partner's account-linking page, so that a development build sends nobody outside.
Response ServePartnerPage(World&, const Request&, Errands&) {
    return {Status::Ok,
            "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Partner sign-up</title></head>"
            "<body><p>This page stands in for the rewards partner's sign-up, and signs nobody up. The game's own "
            "stand-in of this page is where a sign-up is confirmed.</p></body></html>",
            "text/html; charset=utf-8"};
}

} // namespace

void InstallContentHost(Router& router) {
    router.AddResource(Method::Get, "/Manifests/", ServeFile);
    router.AddResource(Method::Get, "/Assets/", ServeFile);
    router.AddResource(Method::Get, "/Promo/", ServePromoPicture);
    router.AddResource(Method::Get, "/Partner/link-account", ServePartnerPage);
}

} // namespace glimmer::backend
