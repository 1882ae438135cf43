/*
 * Chooses the tutorial script that fits a moment of the game, starts it on the views and tracks it
 * until it ends. Init must run first, with the player loaded: it indexes the scripts of the active
 * series by context, and FindStartable searches only that index. BeginUXScript then records the
 * script's id and the driver that the presenter returns, and OnScriptCompleted clears both. Apart
 * from this, TakeUncollectedGift looks through finished scripts for rewards that were shown but
 * not claimed.
 */
#include "meta/tutorial/UXScriptManager.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "content/ET.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "meta/tutorial/TutorialPresenter.h"
#include "meta/tutorial/ViewRequirementsManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"UXScriptManager"};

bool IsOfActiveSeries(const game::UxScriptComponent& script) {
    const auto& active = GameState::Player->Tuning().active_ux_script_series();
    // A script without a series is left out, even if the tuning were to list an empty name.
    return !script.series_id().empty() && std::ranges::find(active, script.series_id()) != active.end();
}

bool Accepts(const game::UxScriptComponentContext& entry, const UXScriptContextParams& params) {
    // A wanted number of 0 or less is a wildcard: 0 accepts a given 7, while 3 accepts only 3. An
    // empty text modifier likewise accepts any text.
    const auto accepts = [](int wanted, int given) { return wanted <= 0 || wanted == given; };
    return accepts(entry.context_modifier_int(), params.Int) && accepts(entry.context_modifier_int_2(), params.Int2) &&
           (entry.context_modifier().empty() || entry.context_modifier() == params.Str);
}

bool AcceptsAny(const game::UxScriptComponent& script, const UXScriptContextParams& params) {
    return script.contexts().empty() ||
           std::ranges::any_of(script.contexts(), [&](const auto& entry) { return Accepts(entry, params); });
}

} // namespace

void UXScriptManager::Init() {
    // Clearing first lets Init run again without listing each script twice.
    _relevantUXScriptsByContext.clear();
    int count = 0;
    for (const game::EntityTemplate* script :
         GameState::Player->Templates().GetEntityTemplatesByTag(game::EntityTag::UXScript, /*includeAbstract=*/true)) {
        const game::UxScriptComponent& component = script->components().uxscript();
        if (IsOfActiveSeries(component)) {
            for (const game::UxScriptComponentContext& entry : component.contexts()) {
                _relevantUXScriptsByContext[entry.context()].push_back(script->entity_template_id());
            }
            ++count;
        }
    }
    Log.Info("Initialized ux script manager - {} scripts loaded", count);
}

// Starting and peeking both go through FindStartable, so under unchanged conditions Peek names the
// script that this would start.
bool UXScriptManager::LookForAndStartScripts(game::UxScriptContext context, const UXScriptContextParams& params) {
    const game::EntityTemplate* script = FindStartable(context, params);
    if (script) {
        BeginUXScript(*script);
    }
    return script != nullptr;
}

const game::UxScriptComponent* UXScriptManager::Peek(game::UxScriptContext context,
                                                     const UXScriptContextParams& params) const {
    const game::EntityTemplate* script = FindStartable(context, params);
    // The pointer leads into the script's template and gives nothing to free.
    return script ? &script->components().uxscript() : nullptr;
}

bool UXScriptManager::HasUpcomingScript(game::UxScriptContext context, const UXScriptContextParams& params) const {
    return Peek(context, params) != nullptr;
}

const game::EntityTemplate* UXScriptManager::FindStartable(game::UxScriptContext context,
                                                           const UXScriptContextParams& params) const {
    const auto listed = _relevantUXScriptsByContext.find(context);
    // Only one script runs at a time, so nothing is startable while one is active. Simulator
    // builds start none.
    if (GameConstants::IsSimulatorBuild || IsScriptActive() || listed == _relevantUXScriptsByContext.end()) {
        return nullptr;
    }
    // The list keeps the order in which Init met the templates, and the first script that may
    // start wins.
    for (const int etid : listed->second) {
        if (const game::EntityTemplate& script = ET::Require(etid); CanStartUxScript(script, params)) {
            return &script;
        }
    }
    return nullptr;
}

bool UXScriptManager::CanStartUxScript(const game::EntityTemplate& script, const UXScriptContextParams& params) const {
    const game::UxScriptComponent& component = script.components().uxscript();
    // A completed script never qualifies again. The view requirements come last and need the
    // service that InstallTutorial creates at process start.
    return !IsUXScriptComplete(script) && AcceptsAny(component, params) &&
           RequirementManager::CheckVisibleAndUnlocked(component) &&
           ServiceLocator::ViewRequirements->CheckVisibleAndUnlocked(component.view_requirements());
}

bool UXScriptManager::IsUXScriptComplete(const game::EntityTemplate& script) const {
    return GameState::Player->IsUXScriptComplete(script.entity_template_id());
}

void UXScriptManager::BeginUXScript(const game::EntityTemplate& script) {
    Stats::Count(StatsAction::ftue_start, StatsProp::entity_template_name, ET::GetName(script));
    // The id is set before the event and the driver, so listeners and the views already find this
    // script through ActiveScript.
    _activeScriptEtid = script.entity_template_id();
    if (_activeDriver) {
        // This is only logged: the new script starts anyway, and its driver takes the place of the
        // old one.
        Log.Error("Active driver wasn't cleaned up");
    }
    OnBeforeUXScriptBegin.Raise(script);
    // The presenter returns nothing when the script has already ended. Storing that empty
    // reference would also drop the driver of another script begun in the meantime.
    if (const Ref<UXScriptRun> driver = ServiceLocator::TutorialPresenter->RunScript(script)) {
        _activeDriver = driver;
    }
}

void UXScriptManager::ForceCompleteCurrentScript() {
    if (_activeDriver) {
        _activeDriver->ForceComplete();
    }
}

void UXScriptManager::OnScriptCompleted(const game::EntityTemplate& script) {
    // Listeners run before the id and the driver are cleared, so they can still ask for the script
    // that is ending.
    OnBeforeUXScriptEnded.Raise(script);
    // The script's completion, enqueued just before, is kept first: a crash a moment after the report would otherwise
    // have the script run, pay and be reported done again.
    ReportOnceSaved([name = std::string(ET::GetName(script))] {
        Stats::Count(StatsAction::ftue_complete, StatsProp::entity_template_name, name);
    });
    // The completion of a script other than the active one is still reported but leaves the active
    // one in place.
    if (_activeScriptEtid == script.entity_template_id()) {
        _activeScriptEtid.reset();
        _activeDriver = {};
    }
}

// Walks all script templates and not the index from Init, so a gift from a series that is no
// longer active is still found.
std::optional<int> UXScriptManager::TakeUncollectedGift() {
    const Player& player = *GameState::Player;
    for (const game::EntityTemplate* script :
         player.Templates().GetEntityTemplatesByTag(game::EntityTag::UXScript, /*includeAbstract=*/true)) {
        // The running script is passed over even if it is already complete, since it may still be
        // handing out its gift itself.
        if (!IsUXScriptComplete(*script) || script->entity_template_id() == _activeScriptEtid) {
            continue;
        }
        for (const game::UXScriptState& state : script->components().uxscript().states()) {
            for (const game::UXScriptAction& step : state.actions()) {
                if (!step.has_single_time_reward()) {
                    continue;
                }
                const int gift = step.single_time_reward().entity_template_id();
                const game::EntityTemplate* reward = player.GetEntityTemplateById(gift);
                // The conditions run in order, and the insert comes last on purpose: it records
                // the gift as offered only once all the others hold. It fails for a gift already
                // in the set, so this manager offers each gift at most once, and a gift whose
                // requirements do not pass yet can still be offered later.
                if (reward && reward->components().has_single_time_grant() && player.GetFlag(GiftShownFlag(gift)) > 0 &&
                    !player.HasClaimedSingleTimeReward(gift) &&
                    RequirementManager::CheckVisibleAndUnlocked(
                        reward->components().single_time_grant().claim_requirements()) &&
                    _giftsOffered.insert(gift).second) {
                    return gift;
                }
            }
        }
    }
    return std::nullopt;
}

// Gift 42 gives "UXScriptGiftShown_42". Flags already stored for players depend on this text, so
// changing it would lose track of the gifts shown.
std::string UXScriptManager::GiftShownFlag(int giftEtid) {
    return fmt::format("UXScriptGiftShown_{}", giftEtid);
}

// Null when no script is recorded as active. The id alone decides, so a script counts here even
// before it has a driver.
const game::EntityTemplate* UXScriptManager::ActiveScript() const {
    return _activeScriptEtid ? ET::Get(*_activeScriptEtid) : nullptr;
}

Ref<UXScriptRun> UXScriptManager::ActiveDriver() const {
    return _activeDriver;
}

// Without a driver there is nothing highlighted: this answers null, and HighlightedKey an empty
// optional.
Ref<UXHighlightableElement> UXScriptManager::FirstHighlighted() const {
    return _activeDriver ? _activeDriver->FirstHighlighted() : nullptr;
}

std::optional<std::string> UXScriptManager::HighlightedKey() const {
    return _activeDriver ? _activeDriver->HighlightedKey() : std::nullopt;
}

bool Tutorial::IsScriptActive() {
    return ServiceLocator::UXScripts && ServiceLocator::UXScripts->IsScriptActive();
}

bool Tutorial::LookForAndStartScripts(game::UxScriptContext context) {
    return ServiceLocator::UXScripts && ServiceLocator::UXScripts->LookForAndStartScripts(context);
}

} // namespace glimmer
