#pragma once

#include "platform/HandOff.h"
#include "platform/StandIn.h"

#include <string>
#include <vector>

namespace glimmer {

struct SharedText {
    std::string Title;
    std::string Text;
};

/// Lets the player hand a text to another app.
class ShareSheet {
public:
    static ShareSheet& Current();
    virtual ~ShareSheet() = default;

    virtual void Share(SharedText text) = 0;
};

struct MailDraft {
    std::vector<std::string> To;
    std::string Subject;
    std::string Body;
    bool IsBodyHtml = false;
    /// Heads the list of mail apps to choose from.
    std::string ChooserTitle;
};

/// Opens a draft in one of the device's mail apps. Whether the player sends it is never known.
class MailComposer {
public:
    static MailComposer& Current();
    virtual ~MailComposer() = default;

    virtual void Open(MailDraft draft) = 0;
};

/// A desktop has no share sheet, so the player is shown what would have been shared.
struct DesktopShareSheet final : ShareSheet {
    void Share(SharedText text) override;

    Recording<SharedText> Shared;
};

/// Mail apps take no prepared body through a link reliably, so the player is shown the mail to send.
struct DesktopMailComposer final : MailComposer {
    void Open(MailDraft draft) override;

    Recording<MailDraft> Opened;
};

inline ShareSheet& ShareSheet::Current() {
    return StandIn<DesktopShareSheet>();
}

inline MailComposer& MailComposer::Current() {
    return StandIn<DesktopMailComposer>();
}

} // namespace glimmer
