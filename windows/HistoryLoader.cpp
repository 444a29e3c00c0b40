#include "windows/HistoryLoader.h"

#include "windows/Modules.h"
#include "windows/history/HistoryModule.h"

#include <QFileInfo>
#include <QLibrary>

namespace windows {

QWidget* OpenHistory(const QString& recordLocation, QString* error)
{
    return OpenHistory(recordLocation, ModuleFolder() + QStringLiteral("/" TARVIK_HISTORY_MODULE_NAME), error);
}

QWidget* OpenHistory(const QString& recordLocation, const QString& modulePath, QString* error)
{
    QString why;
    QWidget* window = nullptr;
    if (!QFileInfo(modulePath).isFile()) {
        why = QStringLiteral("History is not installed with this copy of Tarvik (%1 is missing)")
                  .arg(QFileInfo(modulePath).fileName());
    } else {
        // Never unloaded: the window's code stays for the next time it is opened.
        QLibrary module(modulePath);
        const auto make = reinterpret_cast<history::MakeWindowFunction>(module.resolve(history::makeWindowFunctionName));
        if (!make)
            why = QStringLiteral("History could not be loaded: %1").arg(module.errorString());
        else if (!(window = make(&recordLocation)))
            why = QStringLiteral("The History window could not be made");
    }
    if (error)
        *error = why;
    return window;
}

}  // namespace windows
