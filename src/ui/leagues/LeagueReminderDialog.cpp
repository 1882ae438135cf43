/*
 * Picks the rows of a ranked league board that best show how near the player is to the next goal,
 * and displays them beside a countdown to the season's end. Choose turns the members into a state
 * and a short list of rows, which Display hands to the dialog. Show draws them and takes its
 * figure from PointsToGo, which relies on the order in which Choose laid the rows. Update
 * refreshes the time left, and both the button and the end of the countdown lead to Close, which
 * also settles the ad banner.
 */
#include "ui/leagues/LeagueReminderDialog.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "engine/core/Clock.h"
#include "monetization/ads/MainAdBanner.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/leagues/LeagueList.h"
#include "ui/leagues/LeagueViews.h"

namespace glimmer {
namespace {

constexpr double TickSeconds = 0.5;
constexpr int RowsAtTheTop = 3;

} // namespace

GLIMMER_SCRIPT(LeagueReminderDialog);

// The index in members is taken as the place, so they must arrive ranked, best first. With 30
// members and a StayCount of 20, promoted is 10 and places 0 to 9 go up. Place 4 then gives
// AlmostFirst with places 0, 1, 2 and mine, and place 15 gives AlmostPromotion with places 8, 9
// and mine.
std::optional<LeagueReminderDialog::Choice>
LeagueReminderDialog::Choose(const std::vector<EventLeaderboardMember>& members, const LeagueTier& tier, int64_t myId) {
    const int count = static_cast<int>(members.size());
    const int promoted = count - tier.StayCount;
    const auto mine = std::ranges::find_if(members, [&](const auto& member) { return member.PlayerId == myId; });
    // The race that it reminds of is the one for promotion: a league that promotes nobody has none.
    if (mine == members.end() || promoted <= 0) {
        return std::nullopt;
    }
    const int myPlace = static_cast<int>(mine - members.begin());
    Choice choice;
    if (myPlace == 0) {
        choice.State = LeaderboardReminderState::First;
        choice.Members.assign(members.begin(), members.begin() + std::min(count, RowsAtTheTop));
        return choice;
    }
    if (myPlace < promoted) {
        choice.State = LeaderboardReminderState::AlmostFirst;
        for (int place = 0; place < std::min(count, RowsAtTheTop); ++place) {
            // My own row is left out here because it is added at the end: from place 1 the rows
            // are places 0, 2 and 1.
            if (place != myPlace) {
                choice.Members.push_back(members[place]);
            }
        }
    } else {
        choice.State = LeaderboardReminderState::AlmostPromotion;
        // The last two places that go up. When only one does, max holds the start at 0 and a
        // single row comes before mine.
        for (int place = std::max(0, promoted - 2); place < promoted; ++place) {
            choice.Members.push_back(members[place]);
        }
    }
    choice.Members.push_back(*mine);
    return choice;
}

// Reads the rows by position: first place in front, mine at the back and, for AlmostPromotion, the
// last promoted place just before mine. Scores of 500 and 420 leave 80 to first place; 300 and 280
// leave 21 to promotion, 20 to draw level and one to pass.
std::optional<int64_t> LeagueReminderDialog::PointsToGo(LeaderboardReminderState state,
                                                        const std::vector<EventLeaderboardMember>& rows) {
    if (state == LeaderboardReminderState::AlmostFirst && !rows.empty()) {
        return rows.front().Score - rows.back().Score;
    }
    if (state == LeaderboardReminderState::AlmostPromotion && rows.size() >= 2) {
        return rows[rows.size() - 2].Score - rows.back().Score + 1;
    }
    return std::nullopt;
}

Task<bool> LeagueReminderDialog::Display(std::vector<EventLeaderboardMember> leaderboardMembers,
                                         LeaderboardReminderState state, LeagueTier tier) {
    return Open({AssetName}, LeagueReminderDialogParams{std::move(leaderboardMembers), state, std::move(tier)}, true);
}

void LeagueReminderDialog::Show() {
    if (MainAdBanner::Instance) {
        // Read before the next line changes it, so that Close lifts the suppression only when it
        // was not already in force.
        _isBannerSuppressed = MainAdBanner::Instance->Suppress();
        MainAdBanner::Instance->SetSuppress(true);
    }
    const LeagueReminderDialogParams& parameters = Parameters();
    const std::vector<EventLeaderboardMember>& rows = parameters.LeaderboardMembers;
    // Indexed by the enum's number, so the order must follow LeaderboardReminderState; at() throws
    // for a value outside it.
    static constexpr std::array looks{Look::First, Look::AlmostFirst, Look::AlmostPromotion};
    StateSwitch->SetState(looks.at(static_cast<int>(parameters.State)).Name());

    if (const std::optional<int64_t> points = PointsToGo(parameters.State, rows)) {
        const bool first = parameters.State == LeaderboardReminderState::AlmostFirst;
        (first ? AlmostFirstText : AlmostPromotionText)
            ->SetText(Loc::Count(first ? "league_reminder_almost_first" : "league_reminder_almost_promotion", *points,
                                 {{"points", FormatGrouped(*points)}}));
    }

    const Elements<LeagueLeaderboardCell>& cells =
        parameters.State == LeaderboardReminderState::First         ? FirstPlaceStateCells
        : parameters.State == LeaderboardReminderState::AlmostFirst ? AlmostFirstStateCells
                                                                    : AlmostPromotionStateCells;
    const Ref<ProfileManager> profiles = ServiceLocator::Social->Profiles();
    for (std::size_t index = 0; index < cells.size(); ++index) {
        LeagueLeaderboardCell& cell = *cells[index];
        // Cells beyond the rows are hidden, and rows beyond the cells are not drawn.
        cell.SetActive(index < rows.size());
        if (index >= rows.size()) {
            continue;
        }
        auto data = std::make_shared<LeagueLeaderboardCellData>(nullptr, LeagueListItemDataType::Player);
        data->Record = rows[index];
        data->LeagueTier = parameters.Tier;
        data->LoadedProfile = profiles->GetCachedProfile(rows[index].PlayerId);
        cell.SetData(std::move(data), nullptr);
    }

    // Counts filled containers, not actions, so a hidden action leaves no gap. Without a
    // configuration it stays 0 and the last loop hides every container.
    std::size_t slot = 0;
    if (const LeagueConfiguration* const configuration = LeagueViews::Configuration()) {
        for (const LeagueScoringAction& action : configuration->ScoringActions) {
            if (slot >= ActionContainers.size()) {
                break;
            }
            if (action.HideInActionList) {
                continue;
            }
            ActionContainers[slot]->SetActive(true);
            ActionNames[slot]->SetText(Loc::alize(LocalizationSheet::Events, "LeagueActionDesc_" + action.ScoringName));
            ActionPoints[slot]->SetText(FormatTimes(action.ScoringAmount));
            ++slot;
        }
    }
    for (; slot < ActionContainers.size(); ++slot) {
        ActionContainers[slot]->SetActive(false);
    }
}

void LeagueReminderDialog::Update() {
    // lastUpdated starts at the lowest double, so the first call draws the time without waiting
    // for a tick.
    if (Clock::Realtime() > lastUpdated + TickSeconds) {
        RenderTimeLeft();
    }
}

void LeagueReminderDialog::RenderTimeLeft() {
    lastUpdated = Clock::Realtime();
    if (LeagueViews::TimeLeft().TotalSeconds() <= 0) {
        TimeLeftLabel->SetText(Loc::alize("leagues_time_soon"));
        Close();
        return;
    }
    TimeLeftLabel->SetText(LeagueViews::TimeLeftText(""));
}

void LeagueReminderDialog::Close() {
    // The button and the countdown can both get here; a second call must not touch the result or
    // the banner again.
    if (IsClosed()) {
        return;
    }
    Result() = true;
    Dialog::Close();
    if (!_isBannerSuppressed && MainAdBanner::Instance) {
        MainAdBanner::Instance->SetSuppress(false);
    }
}

} // namespace glimmer
