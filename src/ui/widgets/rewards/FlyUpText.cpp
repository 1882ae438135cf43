/*
 * Shows a short text, such as a granted amount, that flies in, flies on while it fades, and
 * destroys its widget. The grant overloads pass each resource grant on to the one that takes an id
 * and an amount, which waits, builds the widget and plays it. Text without an icon goes the same
 * way with an asset of its own.
 */
#include "ui/widgets/rewards/FlyUpText.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"FlyUpText"};
constexpr float EntryY = -1000;
constexpr float ExitY = 2000;
constexpr float LegSeconds = 0.5f;

} // namespace

GLIMMER_SCRIPT(FlyUpText);

Task<> FlyUpText::Play(std::vector<game::Grant> grants, Wait delay, bool system) {
    for (const game::Grant& grant : grants) {
        // One after the other, with the delay before each: two grants with a delay of 1 second
        // take about 4 seconds.
        co_await Play(grant, delay, system);
    }
}

Task<> FlyUpText::Play(game::Grant grant, Wait delay, bool system) {
    if (grant.grant_type() == game::ResourceGrant) {
        co_await Play(grant.grant_subject_id(), grant.grant_amount(), delay, system);
    } else {
        // Returns without waiting out the delay, so a list goes straight on to its next grant.
        Log.Error("Unhandled grant type: {}", game::GrantType_Name(grant.grant_type()));
    }
}

Task<> FlyUpText::Play(int resourceEtid, int amount, Wait delay, bool system) {
    co_await Delay(delay);
    FlyUpText& flyUp = Create("UI/Widgets/ResourceFlyup", system);
    UIManager::SetIcon(flyUp.IconContainer, resourceEtid);
    co_await flyUp.ShowIntroSplash(FormatGrouped(amount));
}

Task<> FlyUpText::PlayGeneric(std::string text, Wait delay, bool system) {
    co_await Delay(delay);
    co_await Create("UI/Widgets/GenericFlyUp", system).ShowIntroSplash(text);
}

FlyUpText& FlyUpText::Create(const std::string& assetPath, bool system) {
    const UIManager& ui = *ServiceLocator::UI;
    return *ServiceLocator::AssetManager->CreateAsset<FlyUpText>(assetPath,
                                                                 system ? ui.SystemCanvas() : ui.DialogCanvas());
}

Task<> FlyUpText::ShowIntroSplash(std::string text) {
    CurrencyAmount->SetText(text);
    GameObject& group = CurrencyDisplayGroup;
    group.SetAlpha(0);
    group.SetAnchoredPosition({0, EntryY});
    // Half a second in and half a second out, with the fade in the last quarter of a second.
    co_await Sequence(*this)
        .Append(Tweens::AnchoredY(group, 0, LegSeconds).SetEase(Ease::OutCubic))
        .Join(Tweens::Fade(group, 1, LegSeconds))
        .Append(Tweens::AnchoredY(group, ExitY, LegSeconds).SetEase(Ease::InCubic))
        .Join(Tweens::Fade(group, 0, LegSeconds / 2).SetDelay(LegSeconds / 2));
    Destroy();
}

} // namespace glimmer
