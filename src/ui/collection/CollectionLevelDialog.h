#pragma once

#include "engine/ui/RecyclingList.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/matchend/TurnProgressChestOverlay.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

struct CollectionLevelCellData;

struct CollectionLevelDialogParameters {
    /// Where it was opened from, for analytics.
    std::string Source;
    /// The levels just gained, which it climbs before the player's eyes. Below 1 it stands still.
    int CollectionIncrease = -1;
};

/// The ladder of rewards that the collection level climbs, with the highest on top.
class CollectionLevelDialog final : public Dialog<CollectionLevelDialogParameters>, public IListSource {
public:
    /// A ladder has closed. Every other open one follows it.
    static inline Event<> OnInstanceClosed;

    static Task<> Display(std::string source, int collectionIncrease = -1, bool isSystemDialog = false);

    /// Where the list is to stand, from 0 at the top to 1 at the bottom.
    static float ScrollFactor(int shownLevel, int collectionIncrease, int highestThreshold);

    void Close() override;
    bool IsSystemDialog() const { return BaseParameters().IsSystemDialog; }
    float HeightPerCollectionLevel() const { return Get<float>("heightPerCollectionLevel"); }

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

    Element<PlayerProfileWidget> MyProfile{this, "myProfile"};
    Element<TurnProgressChestOverlay> ChestOverlay{this, "chestOverlay"};

private:
    void Show() override;
    void Render();
    void BuildCells(int shownLevel);
    Task<> AnimateProgress();
    void UnlockCellAt(int level);
    void AnnounceShown();
    float ProgressHeightAt(int level) const;
    void OnHelpClicked();

    Element<RecyclingList> Scroller{this, "scroller"};
    Template Cell{this, "cell"};
    Element<TextLabel> CollectionLevelResource{this, "levelLabel"};
    Element<> AnimatingCollectionLevelIncrease{this, "increase"};
    Element<TextLabel> AnimatingCollectionLevelIncreaseLabel{this, "increaseLabel"};
    Tap _help{this, "helpButton", &CollectionLevelDialog::OnHelpClicked};

    std::vector<std::shared_ptr<CollectionLevelCellData>> _cellData;
    float _totalSize = 0;
};

} // namespace glimmer
