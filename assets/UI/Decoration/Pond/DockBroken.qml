import "../"

WorldObject { source: "UI/Decoration/Art/Pond/DockBroken" }
