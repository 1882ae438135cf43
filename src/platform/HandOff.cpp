/*
 * Describes as a HandOff what would go to another app: a share, a mail, a message or a link. The
 * share sheet and the mail composer raise DesktopHandOff::Missed with it and then record the
 * original. FromUrl sorts a URL by its scheme, PlainText reduces HTML to text, and AsText joins
 * the parts that are filled.
 */
#include "platform/HandOff.h"

#include "platform/Sharing.h"

#include <QUrl>
#include <QUrlQuery>

namespace glimmer {
namespace {

// Only `html` is lowered, so `tag` must be given in lower case. The size is tested first because
// `std::equal` reads as many characters of `html` as `tag` has.
bool StartsWithIgnoringCase(std::string_view html, std::string_view tag) {
    return html.size() >= tag.size() && std::equal(tag.begin(), tag.end(), html.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

std::string QueryValue(const QUrlQuery& query, const char* key) {
    return query.queryItemValue(key, QUrl::FullyDecoded).toStdString();
}

constexpr std::pair<const char*, char> Entities[] = {{"&lt;", '<'},   {"&gt;", '>'},   {"&quot;", '"'},
                                                     {"&#39;", '\''}, {"&nbsp;", ' '}, {"&amp;", '&'}};

} // namespace

void DesktopShareSheet::Share(SharedText text) {
    // Raised before the text is recorded, because the move below gives its strings away.
    DesktopHandOff::Missed.Raise({.What = HandOff::Kind::Share, .Subject = text.Title, .Text = text.Text});
    Shared.Add(std::move(text));
}

void DesktopMailComposer::Open(MailDraft draft) {
    std::string to;
    for (const std::string& address : draft.To) {
        to += (to.empty() ? "" : "\n") + address;
    }
    DesktopHandOff::Missed.Raise({.What = HandOff::Kind::Mail,
                                  .To = std::move(to),
                                  .Subject = draft.Subject,
                                  .Text = draft.IsBodyHtml ? HandOff::PlainText(draft.Body) : draft.Body});
    Opened.Add(std::move(draft));
}

std::string HandOff::AsText() const {
    std::string text;
    // Empty parts leave no gap: without a To, "Hi" and "Bye" become "Hi", a blank line and "Bye".
    for (const std::string* part : {&To, &Subject, &Text}) {
        if (!part->empty()) {
            text += (text.empty() ? "" : "\n\n") + *part;
        }
    }
    return text;
}

HandOff HandOff::FromUrl(const std::string& url) {
    const QUrl parsed(QString::fromStdString(url));
    const QUrlQuery query(parsed);
    // QUrl lowers the scheme while parsing, so "MAILTO:" matches too.
    if (parsed.scheme() == u"mailto") {
        return {.What = Kind::Mail,
                .To = parsed.path(QUrl::FullyDecoded).toStdString(),
                .Subject = QueryValue(query, "subject"),
                .Text = QueryValue(query, "body")};
    }
    if (parsed.scheme() == u"sms") {
        return {.What = Kind::Message, .Text = QueryValue(query, "body")};
    }
    return {.What = Kind::Link, .Text = url};
}

std::string HandOff::PlainText(std::string_view html) {
    std::string text;
    for (std::size_t at = 0; at < html.size();) {
        if (html[at] == '<') {
            // The prefixes leave the tag open, so "<br>" and "<br/>" both match.
            if (StartsWithIgnoringCase(html.substr(at), "<br") || StartsWithIgnoringCase(html.substr(at), "</p")) {
                text += '\n';
            }
            const std::size_t end = html.find('>', at);
            // A tag that is never closed swallows the rest of the text.
            at = end == std::string_view::npos ? html.size() : end + 1;
            continue;
        }
        const auto entity =
            std::ranges::find_if(Entities, [&](const auto& known) { return html.substr(at).starts_with(known.first); });
        if (entity != std::end(Entities)) {
            text += entity->second;
            // Steps over the whole entity, so its result is not decoded again: "&amp;lt;" becomes
            // "&lt;", not "<".
            at += std::string_view(entity->first).size();
        } else {
            text += html[at++];
        }
    }
    return text;
}

} // namespace glimmer
