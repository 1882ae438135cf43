/*
 * Turns a file error into a localized panic text and passes over other errors.
 */
#include "base/FileErrorPanic.h"

#include "base/localization/Loc.h"
#include "common/GameFile.h"

#include <system_error>

namespace glimmer {

std::optional<PanicReason> FileErrorPanic(const std::exception& error) {
    const bool isDiskFull = ExceptionUtils::IsHDFull(error);
    // The disk test stands on its own, so a full disk counts even when the exception is no
    // std::system_error.
    if (!isDiskFull && !dynamic_cast<const std::system_error*>(&error)) {
        return std::nullopt;
    }
    const std::string kind = isDiskFull ? "disk_full" : "file_error";
    std::string body = Loc::alize(LocalizationSheet::System, kind + "_body");
    return PanicReason{
        .Header = Loc::alize(LocalizationSheet::System, kind + "_header"), .Body = body, .Message = body};
}

} // namespace glimmer
