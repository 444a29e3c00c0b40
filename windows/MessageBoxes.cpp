/*
 * Every box goes through Ask, which runs a modal QMessageBox with no icon and the title TARVIK,
 * then gives back the button pressed. The public functions differ only in their text and buttons.
 */
#include "windows/MessageBoxes.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace windows {

namespace {

int Ask(const QString& text, QMessageBox::StandardButtons buttons)
{
    // The keys go back to the window they were in, where the scorer may go on typing.
    const QPointer<QWindow> focused = QGuiApplication::focusWindow();
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("TARVIK"), text, buttons);
    // Plain text shows a name or message with < or & as it was typed, not as markup.
    box.setTextFormat(Qt::PlainText);
    // exec runs its own event loop until the box closes, so timers and signals still run
    // meanwhile.
    const int answer = box.exec();
    // A window hidden while the box was up is not brought back.
    if (focused && focused->isVisible())
        focused->requestActivate();
    return answer;
}

}  // namespace

void ShowGameMessage(const QString& text)
{
    Ask(text, QMessageBox::Ok);
}

void ShowKeys()
{
    Ask(QStringLiteral(
            "Type a throw on the board: S, D or T (single, double, triple) and a number 1 to 20, "
            "as T20, D16, S5 or 5; the single bull 25, SB or S25; the double bull 50, DB, D25 or BULL. "
            "On the keypad / stands for D and * for T. In Aim every dart is clicked where it landed, a miss on "
            "the surround: a typed throw places no dart there, and beeps.\n\n"
            "Enter: scores the typed throw\n"
            "Backspace: takes back a letter\n"
            "Escape: clears the typed throw\n"
            "Space: Player Change, for a turn of fewer than three darts (the third passes the turn); a "
            "computer that waits after Undo or Redo Throw throws on\n"
            "Ctrl+Z: Undo Throw\n"
            "Ctrl+Shift+Z or Ctrl+Y: Redo Throw\n"
            "F11: the scoreboard for the room, full screen; there F11 or Escape leaves full screen\n"
            "F1: these keys\n\n"
            "Alt and the underlined letter opens a menu. In the red window, Enter is Undo; Space does nothing."),
        QMessageBox::Ok);
}

bool AskYesOrNo(const QString& question)
{
    // Any answer other than Yes counts as false.
    return Ask(question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void ShowNotice(const QString& text)
{
    Ask(text, QMessageBox::Ok);
}

bool AskToExit()
{
    return Ask(QStringLiteral("Do you really want to Exit?"), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace windows
