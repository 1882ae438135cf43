/*
 * Shows one stage of word levels as a page of tiles, with arrows to the neighbouring stages. The
 * dialog holds only the stage's etid and reads its content again for each render, so turning a
 * page means storing a new etid and rendering. Each tile loads its level's word asynchronously and
 * stays locked to taps until that arrives. A tap on an unlocked tile goes back to the dialog,
 * which begins the level and closes.
 */
#include "ui/levels/StageDetailsDialog.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "commands/levels/WordLevelCommands.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "content/levels/ILevelDataManager.h"
#include "engine/core/ScopeGuard.h"
#include "game/leaderboards/GameLeaderboardManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr std::size_t ShortestWord = 3;

/// Empty for a level that the content lacks.
const game::WordLevelReferenceComponent& LevelOf(int etid) {
    const game::EntityTemplate* const level = GameState::Player->GetEntityTemplateById(etid);
    // The protobuf default instance is static, so the returned reference never points at a
    // temporary.
    return level ? level->components().word_level_reference() : game::WordLevelReferenceComponent::default_instance();
}

/// Developers may look ahead.
bool IsPast(int levelEtid) {
    return !GameConstants::IsReleaseBuild() || GameState::Player->IsLevelCompleted(levelEtid);
}

} // namespace

GLIMMER_SCRIPT(StageDetailsItem);
GLIMMER_SCRIPT(StageDetailsDialog);

void StageDetailsItem::BeginRender(const game::EntityTemplate& level) {
    _levelEtid = level.entity_template_id();
    LevelLabel->SetText(FormatGrouped(LevelOf(_levelEtid).level_id()));
    // Set before the fetch, so a tile reused for another stage does not keep its former look while
    // it waits.
    State.Set(Look::Loading);
    CurrLevelDesired = LevelOf(_levelEtid).referenced_level_id();
    WrapErrors(FetchLevel());
}

Task<> StageDetailsItem::FetchLevel() {
    // Cleared before the wait, so a tap on a tile that is still loading begins nothing.
    _isUnlocked = false;
    const auto data = co_await ServiceLocator::LevelData->LoadLevelAsync(CurrLevelDesired);
    // The tile may be gone or showing another level by now. If it asked for "CAT" and was then
    // turned to "DOG", the late "CAT" no longer matches and is dropped.
    if (IsDestroyed() || !data || data->word() != CurrLevelDesired) {
        co_return;
    }
    const int previous = LevelOf(_levelEtid).prev_level_id();
    // A level with no previous one, an id below 1, is open from the start; others need the
    // previous level completed.
    _isUnlocked = previous < 1 || IsPast(previous);
    State.Set(_isUnlocked ? Look::Unlocked : Look::Locked);
    RenderWord(data->word());
}

void StageDetailsItem::RenderWord(const std::string& word) {
    const std::vector<std::string> spelling = SplitLetters(ToUpper(word));
    // With fewer than three letters, or more than there are letter slots, all the slots stay
    // hidden instead of showing part of the word.
    const bool fits = spelling.size() >= ShortestWord && spelling.size() <= Letters.size();
    for (std::size_t index = 0; index < Letters.size(); ++index) {
        Letters[index]->SetActive(fits && index < spelling.size());
        if (index < spelling.size()) {
            Letters[index]->Set("letter", spelling[index]);
        }
    }
}

void StageDetailsItem::OnClick() {
    if (_isUnlocked) {
        WrapErrors(_containingDialog->BeginLevel(_levelEtid));
    }
}

Task<> StageDetailsDialog::Display(const game::EntityTemplate& stageEntityTemplate) {
    return Open({"UI/Dialogs/StageDetailsDialog/StageDetailsDialog"}, {stageEntityTemplate.entity_template_id()});
}

void StageDetailsDialog::Show() {
    _stageEtid = Parameters().StageEtid;
    // Each tile is given this dialog before the first render, as its taps are passed on to
    // BeginLevel here.
    for (StageDetailsItem* tile : Levels) {
        tile->Init(*this);
    }
    BeginRenderStage();
}

const game::WordStageComponent& StageDetailsDialog::StageConfig() const {
    return GameState::Player->RequireEntityTemplate(_stageEtid).components().word_stage();
}

void StageDetailsDialog::BeginRenderStage() {
    const game::WordStageComponent& stage = StageConfig();
    const auto& levels = stage.word_levels();
    // An empty stage uses 0 for both ends, so the two level numbers match and the single label is
    // chosen below.
    const int first = levels.empty() ? 0 : *levels.begin();
    const int last = levels.empty() ? 0 : *levels.rbegin();
    // The way forward needs a next stage and this stage's last level completed; an empty stage has
    // no level to hold it back.
    ForwardButton->SetActive(stage.next_stage_id() > 0 && (levels.empty() || IsPast(last)));
    BackButton->SetActive(stage.prev_stage_id() > 0);
    TitleLabel->SetText(Loc::alize("stage_label", {{"stageNum", FormatGrouped(stage.stage_id())}}));
    const int firstNumber = LevelOf(first).level_id();
    const int lastNumber = LevelOf(last).level_id();
    // A stage of one level names it alone, not as a range from it to itself.
    LevelLabelText->SetText(firstNumber == lastNumber
                                ? Loc::alize("level_single_label", {{"levelNum", FormatGrouped(firstNumber)}})
                                : Loc::alize("level_range_label", {{"levelNumMin", FormatGrouped(firstNumber)},
                                                                   {"levelNumMax", FormatGrouped(lastNumber)}}));
    LevelLabelText->TriggerAnimIfRelevant();
    RenderLevels();
}

void StageDetailsDialog::RenderLevels() {
    // All tiles are hidden first, as the stage before may have filled more of them: going from 8
    // levels to 5 must leave 3 hidden.
    for (StageDetailsItem* tile : Levels) {
        tile->SetActive(false);
    }
    const auto& levels = StageConfig().word_levels();
    for (int index = 0; index < std::min(levels.size(), Levels.Count()); ++index) {
        const game::EntityTemplate* const level = GameState::Player->GetEntityTemplateById(levels[index]);
        if (!level) {
            // Rendering ends at the first level without a template, so the tiles after it stay
            // hidden too.
            break;
        }
        Levels[index]->SetActive(true);
        Levels[index]->BeginRender(*level);
    }
}

void StageDetailsDialog::OnLeftClick() {
    TurnTo(StageConfig().prev_stage_id());
}

void StageDetailsDialog::OnRightClick() {
    TurnTo(StageConfig().next_stage_id());
}

// Does not check the etid. BeginRenderStage shows an arrow only for a neighbour id above 0, and
// StageConfig needs a template for whatever is stored here.
void StageDetailsDialog::TurnTo(int stageEtid) {
    ServiceLocator::Sound->PlayClip("PageTurn");
    _stageEtid = stageEtid;
    BeginRenderStage();
}

Task<> StageDetailsDialog::BeginLevel(int levelEtid) {
    if (_isBeginningLevel || IsClosed()) {
        co_return;
    }
    // Held across the wait below, so a second tap on this or another tile cannot begin a second
    // level before the dialog closes.
    const ScopeGuard beginning = HoldFlag(_isBeginningLevel);
    ServiceLocator::Sound->PlayClip("StartLevel");
    co_await Enqueue(BeginLevelCommand::CreateProgression(GameState::Player->RequireEntityTemplate(levelEtid)));
    if (ServiceLocator::GameLeaderboard) {
        // Not awaited: the dialog closes without waiting for the leaderboard.
        WrapErrors(
            ServiceLocator::GameLeaderboard->RecordLevelBegan(GameState::Player->RequireEntityTemplate(levelEtid)));
    }
    Close();
}

} // namespace glimmer
