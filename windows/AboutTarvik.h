#pragma once

#include <QDialog>

class QPushButton;

namespace windows {

// The window the program opens with; its OK leads on to the choice of a game.
class AboutTarvik : public QDialog {
public:
    AboutTarvik();

    QPushButton& About_OK() { return *ok_; }

protected:
    void reject() override {}  // Escape does not end the program

private:
    QPushButton* ok_;
};

}  // namespace windows
