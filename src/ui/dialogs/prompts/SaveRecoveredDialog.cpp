/*
 * Picks the header, body and age line that match how a save was recovered. The outcome and the
 * save's time arrive as parameters, and the texts come from the System localization sheet.
 */
#include "ui/dialogs/prompts/SaveRecoveredDialog.h"

#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"

namespace glimmer {

void SaveRecoveredDialog::Show() {
    const auto& [recovered, saveTime] = Parameters();
    const auto text = [](std::string_view key, const Substitutions& subs = {}) {
        return Loc::alize(LocalizationSheet::System, key, subs);
    };
    const bool isFreshStart = recovered == SaveRecovery::Nothing;
    _title->SetText(text(isFreshStart ? "save_lost_header" : "save_recovered_header"));
    // The cloud text is the fallback for whatever value the earlier tests do not name.
    _body->SetText(text(isFreshStart                                    ? "save_lost_body"
                        : recovered == SaveRecovery::PreviousDeviceSave ? "save_recovered_previous_body"
                        : recovered == SaveRecovery::DeviceSave         ? "save_recovered_device_body"
                                                                        : "save_recovered_cloud_body"));
    // The line is hidden when there is no save to date. The same test guards the dereference of
    // saveTime below.
    _when->SetActive(!isFreshStart && saveTime);
    if (!isFreshStart && saveTime) {
        _when->SetText(text("save_recovered_when", {{"ago", StringUtils::FormatAgo(GameTime::Now() - *saveTime)}}));
    }
}

} // namespace glimmer
