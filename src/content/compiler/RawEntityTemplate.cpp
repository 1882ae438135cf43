/*
 * Turns one content file into text, parsed JSON and a checksum. A read or parse error, or a top
 * level such as an array, is logged and gives nothing instead of an exception.
 */
#include "content/compiler/RawEntityTemplate.h"

#include "common/GameFile.h"
#include "common/HashUtils.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"RawEntityTemplate"};

} // namespace

std::optional<RawEntityTemplate> RawEntityTemplate::Load(const std::filesystem::path& fileName) {
    RawEntityTemplate raw;
    raw.FileName = fileName.string();
    try {
        raw.SourceText = GameFile::ReadAllText(fileName);
        raw.Data = Json::parse(raw.SourceText);
    } catch (const std::exception& error) {
        Log.Error("Caught exception parsing {} {}", raw.FileName, error.what());
        return std::nullopt;
    }
    if (!raw.Data.is_object()) {
        Log.Error("{} didn't contain a dictionary, might be invalid JSON", raw.FileName);
        return std::nullopt;
    }
    // Hashes the text rather than the parsed data, so a change of whitespace alone gives another
    // checksum.
    raw.FileCheckSum = HashUtils::CreateMD5(raw.SourceText);
    return raw;
}

} // namespace glimmer
