import Kit

// The league points that a duel earned, over the match end's rewards until they fly into their line there. Its script
// holds the figures for the league's part of the overlay.
Slab {
    id: leaguePointsContainer

    width: parent.width
    height: 440

    Script { name: "LeagueMatchEndPoints" }

    Stack {
        y: Theme.margin
        spacing: 14

        Heading { key: "General/league_points_title" }
        PointsLine { key: "General/league_points_game"; Figure { id: leagueGamePointsLabel } }
        PointsLine { key: "General/league_points_won"; Figure { id: leagueWonPointsLabel } }
        PointsLine { key: "General/match_end_zorbick"; Figure { id: leagueDorizPointsLabel } }

        Item {
            width: 260
            height: 84

            Icon { id: leagueTotalPointsIcon; size: 84; source: "UI/Icons/Resource/LeagueCupIcon" }
            Title { id: leagueTotalPointsLabel; x: 100; color: Theme.warm }
        }
    }

    component PointsLine: Label { width: 620; size: 40; soft: true }
    component Figure: Label { anchors.right: parent.right; size: 40 }
}
