#pragma once

#include "platform/StandIn.h"

#include <filesystem>
#include <functional>
#include <string>

namespace glimmer {

enum class FilePermission { Denied, Granted, ShouldAsk };

/// Lets the player choose one of their own files.
class FilePicker {
public:
    /// The path is empty when the player chose none.
    using Callback = std::function<void(std::filesystem::path)>;

    static FilePicker& Current();
    virtual ~FilePicker() = default;

    virtual FilePermission CheckPermission() = 0;
    virtual FilePermission RequestPermission() = 0;

    /// Offers the files of a content type, such as "image/*". It calls back only if it answers `Granted`.
    virtual FilePermission PickFile(const std::string& contentType, Callback onPicked) = 0;
};

/// Browses the machine's folders in a form over the game.
struct DesktopFilePicker final : FilePicker {
    FilePermission CheckPermission() override { return Permission; }
    FilePermission RequestPermission() override { return Permission = AnswerWhenAsked; }
    FilePermission PickFile(const std::string& contentType, Callback onPicked) override;

    FilePermission Permission = FilePermission::Granted;
    FilePermission AnswerWhenAsked = FilePermission::Granted;
    /// Where browsing begins; the user's pictures when empty.
    std::filesystem::path Folder;
};

inline FilePicker& FilePicker::Current() {
    return StandIn<DesktopFilePicker>();
}

} // namespace glimmer
