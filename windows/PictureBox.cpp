/*
 * Drawing calls paint into an off-screen image of the inside, and paintEvent copies that image
 * onto the widget, inside an optional sunken border two pixels wide. Canvas() makes the image when
 * it is first needed and makes it again whenever the inside's size or the device pixel ratio
 * changes, copying what was there. Print and PrintNumber write at a print position that stays
 * between calls; Clear and SetBackColor put it back at the top-left corner. ReadAsText installs a
 * factory that makes every box read as static text.
 */
#include "windows/PictureBox.h"

#include "windows/Look.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace windows {

namespace {

constexpr int SingleBorderWidth = 2;

// Qt calls each installed factory with an object; returning null for anything that is not a box
// leaves that object to other factories or to Qt's own interface.
QAccessibleInterface* AsText(const QString&, QObject* object)
{
    if (auto* box = dynamic_cast<PictureBox*>(object))
        return new QAccessibleWidget(box, QAccessible::StaticText);
    return nullptr;
}

}  // namespace

void PictureBox::ReadAsText()
{
    QAccessible::installFactory(AsText);
}

void PictureBox::SetSpokenAs(const QString& name)
{
    if (accessibleName() != name)
        setAccessibleName(name);
}

PictureBox::PictureBox(QWidget* parent, Border border)
    : QWidget(parent),
      border_(border),
      backColour_(Colour(SystemButtonFace)),
      foreColour_(Colour(SystemButtonText)),
      font_(LayoutFont(Face::SansSerif, DefaultPoints))
{
    setMouseTracking(true);
    // paintEvent covers every pixel, border rings and inside alike, so Qt need not erase the box
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PictureBox::Inside() const
{
    // The border takes two pixels on each side: a 100 by 40 box has a 96 by 36 inside at (2, 2).
    const int inset = border_ == Border::Single ? SingleBorderWidth : 0;
    return rect().adjusted(inset, inset, -inset, -inset);
}

QImage& PictureBox::Canvas() const
{
    const qreal ratio = devicePixelRatioF();
    // An inside 96 by 36 at ratio 1.5 needs 144 by 54 pixels; an empty inside still gets one
    // pixel, so a painter always has an image to work on.
    const QSize pixels = Inside().size().expandedTo(QSize(1, 1)) * ratio;
    if (image_.size() != pixels || image_.devicePixelRatio() != ratio) {
        QImage image(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(backColour_);
        // The old drawing goes to the top-left corner: after a resize, what fits is kept and the
        // rest shows the background.
        if (!image_.isNull()) {
            QPainter painter(&image);
            painter.drawImage(0, 0, image_);
        }
        image_ = image;
    }
    return image_;
}

void PictureBox::Clear()
{
    // With no image there is nothing to erase; Canvas() fills a new one with the background.
    if (!image_.isNull())
        image_.fill(backColour_);
    position_ = {};
    update();
}

void PictureBox::SetBackColor(QColor colour)
{
    backColour_ = colour;
    Clear();
}

void PictureBox::SetFontSize(qreal points)
{
    // Only the pixel size changes; the face and weight stay.
    font_.setPixelSize(PixelsForPoints(points));
}

void PictureBox::Print(const QString& text, bool endLine)
{
    const QFontMetricsF metrics(font_);
    {
        QPainter painter(&Canvas());
        painter.setFont(font_);
        painter.setPen(foreColour_);
        // drawText places the baseline, so adding the ascent puts the top of the text at the print
        // position.
        painter.drawText(QPointF(position_.x(), position_.y() + metrics.ascent()), text);
    }
    if (endLine)
        position_ = {0, position_.y() + metrics.height()};
    else
        position_.rx() += metrics.horizontalAdvance(text);
    update();
}

void PictureBox::PrintNumber(int number, bool endLine)
{
    // -5 prints as "-5 " and 5 as " 5 ", so signed and unsigned numbers take the same width.
    const QString sign = number < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    Print(sign + QString::number(std::abs(number)) + QLatin1Char(' '), endLine);
}

void PictureBox::MoveToColumn(int column)
{
    // Column 1 is x 0; column 3 with an average width of 7 is x 14. The line stays where it was.
    position_.setX((column - 1) * AverageCharWidth(font_));
}

// Pen widths and coordinates count pixels of the inside.
void PictureBox::Line(QPointF from, QPointF to, QColor colour)
{
    QPainter painter(&Canvas());
    // Flat caps end the line at its points instead of half the pen width beyond them.
    painter.setPen(QPen(colour, drawWidth_, Qt::SolidLine, Qt::FlatCap));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawLine(from, to);
    update();
}

void PictureBox::Circle(QPointF centre, qreal radius, QColor colour)
{
    QPainter painter(&Canvas());
    painter.setPen(QPen(colour, drawWidth_));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(centre, radius, radius);
    update();
}

void PictureBox::DrawPicture(const QImage& picture)
{
    QPainter painter(&Canvas());
    painter.drawImage(0, 0, picture);
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (border_ == Border::Single) {
        // A sunken border on the box's two outermost rings of pixels: shadow above and left,
        // light below and right.
        const QRect outer = rect();
        const QRect inner = outer.adjusted(1, 1, -1, -1);
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(outer.topLeft(), outer.topRight());
        painter.drawLine(outer.topLeft(), outer.bottomLeft());
        painter.setPen(Qt::black);
        painter.drawLine(inner.topLeft(), inner.topRight());
        painter.drawLine(inner.topLeft(), inner.bottomLeft());
        painter.setPen(Qt::white);
        painter.drawLine(outer.bottomLeft() + QPoint(1, 0), outer.bottomRight());
        painter.drawLine(outer.topRight() + QPoint(0, 1), outer.bottomRight());
        painter.setPen(QColor(192, 192, 192));
        painter.drawLine(inner.bottomLeft() + QPoint(1, 0), inner.bottomRight());
        painter.drawLine(inner.topRight() + QPoint(0, 1), inner.bottomRight());
    }
    // The canvas carries the ratio, so it fills the inside in logical pixels.
    painter.drawImage(Inside().topLeft(), Canvas());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    // An accepted event is not passed on to the parent.
    event->accept();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

}  // namespace windows
