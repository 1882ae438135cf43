#pragma once

#include "engine/core/Event.h"
#include "schema/tutorial_content.pb.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace game {
class EntityTemplate;
}

namespace glimmer {

class UXHighlightableElement;
class UXScriptRun;

/// What a screen may say besides the context. A script's context entries can ask for particular values.
struct UXScriptContextParams {
    int Int = -1;
    std::string Str;
    int Int2 = -1;
};

/// Owns the tutorial scripts. Screens report a context, and the first script of that context that may start is run,
/// one at a time. Only completion is saved: an interrupted script begins again from its first step.
class UXScriptManager final : public Object {
public:
    /// Indexes the scripts of the active series. Needs the player.
    void Init();

    /// Whether a script was started. A report that arrives while one runs is not kept.
    bool LookForAndStartScripts(game::UxScriptContext context, const UXScriptContextParams& params = {});
    /// The script that the same report would start now, or null.
    const game::UxScriptComponent* Peek(game::UxScriptContext context, const UXScriptContextParams& params = {}) const;
    bool HasUpcomingScript(game::UxScriptContext context, const UXScriptContextParams& params = {}) const;

    bool CanStartUxScript(const game::EntityTemplate& script, const UXScriptContextParams& params = {}) const;
    bool IsUXScriptComplete(const game::EntityTemplate& script) const;

    /// Starts it whatever its conditions say. It may have ended by the time this returns.
    void BeginUXScript(const game::EntityTemplate& script);
    void ForceCompleteCurrentScript();
    /// For the driver.
    void OnScriptCompleted(const game::EntityTemplate& script);

    bool IsScriptActive() const { return _activeScriptEtid.has_value(); }
    /// Null while none runs.
    const game::EntityTemplate* ActiveScript() const;
    Ref<UXScriptRun> ActiveDriver() const;
    /// The first element that the running step has highlighted, and its key.
    Ref<UXHighlightableElement> FirstHighlighted() const;
    std::optional<std::string> HighlightedKey() const;

    /// The gift of a complete script that is still to be collected, once a run. A script goes on past its gift at once
    /// and is done while the gift shows, so a game closed before the collect leaves the gift unclaimed, and nothing
    /// else would show it again. Only a gift that its step showed is offered: a script done without reaching it (ended
    /// early by the developer tools, or marked done by another script or a tool) never showed it as earned.
    std::optional<int> TakeUncollectedGift();
    /// The player's flag that a script's step has shown this gift, set as the step begins.
    static std::string GiftShownFlag(int giftEtid);

    Event<game::EntityTemplate> OnBeforeUXScriptBegin;
    Event<game::EntityTemplate> OnBeforeUXScriptEnded;

private:
    const game::EntityTemplate* FindStartable(game::UxScriptContext context, const UXScriptContextParams& params) const;

    /// Template ids, in the order in which they are tried.
    std::map<game::UxScriptContext, std::vector<int>> _relevantUXScriptsByContext;
    std::optional<int> _activeScriptEtid;
    Ref<UXScriptRun> _activeDriver;
    std::set<int> _giftsOffered;
};

/// For views, which also work where there is no manager.
namespace Tutorial {

bool IsScriptActive();
/// Reports the context, and tells whether a script was started.
bool LookForAndStartScripts(game::UxScriptContext context);

} // namespace Tutorial

} // namespace glimmer
