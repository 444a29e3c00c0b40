// The room's scoreboard on an offscreen screen of 1920 by 1080: scores that read from across the
// room at every size and team count, with nothing overlapping or cut off; figures named for
// screen readers, and renamed and repainted only when they change; the route only where a
// finish exists, legs and sets only in a match, full screen left and taken again by F11 and
// Escape.

#include "windows/Scoreboard.h"

#include "engine/GameState.h"
#include "engine/StepLog.h"
#include "tests/support/Controls.h"
#include "windows/Look.h"

#include <QAccessible>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using engine::GameKind;

// Ink is compared for exact equality by InkHeight, CountColour and marksAndDartsAreDrawn, so a
// blended edge pixel of a digit or mark is not counted as ink.
const QRgb Ink = qRgb(255, 255, 255);  // the colour of scores, names and square numbers
// main gives the offscreen screen this size, and ShowAt takes a window of this size to mean full
// screen, so every row at 1920 by 1080 is shown full screen.
const QSize TvScreen(1920, 1080);

// A state and the names handed together to Refresh; names[t - 1] is team t's name, and an empty
// one reads as "Team t", as namesAppearWhenGiven shows.
struct Scene {
    engine::GameState game;
    engine::TeamNames names;
};

// A game as it would stand just set up: every team on the start score, the standard cricket
// targets, a TicTacToe grid of numbers, team 1 to throw.
engine::GameState NewGame(GameKind kind, int teams)
{
    // Fields not set here keep their default values.
    engine::GameState game;
    game.Kind = kind;
    // The cast makes the int count fit the engine's own integer type.
    game.TeamCount = static_cast<engine::Integer>(teams);
    game.CurrentTeam = 1;
    game.RoundNo = 1;
    game.LegNo = 1;
    // Every team record gets the start score, including those past TeamCount, so a row that raises
    // the count needs nothing more.
    for (engine::TeamRecord& team : game.Teams)
        team.Score = engine::StartScore(kind);
    // Index 0 is left alone: r = 1 gives 20 and r = 6 gives 15, so Target(1) reads "Target 20" and
    // Mark(3,2) is on 19.
    for (int r = 1; r <= 6; ++r)
        game.Targets[r] = static_cast<engine::Integer>(21 - r);
    game.Targets[7] = engine::Bull;
    // Square s takes numbers[s - 1]: Square(2) is 7, Square(5) is 11 and Square(9) is the bull, as
    // readsFromAcrossTheRoom and the spoken names expect.
    const engine::Integer numbers[engine::SquareCount] = {19, 7, 3, 16, 11, 2, 14, 5, engine::Bull};
    // Each TicTacToe player gets the same grid, so a square's number does not depend on who is
    // asked.
    for (engine::TttRecord& player : game.TttPlayers) {
        for (int s = 1; s <= engine::SquareCount; ++s)
            player.Numbers[s] = numbers[s - 1];
    }
    return game;
}

// A match well under way, with the widest figures each family shows: three-digit scores, sets
// and legs, marks on every target, squares taken, a long name.
Scene BusyScene(GameKind kind, int teams)
{
    // The long first name tests that names fit their labels; the empty second name reads as "Team
    // 2".
    Scene scene{NewGame(kind, teams), {"Alexandra Montgomery-Smythe", "", "Bob", "Li"}};
    engine::GameState& game = scene.game;
    // Three legs and two sets to win make it a match, so legs and sets figures show, by the rule
    // legsAndSetsShowOnlyInAMatch checks.
    game.LegsToWin = 3;
    game.SetsToWin = 2;
    game.CurrentTeam = 2;
    game.Out = engine::OutRule::Double;
    // Indexed by t - 1, so four teams at most: in 501 team 1 shows 501 and team 2 shows 170.
    const engine::Integer countdown[] = {501, 170, 32, 7};
    const engine::Integer cricket[] = {245, 60, 0, 120};
    for (int t = 1; t <= teams; ++t) {
        // Team 1 gets 1 leg and 1 set, team 2 gets 2 legs and no set, team 3 gets 0 and 1, and
        // team 4 gets 1 and 0; "Legs(2)=Bob, 2 legs" rests on this.
        game.LegsWon[t] = static_cast<engine::Integer>(t % 3);
        game.SetsWon[t] = static_cast<engine::Integer>(t % 2);
        // Only 301 and 501 count down; cricket, random cricket and TicTacToe all take the cricket
        // scores.
        const bool x01 = kind == GameKind::Game301 || kind == GameKind::Game501;
        game.Teams[t].Score = (x01 ? countdown : cricket)[t - 1];
        // (r + t) % 4 runs through 0 to 3, so every count of marks appears: team 1 has 2 on target
        // 1 and 0 on target 3.
        for (int r = 1; r <= engine::TargetCount; ++r)
            game.Teams[t].Marks[r] = static_cast<engine::Integer>((r + t) % 4);
    }
    // Player 1 takes square 1 and player 2 takes the bull square; square 4 is hit by both but
    // owned by neither, which gives "Alice two marks, Bob one mark".
    game.TttPlayers[1].Owned[1] = true;
    game.TttPlayers[1].Hits[1] = 3;
    game.TttPlayers[2].Owned[9] = true;
    game.TttPlayers[2].Hits[9] = 4;
    game.TttPlayers[1].Hits[4] = 2;
    game.TttPlayers[2].Hits[4] = 1;
    return scene;
}

// The widget's origin is mapped into the window's coordinates, so the rectangle picks out its
// pixels in a picture grabbed from the whole window.
QRect InWindow(const QWidget& widget, const QWidget& window)
{
    return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
}

// The height of the rows of the picture inside the area where the colour stands.
int InkHeight(const QImage& image, const QRect& area, QRgb colour)
{
    // A row counts once any pixel in it matches, so the scan breaks there; rows between the first
    // and last inked ones count even if blank, so ink only on rows 10 and 189 gives 180.
    int top = -1;
    int bottom = -1;
    // The area is clipped to the image so pixel() is never asked for a point outside it; no ink at
    // all gives 0.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) == colour) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// Each exact match adds one, the bool converting to 0 or 1.
int CountColour(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// Converted to RGB32 so pixel() returns opaque values that compare with qRgb colours, whatever
// format grab gives.
QImage Picture(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Only direct children are listed, and isVisible also requires every ancestor to be shown, so
// these are the siblings the layout places side by side.
QList<QWidget*> VisibleChildren(const QWidget& parent)
{
    QList<QWidget*> children;
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            children << child;
    }
    return children;
}

// What a screen reader reads for each widget of the window, by the widget's name.
QMap<QString, QString> SpokenNames(const QWidget& window)
{
    // Keyed by object name: widgets that share a name, or have none, overwrite one another, and
    // the last one found stands.
    QMap<QString, QString> names;
    for (const QWidget* widget : window.findChildren<QWidget*>())
        names.insert(widget->objectName(), widget->accessibleName());
    return names;
}

// A key missing from before compares against an empty string, so a widget that gains a non-empty
// name counts; keys found only in before are not reported.
QStringList Renamed(const QMap<QString, QString>& before, const QMap<QString, QString>& after)
{
    QStringList renamed;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (before.value(it.key()) != it.value())
            renamed << it.key();
    }
    return renamed;
}

// Counts the paint events each widget of a window gets.
class PaintCounter : public QObject {
public:
    // The window and every descendant existing now are watched; widgets created later are not.
    explicit PaintCounter(QWidget& window)
    {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    QStringList Painted() const { return painted_; }

protected:
    // Returning false lets every paint go ahead; a widget painted twice is listed twice.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted_ << watched->objectName();
        return false;
    }

private:
    QStringList painted_;
};

// Posted events are delivered first and then whatever they queue is processed, so layout and
// painting after a Refresh are done before a test looks.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace

// Lets Scene travel as a QTest data column and be taken by QFETCH.
Q_DECLARE_METATYPE(Scene)
Q_DECLARE_METATYPE(engine::GameKind)

class ScoreboardTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gets a new board; f11AndEscapeToggleFullScreenWithoutTakingFocus expects this plain
    // show() to leave it full screen.
    void init();
    // Destroying the board here stops any state from passing to the next row.
    void cleanup();

    void readsFromAcrossTheRoom_data();
    void readsFromAcrossTheRoom();
    void figuresAreNamedForScreenReaders_data();
    void figuresAreNamedForScreenReaders();
    void onlyWhatChangesIsRenamedAndRepainted_data();
    void onlyWhatChangesIsRenamedAndRepainted();
    void hiddenItPaintsNothingAndShowsTheLatestGameWhenShown();
    void routeShowsOnlyWhereAFinishExists_data();
    void routeShowsOnlyWhereAFinishExists();
    void legsAndSetsShowOnlyInAMatch_data();
    void legsAndSetsShowOnlyInAMatch();
    void namesAppearWhenGiven();
    void titleAloneBeforeAnyGame();
    void marksAndDartsAreDrawn();
    void f11AndEscapeToggleFullScreenWithoutTakingFocus();

private:
    // Shows the scene in a window of the size: full screen when it is the screen's. False
    // when the window did not take the size.
    bool ShowAt(const QSize& size, const Scene& scene);

    std::unique_ptr<windows::Scoreboard> board_;
};

void ScoreboardTest::init()
{
    board_ = std::make_unique<windows::Scoreboard>();
    board_->show();
    QVERIFY(QTest::qWaitForWindowExposed(board_.get()));
}

void ScoreboardTest::cleanup()
{
    board_.reset();
}

// The size is checked before Refresh, so the figures are laid out at their final size when the
// picture is taken.
bool ScoreboardTest::ShowAt(const QSize& size, const Scene& scene)
{
    windows::Scoreboard& board = *board_;
    // The offscreen screen is exactly this size, so only full screen can reach it.
    if (size == TvScreen) {
        board.showFullScreen();
    } else {
        board.showNormal();
        board.resize(size);
    }
    // qWaitFor polls until its default timeout; false lets the caller fail the row with QVERIFY.
    if (!QTest::qWaitFor([&] { return board.size() == size; }))
        return false;
    board.Refresh(scene.game, scene.names);
    Settle();
    return true;
}

void ScoreboardTest::readsFromAcrossTheRoom_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<bool>("scores");  // the figures are scores; in TicTacToe the squares' numbers

    const struct {
        const char* name;
        GameKind kind;
        int teams;
    } games[] = {
        {"501, 2 teams", GameKind::Game501, 2},       {"501, 3 teams", GameKind::Game501, 3},
        {"301, 4 teams", GameKind::Game301, 4},       {"cricket, 2 teams", GameKind::Cricket, 2},
        {"cricket, 3 teams", GameKind::Cricket, 3},   {"random cricket, 4 teams", GameKind::RandomCricket, 4},
        {"tictactoe", GameKind::TicTacToe, 2},
    };
    // Three sizes times seven games make 21 rows, tagged like "501, 2 teams at 1280x720".
    for (const QSize size : {TvScreen, QSize(1280, 720), QSize(1024, 768)}) {
        for (const auto& game : games) {
            QTest::addRow("%s at %dx%d", game.name, size.width(), size.height())
                << size << BusyScene(game.kind, game.teams) << (game.kind != GameKind::TicTacToe);
        }
    }
}

void ScoreboardTest::readsFromAcrossTheRoom()
{
    QFETCH(QSize, size);
    QFETCH(Scene, scene);
    QFETCH(bool, scores);
    QVERIFY(ShowAt(size, scene));
    windows::Scoreboard& board = *board_;
    const QImage picture = Picture(board);

    // The digits stand a sixth of the height or more: 180 pixels at 1080.
    QStringList figures;
    // TicTacToe has no scores to measure, so two of its open squares are measured instead.
    if (scores) {
        for (int t = 1; t <= scene.game.TeamCount; ++t)
            figures << QStringLiteral("Score(%1)").arg(t);
    } else {
        figures << QStringLiteral("Square(2)") << QStringLiteral("Square(5)");  // 7 and 11, open
    }
    for (const QString& name : figures) {
        // The rule is height * 6 >= window height: 120 pixels at 720, 128 at 768.
        const int height = InkHeight(picture, InWindow(Find(board, name), board), Ink);
        QVERIFY2(height * 6 >= size.height(), qPrintable(QStringLiteral("%1 is %2 pixels high").arg(name).arg(height)));
    }

    // Nothing overlaps, on the window or in a team's panel, and nothing stands past its edge.
    QList<const QWidget*> parents = {&board};
    // The checks reach two levels, the window and those of its children that hold visible children
    // themselves, such as a team's panel.
    for (QWidget* child : VisibleChildren(board)) {
        if (!VisibleChildren(*child).isEmpty())
            parents << child;
    }
    for (const QWidget* parent : parents) {
        const QList<QWidget*> children = VisibleChildren(*parent);
        for (qsizetype i = 0; i < children.size(); ++i) {
            // A child's geometry is in its parent's coordinates, as rect() is, so containment
            // compares like with like.
            QVERIFY2(parent->rect().contains(children[i]->geometry()),
                     qPrintable(QStringLiteral("%1 stands out of %2").arg(children[i]->objectName(), parent->objectName())));
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                // Starting j after i tests each pair once.
                QVERIFY2(!children[i]->geometry().intersects(children[j]->geometry()),
                         qPrintable(QStringLiteral("%1 overlaps %2").arg(children[i]->objectName(), children[j]->objectName())));
            }
        }
    }

    // Every text fits its label, across and down.
    int labels = 0;
    // findChildren is recursive, so labels at any depth are checked, not only those in the levels
    // above.
    for (const QLabel* label : board.findChildren<QLabel*>()) {
        if (!label->isVisible())
            continue;
        ++labels;
        const QFontMetrics metrics = label->fontMetrics();
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width() &&
                     metrics.height() <= label->contentsRect().height(),
                 qPrintable(QStringLiteral("%1 cuts '%2'").arg(label->objectName(), label->text())));
    }
    // Four teams need at least eight visible labels, so hiding figures cannot pass the fit check
    // by leaving nothing to check.
    QVERIFY(labels >= 2 * scene.game.TeamCount);
}

void ScoreboardTest::figuresAreNamedForScreenReaders_data()
{
    QTest::addColumn<Scene>("scene");
    // The test splits each entry at its first '='; all that follows it is the spoken name.
    QTest::addColumn<QStringList>("names");  // "object=name a screen reader reads"

    Scene x01{NewGame(GameKind::Game501, 2), {"Alice", "", "", ""}};
    x01.game.LegsToWin = 3;
    x01.game.SetsToWin = 2;
    x01.game.LegsWon[1] = 2;
    x01.game.SetsWon[1] = 1;
    x01.game.Teams[1].Score = 301;
    x01.game.Teams[2].Score = 110;
    x01.game.CurrentTeam = 2;
    // One dart thrown leaves team 2 two, and 110 under double out gives the route "T20 DB": 60 and
    // 50.
    x01.game.ThrowCount = 1;
    x01.game.DartsThrown = 1;
    x01.game.Out = engine::OutRule::Double;
    QTest::newRow("501 match") << x01
                               << QStringList{"Name(1)=Alice", "Name(2)=Team 2", "Score(1)=Alice score 301",
                                              "Score(2)=Team 2 score 110", "Legs(1)=Alice, 2 legs", "Sets(1)=Alice, 1 set",
                                              "Legs(2)=Team 2, 0 legs", "Darts=To throw: Team 2, darts left 2",
                                              "Checkout=Checkout T20 DB"};

    // Targets[7] is the bull, so Mark(2,7) reads "bull"; Mark(3,2) is on target 2, which is 19.
    Scene cricket{NewGame(GameKind::Cricket, 3), {"", "Bob", "", ""}};
    cricket.game.Teams[1].Marks[1] = 2;
    cricket.game.Teams[2].Marks[7] = 3;
    cricket.game.Teams[3].Score = 45;
    QTest::newRow("cricket") << cricket
                             << QStringList{"Mark(1,1)=Team 1, 20, two marks", "Mark(2,7)=Bob, bull, three marks",
                                            "Mark(3,2)=Team 3, 19, no marks", "Target(1)=Target 20", "Target(7)=Target bull",
                                            "Score(3)=Team 3 score 45", "Darts=To throw: Team 1, darts left 3"};

    // The drawn targets replace the standard ones, so Mark(1,2) must read 17, the drawn number,
    // not 19.
    Scene random{NewGame(GameKind::RandomCricket, 2), {}};
    const engine::Integer drawn[] = {19, 17, 12, 9, 5, 2};
    for (int r = 1; r <= 6; ++r)
        random.game.Targets[r] = drawn[r - 1];
    random.game.Teams[1].Marks[2] = 1;
    QTest::newRow("random cricket") << random << QStringList{"Target(2)=Target 17", "Mark(1,2)=Team 1, 17, one mark"};

    // BusyScene puts team 2 to throw and gives it 2 legs, so Bob is named in Darts and Legs(2).
    Scene ticTacToe = BusyScene(GameKind::TicTacToe, 2);
    ticTacToe.names = {"Alice", "Bob", "", ""};
    QTest::newRow("tictactoe") << ticTacToe
                               << QStringList{"Square(1)=Square 1, 19, taken by Alice",
                                              "Square(4)=Square 4, 16, Alice two marks, Bob one mark",
                                              "Square(3)=Square 3, 3", "Square(9)=Square 9, bull, taken by Bob",
                                              "Sign(1)=Alice plays crosses", "Sign(2)=Bob plays noughts",
                                              "Legs(2)=Bob, 2 legs", "Darts=To throw: Bob, darts left 3"};
}

void ScoreboardTest::figuresAreNamedForScreenReaders()
{
    QFETCH(Scene, scene);
    QFETCH(QStringList, names);
    QVERIFY(ShowAt(TvScreen, scene));
    windows::Scoreboard& board = *board_;
    for (const QString& pair : names) {
        // Section 0 is the object name; section 1 runs to the end, so a spoken name could itself
        // hold '='.
        const QString object = pair.section(QLatin1Char('='), 0, 0);
        const QWidget& figure = Find(board, object);
        QVERIFY2(figure.isVisible(), qPrintable(object));
        QCOMPARE(figure.accessibleName(), pair.section(QLatin1Char('='), 1));
        // What a screen reader asks for, through the widget's accessible interface.
        QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&figure))->text(QAccessible::Name),
                 figure.accessibleName());
    }
}

// renamed lists every widget whose spoken name must change, and no other; unpainted lists widgets
// that must not be painted.
void ScoreboardTest::onlyWhatChangesIsRenamedAndRepainted_data()
{
    QTest::addColumn<Scene>("before");
    QTest::addColumn<Scene>("after");
    QTest::addColumn<QStringList>("renamed");
    QTest::addColumn<QStringList>("unpainted");

    Scene x01{NewGame(GameKind::Game501, 4), {}};
    Scene x01Throw = x01;
    // Team 1 threw 60, so 501 becomes 441 and TurnTotal shows 60.
    x01Throw.game.Teams[1].Score = 441;
    x01Throw.game.ThrowCount = 1;
    x01Throw.game.DartsThrown = 1;
    x01Throw.game.TurnTotal = 60;
    QTest::newRow("a throw in 501") << x01 << x01Throw << QStringList{"Score(1)", "Darts"}
                                    << QStringList{"Team(2)", "Score(2)", "Name(1)", "Name(2)", "Score(4)"};

    Scene cricket{NewGame(GameKind::Cricket, 2), {}};
    Scene cricketThrow = cricket;
    cricketThrow.game.Teams[1].Marks[1] = 2;
    cricketThrow.game.ThrowCount = 1;
    cricketThrow.game.DartsThrown = 1;
    QTest::newRow("a throw in cricket") << cricket << cricketThrow << QStringList{"Mark(1,1)", "Darts"}
                                        << QStringList{"Team(2)", "Score(1)", "Mark(2,1)", "Target(1)"};

    // Only the team to throw changes, and Score(1) keeps 441, so Darts alone is renamed.
    Scene turn = x01Throw;
    turn.game.CurrentTeam = 2;
    turn.game.ThrowCount = 0;
    turn.game.DartsThrown = 0;
    QTest::newRow("the turn passes") << x01Throw << turn << QStringList{"Darts"} << QStringList{"Team(3)", "Team(4)"};

    // Naming team 1 renames each figure that says its name: its panel, name and score, and Darts,
    // since team 1 is to throw.
    Scene renamed = x01;
    renamed.names[0] = "Alice";
    QTest::newRow("a team named") << x01 << renamed << QStringList{"Team(1)", "Name(1)", "Score(1)", "Darts"} << QStringList{"Team(2)"};
}

void ScoreboardTest::onlyWhatChangesIsRenamedAndRepainted()
{
    QFETCH(Scene, before);
    QFETCH(Scene, after);
    QFETCH(QStringList, renamed);
    QFETCH(QStringList, unpainted);
    QVERIFY(ShowAt(TvScreen, before));
    windows::Scoreboard& board = *board_;

    // The counter starts after the first showing, so only paints caused by the later Refreshes are
    // counted.
    const QMap<QString, QString> shown = SpokenNames(board);
    PaintCounter paints(board);
    // A Refresh with the same state must rename nothing and paint nothing.
    board.Refresh(before.game, before.names);
    Settle();
    QCOMPARE(SpokenNames(board), shown);
    QCOMPARE(paints.Painted(), QStringList());

    board.Refresh(after.game, after.names);
    Settle();
    // Both lists are sorted, since QMap gives keys in its own order, not the order of the data.
    QStringList names = Renamed(shown, SpokenNames(board));
    names.sort();
    renamed.sort();
    QCOMPARE(names, renamed);
    for (const QString& name : unpainted)
        QVERIFY2(!paints.Painted().contains(name), qPrintable(name + QStringLiteral(" was painted")));
    // Something must be painted, or the unpainted checks would pass with nothing drawn at all.
    QVERIFY(!paints.Painted().isEmpty());
}

void ScoreboardTest::hiddenItPaintsNothingAndShowsTheLatestGameWhenShown()
{
    Scene scene{NewGame(GameKind::Game501, 2), {}};
    QVERIFY(ShowAt(TvScreen, scene));
    windows::Scoreboard& board = *board_;
    // The counter is made after the hide, so any paint caused by the two Refreshes would be seen.
    board.hide();
    PaintCounter paints(board);
    scene.game.Teams[2].Score = 140;
    board.Refresh(scene.game, scene.names);
    scene.game.Teams[2].Score = 81;
    board.Refresh(scene.game, scene.names);
    Settle();
    QCOMPARE(paints.Painted(), QStringList());

    // The score shown is 81, from the last Refresh, not 140, so the board keeps the latest state
    // while hidden.
    board.show();
    QVERIFY(QTest::qWaitForWindowExposed(&board));
    QCOMPARE(Find<QLabel>(board, QStringLiteral("Score(2)")).text(), QStringLiteral("81"));
}

void ScoreboardTest::routeShowsOnlyWhereAFinishExists_data()
{
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<QString>("route");  // empty: none shows

    // thrown sets both ThrowCount and DartsThrown, so darts left is three less thrown; score is
    // team 1's, and team 1 is to throw.
    const auto scene = [](GameKind kind, engine::OutRule out, int score, int thrown) {
        Scene made{NewGame(kind, 2), {}};
        made.game.Out = out;
        made.game.Teams[1].Score = static_cast<engine::Integer>(score);
        made.game.ThrowCount = static_cast<engine::Integer>(thrown);
        made.game.DartsThrown = static_cast<engine::Integer>(thrown);
        return made;
    };
    using engine::OutRule;
    QTest::newRow("170 under double out") << scene(GameKind::Game501, OutRule::Double, 170, 0) << "T20 T20 DB";
    QTest::newRow("169 has no finish") << scene(GameKind::Game501, OutRule::Double, 169, 0) << "";
    // One dart thrown leaves two, and 110 is T20 and the bull's double.
    QTest::newRow("110 with the two darts left") << scene(GameKind::Game301, OutRule::Double, 110, 1) << "T20 DB";
    // Two darts thrown leave one, and under double out one dart finishes 50 at most.
    QTest::newRow("99 with one dart left") << scene(GameKind::Game501, OutRule::Double, 99, 2) << "";
    QTest::newRow("the start score") << scene(GameKind::Game501, OutRule::Double, 501, 0) << "";
    // Under master out a triple may finish: 57 is T19.
    QTest::newRow("57 under master out") << scene(GameKind::Game501, OutRule::Master, 57, 0) << "T19";
    QTest::newRow("180 under straight out") << scene(GameKind::Game501, OutRule::Straight, 180, 0) << "T20 T20 T20";
    // Team 2, to throw, stands on 40, which could be finished, but the game is over, so neither a
    // route nor the Darts figure shows.
    Scene won = scene(GameKind::Game501, OutRule::Double, 0, 0);
    won.game.Teams[2].Score = 40;
    won.game.CurrentTeam = 2;
    won.game.GameOver = true;
    QTest::newRow("a won game") << won << "";
    QTest::newRow("cricket") << scene(GameKind::Cricket, OutRule::Double, 40, 0) << "";
}

void ScoreboardTest::routeShowsOnlyWhereAFinishExists()
{
    QFETCH(Scene, scene);
    QFETCH(QString, route);
    // The smallest size tried, where a route has the least room.
    QVERIFY(ShowAt(QSize(1024, 768), scene));
    windows::Scoreboard& board = *board_;
    const QLabel& checkout = Find<QLabel>(board, QStringLiteral("Checkout"));
    QCOMPARE(checkout.isVisible(), !route.isEmpty());
    if (!route.isEmpty()) {
        QCOMPARE(checkout.text(), route);
        QCOMPARE(checkout.accessibleName(), QStringLiteral("Checkout ") + route);
    }
    QCOMPARE(Find(board, QStringLiteral("Darts")).isVisible(), !scene.game.GameOver);
}

void ScoreboardTest::legsAndSetsShowOnlyInAMatch_data()
{
    QTest::addColumn<GameKind>("kind");
    QTest::addColumn<int>("legsToWin");
    QTest::addColumn<int>("setsToWin");

    const struct {
        const char* name;
        GameKind kind;
    } games[] = {{"501", GameKind::Game501}, {"cricket", GameKind::Cricket}, {"tictactoe", GameKind::TicTacToe}};
    for (const auto& game : games) {
        // Each kind gets four rows: one leg and no sets is no match, 3 and 0 shows legs only, and
        // both set rows show legs and sets.
        QTest::addRow("%s, one leg", game.name) << game.kind << 1 << 0;
        QTest::addRow("%s, best of five legs", game.name) << game.kind << 3 << 0;
        QTest::addRow("%s, sets of one leg", game.name) << game.kind << 1 << 3;
        QTest::addRow("%s, sets of three legs", game.name) << game.kind << 2 << 3;
    }
}

void ScoreboardTest::legsAndSetsShowOnlyInAMatch()
{
    QFETCH(GameKind, kind);
    QFETCH(int, legsToWin);
    QFETCH(int, setsToWin);
    Scene scene{NewGame(kind, 2), {}};
    scene.game.LegsToWin = static_cast<engine::Integer>(legsToWin);
    scene.game.SetsToWin = static_cast<engine::Integer>(setsToWin);
    // Team 2's counts make the expected texts "Legs 1" and "Sets 2".
    scene.game.LegsWon[2] = 1;
    scene.game.SetsWon[2] = 2;
    QVERIFY(ShowAt(QSize(1280, 720), scene));
    windows::Scoreboard& board = *board_;

    const bool match = legsToWin > 1 || setsToWin > 0;
    const QLabel& legs = Find<QLabel>(board, QStringLiteral("Legs(2)"));
    const QLabel& sets = Find<QLabel>(board, QStringLiteral("Sets(2)"));
    QCOMPARE(legs.isVisible(), match);
    QCOMPARE(sets.isVisible(), setsToWin > 0);
    if (match)
        QCOMPARE(legs.text(), QStringLiteral("Legs 1"));
    if (setsToWin > 0)
        QCOMPARE(sets.text(), QStringLiteral("Sets 2"));
}

void ScoreboardTest::namesAppearWhenGiven()
{
    Scene scene{NewGame(GameKind::Cricket, 4), {"Alice", "", "Carol", ""}};
    QVERIFY(ShowAt(TvScreen, scene));
    windows::Scoreboard& board = *board_;
    const QStringList expected = {"Alice", "Team 2", "Carol", "Team 4"};
    for (int t = 1; t <= 4; ++t)
        QCOMPARE(Find<QLabel>(board, QStringLiteral("Name(%1)").arg(t)).text(), expected[t - 1]);

    // A new name reaches every figure that says it.
    scene.names[1] = "Dan";
    // No Settle follows, so the checks need Refresh to set texts and spoken names at once.
    board.Refresh(scene.game, scene.names);
    QCOMPARE(Find<QLabel>(board, QStringLiteral("Name(2)")).text(), QStringLiteral("Dan"));
    QCOMPARE(Find(board, QStringLiteral("Score(2)")).accessibleName(), QStringLiteral("Dan score 0"));
    QCOMPARE(Find(board, QStringLiteral("Mark(2,3)")).accessibleName(), QStringLiteral("Dan, 18, no marks"));
}

void ScoreboardTest::titleAloneBeforeAnyGame()
{
    // A default Scene holds no game, and the one visible child must be the title.
    QVERIFY(ShowAt(QSize(1024, 768), Scene{}));
    windows::Scoreboard& board = *board_;
    const QList<QWidget*> shown = VisibleChildren(board);
    QCOMPARE(shown.size(), 1);
    const auto* title = qobject_cast<QLabel*>(shown.first());
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Tarvik"));

    // A state without a game, after one, shows the title alone again.
    board.Refresh(NewGame(GameKind::Game301, 2), {});
    QVERIFY(!title->isVisible());
    board.Refresh(engine::GameState{}, {});
    QCOMPARE(VisibleChildren(board), shown);
}

void ScoreboardTest::marksAndDartsAreDrawn()
{
    Scene scene{NewGame(GameKind::Cricket, 2), {}};
    // Targets 1 to 4 get 0 to 3 marks, so Mark(1, k + 1) holds k marks.
    for (int r = 1; r <= 4; ++r)
        scene.game.Teams[1].Marks[r] = static_cast<engine::Integer>(r - 1);
    scene.game.DartsThrown = 1;
    scene.game.ThrowCount = 1;
    QVERIFY(ShowAt(TvScreen, scene));
    windows::Scoreboard& board = *board_;
    const QImage picture = Picture(board);

    // One mark is the diagonal from top left, two add the other, three a circle round them.
    const auto inkAt = [&](int marks, double x, double y) {
        // One pixel is sampled at fractions of the mark's box: (0.25, 0.25) lies on the first
        // diagonal, (0.75, 0.25) on the second, and (0.5, 0.06) near the top where the circle
        // passes.
        const QRect box = InWindow(Find(board, QStringLiteral("Mark(1,%1)").arg(marks + 1)), board);
        return picture.pixel(box.left() + int(x * box.width()), box.top() + int(y * box.height())) == Ink;
    };
    QCOMPARE(CountColour(picture, InWindow(Find(board, QStringLiteral("Mark(1,1)")), board), Ink), 0);
    QVERIFY(inkAt(1, 0.25, 0.25) && !inkAt(1, 0.75, 0.25) && !inkAt(1, 0.5, 0.06));
    QVERIFY(inkAt(2, 0.25, 0.25) && inkAt(2, 0.75, 0.25) && !inkAt(2, 0.5, 0.06));
    QVERIFY(inkAt(3, 0.25, 0.25) && inkAt(3, 0.75, 0.25) && inkAt(3, 0.5, 0.06));

    // The dart thrown is hollow, the two left are filled.
    const QRect darts = InWindow(Find(board, QStringLiteral("Darts")), board);
    QVERIFY(darts.height() > darts.width());  // one above another, beside the cricket teams
    for (int i = 0; i < 3; ++i) {
        // The slots are thirds from the top: slot 0 is the dart thrown, which must hold no Ink
        // pixel at all.
        const QRect slot(darts.left(), darts.top() + darts.height() * i / 3, darts.width(), darts.height() / 3);
        QCOMPARE(CountColour(picture, slot, Ink) > 0, i >= 1);
    }
}

void ScoreboardTest::f11AndEscapeToggleFullScreenWithoutTakingFocus()
{
    windows::Scoreboard& board = *board_;
    // Relies on init's show having made the board full screen.
    QVERIFY(board.isFullScreen());
    QCOMPARE(board.geometry(), board.screen()->geometry());
    QCOMPARE(board.objectName(), QStringLiteral("Scoreboard"));
    QCOMPARE(board.windowTitle(), QStringLiteral("Scoreboard"));
    QVERIFY(!board.windowIcon().isNull());

    QTest::keyClick(&board, Qt::Key_F11);
    QTRY_VERIFY(!board.isFullScreen());
    const QSize normal = board.size();
    // The normal size must be smaller than the screen both ways and at least 360 pixels high.
    QVERIFY(normal.width() < TvScreen.width() && normal.height() < TvScreen.height());
    QVERIFY(normal.height() >= 360);
    QTest::keyClick(&board, Qt::Key_F11);
    QTRY_VERIFY(board.isFullScreen());
    QTRY_COMPARE(board.size(), TvScreen);
    QTest::keyClick(&board, Qt::Key_Escape);
    QTRY_VERIFY(!board.isFullScreen());
    // Escape must go back to the same normal size F11 gave.
    QCOMPARE(board.size(), normal);
    QTest::keyClick(&board, Qt::Key_Escape);  // out of full screen, Escape does nothing
    // The wait gives a stray Escape time to act before the check that it did nothing.
    QTest::qWait(20);
    QVERIFY(!board.isFullScreen());

    // Nothing in it takes the keyboard, in any game.
    for (const GameKind kind : {GameKind::Game501, GameKind::Cricket, GameKind::TicTacToe}) {
        // Each kind is refreshed in turn, and every widget it leaves must take no focus.
        board.Refresh(BusyScene(kind, 2).game, {});
        for (const QWidget* widget : board.findChildren<QWidget*>())
            QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
    }
    QCOMPARE(board.focusPolicy(), Qt::NoFocus);
}

// The screen is a television's, 1920 by 1080, whatever Qt's offscreen platform would make it.
int main(int argc, char* argv[])
{
    // The folder lives until main returns, so the screen file exists for the whole run.
    QTemporaryDir place;
    const QString config = place.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    // Exit code 2 means the screen file could not be written, before any test runs.
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    // One screen at 0,0 of the TV size, 96 dpi and device pixel ratio 1, so a widget's pixels are
    // screen pixels.
    file.write(QStringLiteral(R"({"screens": [{"name": "TV", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96, "dpr": 1}]})")
                   .arg(TvScreen.width())
                   .arg(TvScreen.height())
                   .toUtf8());
    file.close();
    // Set before QApplication is built, since the platform is chosen at that point.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") + QFile::encodeName(config));
    QApplication application(argc, argv);
    // Called after the application exists and before any board is made.
    windows::SetUpLook();
    ScoreboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ScoreboardTest.moc"
