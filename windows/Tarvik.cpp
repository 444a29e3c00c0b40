#include "windows/Tarvik.h"

#include "engine/Board.h"
#include "engine/Statistics.h"
#include "engine/TeamName.h"
#include "engine/TypedThrow.h"
#include "windows/Look.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include <cmath>
#include <utility>

namespace windows {

// The picture area: the board drawn unscaled at its top-left corner, one unit per pixel.
class Tarvik::Board : public QWidget {
public:
    explicit Board(Tarvik& window)
        : QWidget(&window), window_(window)
    {
        setObjectName(QStringLiteral("BoardPicture"));
        setAccessibleName(QStringLiteral("Dartboard"));
        setFixedSize(engine::board::PictureSize, engine::board::VisibleHeight);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void ShowDarts(const QList<QPointF>& darts)
    {
        if (darts == darts_)
            return;
        for (QPointF dart : darts_)
            update(MarkPlace(dart));
        darts_ = darts;
        for (QPointF dart : darts_)
            update(MarkPlace(dart));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture_.isNull() || picture_.devicePixelRatio() != devicePixelRatioF())
            picture_ = BoardPicture(devicePixelRatioF());
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
        if (darts_.isEmpty())
            return;
        // A yellow dot ringed in black shows on every colour of the board.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Colour(Yellow));
        for (QPointF dart : darts_)
            painter.drawEllipse(dart, MarkRadius, MarkRadius);
    }

    // A move over the button, which tracks no mouse, comes on to the picture: the boxes and
    // the button keep theirs.
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!childAt(event->position().toPoint()))
            emit window_.Hovered(WholePixel(event->position()));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!childAt(event->position().toPoint()))
            emit window_.Pressed(WholePixel(event->position()));
    }

private:
    static constexpr qreal MarkRadius = 5;

    static QPointF WholePixel(QPointF point) { return {std::floor(point.x()), std::floor(point.y())}; }
    static QRect MarkPlace(QPointF dart)
    {
        const int reach = int(MarkRadius) + 3;  // the pen and the antialiasing beyond the dot
        return {int(std::floor(dart.x())) - reach, int(std::floor(dart.y())) - reach, 2 * reach + 1, 2 * reach + 1};
    }

    Tarvik& window_;
    QImage picture_;
    QList<QPointF> darts_;
};

const std::array<std::chrono::milliseconds, 3> Tarvik::ComputerPaces = {
    std::chrono::milliseconds(2000), std::chrono::milliseconds(1000), std::chrono::milliseconds(500)};

Tarvik::Tarvik()
{
    setObjectName(QStringLiteral("Tarvik"));
    setWindowIcon(ProgramIcon());
    CreateMenus();

    auto* central = new QWidget(this);
    board_ = new Board(*this);
    board_->setParent(central);
    setCentralWidget(central);

    roundNum_ = new PictureBox(board_);
    roundNum_->setObjectName(QStringLiteral("round_num"));
    roundNum_->setGeometry(TwipsRect(0, 0, 1455, 375));
    roundNum_->SetForeColor(Colour(SystemWindowText));
    roundNum_->SetBackColor(Colour(LightGrey));
    roundNum_->SetPrintFont(LayoutFont(Face::TimesNewRoman, 13.5, true));

    teamNo_ = new PictureBox(board_);
    teamNo_->setObjectName(QStringLiteral("team_no"));
    teamNo_->setGeometry(TwipsRect(4800, 0, 1575, 375));
    teamNo_->SetPrintFont(LayoutFont(Face::TimesNewRoman, 13.5, true));
    teamTally_ = new QLabel(teamNo_);
    teamTally_->setObjectName(QStringLiteral("team_tally"));
    teamTally_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    teamTally_->setFont(LayoutFont(Face::SansSerif, DefaultPoints, true));
    teamTally_->hide();

    auto* playChange = new QPushButton(QStringLiteral("Player Change"), board_);
    playChange->setObjectName(QStringLiteral("play_chg"));
    playChange->setGeometry(TwipsRect(5040, 5760, 1335, 495));
    playChange->setFont(LayoutFont(Face::Arial, DefaultPoints, true));
    QPalette buttonPalette = playChange->palette();
    buttonPalette.setColor(QPalette::Button, Colour(SystemWindow));
    playChange->setPalette(buttonPalette);
    playChange->setAutoDefault(false);
    playChange->setToolTip(QStringLiteral("Ends the turn (Space)"));
    connect(playChange, &QPushButton::clicked, this, &Tarvik::PlayerChangeClicked);

    resize(DesignedInside());
    move(Px(120), Px(585));

    serverExpose_.setSingleShot(true);
    serverExpose_.setInterval(50);
    connect(&serverExpose_, &QTimer::timeout, this, &Tarvik::DrawExposed);
}

// The picture area keeps its size whatever the menu bar takes above it.
QSize Tarvik::DesignedInside() const
{
    return {engine::board::PictureSize, menuBar()->sizeHint().height() + engine::board::VisibleHeight};
}

void Tarvik::CreateMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    fileMenu->setObjectName(QStringLiteral("FileMenu"));
    QAction* newGame = fileMenu->addAction(QStringLiteral("&New"), this, &Tarvik::NewGameChosen);
    newGame->setObjectName(QStringLiteral("NewGame"));
    QAction* exportRecord = fileMenu->addAction(QStringLiteral("&Export..."), this, &Tarvik::ExportChosen);
    exportRecord->setObjectName(QStringLiteral("Export"));
    // Shown only while the games are not recorded, saying why.
    notRecorded_ = fileMenu->addAction(QStringLiteral("Not Recorded"));
    notRecorded_->setObjectName(QStringLiteral("NotRecorded"));
    notRecorded_->setEnabled(false);
    notRecorded_->setVisible(false);
    fileMenu->setToolTipsVisible(true);
    fileMenu->addSeparator();
    QAction* exit = fileMenu->addAction(QStringLiteral("E&xit"), this, &Tarvik::ExitChosen);
    exit->setObjectName(QStringLiteral("Exit"));

    QMenu* editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    editMenu->setObjectName(QStringLiteral("EditMenu"));
    undoThrow_ = editMenu->addAction(QStringLiteral("&Undo Throw"), this, &Tarvik::UndoThrowChosen);
    undoThrow_->setObjectName(QStringLiteral("UndoThrow"));
    undoThrow_->setShortcuts(QKeySequence::Undo);
    redoThrow_ = editMenu->addAction(QStringLiteral("&Redo Throw"), this, &Tarvik::RedoThrowChosen);
    redoThrow_->setObjectName(QStringLiteral("RedoThrow"));
    redoThrow_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    ShowUndoRedo({}, {});

    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu->setObjectName(QStringLiteral("ViewMenu"));
    QAction* display = viewMenu->addAction(QStringLiteral("Display"), this, &Tarvik::DisplayChosen);
    display->setObjectName(QStringLiteral("DisplaySubMenu"));
    QAction* statistics = viewMenu->addAction(QStringLiteral("&Statistics"), this, &Tarvik::StatisticsChosen);
    statistics->setObjectName(QStringLiteral("Statistics"));
    QAction* history = viewMenu->addAction(QStringLiteral("&History"), this, &Tarvik::HistoryChosen);
    history->setObjectName(QStringLiteral("History"));
    QAction* myDarts = viewMenu->addAction(QStringLiteral("&My Darts"), this, &Tarvik::MyDartsChosen);
    myDarts->setObjectName(QStringLiteral("MyDarts"));
    QAction* scoreboard = viewMenu->addAction(QStringLiteral("Score&board"), this, &Tarvik::ScoreboardChosen);
    scoreboard->setObjectName(QStringLiteral("ScoreboardMenu"));
    scoreboard->setShortcut(QKeySequence(Qt::Key_F11));
    speakScores_ = viewMenu->addAction(QStringLiteral("S&peak Scores"));
    speakScores_->setObjectName(QStringLiteral("SpeakScores"));
    speakScores_->setCheckable(true);
    connect(speakScores_, &QAction::triggered, this, &Tarvik::SpeakScoresSwitched);
    QMenu* pace = viewMenu->addMenu(QStringLiteral("&Computer Pace"));
    pace->setObjectName(QStringLiteral("ComputerPace"));
    auto* paces = new QActionGroup(pace);
    const char* paceNames[] = {"ComputerPaceSlow", "ComputerPaceNormal", "ComputerPaceFast"};
    const char* paceTexts[] = {"&Slow, 2 seconds a dart", "&Normal, 1 second a dart", "&Fast, half a second a dart"};
    for (std::size_t i = 0; i < ComputerPaces.size(); ++i) {
        QAction* item = pace->addAction(QLatin1String(paceTexts[i]));
        item->setObjectName(QLatin1String(paceNames[i]));
        item->setCheckable(true);
        paces->addAction(item);
        connect(item, &QAction::triggered, this, [this, i] { emit ComputerPaceChosen(ComputerPaces[i]); });
        computerPaces_ << item;
    }
    viewMenu->setToolTipsVisible(true);  // Speak Scores says why it cannot be chosen
    connect(viewMenu, &QMenu::aboutToShow, this, &Tarvik::ViewMenuOpening);

    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("HelpMenu"));
    QAction* keys = helpMenu->addAction(QStringLiteral("&Keys"), this, &Tarvik::KeysChosen);
    keys->setObjectName(QStringLiteral("Keys"));
    keys->setShortcut(QKeySequence::HelpContents);
}

void Tarvik::RefreshRoundAndTeam(engine::Integer round, const TeamToThrow& team)
{
    if (round != roundShown_) {
        roundShown_ = round;
        roundNum_->Clear();
        roundNum_->MoveToColumn(2);
        roundNum_->Print(QStringLiteral("Round "), false);
        roundNum_->PrintNumber(round, false);
        roundNum_->SetSpokenAs(QStringLiteral("Round %1").arg(round));
    }
    if (team == teamShown_)
        return;
    teamShown_ = team;
    teamNo_->Clear();
    const QString who = QString::fromStdString(engine::DisplayName(team.name.toStdString(), team.team));
    if (team.name.isEmpty() && team.tally.isEmpty()) {
        teamNo_->Print(QString::fromStdString(engine::UnnamedPrefix(engine::NameForm::TeamBox)), false);
        teamNo_->PrintNumber(team.team, true);
        teamNo_->SetSpokenAs(QString::fromStdString(engine::ToThrowCall(who.toStdString())));
        teamNo_->setToolTip({});
        teamTally_->hide();
        return;
    }

    // The tally keeps its place at the right; the team has the room left of it.
    int room = teamNo_->Inside().width() - Px(30);
    if (!team.tally.isEmpty()) {
        teamTally_->setText(team.tally);
        teamTally_->setAccessibleName(team.spokenTally);
        teamTally_->setGeometry(teamNo_->Inside().adjusted(0, 0, -Px(45), 0));
        teamTally_->show();
        room -= teamTally_->fontMetrics().horizontalAdvance(team.tally) + Px(45) + Px(60);
    } else {
        teamTally_->hide();
    }
    const QFontMetrics metrics(teamNo_->PrintFont());
    QString shown;
    if (team.name.isEmpty()) {
        // Without a name the number must show, in the shortest form if need be.
        for (const engine::NameForm form : {engine::NameForm::TeamBox, engine::NameForm::Plain, engine::NameForm::Short}) {
            shown = QString::fromStdString(engine::DisplayName({}, team.team, form));
            if (metrics.horizontalAdvance(shown) <= room)
                break;
        }
    } else {
        shown = metrics.elidedText(team.name, Qt::ElideRight, room);
    }
    teamNo_->Print(shown, false);

    const QString tally = team.spokenTally.isEmpty() ? QString() : QStringLiteral(", ") + team.spokenTally;
    teamNo_->SetSpokenAs(QString::fromStdString(engine::ToThrowCall(who.toStdString())) + tally);
    teamNo_->setToolTip(who + tally);
}

void Tarvik::SetCaption(const QString& caption)
{
    caption_ = caption;
    ShowCaption();
}

void Tarvik::ShowUndoRedo(const QString& undoStep, const QString& redoStep)
{
    undoThrow_->setText(undoStep.isEmpty() ? QStringLiteral("&Undo Throw") : QStringLiteral("&Undo ") + undoStep);
    undoThrow_->setEnabled(!undoStep.isEmpty());
    redoThrow_->setText(redoStep.isEmpty() ? QStringLiteral("&Redo Throw") : QStringLiteral("&Redo ") + redoStep);
    redoThrow_->setEnabled(!redoStep.isEmpty());
}

void Tarvik::EnableSpeakScores(bool available, const QString& why)
{
    speakScores_->setEnabled(available);
    speakScores_->setToolTip(why);
}

void Tarvik::ShowNotRecorded(const QString& why)
{
    notRecorded_->setVisible(!why.isEmpty());
    notRecorded_->setToolTip(why);
}

void Tarvik::CheckSpeakScores(bool on)
{
    speakScores_->setChecked(on);
}

void Tarvik::ShowComputerDarts(const QList<QPointF>& darts)
{
    board_->ShowDarts(darts);
}

void Tarvik::CheckComputerPace(std::chrono::milliseconds pace)
{
    for (std::size_t i = 0; i < ComputerPaces.size(); ++i)
        computerPaces_[qsizetype(i)]->setChecked(ComputerPaces[i] == pace);
}

void Tarvik::ShowCaption()
{
    QString shown = caption_;
    if (!typed_.isEmpty()) {
        const std::string typed = typed_.toStdString();
        if (const auto area = engine::ReadTypedThrow(typed))
            shown = QString::fromStdString(engine::AreaName(*area));
        else
            shown = typed_ + (engine::CouldGoOnToAThrow(typed) ? QStringLiteral("\u2026") : QStringLiteral("?"));
    }
    setWindowTitle(shown);
    if (board_->accessibleDescription() != shown)  // each change is an event for screen readers
        board_->setAccessibleDescription(shown);
}

void Tarvik::Type(const QString& typed)
{
    typed_ = typed;
    ShowCaption();
}

// Typing a throw: the letters and digits of a throw, on the main keys or the keypad, where
// the keypad's "/" stands for D and its "*" for T. Enter scores it, Backspace takes a letter back, Escape
// the whole throw; Space, which no throw uses, ends the turn.
void Tarvik::keyPressEvent(QKeyEvent* event)
{
    constexpr int LongestThrow = 4;  // BULL
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::NoModifier) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (typed_.isEmpty())
            break;
        if (const auto area = engine::ReadTypedThrow(typed_.toStdString())) {
            Type({});
            emit ThrowTyped(*area);
        } else {
            QApplication::beep();  // names no area: the typing stays to be put right
        }
        return;
    case Qt::Key_Backspace:
        if (typed_.isEmpty())
            break;
        Type(typed_.chopped(1));
        return;
    case Qt::Key_Escape:
        if (typed_.isEmpty())
            break;
        Type({});
        return;
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            emit PlayerChangeClicked();
        return;
    default: {
        QString letter = event->text().toUpper();
        const bool keypad = event->modifiers() & Qt::KeypadModifier;
        if (keypad && letter == QLatin1String("/"))
            letter = QStringLiteral("D");
        else if (keypad && letter == QLatin1String("*"))
            letter = QStringLiteral("T");
        if (letter.size() == 1 && QStringLiteral("0123456789SDTBUL").contains(letter)) {
            if (typed_.size() < LongestThrow)
                Type(typed_ + letter);
            else
                QApplication::beep();
            return;
        }
        break;
    }
    }
    QMainWindow::keyPressEvent(event);
}

void Tarvik::showEvent(QShowEvent* event)
{
    // The native window exists from the first show on; installing again changes nothing.
    windowHandle()->installEventFilter(this);
    QMainWindow::showEvent(event);
}

// Each expose the window handles sends the part of its picture that it names to the screen.
// On X11 a map brings two: Qt's xcb plugin makes one of the MapNotify, for the whole window,
// and the X server's Expose, made by the same map, names the same pixels again; so the board
// came back after every pause between turns with its picture sent twice. The first expose after
// a map waits for the server's (which comes with the MapNotify, or as soon as the window
// manager shows the window; no longer than serverExpose_, for a window the server has nothing
// to show of); and exposes that arrive together are held until the window system's events of
// that pass are handled. Then they are handled as one. None is dropped.
bool Tarvik::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Expose || watched != windowHandle() || drawingExposed_)
        return QMainWindow::eventFilter(watched, event);
    // Qt 6 would have windows paint on paint events; widget windows still draw on exposes.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QRegion region = static_cast<QExposeEvent*>(event)->region();
    QT_WARNING_POP
    if (!windowHandle()->isExposed()) {
        // Unmapped: what was held would draw on nothing.
        exposed_ = {};
        mapped_ = false;
        serverExpose_.stop();
        return false;
    }
    if (region.isEmpty())
        return false;
    exposed_ += region;
    if (!mapped_ && QGuiApplication::platformName() == QLatin1String("xcb")) {
        mapped_ = true;
        serverExpose_.start();
        return true;
    }
    mapped_ = true;
    serverExpose_.stop();
    if (!drawQueued_) {
        drawQueued_ = true;
        QMetaObject::invokeMethod(this, &Tarvik::DrawExposed, Qt::QueuedConnection);
    }
    return true;
}

void Tarvik::DrawExposed()
{
    drawQueued_ = false;
    serverExpose_.stop();
    QWindow* window = windowHandle();
    const QRegion region = std::exchange(exposed_, {});
    if (!window || region.isEmpty() || !window->isExposed())
        return;
    QExposeEvent expose(region);
    drawingExposed_ = true;
    QCoreApplication::sendEvent(window, &expose);
    drawingExposed_ = false;
}

// The turn a throw was being typed for has ended.
void Tarvik::hideEvent(QHideEvent* event)
{
    if (!typed_.isEmpty())
        Type({});
    QMainWindow::hideEvent(event);
}

void Tarvik::closeEvent(QCloseEvent* event)
{
    event->ignore();
    emit CloseRequested();
}

}  // namespace windows
