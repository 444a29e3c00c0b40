/*
 * Builds and refreshes the score display window, a fixed layout in twips. It holds four team score
 * boxes, 28 cricket mark boxes, seven target boxes, a dart icon row, and black frames for the
 * round total, checkout and spread. The Arrange methods choose which controls show for cricket,
 * X01 or practice games. The Refresh and Show methods then redraw only what has changed, checked
 * against the scoresShown_, strokesShown_, spokenAs_ and roundTotalShown_ caches. ShowScoreBoxes,
 * SetTeamNames, ClearMarkBoxes and SetScoreFont reset those caches, so the next refresh repaints
 * and renames the boxes. InScale maps positions from the scale SetScale gives into pixels.
 */
#include "windows/Display.h"

#include "engine/Practice.h"
#include "engine/Statistics.h"
#include "engine/TeamName.h"
#include "windows/BoxDrawing.h"
#include "windows/DartIconRow.h"
#include "windows/Look.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"
#include "windows/UntitledWindow.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace windows {

namespace {

// Left edges in twips of the four team columns of mark boxes and their labels, column t belonging
// to team t + 1.
constexpr int ColumnX[4] = {120, 720, 1920, 2520};
constexpr qreal TallyPoints = 9.75;

// The height of a player's line in Aim's spread frame, in twips.
constexpr int SpreadRow = 330;

constexpr int RowY(int r)
{
    // Mark row r's top in twips: row 0 at 2400, row 6 at 5280, the same top as the bull's target
    // box.
    return 2400 + 480 * r;
}

// Controls of a row carry the row's name and their place in it, as "DartDisp(3)".
QString InRow(const char* row, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(row)).arg(i);
}

// The first code points of the text, so that no character is cut in two.
QString Leading(const QString& text, qsizetype count)
{
    qsizetype end = 0;
    for (qsizetype n = 0; n < count && end < text.size(); ++n) {
        // A high surrogate followed by a low one counts as one code point; a lone surrogate counts
        // as one unit.
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

// "AB" for "Alice Brown" (the first and last words), "Al" for "Alice".
QString Initials(const QString& name)
{
    const QStringList words = name.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    if (words.size() > 1)
        return (Leading(words.first(), 1) + Leading(words.last(), 1)).toUpper();
    const QString first = Leading(words.first(), 1);
    // For a single word the first code point is upper-cased and the second kept as typed, so
    // "alice" gives "Al".
    return first.toUpper() + Leading(words.first(), 2).mid(first.size());
}

// The font of the face at the size given, or smaller, down to the smallest, so that the text
// fits the width.
QFont FittingFont(Face face, qreal points, qreal smallest, bool bold, const QString& text, int width)
{
    QFont font = LayoutFont(face, points, bold);
    // Steps down 0.75 points while the text is too wide and stops once points reach smallest,
    // whether or not it fits; from 12 to 6 that is at most eight smaller sizes, the last at 6.
    for (; points > smallest && QFontMetrics(font).horizontalAdvance(text) > width; points -= 0.75)
        font = LayoutFont(face, points - 0.75, bold);
    return font;
}

// A frame of the countdown games: black, with its caption in its top-left corner, above the
// box that lies in it.
QLabel* Frame(QWidget* parent, const char* name, const QString& caption)
{
    auto* frame = new QLabel(caption, parent);
    frame->setObjectName(QLatin1String(name));
    // Every frame starts in the same place and size; the Arrange methods move or resize them
    // later.
    frame->setGeometry(TwipsRect(1800, 5760, 2295, 735));
    frame->setFont(LayoutFont(Face::SansSerif, 12, true));
    frame->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The margin sets the caption 120 twips in from the frame's left edge.
    frame->setContentsMargins(Px(120), 0, 0, 0);
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::WindowText, Colour(White));
    frame->setPalette(framePalette);
    SetBackground(*frame, Black);
    frame->hide();
    return frame;
}

QLabel* CentredLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    label->setGeometry(place);
    SetBackground(*label, SystemButtonFace);
    return label;
}

}  // namespace

Display::Display()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Display"));
    setAccessibleName(QStringLiteral("Score display"));  // its title bar stays empty
    // It only shows the score: the keyboard stays with the board when it comes up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowIcon(ProgramIcon());
    SetBackground(*this, Blue);
    setGeometry(TwipsRect(6570, 330, 3015, 6540));
    // Fixed at its twips size, so the layout of controls placed in twips stays whole.
    setFixedSize(size());

    for (int t = 0; t < 4; ++t) {
        playerScoreDisp_[t] = CentredLabel(this, InRow("PlayerScoreDisp", t), QString::number(t + 1), LayoutFont(Face::TimesNewRoman, 15.75, true),
                                           TwipsRect(120, 120 + 480 * t, 375, 375));
        playerScoreDisp_[t]->hide();

        auto* score = new PictureBox(this, PictureBox::Border::Single);
        score->setObjectName(InRow("PlayerScore", t));
        score->setGeometry(TwipsRect(840, 120 + 480 * t, 1935, 375));
        // These colours are set only here; ShowScoreBoxes later sets every box's background anew.
        if (t == 0)
            score->SetForeColor(Colour(Black));
        if (t == 3)
            score->SetBackColor(Colour(LightGrey));
        score->hide();
        playerScore_[t] = score;

        playerLabel_[t] = CentredLabel(this, InRow("PlayerLabel", t), QStringLiteral("P%1").arg(t + 1), LayoutFont(Face::TimesNewRoman, 12, true),
                                       TwipsRect(ColumnX[t], 2040, 375, 255));
        playerLabel_[t]->hide();

        // In front of the score box, between the current team's ">>>" and the score.
        tally_[t] = new QLabel(score);
        tally_[t]->setObjectName(InRow("Tally", t));
        tally_[t]->setAlignment(Qt::AlignCenter);
        tally_[t]->setFont(LayoutFont(Face::SansSerif, TallyPoints, true));
        tally_[t]->hide();
    }

    for (int k = 0; k < 28; ++k) {
        auto* box = new PictureBox(this);
        box->setObjectName(InRow("DartDisp", k));
        // Box k belongs to team k / 7 + 1 and mark row k % 7: k = 9 is team 2's third row.
        box->setGeometry(TwipsRect(ColumnX[k / 7], RowY(k % 7), 375, 375));
        box->SetForeColor(Colour(Black));
        box->SetBackColor(Colour(White));
        box->hide();
        dartDisp_[k] = box;
    }

    for (int r = 0; r < 7; ++r) {
        auto* box = new PictureBox(this, PictureBox::Border::Single);
        box->setObjectName(InRow("ShootNum", r));
        // The six numbered targets stand in the middle column; the seventh, the bull's, is wider
        // and lies below them.
        box->setGeometry(r < 6 ? TwipsRect(1320, RowY(r), 375, 375) : TwipsRect(1200, 5280, 615, 375));
        if (r == 0) {
            box->SetForeColor(Colour(Black));
            box->SetBackColor(Colour(White));
            // Only the first target box gets black on white and a bold print font; the others take
            // the system window colours.
            box->SetPrintFont(LayoutFont(Face::SansSerif, DefaultPoints, true));
        } else {
            box->SetForeColor(Colour(SystemWindowText));
            box->SetBackColor(Colour(SystemWindow));
        }
        box->setEnabled(false);
        box->hide();
        shootNum_[r] = box;
    }

    darts_ = new DartIconRow(this, 120, 5760);

    roundTotal_ = Frame(this, "RoundTotal", QStringLiteral("Round Total"));

    picture1_ = new PictureBox(this, PictureBox::Border::Single);
    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setGeometry(TwipsRect(1920, 6000, 2055, 375));
    picture1_->raise();
    picture1_->hide();

    checkoutFrame_ = Frame(this, "CheckoutFrame", QStringLiteral("Checkout"));
    checkout_ = CentredLabel(this, QStringLiteral("Checkout"), QString(), LayoutFont(Face::SansSerif, 12, true),
                             TwipsRect(1920, 6000, 2055, 375));
    checkout_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    checkout_->hide();

    spreadFrame_ = Frame(this, "SpreadFrame", QStringLiteral("Spread"));
    for (int t = 0; t < 4; ++t) {
        spreads_[t] = CentredLabel(this, InRow("Spread", t), QString(), LayoutFont(Face::SansSerif, 12, true),
                                   TwipsRect(1920, 6000, 2055, SpreadRow));
        spreads_[t]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        spreads_[t]->hide();
    }
}

// The window's title bar carries no text; the X window behind it is made on the first showing.
void Display::showEvent(QShowEvent*)
{
    ShowNoTitle(*this);
}

void Display::SetScale(double width, double height)
{
    unitsAcross_ = width;
    unitsDown_ = height;
}

QPoint Display::InScale(double left, double top) const
{
    if (unitsAcross_ <= 0 || unitsDown_ <= 0)
        return QPoint(int(left), int(top));
    // For example, a scale of 200 across on a 400-pixel-wide window maps left 40 to x 80.
    return QPoint(int(left * width() / unitsAcross_), int(top * height() / unitsDown_));
}

QString Display::TeamName(int team) const
{
    // team is one-based, so team 1 reads names_ entry 0.
    return QString::fromStdString(engine::DisplayName(names_.at(static_cast<std::size_t>(team - 1)), team));
}

void Display::ShowScoreBoxes(int teams)
{
    // Clearing the cache makes the next RefreshScores repaint and rename every box.
    scoresShown_.fill(std::nullopt);
    for (int t = 0; t < 4; ++t) {
        playerScoreDisp_[t]->show();
        playerScore_[t]->show();
        playerScore_[t]->SetBackColor(Colour(SystemButtonFace));
        playerScore_[t]->SetSpokenAs(TeamName(t + 1) + QStringLiteral(" score"));
    }
    // The boxes of teams that do not play stand empty and dark under their numbers.
    for (int t = 3; t >= teams; --t) {
        playerScore_[t]->SetBackColor(Colour(DarkGrey));
        playerScore_[t]->SetSpokenAs(QString::fromStdString(engine::DisplayName({}, t + 1)) + QStringLiteral(" not playing"));
        playerLabel_[t]->hide();
        tally_[t]->hide();
    }
}

void Display::SetTeamNames(const engine::TeamNames& names)
{
    if (names == names_)
        return;
    names_ = names;
    LabelColumns();
    // Every box is named again at its next refresh.
    scoresShown_.fill(std::nullopt);
    spokenAs_.fill({});
}

void Display::LabelColumns()
{
    std::array<QString, 4> texts;
    // An unnamed column reads its number, a named one its initials.
    for (int t = 0; t < 4; ++t)
        texts[t] = names_[t].empty() ? QStringLiteral("P%1").arg(t + 1) : Initials(QString::fromStdString(names_[t]));
    // Columns that would read alike, or a name without a letter to show, keep their number.
    std::array<bool, 4> numbered{};
    for (int t = 0; t < 4; ++t) {
        // A column also keeps its number when its named text matches another column's text in any
        // case: "Alice Brown" and "Adam Bell" both give "AB", so each shows its number instead.
        for (int u = 0; u < 4; ++u)
            numbered[t] = numbered[t] || texts[t].isEmpty() ||
                          (u != t && texts[t].compare(texts[u], Qt::CaseInsensitive) == 0 && !names_[t].empty());
    }
    for (int t = 0; t < 4; ++t) {
        QLabel& label = *playerLabel_[t];
        const QString name = QString::fromStdString(names_[t]);
        const QString text = numbered[t] ? QStringLiteral("P%1").arg(t + 1) : texts[t];
        // Wide letters are written smaller, so that both fit the column.
        label.setFont(name.isEmpty() ? LayoutFont(Face::TimesNewRoman, 12, true)
                                     : FittingFont(Face::TimesNewRoman, 12, 6, true, text, label.contentsRect().width()));
        label.setText(text);
        label.setToolTip(name);
        label.setAccessibleName(name);
    }
}

void Display::ShowTally(int team, const QString& shown, const QString& spoken)
{
    QLabel& tally = *At(tally_, team - 1);
    if (shown.isEmpty()) {
        tally.hide();
        return;
    }
    const PictureBox& box = *At(playerScore_, team - 1);
    const QRect inside = box.Inside();
    const QFontMetrics metrics(box.PrintFont());
    const int left = inside.left() + metrics.horizontalAdvance(QStringLiteral(">>>")) + Px(60);
    // The tally spans from just past ">>>" to the tenth average character width, leaving column 11
    // on for the score.
    const int right = inside.left() + int(10 * AverageCharWidth(box.PrintFont()));
    tally.setGeometry(left, inside.top(), right - left, inside.height());
    // The font is fitted again only when the text changes, since FittingFont measures the text at
    // each size it tries.
    if (tally.text() != shown) {
        tally.setFont(FittingFont(Face::SansSerif, TallyPoints, DefaultPoints - 2, true, shown, tally.width()));
        tally.setText(shown);
    }
    const QString said = TeamName(team) + QStringLiteral(", ") + spoken;
    // The tooltip and the spoken name carry the team's name, which the narrow tally itself has no
    // room for.
    if (tally.accessibleName() != said) {
        tally.setAccessibleName(said);
        tally.setToolTip(said);
    }
    tally.show();
}

void Display::ShowCheckout(const QString& route)
{
    if (route.isEmpty()) {
        checkoutFrame_->hide();
        checkout_->hide();
        return;
    }
    if (checkout_->text() != route) {
        checkout_->setText(route);
        checkout_->setAccessibleName(QStringLiteral("Checkout ") + route);
    }
    checkoutFrame_->show();
    checkout_->show();
    // Raised so the route stands above its frame, which was made at the same place.
    checkout_->raise();
}

void Display::ArrangeCricket(int teams)
{
    picture1_->hide();
    roundTotal_->hide();
    // Cricket shows no round total, checkout or spread.
    ShowCheckout({});
    ArrangeSpreads(0);
    ShowScoreBoxes(teams);
    for (int c = 0; c < teams; ++c)
        playerLabel_[c]->show();
    for (PictureBox* box : shootNum_)
        box->show();
    for (int k = 0; k < 28; ++k)
        dartDisp_[k]->setVisible(k < 7 * teams);
    for (PictureBox* box : shootNum_)
        box->Clear();
}

void Display::PrintTargets(const engine::OneBased<engine::Integer, engine::TargetCount>& targets)
{
    for (int j = 1; j <= 6; ++j) {
        // targets is one-based: targets[1] goes in box 0, and box 6 is left for the bull.
        PrintTarget(*shootNum_[j - 1], targets[j]);
        shootNum_[j - 1]->SetSpokenAs(QStringLiteral("Target %1").arg(targets[j]));
    }
    PrintBullTarget(*shootNum_[6], QStringLiteral("BULL"));
    shootNum_[6]->SetSpokenAs(QStringLiteral("Target bull"));
}

void Display::ArrangeX01(int teams)
{
    // Positions are given in the scale set by SetScale and turned into pixels by InScale.
    picture1_->move(InScale(40, 192));
    picture1_->show();
    roundTotal_->move(InScale(32, 176));
    roundTotal_->show();
    picture1_->raise();
    // Below the round total, shown only while the team to throw can finish.
    checkoutFrame_->move(InScale(32, 240));
    checkout_->move(InScale(40, 256));
    ShowScoreBoxes(teams);
    for (int k = 0; k < 28; ++k) {
        dartDisp_[k]->hide();
        if (k < 7)
            shootNum_[k]->hide();
    }
    for (QLabel* label : playerLabel_)
        label->hide();
    ArrangeSpreads(0);
}

void Display::ArrangePractice(int teams, bool roundTotal, bool spreads)
{
    ArrangeX01(teams);
    // Practice starts from the X01 layout and then hides the round total if it is not wanted.
    picture1_->setVisible(roundTotal);
    roundTotal_->setVisible(roundTotal);
    ArrangeSpreads(spreads ? teams : 0);
}

// The frame where the round total stands, a line a player under its caption.
void Display::ArrangeSpreads(int teams)
{
    spreadTeams_ = teams;
    spreadFrame_->setVisible(teams > 0);
    for (int t = 0; t < 4; ++t)
        spreads_[t]->setVisible(t < teams);
    if (teams == 0)
        return;
    const QPoint frame = InScale(32, 176);
    const QPoint first = InScale(40, 192);
    // Frame height runs from the frame's top to the first line, then one line per team plus a
    // 120-twip margin; 3 teams add 990 twips of lines.
    spreadFrame_->setGeometry(frame.x(), frame.y(), Px(2295), first.y() - frame.y() + Px(SpreadRow) * teams + Px(120));
    for (int t = 0; t < teams; ++t) {
        spreads_[t]->move(first.x(), first.y() + Px(SpreadRow) * t);
        spreads_[t]->raise();
        // Each line starts empty, showing a dash until a spread is given.
        ShowSpread(t + 1, {}, {});
    }
}

void Display::ShowSpread(int team, const QString& shown, const QString& spoken)
{
    QLabel& line = *At(spreads_, team - 1);
    // Of several players each line starts with the number of its score box.
    const QString value = shown.isEmpty() ? QStringLiteral("\u2013") : shown;
    // With two players, team 2 with nothing shown reads "2:  –".
    const QString text = spreadTeams_ > 1 ? QStringLiteral("%1:  %2").arg(team).arg(value) : value;
    if (line.text() != text)
        line.setText(text);
    const QString said = TeamName(team) + (spoken.isEmpty() ? QStringLiteral(", no spread yet") : QStringLiteral(" ") + spoken);
    if (line.accessibleName() != said)
        line.setAccessibleName(said);
}

void Display::ClearMarkBoxes()
{
    for (PictureBox* box : dartDisp_)
        box->Clear();
    // Zeroed so that RefreshMarks redraws from the first stroke on the boxes just cleared.
    strokesShown_.fill(0);
    spokenAs_.fill({});
}

void Display::SetScoreFont()
{
    scoresShown_.fill(std::nullopt);
    for (PictureBox* box : playerScore_)
        box->SetFontSize(14);
}

void Display::RefreshMarks(const engine::GameState& game)
{
    // k advances once for each team and target, in the order dartDisp_ was laid out.
    int k = 0;
    for (int t = 1; t <= game.TeamCount; ++t) {
        for (int r = 1; r <= engine::TargetCount; ++r) {
            // A smoothed stroke drawn again over itself would grow darker at its edges.
            for (int stroke = strokesShown_[k] + 1; stroke <= game.Teams[t].Marks[r]; ++stroke)
                DrawStroke(*dartDisp_[k], stroke);
            // The count shown never falls here; only ClearMarkBoxes sets it back to 0.
            strokesShown_[k] = std::max<int>(strokesShown_[k], game.Teams[t].Marks[r]);
            // Named anew only when its figure changes: this runs for every box at every throw.
            const SpokenMarks spoken{game.Targets[r], strokesShown_[k]};
            if (!(spokenAs_[k] == spoken)) {
                spokenAs_[k] = spoken;
                const QString target = spoken.target == engine::Bull ? QStringLiteral("bull") : QString::number(spoken.target);
                dartDisp_[k]->SetSpokenAs(QStringLiteral("%1, %2, %3").arg(TeamName(t), target, QString::fromStdString(engine::MarksInWords(spoken.marks))));
            }
            ++k;
        }
    }
}

void Display::RefreshRoundTotal(engine::Integer turnTotal)
{
    // Skips the repaint when the total is unchanged.
    if (roundTotalShown_ == turnTotal)
        return;
    roundTotalShown_ = turnTotal;
    picture1_->Clear();
    picture1_->SetFontSize(14);
    picture1_->MoveToColumn(11);
    picture1_->PrintNumber(turnTotal, true);
    picture1_->SetSpokenAs(QStringLiteral("Round total %1").arg(turnTotal));
}

// The current team's box reads ">>>" at its left edge and keeps the black foreground
// afterwards; every playing team's box shows its score from column 11, in a practice game the
// game's own.
void Display::RefreshScores(const engine::GameState& game)
{
    // Needs the game's kind to be set, since it is dereferenced here.
    const bool practice = engine::FamilyOf(*game.Kind) == engine::GameFamily::Practice;
    for (int t = 1; t <= game.TeamCount; ++t) {
        const ShownScore wanted{t == game.CurrentTeam, practice ? engine::PracticeScore(game, t) : game.Teams[t].Score};
        std::optional<ShownScore>& shown = scoresShown_.at(static_cast<std::size_t>(t - 1));
        // A box is repainted only when its score or whether its team is to throw has changed.
        if (shown == wanted)
            continue;
        shown = wanted;
        PictureBox& box = *At(playerScore_, t - 1);
        box.Clear();
        if (wanted.current) {
            box.Print(QStringLiteral(">>>"), false);
            box.SetForeColor(Colour(Black));
        }
        // The score starts at column 11, after the ">>>" and the tally in front of it.
        box.MoveToColumn(11);
        box.PrintNumber(wanted.score, true);
        box.SetSpokenAs(QStringLiteral("%1 score %2").arg(TeamName(t), QString::number(wanted.score)));
    }
}

}  // namespace windows
