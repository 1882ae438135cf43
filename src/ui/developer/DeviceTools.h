#pragma once

#include "ui/developer/ToolDialog.h"

// The developer tools that show what is on the device: its log, its texts and its sounds.
namespace glimmer {
namespace LogSpooler {
enum class SpoolLevel;
}

/// Shows the end of the log file as it was on opening, sets its level, and uploads it.
class DebugLogDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/DebugLogDialog", true); }

private:
    void Show() override;
    void ChooseLevel(LogSpooler::SpoolLevel level);
    void OnClearLogs();
    Task<> UploadLogs();

    /// The storage path of the last upload, or why it failed.
    std::string _uploadOutcome;
};

/// Shows the device's locale, browses the loaded texts, and switches their masking.
class LocaleTestDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/LocaleTestDialog"); }

private:
    void Show() override;
    void ToggleTestMode();
    void ShiftLocSheet(int dir);
    void ShiftLocKey(int dir);

    Ref<ToolRowView> NonTestModeContainer;
    std::vector<Ref<ToolRowView>> TestModeContainer;
    bool IsTestStringMode = false;
    std::string ActiveLocSheetName;
    std::string ActiveLocKey;
    std::string _phrase;
};

/// Browses the sounds and plays them. Each group has one variation: the clip that the build made from its recipe.
class SoundTestDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/SoundTestDialog"); }

private:
    void Show() override;
    void PlayGroup();
    void ShiftGroup(int dir);

    std::string _activeGroup;
    bool _isMuted = false;
};

} // namespace glimmer
