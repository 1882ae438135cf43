#pragma once

#include "engine/ui/RecyclingList.h"

namespace glimmer {

/// What one cell of a list shows. Screens derive their own records from it.
struct BaseScrollerCellData {
    virtual ~BaseScrollerCellData() = default;

    /// Which template a list with several uses for it. Each screen has its own numbering.
    int Type = 0;
};

class IScrollerCellView : public ListCell {
public:
    virtual void Setup(std::shared_ptr<BaseScrollerCellData> cellData) = 0;
    /// Along the list.
    virtual float GetSize() const = 0;
};

/// A cell for records of one kind. Subclasses extend `Setup` to show `Data`.
template <std::derived_from<BaseScrollerCellData> T>
class BaseScrollerCellView : public IScrollerCellView {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override {
        Data = std::dynamic_pointer_cast<T>(cellData);
    }
    void RefreshCellView() override { Setup(Data); }
    /// The setting `cellSize`, or else its height.
    float GetSize() const override { return Setting("cellSize", Size().Y); }

protected:
    /// Null after a record of another kind.
    std::shared_ptr<T> Data;
};

/// A gap in a list.
class EmptyScrollerCellView final : public BaseScrollerCellView<BaseScrollerCellData> {};

} // namespace glimmer
