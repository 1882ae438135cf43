#pragma once

#include "common/DateTime.h"

#include <google/protobuf/timestamp.pb.h>

namespace glimmer {

/// A local time is converted to UTC first; an unspecified one is stored as it stands.
google::protobuf::Timestamp ToTimestamp(DateTime time);

/// The moment in UTC. A field that was never set reads as 1970-01-01.
DateTime ToDateTime(const google::protobuf::Timestamp& timestamp);

} // namespace glimmer
