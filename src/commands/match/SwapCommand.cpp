/*
 * Trades letters of the player's rack for later ones in the match's sequence. Execute checks the
 * request, takes the payment, lets LetterSwap make the exchange, and then counts the swap.
 * LetterSwap sends the old letters back, then fills each place with the letter already shown to
 * the player, else a due joker, else a forced letter, else one from the sequence. Rack and
 * LetterSwap work on the same turn record, so the place in the sequence carries over to the next
 * swap.
 */
#include "commands/match/SwapCommand.h"

#include "commands/Command.h"
#include "commands/match/Payment.h"
#include "commands/match/Rack.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "content/tuning/Gated.h"
#include "content/tuning/MatchTuning.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

/// After passing over this many letters of the sequence, a swap takes whatever comes.
constexpr int MaxSkippedLetters = 50;

/// The exchange of letters in one swap.
class LetterSwap {
public:
    LetterSwap(const game::MatchPlayerTurnLetterSwapCommand& command, const game::ZorbickLetterSwapTuning& tuning,
               const Player& player, game::PlayerTurnState& turn)
        : _command(command),
          _tuning(tuning),
          _player(player),
          _turn(turn),
          _rack(turn, command.match_letters()),
          _forcedLetters(SplitLetters(ToLower(command.force_letters()))) {}

    /// Gives the letters that came in.
    game::MatchPlayerTurnLetterSwapCommandResult Run() {
        game::MatchPlayerTurnLetterSwapCommandResult result;
        // The old letters leave before a new one is picked, so letters paid for with gems in this
        // very swap are already marked when the first pick is tested.
        const int count = SendBack();
        for (int i = 0; i < count; ++i) {
            const std::string letter = TakeNextLetter(i);
            ++_broughtIn[letter];
            _rack.Add(letter);
            // Moves on for each place, whatever filled it. A letter shown earlier was only peeked
            // at, so this is where it is used up.
            _rack.Advance();
            result.add_new_letters(letter);
        }
        if (ShowsNextSwapLetter(_player)) {
            // Leaves the index on the shown letter, for the next swap to take.
            _turn.set_next_swap_letter(SeekValidLetter());
        }
        return result;
    }

private:
    bool IsPaidInGems() const { return _command.cost_resource_etid() == KnownETs::PremiumCurrency; }

    int SendBack() {
        int total = 0;
        for (const auto& [letter, count] : _command.letters()) {
            _rack.Remove(letter, count);
            total += count;
            if (IsPaidInGems()) {
                auto& swapped = *_turn.mutable_letters_swapped_with_gems();
                // Holds the number of earlier swaps: the first writes 0, the second 1. WasPaidToGo
                // looks for the key alone, so 0 is enough to mark the letter.
                const int timesBefore = ValueOr(swapped, letter, -1) + 1;
                swapped[letter] = timesBefore;
            }
        }
        return total;
    }

    std::string TakeNextLetter(int index) {
        if (!_turn.next_swap_letter().empty()) {
            // The shown letter is given without a further test, and the field is emptied so that
            // the next place is picked afresh.
            return std::exchange(*_turn.mutable_next_swap_letter(), {});
        }
        // A joker takes the place of the letter picked, which is used up all the same.
        const std::string picked = PickLetterForSwap(index);
        return std::exchange(_isJokerDue, false) ? _joker : picked;
    }

    std::string PickLetterForSwap(int forcedLetterIndex) {
        // Forced letters go by their place in the swap and skip the validity test.
        return forcedLetterIndex < std::ssize(_forcedLetters) ? _forcedLetters[forcedLetterIndex] : SeekValidLetter();
    }

    /// The letters that it passes over are gone for good.
    std::string SeekValidLetter() {
        // Stops on the letter without taking it, since Run advances past it. After 50 are passed
        // over, the 51st is returned even if it fails the test.
        for (int skipped = 0; skipped < MaxSkippedLetters && !IsValidLetterSwap(_rack.Peek()); ++skipped) {
            _rack.Advance();
        }
        return _rack.Peek();
    }

    bool IsValidLetterSwap(const std::string& letter) const {
        if (WasPaidToGo(letter) || ShouldAvoidJoker(letter)) {
            return false;
        }
        return !_command.letters().contains(letter) || MayComeStraightBack(letter);
    }

    bool WasPaidToGo(const std::string& letter) const {
        return IsPaidInGems() && _player.GetExperimentVariant(ExperimentNames::GemSwapsNoRepeat) == 1 &&
               _turn.letters_swapped_with_gems().contains(letter);
    }

    // Once a swap has brought in a joker, the search passes over further ones.
    bool ShouldAvoidJoker(const std::string& letter) const { return letter == _joker && _broughtIn.contains(_joker); }

    bool MayComeStraightBack(const std::string& letter) const {
        int allCameBack = 0;
        for (const auto& entry : _broughtIn) {
            allCameBack += CameBack(entry.first);
        }
        const auto distinctLetters = static_cast<int>(_command.letters().size());
        // The limit goes by distinct letters, not tiles. Sending back a, a, b looks up 2; if that
        // allows 1 and an a has come in, no further a or b may.
        if (allCameBack >= ValueAt(_tuning.duplicates_allowed_per_swap_amount(), distinctLetters)) {
            return false;
        }
        const int* limit = FindOrNull(_tuning.duplicates_allowed_per_letter(), letter);
        return !limit || CameBack(letter) < *limit;
    }

    int CameBack(const std::string& letter) const {
        // Three e's brought in against two sent back count as 2, since the third is not a return.
        return std::min(ValueOr(_broughtIn, letter), ValueOr(_command.letters(), letter));
    }

    const game::MatchPlayerTurnLetterSwapCommand& _command;
    const game::ZorbickLetterSwapTuning& _tuning;
    const Player& _player;
    game::PlayerTurnState& _turn;
    Rack _rack;
    const std::vector<std::string> _forcedLetters;
    const std::string _joker = JokerTileComponent::GetComponent().joker_literal();
    // The swap under way is not yet in used_swaps, hence the + 1: a forced count of 2 falls due
    // when 1 swap is used. CountSwap must therefore run after the exchange.
    bool _isJokerDue = _turn.force_joker_on_swap_count() == _turn.used_swaps() + 1;
    std::map<std::string, int> _broughtIn;
};

// SendBack removes letters without testing that they are held, so this must pass first.
bool HoldsAll(const game::PlayerTurnState& turn, const google::protobuf::Map<std::string, int>& letters) {
    return std::all_of(letters.begin(), letters.end(), [&](const auto& wanted) {
        const int* held = FindOrNull(turn.bag_letters(), wanted.first);
        return held && *held >= wanted.second;
    });
}

void CountSwap(const game::MatchPlayerTurnLetterSwapCommand& command, game::PlayerTurnState& turn, Player& player) {
    game::PlayerStatistics& stats = *player.Record().mutable_player_stats();
    // A replayed turn gets a full timer and leaves the swap totals alone, so it brings a forced
    // joker no nearer.
    if (command.is_replay_turn()) {
        turn.set_turn_timer_remaining(player.Tuning().turn_timer_seconds());
    } else {
        turn.set_used_swaps(turn.used_swaps() + 1);
        stats.set_total_swaps(stats.total_swaps() + 1);
    }
    if (command.is_rv()) {
        turn.set_used_rv_swaps(turn.used_rv_swaps() + 1);
    }
}

CommandResult Execute(const game::MatchPlayerTurnLetterSwapCommand& command, CommandContext& context) {
    Player& player = context.Player;
    RequireMatchLetters(command.match_letters());
    game::PlayerTurnState& turn = RequireTurnState(player, command.match_id());
    const auto* tuning = FirstPassing(player.Tuning().zorbick_letter_swap_tuning(), player, context.CommandTime);
    if (!tuning) {
        return Fail("failed to get swap tuning");
    }
    if (!HoldsAll(turn, command.letters())) {
        return Fail("swap letter missing from player state");
    }
    const Price price{command.cost_resource_amount(), command.cost_resource_etid()};
    // Payment comes after the checks and before the rack changes, so a refused swap costs nothing
    // and an unpaid one moves no letters. A resource id of 0 skips it.
    if (price.ResourceEtid > 0 && !TryPay(player, price, context.CommandTime, GrantContextType::LetterSwap)) {
        return Fail("not enough currency");
    }

    const auto result = LetterSwap(command, *tuning, player, turn).Run();
    CountSwap(command, turn, player);
    // The rack has changed, so hints stored for the old letters are dropped.
    turn.clear_hint_words();
    turn.clear_hint_powerup_purchased();
    return Ok(result);
}

GLIMMER_COMMAND(MatchPlayerTurnLetterSwapCommand);

} // namespace

game::PlayerCommand MatchPlayerTurnLetterSwapCommand::Create(const Args& args) {
    game::MatchPlayerTurnLetterSwapCommand command;
    command.set_match_id(args.MatchId);
    // A rack paid for in gems beforehand is a swap for gems that costs nothing more.
    command.set_cost_resource_etid(args.SentBackForGems && args.CostResourceEtid == 0 ? KnownETs::PremiumCurrency
                                                                                      : args.CostResourceEtid);
    command.set_cost_resource_amount(args.CostResourceAmount);
    command.mutable_letters()->insert(args.Letters.begin(), args.Letters.end());
    command.set_match_letters(args.MatchLetters);
    command.set_is_rv(args.IsRv);
    command.set_force_letters(args.ForceLetters);
    command.set_is_replay_turn(args.IsReplayTurn);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
