#include "engine/Rebuild.h"

#include <algorithm>

namespace engine {

double RebuiltGame::RecordedDraws::Next()
{
    if (numbers.empty())
        return beyond_.Next();
    const Integer n = numbers.front();
    numbers.pop_front();
    return (n - 1) / 20.0 + 0.025;  // whose integer part of 20 x r + 1 is n
}

RebuiltGame::RebuiltGame(const RecordedGame& recorded, StepLog* log)
    : recorded_(recorded)
{
    game_.LogStepsTo(log);
    draws_.numbers.assign(recorded.drawn.begin(), recorded.drawn.end());
    for (const Input& input : recorded.inputs)
        draws_.numbers.insert(draws_.numbers.end(), input.drawn.begin(), input.drawn.end());
    game_.continue_Click(recorded.teams, recorded.kind, recorded.options);
    while (next_ < recorded.inputs.size())
        game_.Replay(recorded.inputs[next_++]);
}

// The red window's Undo, pressed in the pause it was pressed in.
void RebuiltGame::PressUndoInPause()
{
    while (next_ < recorded_.inputs.size() && recorded_.inputs[next_].kind == Input::Kind::TurnBack)
        game_.Replay(recorded_.inputs[next_++]);
}

std::vector<Input> StandingThrows(const std::vector<Input>& inputs)
{
    // The steps as Undo and Redo Throw move through them: those before `done` stand.
    std::vector<const Input*> steps;
    std::size_t done = 0;
    for (const Input& input : inputs) {
        switch (input.kind) {
        case Input::Kind::UndoThrow:
            done -= done > 0 ? 1 : 0;
            break;
        case Input::Kind::RedoThrow:
            done += done < steps.size() ? 1 : 0;
            break;
        default:
            if (input.step) {
                steps.resize(done);
                steps.push_back(&input);
                done = steps.size();
            }
            break;
        }
    }
    std::vector<Input> standing;
    for (std::size_t i = 0; i < done; ++i) {
        const Input& step = *steps[i];
        if (step.kind == Input::Kind::TurnBack) {
            // The turn taken back is thrown again, with the same team and round.
            standing.erase(std::remove_if(standing.begin(), standing.end(),
                                          [&step](const Input& thrown) {
                                              return thrown.team == step.team && thrown.round == step.round &&
                                                     thrown.leg == step.leg;
                                          }),
                           standing.end());
        } else if ((step.kind == Input::Kind::Click || step.kind == Input::Kind::Throw) && step.dart > 0) {
            standing.push_back(step);
        }
    }
    return standing;
}

}  // namespace engine
