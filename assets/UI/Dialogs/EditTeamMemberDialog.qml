import Kit
import "../Widgets"

// What the leader can do to one team-mate: hand over the lead, or remove them. Its script is an `EditTeamMemberDialog`.
DialogFrame {
    titleKey: "General/teamscreens_member_title"

    Script { name: "EditTeamMemberDialog" }
    PlayerBadge { id: profileWidget; size: 220; nameText: nameLabel }
    Title { id: nameLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Caption { id: lastSeenLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Button { id: makeLeaderButton; width: 600; glyph: "workspace_premium"; color: Theme.gold; key: "General/teamscreens_make_leader" }
    Button { id: kickPlayerButton; width: 600; glyph: "person_remove"; color: Theme.alert; key: "General/teamscreens_kick" }
    PrimaryButton { id: okButton; width: 600; key: "Embedded/buttontext_ok" }
}
