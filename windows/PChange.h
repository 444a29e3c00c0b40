#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace windows {

class PictureBox;

// The red window between turns: "Please Remove Your Darts", the next team, and Undo for the
// turn that has just ended. It has no border and stays up for the pause of the turn change;
// Undo does not hide it, and may be pressed again. Only a click on Undo, or Enter, presses it.
class PChange : public QDialog {
    Q_OBJECT

public:
    PChange();

    // Places the window, names the next team, by its name if it has one, and shows it as the
    // active window.
    void ShowFor(int team, const QString& name = {});

signals:
    // Undo was pressed, by a click or by Enter.
    void UndoClicked();

protected:
    // Escape neither hides nor closes it: the pause decides when it goes.
    void reject() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // "<team> is next"; a name is fitted to the box.
    void ShowNextTeam(const QString& team, bool fitted);

    QLabel* nextTeam_;
    QPushButton* undo_;
};

}  // namespace windows
