#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace game {
class EntityTemplate;
class WordStageComponent;
} // namespace game

namespace glimmer {

class StageDetailsDialog;

/// One level of a stage's page: loading, locked, or unlocked with its word on tiles.
class StageDetailsItem final : public Behaviour {
public:
    void Init(StageDetailsDialog& containingDialog) { _containingDialog = &containingDialog; }
    void BeginRender(const game::EntityTemplate& level);

private:
    Task<> FetchLevel();
    void RenderWord(const std::string& word);
    void OnClick();

    Element<TextLabel> LevelLabel{this, "levelLabel"};
    struct Look : LayoutStates<Look> {
        static constexpr State Loading{"loading"}, Locked{"locked"}, Unlocked{"unlocked"};
    };

    Switch<Look> State{this, "stateSwitch"};
    Elements<> Letters{this, "letters"};
    Tap _card{this, "card", &StageDetailsItem::OnClick};
    Ref<StageDetailsDialog> _containingDialog;
    int _levelEtid = 0;
    /// The id of the level data that it is waiting for.
    std::string CurrLevelDesired;
    bool _isUnlocked = false;
};

struct StageDetailsDialogParams {
    int StageEtid = 0;
};

/// Pages through the stages of the word levels. A tap on an unlocked level begins it.
class StageDetailsDialog final : public Dialog<StageDetailsDialogParams> {
public:
    static Task<> Display(const game::EntityTemplate& stageEntityTemplate);

    Task<> BeginLevel(int levelEtid);

private:
    void Show() override;
    const game::WordStageComponent& StageConfig() const;
    void BeginRenderStage();
    void RenderLevels();
    void OnLeftClick();
    void OnRightClick();
    void TurnTo(int stageEtid);

    Element<TextLabel> TitleLabel{this, "titleLabel"};
    Element<TextLabel> LevelLabelText{this, "levelRange"};
    Element<> BackButton{this, "backButton"};
    Element<> ForwardButton{this, "forwardButton"};
    Elements<StageDetailsItem> Levels{this, "levels"};
    Tap _backButton{this, "backButton", &StageDetailsDialog::OnLeftClick};
    Tap _forwardButton{this, "forwardButton", &StageDetailsDialog::OnRightClick};
    int _stageEtid = 0;
    bool _isBeginningLevel = false;
};

} // namespace glimmer
