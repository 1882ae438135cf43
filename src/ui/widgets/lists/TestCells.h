#pragma once

#include "ui/widgets/lists/ScrollingGridView.h"
#include "ui/widgets/lists/ScrollingListView.h"

// Entries for trying lists and grids out. The scripts `TestListCellItem` and `TestGridCellItem` show the payload in
// their `label`, over a `backgroundColor` that depends on the cell's index alone.

namespace glimmer {

struct TestListCellData : ListCellData {
    std::string TestPayload;
};

struct TestGridCellData : GridCellData {
    std::string TestPayload;
};

} // namespace glimmer
