#pragma once

#include <QByteArray>
#include <QMetaObject>

#include <chrono>
#include <filesystem>
#include <span>

namespace glimmer {

/// Names the folder of compiled layouts that fits these layouts and these item types. Qt reuses a compiled layout
/// while its own file stands unchanged, though it refers by index to the properties of the types that it uses: of our
/// items, and of the layouts that it builds on, whose own files may have changed (a kit piece that gained a property
/// would have its users write into the wrong ones). So the name reads every layout's place, size and time of change
/// under `layouts`, and every property and method of `types`.
QByteArray LayoutCacheKey(const std::filesystem::path& layouts, std::span<const QMetaObject* const> types);

/// The folder of compiled layouts under `caches` for the version named by `key`.
std::filesystem::path LayoutCacheFolder(const std::filesystem::path& caches, const QByteArray& key);

/// Removes the folders of compiled layouts under `caches`, but `kept`'s, that nothing was written into for `unused`:
/// a game would otherwise keep one for every version that it ever ran. Another version that runs beside this one, as a
/// developer's second copy does, keeps its folder while it compiles into it.
void ForgetUnusedLayoutCaches(const std::filesystem::path& caches, const std::filesystem::path& kept,
                              std::chrono::hours unused);

} // namespace glimmer
