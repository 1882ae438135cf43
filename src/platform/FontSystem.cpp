/*
 * Registers packaged font files with Qt and keeps the fallback lists in Qt's own table of
 * substitutes. LoadFont turns an asset key into a family name, and the fallback methods take such
 * names.
 */
#include "platform/FontSystem.h"

#include "engine/core/Paths.h"

#include <QFont>
#include <QFontDatabase>

namespace glimmer {
namespace {

QString RequireAsset(const std::string& key) {
    const auto file = Paths::FindAsset(key);
    if (!file) {
        throw std::runtime_error("No font is packaged as " + key);
    }
    return QString::fromStdString(file->string());
}

} // namespace

// Family names are given in lower case, because Qt keeps its lists of substitutes that way.

std::string FontSystem::DefaultFont() const {
    return "quicksand";
}

Task<std::int64_t> FontSystem::GetDownloadSize(std::string key) {
    // Called only for its exception on an unknown key.
    RequireAsset(key);
    co_return 0;
}

Task<std::string> FontSystem::LoadFont(std::string key) {
    const int id = QFontDatabase::addApplicationFont(RequireAsset(key));
    // For a file that Qt cannot load the id is -1 and the list of families is empty; `value(0)`
    // then gives an empty string where indexing would be out of range.
    co_return QFontDatabase::applicationFontFamilies(id).value(0).toLower().toStdString();
}

std::vector<std::string> FontSystem::Fallbacks(const std::string& font) const {
    std::vector<std::string> fallbacks;
    for (const QString& family : QFont::substitutes(QString::fromStdString(font))) {
        fallbacks.push_back(family.toStdString());
    }
    return fallbacks;
}

void FontSystem::SetFallbacks(const std::string& font, const std::vector<std::string>& fallbacks) {
    const QString family = QString::fromStdString(font);
    // Insertion appends to the list, so old fallbacks would otherwise stay ahead of the new ones.
    QFont::removeSubstitutions(family);
    for (const std::string& fallback : fallbacks) {
        QFont::insertSubstitution(family, QString::fromStdString(fallback));
    }
}

} // namespace glimmer
