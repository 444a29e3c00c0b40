// Renders the program icon into the files that the desktop shows in its menus and launchers:
// one PNG for each given pixel size and one scalable SVG, laid out as in the hicolor icon theme.
// They are painted by windows::PaintProgramIcon, the same drawing as the window icon, so the
// program has one picture.
//
// Usage: render_icons OUTPUT_DIR SIZE...
// Writes OUTPUT_DIR/NxN/apps/tarvik.png for each SIZE and OUTPUT_DIR/scalable/apps/tarvik.svg.

#include "windows/Pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>

namespace {

// The SVG's own coordinate square: the drawing scales, so any size does; this one is the
// largest PNG, so that the two agree in every number they hold.
constexpr int SvgUnits = 256;

bool WritePng(const QString& directory, int size)
{
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(directory).arg(size);
    const QString file = folder + QStringLiteral("/tarvik.png");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "render_icons: cannot make %s\n", qPrintable(folder));
        return false;
    }
    if (!windows::ProgramIconImage(size).save(file, "PNG")) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

bool WriteSvg(const QString& directory)
{
    const QString folder = directory + QStringLiteral("/scalable/apps");
    const QString file = folder + QStringLiteral("/tarvik.svg");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "render_icons: cannot make %s\n", qPrintable(folder));
        return false;
    }
    QSvgGenerator generator;
    generator.setFileName(file);
    generator.setSize(QSize(SvgUnits, SvgUnits));
    generator.setViewBox(QRect(0, 0, SvgUnits, SvgUnits));
    generator.setTitle(QStringLiteral("Tarvik"));
    generator.setDescription(QStringLiteral("The Tarvik program icon"));
    QPainter painter;
    if (!painter.begin(&generator)) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
        return false;
    }
    windows::PaintProgramIcon(painter, SvgUnits);
    return painter.end();
}

}  // namespace

int main(int argc, char* argv[])
{
    // Nothing is shown: the offscreen platform needs no display, also on a build machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt looks into the session's runtime folder as it starts, and warns when there is none,
    // as under sudo or on a build machine; an empty private one (mode 0700) does.
    std::optional<QTemporaryDir> runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeFolder.emplace();
        if (runtimeFolder->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder->path()));
    }
    QGuiApplication app(argc, argv);

    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "Usage: render_icons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const QString directory = arguments.at(1);
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        bool number = false;
        const int size = arguments.at(i).toInt(&number);
        if (!number || size < 1) {
            std::fprintf(stderr, "render_icons: not a pixel size: %s\n", qPrintable(arguments.at(i)));
            return 2;
        }
        if (!WritePng(directory, size))
            return 1;
    }
    return WriteSvg(directory) ? 0 : 1;
}
