#pragma once

class QString;

namespace windows {

// The program's message boxes: modal to the whole program, no icon, the title "TARVIK".

// A game message with its OK button; returns once the scorer has closed the box.
void ShowGameMessage(const QString& text);

// "Do you really want to Exit?" with Yes and No; true for Yes.
bool AskToExit();

// Help > Keys: the keys of the board window, with its OK button.
void ShowKeys();

// A question of the program's own (resume a game?), with Yes and No; true for Yes.
bool AskYesOrNo(const QString& question);
// A notice of the program's own (the record cannot be written), with its OK button.
void ShowNotice(const QString& text);

}  // namespace windows
