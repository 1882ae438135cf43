#include "support/Finger.h"
#include "support/game/UITest.h"
#include "support/game/Widgets.h"
#include "ui/friends/PlayerDialogs.h"

namespace glimmer::test {
namespace {

class PlayerDialogs : public UITest {
protected:
    PlayerDialogs() { UseOfflineSocial(); }

    /// Closes the dialog shown by `close` and tells what its task answered.
    template <class Close>
    static std::optional<bool> AnswerAfter(const Task<bool>& shown, Close close) {
        close();
        if (!RunUntil([&] { return shown.IsCompleted(); }, 5s)) {
            return std::nullopt;
        }
        return Await(shown);
    }
};

// A player's card changes nothing, and says so however it closes; the head-to-head answers true once closed.
TEST_F(PlayerDialogs, EachAnswersAsItsCallersReadIt) {
    const PlayerProfilePtr other = MakeProfile(31, "Otto#7", "Avatar:Bear");
    for (const char* closeBy : {"okButton", "back"}) {
        const Task<bool> card = PlayerDetailsDialog::Display(other);
        WaitFor("PlayerDetailsDialog");
        EXPECT_EQ(AnswerAfter(card,
                              [&] {
                                  if (std::string_view(closeBy) == "back") {
                                      PressBack();
                                  } else {
                                      TapOn("PlayerDetailsDialog/okButton");
                                  }
                              }),
                  false)
            << closeBy;
    }
    const Task<bool> versus = PlayerVsStatsDialog::Display(other);
    WaitFor("PlayerVsStatsDialog");
    EXPECT_EQ(AnswerAfter(versus, [] { PressBack(); }), true);
}

} // namespace
} // namespace glimmer::test
