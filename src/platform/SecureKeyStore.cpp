/*
 * Keeps each value in a file of its own, whose path `FileOf` derives from the key for reading,
 * writing and deleting alike. `Require` turns a failed file operation into an exception with Qt's
 * error text. A missing file is no failure: it reads as empty, and deleting it does nothing.
 */
#include "platform/SecureKeyStore.h"

#include "engine/core/Paths.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace glimmer {
namespace {

namespace fs = std::filesystem;

/// Named by the key's bytes in hexadecimal, so that no key can act as a path.
QString FileOf(std::string_view key) {
    const fs::path folder = Paths::DataFolder() / "KeyStore";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    // The key "ab" gives "6162.key".
    const QByteArray name = QByteArray(key.data(), std::ssize(key)).toHex() + ".key";
    return QString::fromStdString(folder / name.toStdString());
}

void Require(bool succeeded, const QFileDevice& file) {
    if (!succeeded) {
        throw std::runtime_error("The secure key store failed: " + file.errorString().toStdString());
    }
}

} // namespace

std::string SecureKeyStore::GetValue(std::string_view key) {
    QFile file(FileOf(key));
    if (!file.exists()) {
        return {};
    }
    Require(file.open(QIODevice::ReadOnly), file);
    return file.readAll().toStdString();
}

void SecureKeyStore::SetValue(std::string_view key, std::string_view value) {
    QSaveFile file(FileOf(key));
    Require(file.open(QIODevice::WriteOnly), file);
    // `QSaveFile` remembers a failed write, so `commit` reports it and leaves the old value in
    // place.
    file.write(value.data(), std::ssize(value));
    Require(file.commit(), file);
}

void SecureKeyStore::DeleteValue(std::string_view key) {
    QFile file(FileOf(key));
    Require(!file.exists() || file.remove(), file);
}

} // namespace glimmer
