/*
 * Draws the game's figures in large type in a full-screen window for the room, and gives them to
 * accessibility tools as text. The constructor builds every widget once, for the largest number of
 * teams, targets and squares; Arrange and LayOut are run again when the game's shape changes, and
 * LayOut on every resize. Refresh keeps only the latest state while the window is hidden, and
 * showEvent draws it when the window appears. Show then hands the game to per-part methods that
 * compare wanted values with the cached teamsShown_, targetsShown_ and turnShown_, so they touch
 * only figures that changed. A change of team names clears or bypasses those caches so every name
 * is spoken again.
 */
#include "windows/Scoreboard.h"

#include "engine/Checkout.h"
#include "engine/Practice.h"
#include "engine/TeamName.h"
#include "windows/Look.h"
#include "windows/Pictures.h"
#include "windows/ScoreboardParts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace windows {

namespace {

using engine::GameFamily;

// "Legs 2" as shown, "Alice, 2 legs" as said.
QString Counted(int n, const char* one, const char* many)
{
    // Example: Counted(1, "leg", "legs") gives "1 leg" and Counted(2, "leg", "legs") gives "2
    // legs".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

}  // namespace

QAccessibleInterface* Scoreboard::FigureAsText(const QString&, QObject* object)
{
    // A Figure gets a static-text interface so screen readers read its figure. Returning null for
    // any other object lets Qt use its other factories.
    if (auto* figure = dynamic_cast<Figure*>(object))
        return new QAccessibleWidget(figure, QAccessible::StaticText);
    return nullptr;
}

Scoreboard::Scoreboard()
    : QWidget(nullptr, Qt::Window), stamps_(std::make_unique<Stamps>())
{
    // The function-local static runs its initialiser only once, on the first Scoreboard made, so
    // the factory is installed once per process.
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
        // The score and checkout texts, the marks and the darts all share the one Stamps object
        // owned by the window.
        scores_[t] = new Text(panel, QStringLiteral("Score(%1)").arg(team), White, Text::Fit::Narrow, Qt::AlignCenter, stamps_.get());
        legs_[t] = new Text(panel, QStringLiteral("Legs(%1)").arg(team), TallyGrey, Text::Fit::Shrink);
        sets_[t] = new Text(panel, QStringLiteral("Sets(%1)").arg(team), TallyGrey, Text::Fit::Shrink);
        for (int r = 0; r < engine::TargetCount; ++r)
            marks_[t][r] = new MarkBox(panel, QStringLiteral("Mark(%1,%2)").arg(team).arg(r + 1), *stamps_);
    }
    // Sign boxes exist only on the first two panels, those of the two tic-tac-toe players.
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
    // Example: an available area of 1920 by 1040 gives 960 by 520. An area of 1000 by 600 halves
    // to 500 by 300, which is raised to 640 by 360. The result is never larger than the area
    // itself.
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
    // While hidden, each call replaces the pending state with the newest, so a closed scoreboard
    // does no drawing.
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
        // The pending state is taken out and cleared before drawing, so a later show draws only
        // states that arrive after this one.
        const auto pending = std::move(*pending_);
        pending_.reset();
        Show(pending.first, pending.second);
    }
}

void Scoreboard::keyPressEvent(QKeyEvent* event)
{
    // F11 switches either way; Escape only leaves full screen and otherwise goes to the default
    // handling.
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
        // The current place is saved before going full screen, so leaving full screen restores it.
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
    // Without a game kind the shape has no family, and Show draws nothing after arranging for it.
    if (!game.Kind)
        return shape;
    shape.family = engine::FamilyOf(*game.Kind);
    // Tic-tac-toe always shows two teams. Other games clamp TeamCount to 1..MaxTeams, so 0 shows
    // one team.
    shape.teams = shape.family == GameFamily::TicTacToe ? 2 : std::clamp<int>(game.TeamCount, 1, engine::MaxTeams);
    const bool practice = shape.family == GameFamily::Practice;
    shape.legs = game.IsMatch() || practice;
    // In practice the sets line carries lives, or, in Aim, the spread.
    shape.sets = game.SetsToWin > 0 || game.Kind == engine::GameKind::Killer || game.Kind == engine::GameKind::Aim;
    return shape;
}

void Scoreboard::Show(const engine::GameState& game, const engine::TeamNames& names)
{
    const bool renamed = names != names_;
    // New names rebuild every called_ entry and clear teamsShown_, so every panel redraws with the
    // new name.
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
    // Shape changes are arranged above even when there is no family; there is nothing more to
    // draw.
    if (!shape_.family)
        return;
    ShowTeams(game);
    if (*shape_.family == GameFamily::Cricket)
        ShowMarks(game, renamed);
    if (*shape_.family == GameFamily::TicTacToe)
        ShowSquares(game, renamed);
    ShowTurn(game, renamed);
}

void Scoreboard::ShowTeams(const engine::GameState& game)
{
    const bool ticTacToe = *shape_.family == GameFamily::TicTacToe;
    const bool practice = *shape_.family == GameFamily::Practice;
    // The game's arrays count teams from 1, and the widget arrays from 0, hence i = t - 1.
    for (int t = 1; t <= shape_.teams; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        const engine::PracticeNote note = practice ? engine::NoteOf(game, t) : engine::PracticeNote{};
        // Tic-tac-toe keeps 0 here because its score text is never drawn.
        const int score = ticTacToe ? 0 : practice ? engine::PracticeScore(game, t) : game.Teams[t].Score;
        const int lives = game.Standing.Players[t].Lives;
        const engine::PracticeNote spread = engine::SpreadNote(game, t);
        const TeamShown wanted{score, shape_.legs && !practice ? game.LegsWon[t] : 0,
                               shape_.sets ? (practice ? lives : game.SetsWon[t]) : 0,
                               !game.GameOver && t == game.CurrentTeam, QString::fromStdString(note.shown),
                               QString::fromStdString(spread.shown)};
        TeamShown& shown = teamsShown_[i];
        // A team whose figures and turn are unchanged is skipped entirely.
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
        // In practice the legs line shows the practice note rather than legs won.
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
        // The current team is never marked once the game is over.
        panels_[i]->SetCurrent(wanted.current);
        shown = wanted;
    }
}

void Scoreboard::ShowMarks(const engine::GameState& game, bool renamed)
{
    for (int r = 1; r <= engine::TargetCount; ++r) {
        const int target = game.Targets[r];
        // A target's label is redrawn only when its number changes. Marks are passed every time,
        // clamped to 0..3, together with the rename flag.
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
        // The number comes from player one's record. The owner is checked for player one first, so
        // 1, then 2, then 0 for unowned. Hits show at most 3.
        const SquareBox::Look look{one.Numbers[s], one.Owned[s] ? 1 : two.Owned[s] ? 2 : 0, std::min<int>(one.Hits[s], 3),
                                   std::min<int>(two.Hits[s], 3)};
        squares_[s - 1]->Show(look, called_, renamed);
    }
}

// The route shows as the room sees it, whatever the out rule.
void Scoreboard::ShowTurn(const engine::GameState& game, bool renamed)
{
    // Clamping keeps the index valid: a CurrentTeam of 0 shows team 1.
    const int team = std::clamp<int>(game.CurrentTeam, 1, shape_.teams);
    const std::vector<engine::Area> route = engine::RouteShown(game, engine::RouteFor::Room);
    // Example: 1 dart thrown leaves 2; any count of 3 or more leaves 0.
    const TurnShown wanted{team, 3 - std::clamp<int>(game.DartsThrown, 0, 3), game.GameOver,
                           route.empty() ? QString() : QString::fromStdString(engine::RouteText(route))};
    // A rename forces a redraw even when nothing else changed, because the darts text names the
    // team.
    if (turnShown_ == wanted && !renamed)
        return;
    turnShown_ = wanted;
    // The darts box is hidden once the game is over, and the checkout whenever the route is empty.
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
