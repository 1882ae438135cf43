import Kit
import "../Lobby"

// The quibbo's row in the lobby's list.
CardCell { Script { name: "LobbyQuibboCellView" } card: QuibboCard {} }
