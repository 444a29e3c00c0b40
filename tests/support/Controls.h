#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <QWidget>

#include <stdexcept>

// Controls found as a user's tools find them: by the object name they carry, the name of
// their layout ("play_chg", "DartDisp(3)"). A control that is not there fails the test that
// asked for it, naming it.
template <typename Control = QWidget>
Control& Find(const QObject& parent, const QString& name)
{
    Control* found = parent.findChild<Control*>(name);
    if (!found) {
        const QString message = QStringLiteral("no control named '%1' in '%2'").arg(name, parent.objectName());
        qWarning("%s", qPrintable(message));
        throw std::runtime_error(message.toStdString());
    }
    return *found;
}

// The window of the program with this object name ("Tarvik", "Display", "PChange"), or null.
inline QWidget* TopLevel(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name)
            return window;
    }
    return nullptr;
}
