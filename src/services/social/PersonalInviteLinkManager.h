#pragma once

#include "base/localization/LocalizationSheet.h"
#include "engine/core/Task.h"

namespace glimmer {

/// Keeps the player's one invite link alive, and writes the texts that carry it.
class PersonalInviteLinkManager final : public Object {
public:
    // The channel through which a link was shared: the last letter of its address.
    static constexpr char SourceEmail[] = "e";
    static constexpr char SourceSMS[] = "p";
    static constexpr char SourceCopy[] = "c";
    static constexpr char SourceShare[] = "s";

    /// Ends with a slash.
    static std::string HostName();
    static std::string ShortSourceToLongSource(std::string_view shortSource);

    /// True when it asked for a link, whether or not one came.
    Task<bool> GenerateInviteLinkIfRequired();
    bool HasShareableLink() const;

    /// Without a key, the standard invitation.
    std::string GetShareBody(std::string_view source, bool html, const game::LocalizationKey* localizationKey = nullptr,
                             const Substitutions& locSubs = {}) const;
};

} // namespace glimmer
