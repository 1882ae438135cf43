import Kit

// The prize of a place on an event's board.
Icon { source: "UI/Chests/gold" }
