#pragma once

#include "ui/developer/ToolDialog.h"

namespace glimmer {

/// The hub of the developer tools, with what is known of the device, the build and the player. Its callers see to it
/// that a release build never opens it.
class DeveloperSettingsDialog final : public ToolDialog {
public:
    static Task<bool> Display() { return OpenTool("UI/Dialogs/DeveloperSettingsDialog", true); }

    void Close() override;

private:
    void Show() override;
    /// The tools, those that leave the hub closing it first.
    std::vector<Tool> InHub(std::vector<Tool> tools);
    Task<> RenderDebugText();

    std::string DebugText;
};

} // namespace glimmer
