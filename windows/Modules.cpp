/*
 * Gives the module folder beside the executable, with the path cleaned, and a file's path in it.
 */
#include "windows/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace windows {

QString ModuleFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" TARVIK_MODULE_DIR));
}

QString ModulePath(const QString& fileName)
{
    const QString path = ModuleFolder() + QLatin1Char('/') + fileName;
    // Empty when there is no such file, so callers test for empty.
    return QFileInfo(path).isFile() ? path : QString();
}

}  // namespace windows
