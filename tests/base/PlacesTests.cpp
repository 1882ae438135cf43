/*
 * Checks that a Place makes layouts as siblings right after its marker object and positions them
 * through the marker's arrange function. The fixture registers two small QML assets; each test
 * shows a layout with a marker, wraps the marker in a Place and calls Make with an asset's path
 * without its extension. The results are read from the parent's children and from the properties
 * of the objects made.
 */
#include "base/AssetManager.h"
#include "base/Places.h"
#include "base/ServiceLocator.h"
#include "engine/scene/Prefab.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace glimmer::test {
namespace {

class Places : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ServiceLocator::AssetManager.Emplace().Init();
        AddAsset("Feature/Pill.qml", "import QtQuick\nRectangle { width: 40; height: 20 }");
        // lengthAtStart records the label's length once, at completion. For "shop" it is 4 if the
        // label was set beforehand, 0 if the label came too late, and -1 if completion never ran.
        AddAsset("Feature/Tab.qml", R"(import QtQuick
            Rectangle {
                property string label
                property int lengthAtStart: -1
                width: 10 * label.length
                Component.onCompleted: lengthAtStart = label.length
            })");
    }

    void TearDown() override {
        // The asset manager is dropped before the base class tears down, the reverse of the order
        // in SetUp.
        ServiceLocator::AssetManager = nullptr;
        EngineTest::TearDown();
    }

    // Searches direct children only and throws when the name is missing, so a misspelt name ends
    // the test with a clear message instead of a null reference.
    GameObject& Child(GameObject& parent, std::string_view name) {
        for (const Ref<GameObject>& child : parent.Children()) {
            if (child->Name() == name) {
                return *child;
            }
        }
        throw std::runtime_error(fmt::format("{} holds no {}", parent.Name(), name));
    }
};

TEST_F(Places, WhatIsMadeStandsInTheRowWhereTheMarkerStandsInTheOrderMadeAndAsThePlaceArrangesIt) {
    GameObject& row = ShowLayout(R"(Row {
        spacing: 10
        Rectangle { id: first; width: 30; height: 30 }
        Place { id: place; function arrange(item) { item.y = 4 } }
        Rectangle { id: last; width: 30; height: 30 }
    })");
    Place place(Child(row, "place"));
    const Ref<GameObject> one = place.Make("Feature/Pill");
    const Ref<GameObject> two = place.Make("Feature/Pill");
    ASSERT_TRUE(one && two);
    one->SetName("one");
    two->SetName("two");
    RunFrames();

    std::vector<std::string> order;
    for (const Ref<GameObject>& child : row.Children()) {
        order.push_back(child->Name());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "place", "one", "two", "last"}));
    // The marker takes no room: the row reads first, one, two, last.
    EXPECT_EQ(one->Get<float>("x"), 40);
    // Each x is the previous x plus that item's width and the spacing: 30 + 10 = 40, then 40 + 40
    // + 10 = 90, then 90 + 40 + 10 = 140.
    EXPECT_EQ(two->Get<float>("x"), 90);
    EXPECT_EQ(Child(row, "last").Get<float>("x"), 140);
    EXPECT_EQ(one->Get<float>("y"), 4);
    EXPECT_EQ(two->Get<float>("y"), 4);
}

TEST_F(Places, ALayoutThatCannotBeMadeLeavesThePlaceEmptyAndAMarkerWithoutArrangeIsRefused) {
    GameObject& root = ShowLayout(R"(Item {
        Place { id: place }
        Item { id: plain }
    })");
    Place place(Child(root, "place"));
    // A missing asset gives an empty result and a reported error, not an exception; the two
    // children are those that the layout declares. A marker without arrange does throw.
    EXPECT_FALSE(place.Make("Feature/Missing"));
    EXPECT_TRUE(TookError("Feature/Missing"));
    EXPECT_EQ(root.Children().size(), 2u);

    Place notAPlace(Child(root, "plain"));
    EXPECT_THROW(notAPlace.Make("Feature/Pill"), LayoutError);
}

// A bar's button learns its name before it wakes: a lesson or a binding that reads it then reads the given one.
TEST_F(Places, WhatIsMadeHasTheGivenPropertiesFromTheStartAndAnUnknownOneIsRefused) {
    GameObject& root = ShowLayout("Item { Place { id: place } }");
    Place place(Child(root, "place"));
    const Ref<GameObject> made = place.Make("Feature/Tab", {{"label", std::string("shop")}, {"visible", false}});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Get<int>("lengthAtStart"), 4);
    EXPECT_EQ(made->Get<float>("width"), 40);
    EXPECT_FALSE(made->ActiveSelf());

    EXPECT_THROW(place.Make("Feature/Tab", {{"caption", std::string("shop")}}), LayoutError);
    RunFrames();
    // The marker and the first tab: the refused Make leaves no half-made child behind, even after
    // frames have run.
    EXPECT_EQ(root.Children().size(), 2u);
}

} // namespace
} // namespace glimmer::test
