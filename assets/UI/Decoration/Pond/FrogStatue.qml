import "../"

WorldObject { source: "UI/Decoration/Art/Pond/FrogStatue" }
