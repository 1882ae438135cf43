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
    std::vector<Tool> CommonTools();
    std::vector<Tool> OtherTools();
    /// Puts the offered tools in their places.
    std::vector<Tool> Expand(const std::vector<Tool>& tools);
    /// Closes the hub first, since it would cover whatever the action opens.
    std::function<void()> Leaving(std::function<void()> action);
    Task<> RenderDebugText();

    std::string DebugText;
};

} // namespace glimmer
