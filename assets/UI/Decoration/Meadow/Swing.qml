import "../"

WorldObject { source: "UI/Decoration/Art/Meadow/Swing" }
