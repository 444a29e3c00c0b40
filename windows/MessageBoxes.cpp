#include "windows/MessageBoxes.h"

#include <QMessageBox>

namespace windows {

namespace {

int Ask(const QString& text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("TARVIK"), text, buttons);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

}  // namespace

void ShowGameMessage(const QString& text)
{
    Ask(text, QMessageBox::Ok);
}

bool AskToExit()
{
    return Ask(QStringLiteral("Do you really want to Exit?"), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace windows
