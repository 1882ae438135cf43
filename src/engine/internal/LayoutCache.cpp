/*
 * Names, locates and prunes the folders of compiled layouts. A digest over the item types and the
 * layout files becomes the key, the key behind a fixed prefix becomes the folder's name, and
 * pruning picks folders by that prefix and their age. The directory walks report errors through
 * codes, so a missing folder ends a walk early instead of throwing.
 */
#include "engine/internal/LayoutCache.h"

#include <QCryptographicHash>
#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace glimmer {
namespace {

// Shared by naming and pruning: folders made under another prefix would never be pruned.
constexpr std::string_view FolderPrefix = "qmlcache-";

bool IsLayoutSource(const std::filesystem::path& file) {
    const auto extension = file.extension();
    return extension == ".qml" || extension == ".js" || extension == ".mjs" || file.filename() == "qmldir";
}

} // namespace

QByteArray LayoutCacheKey(const std::filesystem::path& layouts, std::span<const QMetaObject* const> types) {
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (const QMetaObject* type : types) {
        digest.addData(type->className());
        // Goes in index order and includes inherited properties, so two that swap places change
        // the key.
        for (int index = 0; index < type->propertyCount(); ++index) {
            digest.addData(type->property(index).name());
            digest.addData(type->property(index).typeName());
        }
        for (int index = 0; index < type->methodCount(); ++index) {
            digest.addData(type->method(index).methodSignature());
        }
    }
    // The walk's order is the file system's, so the files are put in order first.
    std::vector<std::tuple<std::string, std::uintmax_t, long long>> files;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(layouts, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code unreadable;
        if (!entry->is_regular_file(unreadable) || !IsLayoutSource(entry->path())) {
            continue;
        }
        // A failed read yields a fixed fallback value, and the file still counts by its place.
        const auto size = entry->file_size(unreadable);
        const auto changed = entry->last_write_time(unreadable).time_since_epoch().count();
        // Relative, with forward slashes, so the key does not depend on where the layouts folder
        // stands.
        files.emplace_back(entry->path().lexically_relative(layouts).generic_string(), size,
                           static_cast<long long>(changed));
    }
    std::ranges::sort(files);
    for (const auto& [place, size, changed] : files) {
        // The extra byte is the string's closing zero. Without it, "a" with size 12 and "a1" with
        // size 2 would feed the digest the same bytes.
        digest.addData(QByteArrayView(place.data(), static_cast<qsizetype>(place.size() + 1)));
        digest.addData(QByteArray::number(static_cast<qulonglong>(size)) + ':' + QByteArray::number(changed) + ';');
    }
    // Twelve hex digits keep 48 of the digest's 160 bits, for a short folder name.
    return digest.result().toHex().left(12);
}

std::filesystem::path LayoutCacheFolder(const std::filesystem::path& caches, const QByteArray& key) {
    return caches / (std::string(FolderPrefix) + key.toStdString());
}

void ForgetUnusedLayoutCaches(const std::filesystem::path& caches, const std::filesystem::path& kept,
                              std::chrono::hours unused) {
    // Taken from the file clock, so that it compares directly with last_write_time.
    const auto before = std::filesystem::file_time_type::clock::now() - unused;
    std::error_code error;
    for (auto entry = std::filesystem::directory_iterator(caches, error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code unreadable;
        // On failure last_write_time returns the earliest time, which would pass for very old, so
        // the error is tested after it and the folder is left alone.
        if (entry->path() == kept || !entry->path().filename().string().starts_with(FolderPrefix) ||
            !entry->is_directory(unreadable) || entry->last_write_time(unreadable) >= before || unreadable) {
            continue;
        }
        // What cannot be removed now, say for a file in use, is tried again at the next start.
        std::filesystem::remove_all(entry->path(), unreadable);
    }
}

} // namespace glimmer
