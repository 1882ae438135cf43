/*
 * Turns a storage request into its JSON entry, leaving out an empty blob or subject id.
 */
#include "services/storage/DesiredUrl.h"

#include "common/Guid.h"

namespace glimmer {

Json DesiredUrl::ToJsonDictionary() {
    if (UrlRequestId.empty()) {
        // Stored in the record, so repeated calls send the same id.
        UrlRequestId = NewGuid();
    }
    Json entry{{"BlobName", BlobName}};
    if (!BlobId.empty()) {
        entry["BlobId"] = BlobId;
    }
    if (!SubjectId.empty()) {
        entry["SubjectId"] = SubjectId;
    }
    entry["Action"] = ToString(Action);
    entry["UrlRequestId"] = UrlRequestId;
    entry["MetaData"] = Metadata;
    entry["PlayerId"] = PlayerId;
    return entry;
}

} // namespace glimmer
