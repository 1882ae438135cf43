/*
 * Answers layouts' text lookups through one replaceable source function. Setting a source raises
 * the revision and signals it, so bindings that read the revision look their keys up again.
 */
#include "engine/internal/qml/Texts.h"

#include "engine/core/MainThread.h"
#include "engine/internal/Convert.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextSource.h"

namespace glimmer {
namespace {

std::function<std::string(std::string_view)> textSource;

} // namespace

void TextSource::Set(std::function<std::string(std::string_view)> source) {
    textSource = std::move(source);
    Texts::Instance().Invalidate();
}

std::string TextSource::Find(std::string_view key) {
    // Stays empty while no source is set.
    std::string text;
    if (textSource) {
        RunGuarded([&] { text = textSource(key); });
    }
    return text;
}

Texts& Texts::Instance() {
    static Texts instance;
    return instance;
}

QString Texts::find(const QString& key) const {
    return ToQt(TextSource::Find(key.toStdString()));
}

QString Texts::markup(const QString& richText) const {
    return ToQt(RichText::ToHtml(richText.toStdString()));
}

void Texts::Invalidate() {
    // Raised before the signal, because bindings read the new number as they run again.
    ++_revision;
    Q_EMIT changed();
}

} // namespace glimmer
