/*
 * Answers from the machine's own addresses, without contacting a server.
 */
#include "platform/Reachability.h"

#include <QNetworkInterface>

namespace glimmer {

bool IsNetworkReachable() {
    return !QNetworkInterface::allAddresses().isEmpty();
}

} // namespace glimmer
