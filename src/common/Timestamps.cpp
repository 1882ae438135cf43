/*
 * Converts between DateTime and the protobuf timestamp, which splits a moment into seconds since
 * 1970 and nanoseconds.
 */
#include "common/Timestamps.h"

namespace glimmer {

google::protobuf::Timestamp ToTimestamp(DateTime time) {
    using namespace std::chrono;
    const DateTime utc = time.Kind() == DateTimeKind::Local ? time.ToUniversalTime() : time;
    const TimeSpan::Duration sinceEpoch = (utc - DateTime::UnixEpoch()).ToDuration();
    // floor, unlike duration_cast, keeps the nanoseconds from being negative before 1970: half a
    // second before it becomes -1 s and 500,000,000 ns.
    const auto wholeSeconds = floor<seconds>(sinceEpoch);

    google::protobuf::Timestamp timestamp;
    timestamp.set_seconds(wholeSeconds.count());
    timestamp.set_nanos(static_cast<int32_t>(nanoseconds(sinceEpoch - wholeSeconds).count()));
    return timestamp;
}

DateTime ToDateTime(const google::protobuf::Timestamp& timestamp) {
    return FromUnixTime(timestamp.seconds()) + std::chrono::nanoseconds(timestamp.nanos());
}

} // namespace glimmer
