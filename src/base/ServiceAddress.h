#pragma once

#include <string>
#include <string_view>

namespace glimmer {

/// The query argument that names what a service is asked to do.
inline constexpr char ActionQueryStringArg[] = "Action";

/// Where the services of this deployment are. The clients of the services and the floor's reporters both post there.
namespace Services {

/// The address of a path on the services' host.
std::string Url(std::string_view path);

/// Whether the address is on the services' own host, as the signed storage addresses are.
bool IsOwnAddress(std::string_view url);

} // namespace Services
} // namespace glimmer
