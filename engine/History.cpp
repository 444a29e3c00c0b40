#include "engine/History.h"

#include <limits>
#include <type_traits>
#include <utility>

namespace engine {

// A state is compared and put back byte by byte: every value it holds lies in its bytes.
static_assert(std::is_trivially_copyable_v<GameState>);
static_assert(sizeof(GameState) <= std::numeric_limits<std::uint16_t>::max());

void History::Start(const GameState& start)
{
    tip_ = start;
    steps_.clear();
    done_ = 0;
    endMessages_.clear();
}

void History::Record(const GameState& before, const GameState& after, std::vector<std::string> endMessages)
{
    steps_.resize(done_);
    Step step;
    AddChanges(step.changes, tip_, before);
    step.lead = static_cast<std::uint16_t>(step.changes.size());
    AddChanges(step.changes, before, after);
    step.own = static_cast<std::uint16_t>(step.changes.size() - step.lead);
    step.changes.shrink_to_fit();
    steps_.push_back(std::move(step));
    tip_ = after;
    endMessages_ = std::move(endMessages);
    if (steps_.size() > MaxSteps)
        steps_.pop_front();  // the oldest step can no longer be taken back
    done_ = steps_.size();
}

GameState History::Undo(const GameState& now)
{
    Step& step = steps_[--done_];
    step.changes.resize(step.lead + step.own);
    AddChanges(step.changes, tip_, now);  // what the mouse changed since: Redo puts it back
    const ByteChange* first = step.changes.data();
    Back(tip_, first + step.lead, first + step.lead + step.own);
    const GameState before = tip_;
    Back(tip_, first, first + step.lead);
    return before;
}

GameState History::Redo()
{
    const Step& step = steps_[done_++];
    const ByteChange* first = step.changes.data();
    Forward(tip_, first, first + step.lead + step.own);
    GameState taken = tip_;
    Forward(taken, first + step.lead + step.own, first + step.changes.size());
    return taken;
}

const std::vector<std::string>& History::EndMessagesOfLastDone() const
{
    static const std::vector<std::string> none;
    return done_ > 0 && done_ == steps_.size() ? endMessages_ : none;
}

void History::AddChanges(std::vector<ByteChange>& changes, const GameState& from, const GameState& to)
{
    const auto* fromBytes = reinterpret_cast<const std::uint8_t*>(&from);
    const auto* toBytes = reinterpret_cast<const std::uint8_t*>(&to);
    for (std::size_t i = 0; i < sizeof(GameState); ++i) {
        if (fromBytes[i] != toBytes[i])
            changes.push_back({static_cast<std::uint16_t>(i), fromBytes[i], toBytes[i]});
    }
}

void History::Forward(GameState& state, const ByteChange* first, const ByteChange* last)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(&state);
    for (const ByteChange* change = first; change != last; ++change)
        bytes[change->offset] = change->to;
}

void History::Back(GameState& state, const ByteChange* first, const ByteChange* last)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(&state);
    for (const ByteChange* change = last; change != first;) {
        --change;
        bytes[change->offset] = change->from;
    }
}

}  // namespace engine
