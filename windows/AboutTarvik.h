#pragma once

#include <QDialog>

namespace windows {

// The window the program opens with; its OK leads on to the choice of a game.
class AboutTarvik : public QDialog {
    Q_OBJECT

public:
    AboutTarvik();

signals:
    void OkClicked();

protected:
    void reject() override {}  // Escape does not end the program
};

}  // namespace windows
