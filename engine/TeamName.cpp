/*
 * Writes a team as named, or unnamed as a prefix suited to the place plus its number.
 */
#include "engine/TeamName.h"

namespace engine {

std::string UnnamedPrefix(NameForm form)
{
    switch (form) {
    case NameForm::Plain: return "Team ";
    case NameForm::TeamBox: return "Team # ";
    case NameForm::Hash: return "Team #";
    case NameForm::TicTacToeWin: return "Team# ";
    case NameForm::Short: return "#";
    }
    // Reached only for a value outside the enum.
    return "Team ";
}

std::string DisplayName(const std::string& name, int team, NameForm form)
{
    return name.empty() ? UnnamedPrefix(form) + std::to_string(team) : name;
}

}  // namespace engine
