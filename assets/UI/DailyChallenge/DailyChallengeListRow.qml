import Kit
import "../Lobby"

// The daily challenge's row in the lobby's list.
CardCell { Script { name: "LobbyDailyChallengeView" } card: DailyChallengeCard { Highlightable { key: "lobby_daily_challenge"; dupeIsError: false } } }
