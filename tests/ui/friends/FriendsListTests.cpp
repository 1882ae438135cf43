#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "common/Timestamps.h"
#include "services/social/ProfileManager.h"
#include "support/game/UITest.h"
#include "support/game/Widgets.h"
#include "ui/friends/FriendsListDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

class FriendsList : public UITest {
protected:
    FriendsList() { UseOfflineSocial(); }

    /// Follows players of these names, whose ids count from 1 in this order.
    static void Follow(const std::vector<std::string>& names) {
        ProfileManager& profiles = *ServiceLocator::Social->Profiles();
        const PlayerProfilePtr me = MakeProfile(1000, "Me", "Avatar:Fox");
        for (std::int64_t id = 1; const std::string& name : names) {
            profiles.Add(MakeProfile(id, name, "Avatar:Bear"));
            me->FollowingPlayerIds.push_back(id++);
        }
        profiles.UpdateMyProfile(me);
    }

    static std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        std::ranges::transform(FriendsListDialog::SortedFriends(), std::back_inserter(names),
                               &PlayerProfile::ScreenName);
        return names;
    }
};

// The friend met last comes first; the others follow in the alphabetical order of the language that the player chose,
// where Spanish puts Ñ after N, not in the order of their bytes, which would put Émile after Zoë.
TEST_F(FriendsList, FollowsTheLastMetWithTheOthersInTheOrderOfThePlayersLanguage) {
    Follow({"Zoë", "Nuria", "Émile", "Ñandú", "anna", "Bruno"});
    (*Record().mutable_friends_list_state()->mutable_friend_interactions())[6] = ToTimestamp(DateTime::UtcNow());

    ServiceLocator::Preferences->SetLocale("en-US");
    EXPECT_THAT(ListedNames(), ElementsAre("Bruno", "anna", "Émile", "Ñandú", "Nuria", "Zoë"));
    ServiceLocator::Preferences->SetLocale("es");
    EXPECT_THAT(ListedNames(), ElementsAre("Bruno", "anna", "Émile", "Nuria", "Ñandú", "Zoë"));
}

} // namespace
} // namespace glimmer::test
