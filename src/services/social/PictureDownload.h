#pragma once

#include "engine/core/Task.h"
#include "engine/ui/Texture.h"

namespace glimmer {

struct DownloadedPicture {
    /// Empty on failure; `Error` then says why.
    Texture Picture;
    /// As received.
    std::string Bytes;
    std::string Error;
};

/// One attempt. Addresses come from other players too, so any that is not on the web fails without being opened.
/// The picture is read apart from the frame, at most `longestSide` pixels across.
Task<DownloadedPicture> DownloadPicture(std::string url, int longestSide = Texture::LongestSide);

} // namespace glimmer
