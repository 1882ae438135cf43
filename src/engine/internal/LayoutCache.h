#pragma once

#include <QByteArray>
#include <QMetaObject>

#include <filesystem>
#include <span>

namespace glimmer {

/// Names the folder of compiled layouts that fits these layouts and these item types. Qt reuses a compiled layout
/// while its own file stands unchanged, though it refers by index to the properties of the types that it uses: of our
/// items, and of the layouts that it builds on, whose own files may have changed (a kit piece that gained a property
/// would have its users write into the wrong ones). So the name reads every layout's place, size and time of change
/// under `layouts`, and every property and method of `types`.
QByteArray LayoutCacheKey(const std::filesystem::path& layouts, std::span<const QMetaObject* const> types);

} // namespace glimmer
