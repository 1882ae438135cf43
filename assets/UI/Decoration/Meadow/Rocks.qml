import "../"

WorldObject { source: "UI/Decoration/Art/Meadow/Rocks" }
