/*
 * Places and sizes the scoreboard's widgets for its shape at the window's size. Arrange first
 * shows only the widgets the shape uses and forgets the turn and targets last shown, so that the
 * next refresh writes them again. LayOut then sizes the title and the panels' frames and hands
 * over to one of three layouts by family; Countdown and Practice share one. Every size follows
 * from the window's height, through Measures and through the bold face's proportions, which are
 * measured once.
 */
#include "windows/Scoreboard.h"

#include "windows/Look.h"
#include "windows/ScoreboardParts.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace windows {

namespace {

using engine::GameFamily;

// A score's digits stand at least this part of the window's height: a sixth, so that they
// read from three metres on a television, and a little more.
constexpr double ScoreDigitHeight = 0.175;

// Where the TicTacToe squares 1 to 9 stand in the grid, as column and row: the centre is 9.
constexpr int GridPlace[engine::SquareCount][2] = {
    {0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}, {1, 1},
};

// Every font on the board is this bold face at a pixel size. A size below 1, which a fraction of a
// tiny window can round to, is raised to 1.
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

// Measured once at 1000 pixels, so that the rounding of the metrics hardly matters, then divided
// back to ratios per pixel. A face that reports no cap height falls back to 700 per 1000. A room
// of R pixels then takes a font of R divided by the ratio.
const FaceRatios& Ratios()
{
    static const FaceRatios ratios = [] {
        const QFontMetricsF metrics(BoldFont(1000));
        const qreal cap = metrics.capHeight() > 0 ? metrics.capHeight() : 700;
        return FaceRatios{cap / 1000, metrics.height() / 1000, metrics.horizontalAdvance(QStringLiteral("888")) / 1000};
    }();
    return ratios;
}

// For a window 1080 high and a cap ratio of 0.7: 0.175 × 1080 = 189 pixels of digit, 189 / 0.7 =
// 270, rounded up to a 270-pixel font.
int ScorePixels(int height)
{
    return int(std::ceil(ScoreDigitHeight * height / Ratios().cap));
}

// The measures every layout shares, from the window's height.
struct Measures {
    // At a height of 1080: margin 21, pad 12, names at 70 pixels and tallies at 54. The floors
    // keep a gap and a font on very small windows.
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
    // A share of the height, never below one pixel, so that a size built from it is never zero.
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

}  // namespace

void Scoreboard::Arrange()
{
    // The comparisons of the optional family with a value are false before the first game, so then
    // only the title shows.
    const bool playing = shape_.family.has_value();
    const bool cricket = shape_.family == GameFamily::Cricket;
    const bool ticTacToe = shape_.family == GameFamily::TicTacToe;
    title_->setVisible(!playing);
    for (int t = 0; t < engine::MaxTeams; ++t) {
        panels_[t]->setVisible(playing && t < shape_.teams);
        // No panel keeps the frame of the team last to throw. The turn is forgotten below, so the
        // next turn shown marks its team anew.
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
    // A value no target shows, so each target is set again on the next refresh after a new layout.
    targetsShown_.fill(-1);
}

// Sizes follow the window's height, so that the board reads alike on any screen; the scores
// are never smaller than a sixth of it.
void Scoreboard::LayOut()
{
    // Pictures drawn for the old sizes would no longer fit.
    stamps_->Clear();
    const int h = std::max(1, height());
    const int margin = std::max(2, int(h * 0.02));
    title_->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
    title_->SetBaseFont(BoldFont(int(h * 0.2)));
    for (Panel* panel : panels_)
        panel->SetFrameWidth(std::max(2, int(h * 0.008)));
    // Before the first game only the title is laid out.
    if (!shape_.family)
        return;
    switch (*shape_.family) {
    case GameFamily::Countdown:
    case GameFamily::Practice: LayOutCountdown(); break;
    case GameFamily::Cricket: LayOutCricket(); break;
    case GameFamily::TicTacToe: LayOutTicTacToe(); break;
    }
}

// Takes the team's number from 1. The widgets sit inside the team's panel, so the bottom it
// returns is a height within that panel.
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

// Up to three teams share one row; more go into two rows of two. Below them a bar holds the darts
// and the finishing route.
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
        // byHeight is the largest score font whose line fits the room left under the name and
        // tally. byWidth is the font at which three digits fill the panel's inside.
        const int byHeight = int((above - 2 * m.pad - m.nameHeight - tally) / ratios.line);
        const int byWidth = int((panelWidth - 2 * m.pad) / ratios.digits);
        // Never below the least score size, never above a third of the height. With a digit ratio
        // of 1.8 and a panel 612 wide, byWidth = (612 − 24) / 1.8 = 326, which is under the cap of
        // 367 at a height of 1080.
        const int pixels = std::max(m.scorePixels, std::min({byHeight, byWidth, m.Part(0.34)}));
        const int panelHeight = 2 * m.pad + m.nameHeight + Measures::LineHeight(pixels) + tally;
        // The panels are centred upright in the room above the bar.
        const int top = m.margin + std::max(0, (above - panelHeight) / 2);
        for (int t = 0; t < n; ++t) {
            panels_[t]->setGeometry(m.margin + t * (panelWidth + m.margin), top, panelWidth, panelHeight);
            StackTeam(t + 1, panelWidth, pixels);
        }
    } else {
        // Two rows of two, each score with its tally at its right.
        const int panelWidth = (w - 3 * m.margin) / 2;
        const int panelHeight = (height() - 4 * m.margin - bar) / 2;
        // In two rows the tallies stand at the score's right, so the score loses their width and a
        // pad.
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
            // The score line is centred in the part of the panel below the name.
            const int scoreTop = m.pad + m.nameHeight + std::max(0, (panelHeight - 2 * m.pad - m.nameHeight - scoreHeight) / 2);
            scores_[t]->setGeometry(m.pad, scoreTop, scoreWidth, scoreHeight);
            scores_[t]->SetBaseFont(BoldFont(pixels));
            const int lines = shape_.sets ? 2 : 1;
            // One or two tally lines are centred on the score line. Sets are placed even when
            // hidden, under legs.
            const int tallyTop = scoreTop + (scoreHeight - lines * m.tallyHeight) / 2;
            const int tallyLeft = panelWidth - m.pad - tallyWidth;
            for (Text* tally : {legs_[t], sets_[t]}) {
                tally->setGeometry(tallyLeft, tally == legs_[t] ? tallyTop : tallyTop + m.tallyHeight, tallyWidth, m.tallyHeight);
                tally->setAlignment(Qt::AlignCenter);
                tally->SetBaseFont(m.tally);
            }
        }
    }
    // Across the bottom: the darts at the left, the checkout route filling the rest.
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
    // Each team column shares what is left after the margins, the target column and a gap per
    // team.
    const int columnWidth = (width() - 2 * m.margin - targetWidth - n * gap) / n;
    const int panelHeight = height() - 2 * m.margin;
    int header = 0;
    for (int t = 0; t < n; ++t) {
        panels_[t]->setGeometry(m.margin + targetWidth + gap + t * (columnWidth + gap), m.margin, columnWidth, panelHeight);
        // Every column stacks alike at the least score size, so the last bottom returned serves as
        // the header height of all of them.
        header = StackTeam(t + 1, columnWidth, m.scorePixels);
    }
    const int rowsTop = header + m.pad;
    // A row's height is kept fractional and each row's edges are rounded separately, so rounding
    // does not pile up down the column.
    const double row = double(panelHeight - rowsTop - m.pad) / engine::TargetCount;
    // The mark boxes are square: 86% of the smaller of the row's height and the column's width.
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
    // The darts fill the target column above the first target. A box narrower than tall makes them
    // lie one above another.
    darts_->setGeometry(m.margin, m.margin + m.pad, targetWidth, std::max(1, header - m.pad));
}

void Scoreboard::LayOutTicTacToe()
{
    // The grid at the left, as tall as the window; at its right the two teams and the darts.
    const Measures m(height());
    const int w = width();
    const int gap = m.pad;
    // The grid's side is the smaller of the height inside the margins and three quarters of the
    // width left by the margins. At 1920 × 1080: min(1038, 1392) = 1038, so cells are (1038 − 24)
    // / 3 = 338.
    const int side = std::max(3, std::min(height() - 2 * m.margin, (w - 3 * m.margin) * 3 / 4));
    const int cell = (side - 2 * gap) / 3;
    const int gridTop = (height() - side) / 2;
    for (int s = 0; s < engine::SquareCount; ++s) {
        squares_[s]->setGeometry(m.margin + GridPlace[s][0] * (cell + gap), gridTop + GridPlace[s][1] * (cell + gap), cell, cell);
        // The least score size is each square's largest number font; the square shrinks it to fit.
        squares_[s]->SetNumberFont(BoldFont(m.scorePixels));
    }
    const int left = 2 * m.margin + side;
    const int panelWidth = std::max(1, w - left - m.margin);
    const int signSide = m.Part(0.1);
    const int lines = shape_.legs ? (shape_.sets ? 2 : 1) : 0;
    // The row under the name is as tall as the larger of the sign and the tally lines.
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
    // The darts go at the bottom of the right-hand column, no wider than the panels.
    darts_->setGeometry(left, height() - m.margin - bar, std::min(panelWidth, m.Part(0.36)), bar);
}

}  // namespace windows
