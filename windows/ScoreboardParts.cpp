/*
 * Draws the scoreboard's parts and keeps their spoken names. Text fits a line to its width and,
 * when given stamps, paints each character from a cached picture. Panel fills its place and frames
 * the team to throw. The Figure kinds paint marks, squares, darts and signs. Each Show compares
 * what it is given with what it last had, repaints only on a change to the picture and sets the
 * accessible name only when it differs. Stamps are found by a key plus size and pixel ratio, so
 * each key must carry whatever else changes the drawing.
 */
#include "windows/ScoreboardParts.h"

#include "engine/Statistics.h"
#include "windows/Look.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>

namespace windows {

namespace {

// The square of the given side centred in the rectangle.
QRectF Centred(const QRectF& rect, qreal side)
{
    return QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
}

QPen Stroke(QColor colour, qreal width)
{
    // Round caps and joins give the strokes rounded ends and corners at any width.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The marks of a cricket target as the score display draws them, at any size: one a diagonal
// from top left to bottom right, two an X, three an X in a circle.
void DrawMarks(QPainter& painter, const QRectF& box, int marks, QColor colour)
{
    // Counts above three draw as three.
    if (marks <= 0)
        return;
    // The stroke is a tenth of the box, at least 2. The lines are drawn inset by half the stroke
    // so that it stays inside the box: for a box of 100, the lines run from 5 to 95.
    const qreal width = std::max<qreal>(2, box.width() * 0.1);
    const QRectF in = box.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(Stroke(colour, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(in.topLeft(), in.bottomRight());
    if (marks >= 2)
        painter.drawLine(in.bottomLeft(), in.topRight());
    if (marks >= 3)
        painter.drawEllipse(box.center(), box.width() * 0.46 - width / 2, box.height() * 0.46 - width / 2);
}

// A taken TicTacToe square: team 1's cross, team 2's nought.
void DrawSign(QPainter& painter, const QRectF& box, int team)
{
    const qreal width = std::max<qreal>(2, box.width() * 0.12);
    // Any team but 1 gets the nought, in sky blue.
    painter.setPen(Stroke(Colour(team == 1 ? Gold : SkyBlue), width));
    painter.setBrush(Qt::NoBrush);
    const QRectF in = box.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    if (team == 1) {
        painter.drawLine(in.topLeft(), in.bottomRight());
        painter.drawLine(in.bottomLeft(), in.topRight());
    } else {
        painter.drawEllipse(in);
    }
}

// A dart along its axis from the tip (0) to the end of the flight (1), half a unit either side.
QPainterPath DartOutline()
{
    QPainterPath dart;
    // Winding fill joins the overlapping pieces, and simplified() merges them into one outline. A
    // hollow dart's stroke then follows only the outside edge.
    dart.setFillRule(Qt::WindingFill);
    dart.addPolygon(QPolygonF({{-0.035, 0.2}, {0, 0}, {0.035, 0.2}}));
    dart.addRoundedRect(QRectF(-0.12, 0.18, 0.24, 0.32), 0.05, 0.05);
    dart.addRect(QRectF(-0.045, 0.48, 0.09, 0.2));
    // The flight spreads to half a unit on either side behind the stem, which ends inside it.
    dart.addPolygon(QPolygonF({{0, 0.62}, {0.5, 0.84}, {0.5, 1.0}, {0, 0.92}, {-0.5, 1.0}, {-0.5, 0.84}, {0, 0.62}}));
    return dart.simplified();
}

}  // namespace

QString TargetName(int target)
{
    return target == engine::Bull ? QStringLiteral("Bull") : QString::number(target);
}

QString SpokenTarget(int target)
{
    return target == engine::Bull ? QStringLiteral("bull") : QString::number(target);
}

Scoreboard::Text::Text(QWidget* parent, const QString& name, quint32 colour, Fit fit, Qt::Alignment alignment, Stamps* stamps)
    : QLabel(parent), fit_(fit), stamps_(stamps)
{
    setObjectName(name);
    // Plain text, so markup-like characters show as they are. The colour goes into the palette's
    // WindowText, which the stamped painting also reads.
    setTextFormat(Qt::PlainText);
    setAlignment(alignment);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Colour(colour));
    setPalette(palette);
}

void Scoreboard::Text::Show(const QString& text, const QString& spoken)
{
    // Named first: a label with a name of its own is not renamed by its text.
    if (accessibleName() != spoken)
        setAccessibleName(spoken);
    // Refit measures the text several times, so it runs only when the text changed.
    if (text != full_) {
        full_ = text;
        Refit();
    }
}

void Scoreboard::Text::SetBaseFont(const QFont& font)
{
    // The layouts pass fonts on every resize; an equal font costs nothing.
    if (font == base_)
        return;
    base_ = font;
    Refit();
}

void Scoreboard::Text::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    // A new width means a new fit.
    Refit();
}

void Scoreboard::Text::paintEvent(QPaintEvent* event)
{
    // Without stamps, QLabel draws the text itself.
    if (!stamps_) {
        QLabel::paintEvent(event);
        return;
    }
    // Placed as the label would write the line.
    QPainter painter(this);
    const QRect inside = contentsRect();
    const QFontMetricsF metrics(font());
    const QString shown = text();
    const QColor colour = palette().color(QPalette::WindowText);
    const qreal room = inside.width() - metrics.horizontalAdvance(shown);
    // room is the spare width. Left alignment uses none of it, right alignment all of it, anything
    // else half.
    qreal x = inside.left() + (alignment() & Qt::AlignLeft ? 0 : alignment() & Qt::AlignRight ? room : room / 2);
    // The baseline centres one line in the height.
    const int baseline = inside.top() + qRound((inside.height() - metrics.height()) / 2 + metrics.ascent());
    const QFont& face = font();
    // The font's key and the colour go into each stamp's key, so the same character in another
    // font or colour gets its own picture; Stamps adds the size and ratio.
    const QString look = face.key() + colour.name();
    for (const QChar character : shown) {
        // Padded by 2 pixels so that smoothed edges are not cut. The glyph is drawn shifted by the
        // bounds' corner and placed back by it below.
        const QRect bounds = metrics.boundingRect(character).toAlignedRect().adjusted(-2, -2, 2, 2);
        const QImage glyph = stamps_->Of(look + character, bounds.size(), devicePixelRatioF(), [&](QPainter& on) {
            on.setFont(face);
            on.setPen(colour);
            on.drawText(-bounds.topLeft(), QString(character));
        });
        painter.drawImage(QPoint(qRound(x) + bounds.left(), baseline + bounds.top()), glyph);
        x += metrics.horizontalAdvance(character);
    }
}

// Narrows (Narrow texts only), then shrinks, then elides. For a base of 270 pixels, a room of 500
// and an advance of 600, the first pass sets 270 × 500 / 600 = 225. The loop repeats until the
// text fits or reaches a third of the base.
void Scoreboard::Text::Refit()
{
    const int room = contentsRect().width();
    QFont font = base_;
    QString shown = full_;
    const auto advance = [&font, &shown] { return QFontMetrics(font).horizontalAdvance(shown); };
    if (fit_ == Fit::Narrow) {
        // Stretch goes from 95 down to 50 in steps of 5, stopping as soon as the text fits.
        for (int stretch = 95; stretch >= 50 && advance() > room; stretch -= 5)
            font.setStretch(stretch);
    }
    const int smallest = std::max(1, base_.pixelSize() / 3);
    while (advance() > room && font.pixelSize() > smallest) {
        // 64-bit, so that size times room cannot overflow. The divisor is kept at least 1 for a
        // text of no width.
        const int scaled = int(qint64(font.pixelSize()) * room / std::max(1, advance()));
        // At least one pixel smaller each pass, so the loop ends; never below the floor.
        font.setPixelSize(std::max(smallest, std::min(font.pixelSize() - 1, scaled)));
    }
    if (advance() > room)
        shown = QFontMetrics(font).elidedText(full_, Qt::ElideRight, room);
    if (!(font == applied_)) {
        applied_ = font;
        setFont(font);
    }
    if (text() != shown)
        setText(shown);
}

Scoreboard::Panel::Panel(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    // paintEvent fills the whole rectangle, so Qt need not clear behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Scoreboard::Panel::SetCurrent(bool current)
{
    // Repaints only when the team to throw changes.
    if (current == current_)
        return;
    current_ = current;
    update();
}

void Scoreboard::Panel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Colour(current_ ? CurrentBlue : PanelGrey));
    if (current_) {
        painter.setPen(QPen(Colour(Gold), frame_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the rectangle is inset by half the pen's width to keep
        // the whole frame inside the panel.
        const qreal half = frame_ / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

Scoreboard::Figure::Figure(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
}

void Scoreboard::Figure::SetSpokenAs(const QString& name)
{
    if (accessibleName() != name)
        setAccessibleName(name);
}

Scoreboard::MarkBox::MarkBox(QWidget* parent, const QString& name, Stamps& stamps)
    : Figure(parent, name), stamps_(stamps)
{
}

void Scoreboard::MarkBox::Show(int marks, int target, const QString& team, bool renamed)
{
    // Nothing to do when neither the marks nor the target changed and no team was renamed. A new
    // target or name renames the box without repainting it.
    if (marks == marks_ && target == target_ && !renamed)
        return;
    if (marks != marks_)
        update();
    marks_ = marks;
    target_ = target;
    SetSpokenAs(QStringLiteral("%1, %2, %3").arg(team, SpokenTarget(target), QString::fromStdString(engine::MarksInWords(marks))));
}

void Scoreboard::MarkBox::paintEvent(QPaintEvent*)
{
    if (marks_ <= 0)
        return;
    const int marks = marks_;
    const QRectF box(rect());
    // The key holds only the count, because the colour is always white; Stamps adds the box's size
    // and ratio.
    const QImage drawn = stamps_.Of(QStringLiteral("marks%1").arg(marks), size(), devicePixelRatioF(),
                                     [&](QPainter& on) { DrawMarks(on, box, marks, Colour(White)); });
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), drawn);
}

Scoreboard::SquareBox::SquareBox(QWidget* parent, int square)
    : Figure(parent, QStringLiteral("Square(%1)").arg(square)), square_(square)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Scoreboard::SquareBox::SetNumberFont(const QFont& font)
{
    if (font == numberFont_)
        return;
    numberFont_ = font;
    update();
}

void Scoreboard::SquareBox::Show(const Look& look, const std::array<QString, engine::MaxTeams>& teams, bool renamed)
{
    // look_ starts at −1 everywhere, so the first Show always sets the name.
    if (look == look_ && !renamed)
        return;
    if (!(look == look_))
        update();
    look_ = look;
    QString spoken = QStringLiteral("Square %1, %2").arg(square_).arg(SpokenTarget(look.number));
    if (look.owner != 0) {
        // Owners are 1 or 2, indexing the teams from 0. An open square instead names each team
        // with hits and its marks in words.
        spoken += QStringLiteral(", taken by ") + teams[static_cast<std::size_t>(look.owner - 1)];
    } else {
        const int hits[2] = {look.hits1, look.hits2};
        for (int t = 0; t < 2; ++t) {
            if (hits[t] > 0)
                spoken += QStringLiteral(", %1 %2").arg(teams[static_cast<std::size_t>(t)],
                                                         QString::fromStdString(engine::MarksInWords(hits[t])));
        }
    }
    SetSpokenAs(spoken);
}

void Scoreboard::SquareBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.fillRect(box, Colour(SquareGrey));
    const QString number = TargetName(look_.number);
    const qreal pad = box.height() * 0.04;
    // A taken square shows its number small in the top-left corner, at 16% of the height, and the
    // sign across 62% of its shorter side.
    if (look_.owner != 0) {
        QFont small = numberFont_;
        small.setPixelSize(std::max(1, int(box.height() * 0.16)));
        painter.setFont(small);
        painter.setPen(Colour(NumberGrey));
        painter.drawText(box.adjusted(pad * 2, pad, 0, 0), Qt::AlignLeft | Qt::AlignTop, number);
        DrawSign(painter, Centred(box, std::min(box.width(), box.height()) * 0.62), look_.owner);
        return;
    }
    // The number stands above a strip for the marks, its digits centred in what is left.
    const qreal strip = box.height() * 0.2;
    const QRectF area = box.adjusted(pad, pad, -pad, -strip);
    QFont font = numberFont_;
    // Narrowed first, then shrunk a pixel at a time down to 1. The number is never elided.
    for (int stretch = 95; stretch >= 50 && QFontMetricsF(font).horizontalAdvance(number) > area.width(); stretch -= 5)
        font.setStretch(stretch);
    while (font.pixelSize() > 1 && QFontMetricsF(font).horizontalAdvance(number) > area.width())
        font.setPixelSize(font.pixelSize() - 1);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(Colour(White));
    // The baseline sits half a cap height below the area's centre, so the digits' tops and bottoms
    // centre on it.
    const QPointF pen(area.center().x() - metrics.horizontalAdvance(number) / 2, area.center().y() + metrics.capHeight() / 2);
    painter.drawText(pen, number);
    const qreal side = strip * 0.8;
    const qreal top = box.bottom() - strip + (strip - side) / 2;
    // At most three marks are drawn for each team: team 1's at the left in gold, team 2's at the
    // right in sky blue.
    DrawMarks(painter, QRectF(box.left() + pad * 2, top, side, side), std::min(look_.hits1, 3), Colour(Gold));
    DrawMarks(painter, QRectF(box.right() - pad * 2 - side, top, side, side), std::min(look_.hits2, 3), Colour(SkyBlue));
}

Scoreboard::DartsBox::DartsBox(QWidget* parent, const QString& name, Stamps& stamps)
    : Figure(parent, name), stamps_(stamps)
{
}

void Scoreboard::DartsBox::Show(int left, const QString& team)
{
    // Repaints only when the count changes; the name also follows a new team to throw.
    if (left != left_)
        update();
    left_ = left;
    SetSpokenAs(QStringLiteral("To throw: %1, darts left %2").arg(team).arg(left));
}

void Scoreboard::DartsBox::paintEvent(QPaintEvent*)
{
    const bool upright = width() >= height();
    // Three slots, side by side in a wide box and stacked in a tall one.
    const QSize slot = upright ? QSize(width() / 3, height()) : QSize(width(), height() / 3);
    QPainter painter(this);
    for (int i = 0; i < 3; ++i) {
        // The darts thrown so far come first, as the dart icons of the turn go.
        const bool left = i >= 3 - left_;
        // The key holds filled or thrown and upright or lying, and Stamps adds the slot's size.
        // That leaves at most four pictures per size.
        const QString key = QStringLiteral("dart%1%2").arg(left ? 'l' : 't').arg(upright ? 'u' : 'a');
        const QImage dart = stamps_.Of(key, slot, devicePixelRatioF(), [&](QPainter& on) { DrawDart(on, slot, upright, left); });
        painter.drawImage(upright ? QPoint(slot.width() * i, 0) : QPoint(0, slot.height() * i), dart);
    }
}

// The unit outline is scaled and moved: upright, the tip is 5% below the top and centred across.
// Lying, the axes swap so that the tip is 5% in from the left. The breadth is at most 80% of the
// slot across and 40% of the length. In a slot of 100 × 140, the length is 126 and the breadth
// min(80, 50.4) = 50.4.
void Scoreboard::DartsBox::DrawDart(QPainter& painter, QSize slot, bool upright, bool left)
{
    static const QPainterPath outline = DartOutline();
    QTransform place;
    if (upright) {
        const qreal length = slot.height() * 0.9;
        const qreal breadth = std::min(slot.width() * 0.8, length * 0.4);
        place = QTransform(breadth, 0, 0, length, slot.width() / 2.0, slot.height() * 0.05);
    } else {
        const qreal length = slot.width() * 0.9;
        const qreal breadth = std::min(slot.height() * 0.8, length * 0.4);
        place = QTransform(0, breadth, length, 0, slot.width() * 0.05, slot.height() / 2.0);
    }
    const QPainterPath dart = place.map(outline);
    if (left) {
        painter.fillPath(dart, Colour(White));
        return;
    }
    // A thrown dart is only outlined, with a stroke of at least 1.5.
    painter.setPen(Stroke(Colour(ThrownGrey), std::max<qreal>(1.5, std::min(slot.width(), slot.height()) * 0.03)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(dart);
}

Scoreboard::SignBox::SignBox(QWidget* parent, int team)
    : Figure(parent, QStringLiteral("Sign(%1)").arg(team)), team_(team)
{
}

void Scoreboard::SignBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The sign fills 80% of the box's shorter side.
    DrawSign(painter, Centred(QRectF(rect()), std::min(width(), height()) * 0.8), team_);
}

}  // namespace windows
