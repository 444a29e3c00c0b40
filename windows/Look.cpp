/*
 * Turns the layouts' &H00BBGGRR colour numbers and point sizes into Qt colours, fonts and pixel
 * sizes, and sets the program-wide font, style, picture cache and picture-box reading once at
 * start.
 */
#include "windows/Look.h"

#include "windows/PictureBox.h"
#include "windows/ProgramStyle.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPalette>
#include <QPixmapCache>
#include <QWidget>
#include <cmath>

namespace windows {

QColor Colour(quint32 bbggrr)
{
    // The system values are read from the application palette each time, so they follow the
    // platform's theme. Any other value is plain BBGGRR: 0x000000FF gives red 255, green 0, blue
    // 0.
    switch (bbggrr) {
    case SystemWindow: return QApplication::palette().color(QPalette::Base);
    case SystemWindowText: return QApplication::palette().color(QPalette::Text);
    case SystemButtonFace: return QApplication::palette().color(QPalette::Button);
    case SystemButtonText: return QApplication::palette().color(QPalette::ButtonText);
    default: return QColor(PlainRgb(bbggrr));
    }
}

QFont LayoutFont(Face face, qreal points, bool bold)
{
    QFont font;
    // Each face names a fallback family and a style hint for systems that lack the first family.
    switch (face) {
    case Face::SansSerif:
        font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
        font.setStyleHint(QFont::SansSerif);
        break;
    case Face::TimesNewRoman:
        font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
        font.setStyleHint(QFont::Serif);
        break;
    case Face::Arial:
        font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
        font.setStyleHint(QFont::SansSerif);
        break;
    }
    // The size is set in pixels, not points, so text has the size the 96-dpi layouts expect.
    font.setPixelSize(PixelsForPoints(points));
    font.setBold(bold);
    return font;
}

qreal AverageCharWidth(const QFont& font)
{
    // Weighted by how often each letter and the blank occur in text, so that narrow and wide
    // faces alike give the column width of a screen font of the same size.
    static const std::pair<char, int> weights[] = {
        {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14},
        {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20}, {'n', 56},
        {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71}, {'u', 31},
        {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166},
    };
    const QFontMetricsF metrics(font);
    qreal sum = 0;
    for (const auto& [letter, weight] : weights)
        sum += weight * metrics.horizontalAdvance(QLatin1Char(letter));
    // The weights add up to 1000, so this is the weighted average advance.
    return sum / 1000;
}

int PixelsForPoints(qreal points)
{
    // For example, 8.25 points * 96 / 72 = 11 pixels. The floor of 1 keeps a tiny size from giving
    // a pixel size of zero.
    return std::max(1, int(std::lround(points * 96 / 72)));
}

void SetUpLook()
{
    QApplication::setFont(LayoutFont(Face::SansSerif, DefaultPoints));
    QApplication::setStyle(new ProgramStyle);
    QPixmapCache::setCacheLimit(1024);  // kilobytes
    PictureBox::ReadAsText();
}

void SetBackground(QWidget& widget, quint32 bbggrr)
{
    QPalette palette = widget.palette();
    palette.setColor(widget.backgroundRole(), Colour(bbggrr));
    widget.setPalette(palette);
    // Without this the widget does not paint its palette background, and the colour would not
    // show.
    widget.setAutoFillBackground(true);
}

}  // namespace windows
