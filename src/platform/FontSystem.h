#pragma once

#include "engine/core/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace glimmer {

/// The text renderer's fonts, each known by its family name. On a phone a font asset may have to be downloaded first;
/// on the desktop it is packaged or it does not exist.
class FontSystem : public Object {
public:
    virtual std::string DefaultFont() const;

    /// In bytes; 0 for an asset that is on the device. Fails for an unknown key.
    virtual Task<std::int64_t> GetDownloadSize(std::string key);
    /// Empty when the asset holds no font. Fails for an unknown key.
    virtual Task<std::string> LoadFont(std::string key);

    /// The fonts that are tried, in order, for a glyph that `font` lacks.
    virtual std::vector<std::string> Fallbacks(const std::string& font) const;
    virtual void SetFallbacks(const std::string& font, const std::vector<std::string>& fallbacks);
};

} // namespace glimmer
