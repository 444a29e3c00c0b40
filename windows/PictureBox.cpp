#include "windows/PictureBox.h"

#include "windows/Look.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace windows {

namespace {
constexpr int SingleBorderWidth = 2;
}

PictureBox::PictureBox(QWidget* parent, Border border)
    : QWidget(parent),
      border_(border),
      backColour_(Colour(SystemButtonFace)),
      foreColour_(Colour(SystemButtonText)),
      font_(LayoutFont(Face::SansSerif, DefaultPoints))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect PictureBox::Inside() const
{
    const int inset = border_ == Border::Single ? SingleBorderWidth : 0;
    return rect().adjusted(inset, inset, -inset, -inset);
}

QImage& PictureBox::Canvas() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = Inside().size().expandedTo(QSize(1, 1)) * ratio;
    if (image_.size() != pixels || image_.devicePixelRatio() != ratio) {
        QImage image(pixels, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(backColour_);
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
    font_.setPixelSize(PixelsForPoints(points));
}

QTransform PictureBox::UnitsToPixels() const
{
    if (scaleWidth_ <= 0 || scaleHeight_ <= 0)
        return {};
    const QRect inside = Inside();
    return QTransform::fromScale(inside.width() / scaleWidth_, inside.height() / scaleHeight_);
}

void PictureBox::SetScale(qreal width, qreal height)
{
    scaleWidth_ = width;
    scaleHeight_ = height;
}

void PictureBox::Print(const QString& text, bool endLine)
{
    const QFontMetricsF metrics(font_);
    const QTransform toPixels = UnitsToPixels();
    const QPointF at = toPixels.map(position_);
    {
        QPainter painter(&Canvas());
        painter.setFont(font_);
        painter.setPen(foreColour_);
        painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
    }
    const QTransform toUnits = toPixels.inverted();
    if (endLine)
        position_ = {0, toUnits.map(QPointF(0, at.y() + metrics.height())).y()};
    else
        position_ = toUnits.map(QPointF(at.x() + metrics.horizontalAdvance(text), at.y()));
    update();
}

void PictureBox::PrintNumber(int number, bool endLine)
{
    const QString sign = number < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    Print(sign + QString::number(std::abs(number)) + QLatin1Char(' '), endLine);
}

void PictureBox::MoveToColumn(int column)
{
    const qreal x = (column - 1) * AverageCharWidth(font_);
    position_.setX(UnitsToPixels().inverted().map(QPointF(x, 0)).x());
}

// Points are mapped from units to pixels and drawn there, so pen widths count pixels.
void PictureBox::Line(QPointF from, QPointF to, QColor colour)
{
    const QTransform toPixels = UnitsToPixels();
    QPainter painter(&Canvas());
    painter.setPen(QPen(colour, drawWidth_, Qt::SolidLine, Qt::FlatCap));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawLine(toPixels.map(from), toPixels.map(to));
    update();
}

// The radius is measured along the horizontal scale.
void PictureBox::Circle(QPointF centre, qreal radius, QColor colour)
{
    const QTransform toPixels = UnitsToPixels();
    const qreal pixelRadius = radius * toPixels.m11();
    QPainter painter(&Canvas());
    painter.setPen(QPen(colour, drawWidth_));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(toPixels.map(centre), pixelRadius, pixelRadius);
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
    painter.drawImage(Inside().topLeft(), Canvas());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

}  // namespace windows
