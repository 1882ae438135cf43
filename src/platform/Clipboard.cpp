/*
 * Moves text between UTF-8 strings and Qt's clipboard, which needs the `QGuiApplication` to exist
 * first.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace glimmer {

void Clipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string Clipboard::Text() {
    return QGuiApplication::clipboard()->text().toStdString();
}

} // namespace glimmer
