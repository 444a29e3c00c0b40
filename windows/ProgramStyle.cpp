/*
 * Draws the menu bar's overflow button icon in code and leaves every other standard icon to the
 * proxied style.
 */
#include "windows/ProgramStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace windows {

namespace {

// Two small arrows pointing right, ">>", in the style's text colour.
QIcon OverflowArrows(const QColor& colour)
{
    // The pixmap is 16 by 16 device pixels and starts transparent, so only the arrows show.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.5));
    for (double left : {4.0, 9.0}) {
        // Each arrow runs from (left, 4) to (left + 4, 8) and back to (left, 12); lefts 4 and 9
        // leave a pixel's gap between the two.
        painter.drawPolyline(QPolygonF({{left, 4.0}, {left + 4.0, 8.0}, {left, 12.0}}));
    }
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // The colour comes from the style's standard palette, not from the asking widget's.
    if (icon == SP_ToolBarHorizontalExtensionButton)
        return OverflowArrows(standardPalette().color(QPalette::WindowText));
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace windows
