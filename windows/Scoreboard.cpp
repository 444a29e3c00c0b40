#include "windows/Scoreboard.h"

#include "engine/Checkout.h"
#include "engine/Practice.h"
#include "engine/Statistics.h"
#include "engine/TeamName.h"
#include "windows/Look.h"
#include "windows/Pictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace windows {

namespace {

using engine::GameFamily;

// Light on dark, for a room: the scores and marks white, the team to throw on blue inside a
// gold frame, team 1's crosses gold and team 2's noughts sky blue.
constexpr quint32 PanelGrey = 0x001C1C1C;
constexpr quint32 SquareGrey = 0x00262626;
constexpr quint32 CurrentBlue = 0x008C3A0A;
constexpr quint32 Gold = 0x0000D2FF;
constexpr quint32 SkyBlue = 0x00FFCC66;
constexpr quint32 RouteGreen = 0x007CFF7C;
constexpr quint32 TallyGrey = 0x00D8D8D8;
constexpr quint32 ThrownGrey = 0x00707070;
constexpr quint32 NumberGrey = 0x00A0A0A0;

// A score's digits stand at least this part of the window's height: a sixth, so that they
// read from three metres on a television, and a little more.
constexpr double ScoreDigitHeight = 0.175;

// Where the TicTacToe squares 1 to 9 stand in the grid, as column and row: the centre is 9.
constexpr int GridPlace[engine::SquareCount][2] = {
    {0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {1, 1},
};

QFont BoldFont(int pixels)
{
    QFont font = LayoutFont(Face::Arial, DefaultPoints, true);
    font.setPixelSize(std::max(1, pixels));
    return font;
}

// The bold face's measures per pixel of its size.
struct FaceRatios {
    qreal cap;     // the height of a flat-topped digit
    qreal line;    // the height of a line
    qreal digits;  // the advance of three digits
};

const FaceRatios& Ratios()
{
    static const FaceRatios ratios = [] {
        const QFontMetricsF metrics(BoldFont(1000));
        const qreal cap = metrics.capHeight() > 0 ? metrics.capHeight() : 700;
        return FaceRatios{cap / 1000, metrics.height() / 1000, metrics.horizontalAdvance(QStringLiteral("888")) / 1000};
    }();
    return ratios;
}

int ScorePixels(int height)
{
    return int(std::ceil(ScoreDigitHeight * height / Ratios().cap));
}

// "Legs 2" as shown, "Alice, 2 legs" as said.
QString Counted(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString TargetName(int target)
{
    return target == engine::Bull ? QStringLiteral("Bull") : QString::number(target);
}

QString SpokenTarget(int target)
{
    return target == engine::Bull ? QStringLiteral("bull") : QString::number(target);
}

// The square of the given side centred in the rectangle.
QRectF Centred(const QRectF& rect, qreal side)
{
    return QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
}

QPen Stroke(QColor colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The marks of a cricket target as the score display draws them, at any size: one a diagonal
// from top left to bottom right, two an X, three an X in a circle.
void DrawMarks(QPainter& painter, const QRectF& box, int marks, QColor colour)
{
    if (marks <= 0)
        return;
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

// The measures every layout shares, from the window's height.
struct Measures {
    explicit Measures(int height)
        : h(height),
          margin(std::max(2, int(height * 0.02))),
          pad(std::max(1, int(height * 0.012))),
          name(BoldFont(int(height * 0.065))),
          tally(BoldFont(int(height * 0.05))),
          nameHeight(QFontMetrics(name).height()),
          tallyHeight(QFontMetrics(tally).height()),
          scorePixels(ScorePixels(height))
    {
    }
    int Part(double part) const { return std::max(1, int(h * part)); }
    static int LineHeight(int pixels) { return QFontMetrics(BoldFont(pixels)).height(); }

    int h;
    int margin;
    int pad;
    QFont name;
    QFont tally;
    int nameHeight;
    int tallyHeight;
    int scorePixels;  // the least size of a score
};

// A dart along its axis from the tip (0) to the end of the flight (1), half a unit either side.
QPainterPath DartOutline()
{
    QPainterPath dart;
    dart.setFillRule(Qt::WindingFill);
    dart.addPolygon(QPolygonF({{-0.035, 0.2}, {0, 0}, {0.035, 0.2}}));
    dart.addRoundedRect(QRectF(-0.12, 0.18, 0.24, 0.32), 0.05, 0.05);
    dart.addRect(QRectF(-0.045, 0.48, 0.09, 0.2));
    dart.addPolygon(QPolygonF({{0, 0.62}, {0.5, 0.84}, {0.5, 1.0}, {0, 0.92}, {-0.5, 1.0}, {-0.5, 0.84}, {0, 0.62}}));
    return dart.simplified();
}

}  // namespace

// Pictures drawn once at a size and then copied: the scores' digits, the marks, the darts.
// Drawn from their outlines at every paint, large as they are, they would take some ten to
// thirty times as long as the copy.
class Scoreboard::Stamps {
public:
    // The picture `draw` makes on a clear image of the size, made the first time it is asked
    // for under this key at this size.
    template <typename Draw>
    QImage Of(const QString& key, QSize size, qreal pixelRatio, Draw draw)
    {
        const QString fullKey = key + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                                QString::number(size.height()) + QLatin1Char('*') + QString::number(pixelRatio);
        const auto found = stamps_.constFind(fullKey);
        if (found != stamps_.cend())
            return *found;
        QImage image((QSizeF(size.expandedTo(QSize(1, 1))) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            draw(painter);
        }
        stamps_.insert(fullKey, image);
        return image;
    }

    // What was drawn for sizes no longer shown is of no more use.
    void Clear() { stamps_.clear(); }

private:
    QHash<QString, QImage> stamps_;
};

// A line of text fitted to its width: a score is narrowed first, so that its digits keep
// their height; any text then gets smaller, and is cut short with an ellipsis as a last resort.
class Scoreboard::Text : public QLabel {
public:
    enum class Fit { Shrink, Narrow };

    // With stamps, each character is copied from them: for the texts that change at every throw.
    Text(QWidget* parent, const QString& name, quint32 colour, Fit fit, Qt::Alignment alignment = Qt::AlignCenter,
         Stamps* stamps = nullptr)
        : QLabel(parent), fit_(fit), stamps_(stamps)
    {
        setObjectName(name);
        setTextFormat(Qt::PlainText);
        setAlignment(alignment);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, Colour(colour));
        setPalette(palette);
    }

    // The whole text, and the name a screen reader gives it; each is set only when it changes.
    void Show(const QString& text, const QString& spoken)
    {
        // Named first: a label with a name of its own is not renamed by its text.
        if (accessibleName() != spoken)
            setAccessibleName(spoken);
        if (text != full_) {
            full_ = text;
            Refit();
        }
    }

    void SetBaseFont(const QFont& font)
    {
        if (font == base_)
            return;
        base_ = font;
        Refit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        Refit();
    }

    void paintEvent(QPaintEvent* event) override
    {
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
        qreal x = inside.left() + (alignment() & Qt::AlignLeft ? 0 : alignment() & Qt::AlignRight ? room : room / 2);
        const int baseline = inside.top() + qRound((inside.height() - metrics.height()) / 2 + metrics.ascent());
        const QFont& face = font();
        const QString look = face.key() + colour.name();
        for (const QChar character : shown) {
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

private:
    void Refit()
    {
        const int room = contentsRect().width();
        QFont font = base_;
        QString shown = full_;
        const auto advance = [&font, &shown] { return QFontMetrics(font).horizontalAdvance(shown); };
        if (fit_ == Fit::Narrow) {
            for (int stretch = 95; stretch >= 50 && advance() > room; stretch -= 5)
                font.setStretch(stretch);
        }
        const int smallest = std::max(1, base_.pixelSize() / 3);
        while (advance() > room && font.pixelSize() > smallest) {
            const int scaled = int(qint64(font.pixelSize()) * room / std::max(1, advance()));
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

    Fit fit_;
    Stamps* stamps_ = nullptr;
    QString full_;
    QFont base_;
    QFont applied_;
};

// A team's place on the board: grey, or blue in a gold frame while the team is to throw.
class Scoreboard::Panel : public QWidget {
public:
    Panel(QWidget* parent, const QString& name)
        : QWidget(parent)
    {
        setObjectName(name);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void SetCurrent(bool current)
    {
        if (current == current_)
            return;
        current_ = current;
        update();
    }

    void SetFrameWidth(int pixels) { frame_ = pixels; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Colour(current_ ? CurrentBlue : PanelGrey));
        if (current_) {
            painter.setPen(QPen(Colour(Gold), frame_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(Qt::NoBrush);
            const qreal half = frame_ / 2.0;
            painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
        }
    }

private:
    bool current_ = false;
    int frame_ = 4;
};

// A drawn figure, read by screen readers as text by its name.
class Scoreboard::Figure : public QWidget {
public:
    Figure(QWidget* parent, const QString& name)
        : QWidget(parent)
    {
        setObjectName(name);
    }

    void SetSpokenAs(const QString& name)
    {
        if (accessibleName() != name)
            setAccessibleName(name);
    }
};

// A team's marks on a cricket target, drawn over the team's panel.
class Scoreboard::MarkBox : public Figure {
public:
    MarkBox(QWidget* parent, const QString& name, Stamps& stamps)
        : Figure(parent, name), stamps_(stamps)
    {
    }

    // "Alice, 20, two marks"; named anew only when the marks, the target or the name changed.
    void Show(int marks, int target, const QString& team, bool renamed)
    {
        if (marks == marks_ && target == target_ && !renamed)
            return;
        if (marks != marks_)
            update();
        marks_ = marks;
        target_ = target;
        SetSpokenAs(QStringLiteral("%1, %2, %3").arg(team, SpokenTarget(target), QString::fromStdString(engine::MarksInWords(marks))));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (marks_ <= 0)
            return;
        const int marks = marks_;
        const QRectF box(rect());
        const QImage drawn = stamps_.Of(QStringLiteral("marks%1").arg(marks), size(), devicePixelRatioF(),
                                         [&](QPainter& on) { DrawMarks(on, box, marks, Colour(White)); });
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), drawn);
    }

private:
    Stamps& stamps_;
    int marks_ = 0;
    int target_ = -1;
};

// A TicTacToe square: its number, large, with each team's marks on it below; once taken, the
// taker's cross or nought with the number small in the corner.
class Scoreboard::SquareBox : public Figure {
public:
    struct Look {
        int number = 0;
        int owner = 0;  // 0: open
        int hits1 = 0;  // marks of team 1 and team 2 on the number, at most three shown
        int hits2 = 0;
        bool operator==(const Look&) const = default;
    };

    SquareBox(QWidget* parent, int square)
        : Figure(parent, QStringLiteral("Square(%1)").arg(square)), square_(square)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void SetNumberFont(const QFont& font)
    {
        if (font == numberFont_)
            return;
        numberFont_ = font;
        update();
    }

    void Show(const Look& look, const std::array<QString, engine::MaxTeams>& teams, bool renamed)
    {
        if (look == look_ && !renamed)
            return;
        if (!(look == look_))
            update();
        look_ = look;
        QString spoken = QStringLiteral("Square %1, %2").arg(square_).arg(SpokenTarget(look.number));
        if (look.owner != 0) {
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

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        painter.fillRect(box, Colour(SquareGrey));
        const QString number = TargetName(look_.number);
        const qreal pad = box.height() * 0.04;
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
        for (int stretch = 95; stretch >= 50 && QFontMetricsF(font).horizontalAdvance(number) > area.width(); stretch -= 5)
            font.setStretch(stretch);
        while (font.pixelSize() > 1 && QFontMetricsF(font).horizontalAdvance(number) > area.width())
            font.setPixelSize(font.pixelSize() - 1);
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(Colour(White));
        const QPointF pen(area.center().x() - metrics.horizontalAdvance(number) / 2, area.center().y() + metrics.capHeight() / 2);
        painter.drawText(pen, number);
        const qreal side = strip * 0.8;
        const qreal top = box.bottom() - strip + (strip - side) / 2;
        DrawMarks(painter, QRectF(box.left() + pad * 2, top, side, side), std::min(look_.hits1, 3), Colour(Gold));
        DrawMarks(painter, QRectF(box.right() - pad * 2 - side, top, side, side), std::min(look_.hits2, 3), Colour(SkyBlue));
    }

private:
    int square_;
    QFont numberFont_;
    Look look_{-1, -1, -1, -1};
};

// The darts of the turn in play: the thrown ones hollow, those left filled. Side by side and
// upright in a wide box, one above another and pointing left in a tall one.
class Scoreboard::DartsBox : public Figure {
public:
    DartsBox(QWidget* parent, const QString& name, Stamps& stamps)
        : Figure(parent, name), stamps_(stamps)
    {
    }

    // "To throw: Alice, darts left 2"
    void Show(int left, const QString& team)
    {
        if (left != left_)
            update();
        left_ = left;
        SetSpokenAs(QStringLiteral("To throw: %1, darts left %2").arg(team).arg(left));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const bool upright = width() >= height();
        const QSize slot = upright ? QSize(width() / 3, height()) : QSize(width(), height() / 3);
        QPainter painter(this);
        for (int i = 0; i < 3; ++i) {
            // The darts thrown so far come first, as the dart icons of the turn go.
            const bool left = i >= 3 - left_;
            const QString key = QStringLiteral("dart%1%2").arg(left ? 'l' : 't').arg(upright ? 'u' : 'a');
            const QImage dart = stamps_.Of(key, slot, devicePixelRatioF(), [&](QPainter& on) { DrawDart(on, slot, upright, left); });
            painter.drawImage(upright ? QPoint(slot.width() * i, 0) : QPoint(0, slot.height() * i), dart);
        }
    }

private:
    // Upright with its tip at the top, or lying with its tip at the left; filled while it is
    // still to throw, hollow once thrown.
    static void DrawDart(QPainter& painter, QSize slot, bool upright, bool left)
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
        painter.setPen(Stroke(Colour(ThrownGrey), std::max<qreal>(1.5, std::min(slot.width(), slot.height()) * 0.03)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(dart);
    }

    Stamps& stamps_;
    int left_ = 3;
};

// The sign a team plays in TicTacToe, beside its name: team 1 crosses, team 2 noughts.
class Scoreboard::SignBox : public Figure {
public:
    SignBox(QWidget* parent, int team)
        : Figure(parent, QStringLiteral("Sign(%1)").arg(team)), team_(team)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawSign(painter, Centred(QRectF(rect()), std::min(width(), height()) * 0.8), team_);
    }

private:
    int team_;
};

QAccessibleInterface* Scoreboard::FigureAsText(const QString&, QObject* object)
{
    if (auto* figure = dynamic_cast<Figure*>(object))
        return new QAccessibleWidget(figure, QAccessible::StaticText);
    return nullptr;
}

Scoreboard::Scoreboard()
    : QWidget(nullptr, Qt::Window), stamps_(std::make_unique<Stamps>())
{
    static const bool figuresReadAsText = [] {
        QAccessible::installFactory(FigureAsText);
        return true;
    }();
    Q_UNUSED(figuresReadAsText);

    setObjectName(QStringLiteral("Scoreboard"));
    setWindowTitle(QStringLiteral("Scoreboard"));
    setWindowIcon(ProgramIcon());
    // It only shows: the keyboard stays with the board when it comes up or changes.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    SetBackground(*this, Black);

    for (int t = 0; t < engine::MaxTeams; ++t)
        called_[t] = QString::fromStdString(engine::DisplayName({}, t + 1));
    title_ = new Text(this, QStringLiteral("Title"), White, Text::Fit::Shrink);
    title_->Show(QStringLiteral("Tarvik"), QStringLiteral("Tarvik"));
    for (int t = 0; t < engine::MaxTeams; ++t) {
        const int team = t + 1;
        auto* panel = new Panel(this, QStringLiteral("Team(%1)").arg(team));
        panels_[t] = panel;
        teamNames_[t] = new Text(panel, QStringLiteral("Name(%1)").arg(team), White, Text::Fit::Shrink);
        scores_[t] = new Text(panel, QStringLiteral("Score(%1)").arg(team), White, Text::Fit::Narrow, Qt::AlignCenter, stamps_.get());
        legs_[t] = new Text(panel, QStringLiteral("Legs(%1)").arg(team), TallyGrey, Text::Fit::Shrink);
        sets_[t] = new Text(panel, QStringLiteral("Sets(%1)").arg(team), TallyGrey, Text::Fit::Shrink);
        for (int r = 0; r < engine::TargetCount; ++r)
            marks_[t][r] = new MarkBox(panel, QStringLiteral("Mark(%1,%2)").arg(team).arg(r + 1), *stamps_);
    }
    for (int s = 0; s < 2; ++s)
        signs_[s] = new SignBox(panels_[s], s + 1);
    for (int r = 0; r < engine::TargetCount; ++r)
        targets_[r] = new Text(this, QStringLiteral("Target(%1)").arg(r + 1), Gold, Text::Fit::Shrink);
    for (int s = 0; s < engine::SquareCount; ++s)
        squares_[s] = new SquareBox(this, s + 1);
    darts_ = new DartsBox(this, QStringLiteral("Darts"), *stamps_);
    checkout_ = new Text(this, QStringLiteral("Checkout"), RouteGreen, Text::Fit::Shrink, Qt::AlignLeft | Qt::AlignVCenter, stamps_.get());

    // Left full screen, it stands in the middle of its screen at half the screen's size.
    const QRect area = screen()->availableGeometry();
    const QSize normal = (area.size() / 2).expandedTo(QSize(640, 360)).boundedTo(area.size());
    normalPlace_ = QRect(area.center() - QPoint(normal.width() / 2, normal.height() / 2), normal);
    setGeometry(normalPlace_);
    setWindowState(Qt::WindowFullScreen);

    Arrange();
    LayOut();
}

Scoreboard::~Scoreboard() = default;

void Scoreboard::Refresh(const engine::GameState& game, const engine::TeamNames& names)
{
    if (!isVisible()) {
        pending_.emplace(game, names);
        return;
    }
    Show(game, names);
}

void Scoreboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (pending_) {
        const auto pending = std::move(*pending_);
        pending_.reset();
        Show(pending.first, pending.second);
    }
}

void Scoreboard::keyPressEvent(QKeyEvent* event)
{
    const bool toggle = event->key() == Qt::Key_F11 || (event->key() == Qt::Key_Escape && isFullScreen());
    if (!toggle) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The window system need not know a size to come back to from full screen, as when the
    // window opened full screen: the place it had before is put back.
    if (isFullScreen()) {
        showNormal();
        setGeometry(normalPlace_);
    } else {
        normalPlace_ = geometry();
        showFullScreen();
    }
}

void Scoreboard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

Scoreboard::Shape Scoreboard::ShapeOf(const engine::GameState& game)
{
    Shape shape;
    if (!game.Kind)
        return shape;
    shape.family = engine::FamilyOf(*game.Kind);
    shape.teams = shape.family == GameFamily::TicTacToe ? 2 : std::clamp<int>(game.TeamCount, 1, engine::MaxTeams);
    const bool practice = shape.family == GameFamily::Practice;
    shape.legs = game.IsMatch() || practice;
    shape.sets = game.SetsToWin > 0 || game.Kind == engine::GameKind::Killer || game.Kind == engine::GameKind::Aim;
    return shape;
}

void Scoreboard::Show(const engine::GameState& game, const engine::TeamNames& names)
{
    const bool renamed = names != names_;
    if (renamed) {
        names_ = names;
        for (int t = 0; t < engine::MaxTeams; ++t)
            called_[t] = QString::fromStdString(engine::DisplayName(names[t], t + 1));
        teamsShown_.fill({});
    }
    const Shape shape = ShapeOf(game);
    if (!(shape == shape_)) {
        shape_ = shape;
        teamsShown_.fill({});
        Arrange();
        LayOut();
    }
    if (!shape_.family)
        return;
    ShowTeams(game);
    if (*shape_.family == GameFamily::Cricket)
        ShowMarks(game, renamed);
    if (*shape_.family == GameFamily::TicTacToe)
        ShowSquares(game, renamed);
    ShowTurn(game, renamed);
}

void Scoreboard::Arrange()
{
    const bool playing = shape_.family.has_value();
    const bool cricket = shape_.family == GameFamily::Cricket;
    const bool ticTacToe = shape_.family == GameFamily::TicTacToe;
    title_->setVisible(!playing);
    for (int t = 0; t < engine::MaxTeams; ++t) {
        panels_[t]->setVisible(playing && t < shape_.teams);
        panels_[t]->SetCurrent(false);
        scores_[t]->setVisible(!ticTacToe);
        legs_[t]->setVisible(shape_.legs);
        sets_[t]->setVisible(shape_.sets);
        for (MarkBox* box : marks_[t])
            box->setVisible(cricket);
    }
    for (SignBox* sign : signs_)
        sign->setVisible(ticTacToe);
    for (Text* target : targets_)
        target->setVisible(cricket);
    for (SquareBox* square : squares_)
        square->setVisible(ticTacToe);
    darts_->setVisible(false);
    checkout_->setVisible(false);
    turnShown_.reset();
    targetsShown_.fill(-1);
}

// Sizes follow the window's height, so that the board reads alike on any screen; the scores
// are never smaller than a sixth of it.
void Scoreboard::LayOut()
{
    stamps_->Clear();
    const int h = std::max(1, height());
    const int margin = std::max(2, int(h * 0.02));
    title_->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
    title_->SetBaseFont(BoldFont(int(h * 0.2)));
    for (Panel* panel : panels_)
        panel->SetFrameWidth(std::max(2, int(h * 0.008)));
    if (!shape_.family)
        return;
    switch (*shape_.family) {
    case GameFamily::Countdown:
    case GameFamily::Practice: LayOutCountdown(); break;
    case GameFamily::Cricket: LayOutCricket(); break;
    case GameFamily::TicTacToe: LayOutTicTacToe(); break;
    }
}

int Scoreboard::StackTeam(int team, int width, int scorePixels)
{
    const Measures m(height());
    const int t = team - 1;
    const int inside = width - 2 * m.pad;
    int y = m.pad;
    teamNames_[t]->setGeometry(m.pad, y, inside, m.nameHeight);
    teamNames_[t]->SetBaseFont(m.name);
    y += m.nameHeight;
    const int scoreHeight = Measures::LineHeight(scorePixels);
    scores_[t]->setGeometry(m.pad, y, inside, scoreHeight);
    scores_[t]->SetBaseFont(BoldFont(scorePixels));
    y += scoreHeight;
    if (shape_.legs) {
        // Legs and sets side by side, apart enough to read as two figures.
        const int half = shape_.sets ? (inside - m.pad) / 2 : inside;
        legs_[t]->setGeometry(m.pad, y, half, m.tallyHeight);
        legs_[t]->setAlignment(Qt::AlignCenter);
        legs_[t]->SetBaseFont(m.tally);
        sets_[t]->setGeometry(width - m.pad - half, y, half, m.tallyHeight);
        sets_[t]->setAlignment(Qt::AlignCenter);
        sets_[t]->SetBaseFont(m.tally);
        y += m.tallyHeight;
    }
    return y;
}

void Scoreboard::LayOutCountdown()
{
    const Measures m(height());
    const int w = width();
    const int n = shape_.teams;
    const int bar = m.Part(0.13);
    const FaceRatios& ratios = Ratios();
    if (n <= 3) {
        // One row of teams above the bar of the turn; with room, larger scores.
        const int panelWidth = (w - (n + 1) * m.margin) / n;
        const int above = height() - 3 * m.margin - bar;
        const int tally = shape_.legs ? m.tallyHeight : 0;
        const int byHeight = int((above - 2 * m.pad - m.nameHeight - tally) / ratios.line);
        const int byWidth = int((panelWidth - 2 * m.pad) / ratios.digits);
        const int pixels = std::max(m.scorePixels, std::min({byHeight, byWidth, m.Part(0.34)}));
        const int panelHeight = 2 * m.pad + m.nameHeight + Measures::LineHeight(pixels) + tally;
        const int top = m.margin + std::max(0, (above - panelHeight) / 2);
        for (int t = 0; t < n; ++t) {
            panels_[t]->setGeometry(m.margin + t * (panelWidth + m.margin), top, panelWidth, panelHeight);
            StackTeam(t + 1, panelWidth, pixels);
        }
    } else {
        // Two rows of two, each score with its tally at its right.
        const int panelWidth = (w - 3 * m.margin) / 2;
        const int panelHeight = (height() - 4 * m.margin - bar) / 2;
        const int tallyWidth = shape_.legs ? m.Part(0.2) : 0;
        const int scoreWidth = panelWidth - 2 * m.pad - (shape_.legs ? tallyWidth + m.pad : 0);
        const int byHeight = int((panelHeight - 2 * m.pad - m.nameHeight) / ratios.line);
        const int byWidth = int(scoreWidth / ratios.digits);
        const int pixels = std::max(m.scorePixels, std::min(byHeight, byWidth));
        const int scoreHeight = Measures::LineHeight(pixels);
        for (int t = 0; t < n; ++t) {
            panels_[t]->setGeometry(m.margin + (t % 2) * (panelWidth + m.margin), m.margin + (t / 2) * (panelHeight + m.margin),
                                    panelWidth, panelHeight);
            teamNames_[t]->setGeometry(m.pad, m.pad, panelWidth - 2 * m.pad, m.nameHeight);
            teamNames_[t]->SetBaseFont(m.name);
            const int scoreTop = m.pad + m.nameHeight + std::max(0, (panelHeight - 2 * m.pad - m.nameHeight - scoreHeight) / 2);
            scores_[t]->setGeometry(m.pad, scoreTop, scoreWidth, scoreHeight);
            scores_[t]->SetBaseFont(BoldFont(pixels));
            const int lines = shape_.sets ? 2 : 1;
            const int tallyTop = scoreTop + (scoreHeight - lines * m.tallyHeight) / 2;
            const int tallyLeft = panelWidth - m.pad - tallyWidth;
            for (Text* tally : {legs_[t], sets_[t]}) {
                tally->setGeometry(tallyLeft, tally == legs_[t] ? tallyTop : tallyTop + m.tallyHeight, tallyWidth, m.tallyHeight);
                tally->setAlignment(Qt::AlignCenter);
                tally->SetBaseFont(m.tally);
            }
        }
    }
    const int barTop = height() - m.margin - bar;
    const int dartsWidth = m.Part(0.36);
    darts_->setGeometry(m.margin, barTop, dartsWidth, bar);
    checkout_->setGeometry(2 * m.margin + dartsWidth, barTop, w - 3 * m.margin - dartsWidth, bar);
    checkout_->SetBaseFont(BoldFont(m.Part(0.09)));
}

void Scoreboard::LayOutCricket()
{
    // The targets in a column at the left, the darts of the turn above them; a column per team
    // with its name, score and tally at the top and its marks level with the targets.
    const Measures m(height());
    const int n = shape_.teams;
    const int targetWidth = m.Part(0.13);
    const int gap = m.pad;
    const int columnWidth = (width() - 2 * m.margin - targetWidth - n * gap) / n;
    const int panelHeight = height() - 2 * m.margin;
    int header = 0;
    for (int t = 0; t < n; ++t) {
        panels_[t]->setGeometry(m.margin + targetWidth + gap + t * (columnWidth + gap), m.margin, columnWidth, panelHeight);
        header = StackTeam(t + 1, columnWidth, m.scorePixels);
    }
    const int rowsTop = header + m.pad;
    const double row = double(panelHeight - rowsTop - m.pad) / engine::TargetCount;
    const int side = int(std::min<double>(row, columnWidth) * 0.86);
    const int targetPixels = std::min(m.Part(0.07), int(row * 0.85 / Ratios().line));
    for (int r = 0; r < engine::TargetCount; ++r) {
        const int top = rowsTop + int(row * r);
        const int bottom = rowsTop + int(row * (r + 1));
        for (int t = 0; t < n; ++t)
            marks_[t][r]->setGeometry((columnWidth - side) / 2, (top + bottom - side) / 2, side, side);
        targets_[r]->setGeometry(m.margin, m.margin + top, targetWidth, bottom - top);
        targets_[r]->SetBaseFont(BoldFont(targetPixels));
    }
    darts_->setGeometry(m.margin, m.margin + m.pad, targetWidth, std::max(1, header - m.pad));
}

void Scoreboard::LayOutTicTacToe()
{
    // The grid at the left, as tall as the window; at its right the two teams and the darts.
    const Measures m(height());
    const int w = width();
    const int gap = m.pad;
    const int side = std::max(3, std::min(height() - 2 * m.margin, (w - 3 * m.margin) * 3 / 4));
    const int cell = (side - 2 * gap) / 3;
    const int gridTop = (height() - side) / 2;
    for (int s = 0; s < engine::SquareCount; ++s) {
        squares_[s]->setGeometry(m.margin + GridPlace[s][0] * (cell + gap), gridTop + GridPlace[s][1] * (cell + gap), cell, cell);
        squares_[s]->SetNumberFont(BoldFont(m.scorePixels));
    }
    const int left = 2 * m.margin + side;
    const int panelWidth = std::max(1, w - left - m.margin);
    const int signSide = m.Part(0.1);
    const int lines = shape_.legs ? (shape_.sets ? 2 : 1) : 0;
    const int second = std::max(signSide, lines * m.tallyHeight);
    const int panelHeight = 2 * m.pad + m.nameHeight + second;
    for (int t = 0; t < 2; ++t) {
        panels_[t]->setGeometry(left, m.margin + t * (panelHeight + m.margin), panelWidth, panelHeight);
        teamNames_[t]->setGeometry(m.pad, m.pad, panelWidth - 2 * m.pad, m.nameHeight);
        teamNames_[t]->SetBaseFont(m.name);
        const int top = m.pad + m.nameHeight;
        signs_[t]->setGeometry(m.pad, top + (second - signSide) / 2, signSide, signSide);
        const int tallyLeft = 2 * m.pad + signSide;
        const int tallyTop = top + (second - lines * m.tallyHeight) / 2;
        for (Text* tally : {legs_[t], sets_[t]}) {
            tally->setGeometry(tallyLeft, tally == legs_[t] ? tallyTop : tallyTop + m.tallyHeight, panelWidth - tallyLeft - m.pad,
                               m.tallyHeight);
            tally->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            tally->SetBaseFont(m.tally);
        }
    }
    const int bar = m.Part(0.13);
    darts_->setGeometry(left, height() - m.margin - bar, std::min(panelWidth, m.Part(0.36)), bar);
}

void Scoreboard::ShowTeams(const engine::GameState& game)
{
    const bool ticTacToe = *shape_.family == GameFamily::TicTacToe;
    const bool practice = *shape_.family == GameFamily::Practice;
    for (int t = 1; t <= shape_.teams; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        const engine::PracticeNote note = practice ? engine::NoteOf(game, t) : engine::PracticeNote{};
        const int score = ticTacToe ? 0 : practice ? engine::PracticeScore(game, t) : game.Teams[t].Score;
        const int lives = game.Standing.Players[t].Lives;
        const engine::PracticeNote spread = engine::SpreadNote(game, t);
        const TeamShown wanted{score, shape_.legs && !practice ? game.LegsWon[t] : 0,
                               shape_.sets ? (practice ? lives : game.SetsWon[t]) : 0,
                               !game.GameOver && t == game.CurrentTeam, QString::fromStdString(note.shown),
                               QString::fromStdString(spread.shown)};
        TeamShown& shown = teamsShown_[i];
        if (shown == wanted)
            continue;
        const QString& team = called_[i];
        teamNames_[i]->Show(team, team);
        if (panels_[i]->accessibleName() != team)
            panels_[i]->setAccessibleName(team);
        if (ticTacToe)
            signs_[i]->SetSpokenAs(team + (t == 1 ? QStringLiteral(" plays crosses") : QStringLiteral(" plays noughts")));
        if (!ticTacToe && shown.score != wanted.score)
            scores_[i]->Show(QString::number(wanted.score), QStringLiteral("%1 score %2").arg(team).arg(wanted.score));
        if (practice) {
            if (shown.note != wanted.note)
                legs_[i]->Show(wanted.note, team + QStringLiteral(", ") + QString::fromStdString(note.said));
            if (game.Kind == engine::GameKind::Aim) {
                if (shown.spread != wanted.spread)
                    sets_[i]->Show(*wanted.spread, spread.said.empty()
                                                      ? team + QStringLiteral(", no spread yet")
                                                      : team + QStringLiteral(", ") + QString::fromStdString(spread.said));
            } else if (shape_.sets && shown.sets != wanted.sets) {
                sets_[i]->Show(QStringLiteral("Lives %1").arg(wanted.sets),
                               team + QStringLiteral(", ") + Counted(wanted.sets, "life", "lives"));
            }
        } else {
            if (shape_.legs && shown.legs != wanted.legs)
                legs_[i]->Show(QStringLiteral("Legs %1").arg(wanted.legs), team + QStringLiteral(", ") + Counted(wanted.legs, "leg", "legs"));
            if (shape_.sets && shown.sets != wanted.sets)
                sets_[i]->Show(QStringLiteral("Sets %1").arg(wanted.sets), team + QStringLiteral(", ") + Counted(wanted.sets, "set", "sets"));
        }
        panels_[i]->SetCurrent(wanted.current);
        shown = wanted;
    }
}

void Scoreboard::ShowMarks(const engine::GameState& game, bool renamed)
{
    for (int r = 1; r <= engine::TargetCount; ++r) {
        const int target = game.Targets[r];
        int& shown = targetsShown_[static_cast<std::size_t>(r - 1)];
        if (shown != target) {
            shown = target;
            targets_[r - 1]->Show(TargetName(target), QStringLiteral("Target ") + SpokenTarget(target));
        }
        for (int t = 1; t <= shape_.teams; ++t)
            marks_[t - 1][r - 1]->Show(std::clamp<int>(game.Teams[t].Marks[r], 0, 3), target, called_[t - 1], renamed);
    }
}

void Scoreboard::ShowSquares(const engine::GameState& game, bool renamed)
{
    const engine::TttRecord& one = game.TttPlayers[1];
    const engine::TttRecord& two = game.TttPlayers[2];
    for (int s = 1; s <= engine::SquareCount; ++s) {
        const SquareBox::Look look{one.Numbers[s], one.Owned[s] ? 1 : two.Owned[s] ? 2 : 0, std::min<int>(one.Hits[s], 3),
                                   std::min<int>(two.Hits[s], 3)};
        squares_[s - 1]->Show(look, called_, renamed);
    }
}

// The route shows as the room sees it, whatever the out rule.
void Scoreboard::ShowTurn(const engine::GameState& game, bool renamed)
{
    const int team = std::clamp<int>(game.CurrentTeam, 1, shape_.teams);
    const std::vector<engine::Area> route = engine::RouteShown(game, engine::RouteFor::Room);
    const TurnShown wanted{team, 3 - std::clamp<int>(game.DartsThrown, 0, 3), game.GameOver,
                           route.empty() ? QString() : QString::fromStdString(engine::RouteText(route))};
    if (turnShown_ == wanted && !renamed)
        return;
    turnShown_ = wanted;
    darts_->setVisible(!wanted.over);
    darts_->Show(wanted.dartsLeft, called_[static_cast<std::size_t>(team - 1)]);
    if (wanted.route.isEmpty()) {
        checkout_->setVisible(false);
        return;
    }
    checkout_->Show(wanted.route, QStringLiteral("Checkout ") + wanted.route);
    checkout_->setVisible(true);
}

}  // namespace windows
