#pragma once

#include <string>

// How a team is written where the program names it: by the name it plays under, or, without
// one, by its number.
namespace engine {

// The number's forms for a team without a name. Where a name would stand it is "Team 3"; the
// board's team box has always said "Team # 3", the red window and the win messages "Team #3",
// TicTacToe's win message "Team# 3"; where the board's team box has no room, "#3".
enum class NameForm { Plain, TeamBox, Hash, TicTacToeWin, Short };

// What stands before the number in the form: "Team ", "Team # ", "Team #", "Team# " or "#".
std::string UnnamedPrefix(NameForm form);

// The name, or when it is empty the team's number in the form: "Ann", "Team 3".
std::string DisplayName(const std::string& name, int team, NameForm form = NameForm::Plain);

}  // namespace engine
