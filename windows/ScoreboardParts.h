#pragma once

// The drawn parts of the scoreboard: its texts, the teams' panels and the figures read by
// screen readers as text. The window lays them out and tells them what to show.

#include "windows/Scoreboard.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>

namespace windows {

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

// A target as shown ("Bull") and as said ("bull").
QString TargetName(int target);
QString SpokenTarget(int target);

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
         Stamps* stamps = nullptr);

    // The whole text, and the name a screen reader gives it; each is set only when it changes.
    void Show(const QString& text, const QString& spoken);
    void SetBaseFont(const QFont& font);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Refit();

    Fit fit_;
    Stamps* stamps_ = nullptr;
    QString full_;
    QFont base_;
    QFont applied_;
};

// A team's place on the board: grey, or blue in a gold frame while the team is to throw.
class Scoreboard::Panel : public QWidget {
public:
    Panel(QWidget* parent, const QString& name);

    void SetCurrent(bool current);
    void SetFrameWidth(int pixels) { frame_ = pixels; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool current_ = false;
    int frame_ = 4;
};

// A drawn figure, read by screen readers as text by its name.
class Scoreboard::Figure : public QWidget {
public:
    Figure(QWidget* parent, const QString& name);

    void SetSpokenAs(const QString& name);
};

// A team's marks on a cricket target, drawn over the team's panel.
class Scoreboard::MarkBox : public Figure {
public:
    MarkBox(QWidget* parent, const QString& name, Stamps& stamps);

    // "Alice, 20, two marks"; named anew only when the marks, the target or the name changed.
    void Show(int marks, int target, const QString& team, bool renamed);

protected:
    void paintEvent(QPaintEvent*) override;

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

    SquareBox(QWidget* parent, int square);

    void SetNumberFont(const QFont& font);
    void Show(const Look& look, const std::array<QString, engine::MaxTeams>& teams, bool renamed);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int square_;
    QFont numberFont_;
    Look look_{-1, -1, -1, -1};
};

// The darts of the turn in play: the thrown ones hollow, those left filled. Side by side and
// upright in a wide box, one above another and pointing left in a tall one.
class Scoreboard::DartsBox : public Figure {
public:
    DartsBox(QWidget* parent, const QString& name, Stamps& stamps);

    // "To throw: Alice, darts left 2"
    void Show(int left, const QString& team);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // Upright with its tip at the top, or lying with its tip at the left; filled while it is
    // still to throw, hollow once thrown.
    static void DrawDart(QPainter& painter, QSize slot, bool upright, bool left);

    Stamps& stamps_;
    int left_ = 3;
};

// The sign a team plays in TicTacToe, beside its name: team 1 crosses, team 2 noughts.
class Scoreboard::SignBox : public Figure {
public:
    SignBox(QWidget* parent, int team);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int team_;
};

}  // namespace windows
