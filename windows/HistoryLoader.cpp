/*
 * Finds the history module in the module folder, resolves one maker function from it by name
 * through QLibrary, and calls it to make the History or My Darts window. Each window has a form
 * with the default module path that hands on to one with an explicit path, which does the work. A
 * failure gives null and a reason in *error; on success *error is set empty, because why starts
 * empty.
 */
#include "windows/HistoryLoader.h"

#include "windows/Modules.h"
#include "windows/Pictures.h"
#include "windows/history/HistoryModule.h"

#include <QFileInfo>
#include <QImage>
#include <QLibrary>

namespace windows {

namespace {

QString ModuleFile()
{
    return ModuleFolder() + QStringLiteral("/" TARVIK_HISTORY_MODULE_NAME);
}

// The module's function of that name, or null with the reason for the user.
QFunctionPointer Resolve(const QString& modulePath, const char* name, QString* why)
{
    // A missing file is told apart from one that will not load, so the reason names the file the
    // user lacks.
    if (!QFileInfo(modulePath).isFile()) {
        *why = QStringLiteral("History is not installed with this copy of Tarvik (%1 is missing)")
                   .arg(QFileInfo(modulePath).fileName());
        return nullptr;
    }
    // Never unloaded: the windows' code stays for the next time one is opened.
    QLibrary module(modulePath);
    const QFunctionPointer function = module.resolve(name);
    if (!function)
        *why = QStringLiteral("History could not be loaded: %1").arg(module.errorString());
    return function;
}

}  // namespace

QWidget* OpenHistory(const QString& recordLocation, QString* error)
{
    return OpenHistory(recordLocation, ModuleFile(), error);
}

QWidget* OpenHistory(const QString& recordLocation, const QString& modulePath, QString* error)
{
    QString why;
    QWidget* window = nullptr;
    if (const auto make = reinterpret_cast<history::MakeWindowFunction>(
            Resolve(modulePath, history::makeWindowFunctionName, &why))) {
        // A maker found that still returns no window gets a reason of its own, so the caller never
        // sees null with an empty error from here.
        if (!(window = make(&recordLocation)))
            why = QStringLiteral("The History window could not be made");
    }
    // error may be null, and then the reason is dropped.
    if (error)
        *error = why;
    return window;
}

QWidget* OpenMyDarts(const QString& recordLocation, QString* error)
{
    return OpenMyDarts(recordLocation, ModuleFile(), error);
}

QWidget* OpenMyDarts(const QString& recordLocation, const QString& modulePath, QString* error)
{
    QString why;
    QWidget* window = nullptr;
    if (const auto make = reinterpret_cast<history::MakeMyDartsFunction>(
            Resolve(modulePath, history::makeMyDartsFunctionName, &why))) {
        // The board picture goes to the module by address, beside the record location.
        const QImage board = BoardPicture(2.0);
        window = make(&recordLocation, &board);
    }
    if (error)
        *error = why;
    return window;
}

}  // namespace windows
