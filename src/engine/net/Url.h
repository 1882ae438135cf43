#pragma once

#include <string>
#include <string_view>

namespace glimmer::Url {

/// Whether the game may talk to the address: over TLS to any host, in the clear only to this machine.
bool IsSecureOrLoopback(std::string_view url);

/// Throws std::invalid_argument unless it is.
void RequireSecureOrLoopback(std::string_view url);

/// Whether both addresses are valid and name the same scheme, host and port.
bool IsSameOrigin(std::string_view url, std::string_view other);

/// Puts the scheme before "host[:port][/path]": "http://" for this machine, "https://" for any other.
std::string WithScheme(std::string_view hostAndPath);

/// The address as a log may show it. Query values hold signatures and tokens, so only the keys are kept.
std::string WithoutQueryValues(std::string_view url);

/// Percent-encodes every byte but the unreserved characters of RFC 3986.
std::string EscapeData(std::string_view text);

} // namespace glimmer::Url
