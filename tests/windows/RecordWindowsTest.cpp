// The record of games on the real windows: a game left unfinished is offered at the next
// start and resumed as it was, pixel for pixel, with its steps to take back; declined, it is
// not offered again; a database that cannot be used is said and the game goes on unrecorded;
// View > My Darts opens on the record being written, or says why it cannot.

#include "app/Program.h"
#include "engine/Game.h"
#include "record/Reader.h"
#include "tests/support/Controls.h"
#include "tests/support/MessageAnswers.h"
#include "tests/support/ScriptedRandom.h"
#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/SelectGame.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

class RecordWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aGameLeftUnfinishedIsResumedAsItWas();
    void aDeclinedGameIsNotOfferedAgain();
    void aFileThatIsNoRecordIsSaidAndLeftAlone();
    void namesPlayedBeforeAreOffered();
    void myDartsOpensFromTheViewMenu();

private:
    // A program recording at the location, started: the About window's OK pressed.
    void StartProgram(const QString& location);
    windows::Tarvik& Board() { return program_->Windows().Board(); }
    // Continue in Select Game with 501, double out, and the names.
    void NewGame(const QStringList& names);
    void Type(const QStringList& throws);
    // The score display and the board as the screen shows them.
    QList<QImage> Pictures();

    QTemporaryDir folder_;
    ScriptedRandom random_{"RecordWindowsTest"};
    std::unique_ptr<app::Program> program_;
    QStringList messages_;
};

void RecordWindowsTest::init()
{
    messages_.clear();
    QVERIFY(folder_.isValid());
}

void RecordWindowsTest::cleanup()
{
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void RecordWindowsTest::StartProgram(const QString& location)
{
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::Program::Options options;
    options.pauseLength = [](int) { return 0ms; };
    options.end = [] {};
    options.random = &random_;
    options.record = location;
    program_ = std::make_unique<app::Program>(std::move(options));
    program_->Start();
    QTest::mouseClick(&Find<QPushButton>(program_->Windows().About(), "About_OK"), Qt::LeftButton);
}

void RecordWindowsTest::NewGame(const QStringList& names)
{
    windows::SelectGame& selection = program_->Windows().GameSelection();
    Find<QRadioButton>(selection, "five_0_1").setChecked(true);
    for (QRadioButton* option : selection.findChildren<QRadioButton*>()) {
        if (option->text() == QLatin1String("Double out"))
            option->setChecked(true);
    }
    for (int t = 0; t < names.size(); ++t)
        Find<QComboBox>(selection, QStringLiteral("TeamName(%1)").arg(t)).setEditText(names[t]);
    QTest::mouseClick(&Find<QPushButton>(selection, "continue"), Qt::LeftButton);
}

void RecordWindowsTest::Type(const QStringList& throws)
{
    for (const QString& thrown : throws) {
        QTest::keyClicks(&Board(), thrown);
        QTest::keyClick(&Board(), Qt::Key_Return);
    }
}

QList<QImage> RecordWindowsTest::Pictures()
{
    QCoreApplication::processEvents();
    return {program_->Windows().ScoreDisplay().grab().toImage(), Board().grab().toImage()};
}

void RecordWindowsTest::aGameLeftUnfinishedIsResumedAsItWas()
{
    const QString location = folder_.filePath(QStringLiteral("resumed.sqlite"));
    StartProgram(location);
    NewGame({QStringLiteral("Ann"), QStringLiteral("Bo")});
    Type({"T20", "T20", "T20", "S5", "T19", "D16", "T20"});
    const engine::GameState played = program_->Game().State();
    const QList<QImage> seen = Pictures();
    int steps = 0;
    for (engine::Game& game = program_->Game(); game.CanUndoThrow(); ++steps)
        game.UndoThrow();
    for (engine::Game& game = program_->Game(); game.CanRedoThrow();)
        game.RedoThrow();

    // The program ends as a killed one would, its game still being played.
    AnswerNextMessage(this, QMessageBox::Yes, &messages_);
    StartProgram(location);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].contains(QStringLiteral("501, Ann, Bo")) && messages_[0].contains(QStringLiteral("round 2")),
             qPrintable(messages_[0]));
    QVERIFY(!program_->Windows().ExistingGameSelection());
    QCOMPARE(program_->Game().State(), played);
    QCOMPARE(Pictures(), seen);
    int resumedSteps = 0;
    for (engine::Game& game = program_->Game(); game.CanUndoThrow(); ++resumedSteps)
        game.UndoThrow();
    QCOMPARE(resumedSteps, steps);
}

void RecordWindowsTest::aDeclinedGameIsNotOfferedAgain()
{
    const QString location = folder_.filePath(QStringLiteral("declined.sqlite"));
    StartProgram(location);
    NewGame({});
    Type({"T20"});
    AnswerNextMessage(this, QMessageBox::No, &messages_);
    StartProgram(location);
    QCOMPARE(messages_.size(), 1);
    QVERIFY(program_->Windows().ExistingGameSelection());  // a new game is chosen instead
    StartProgram(location);
    QCOMPARE(messages_.size(), 1);  // and nothing is offered now

    record::Reader reader;
    QString error;
    QVERIFY2(reader.Open(location, &error), qPrintable(error));
    QVERIFY(!reader.LastPlaying());
}

void RecordWindowsTest::aFileThatIsNoRecordIsSaidAndLeftAlone()
{
    const QString location = folder_.filePath(QStringLiteral("notes.txt"));
    QFile notes(location);
    QVERIFY(notes.open(QIODevice::WriteOnly));
    const QByteArray text = "Not a database, but a scorer's notes.\n";
    notes.write(text);
    notes.close();

    AnswerNextMessage(this, QMessageBox::Ok, &messages_);
    StartProgram(location);
    QCOMPARE(messages_.size(), 1);
    QVERIFY2(messages_[0].startsWith(QStringLiteral("TARVIK|")) && messages_[0].contains(QStringLiteral("notes.txt")),
             qPrintable(messages_[0]));
    NewGame({});
    Type({"T20"});
    QCOMPARE(program_->Game().State().Teams[1].Score, 441);  // the game goes on
    QAction& notRecorded = Find<QAction>(Board(), "NotRecorded");
    QVERIFY(notRecorded.isVisible());
    QVERIFY(notRecorded.toolTip().contains(QStringLiteral("notes.txt")));
    // View > My Darts says why there is nothing to show, and opens no window.
    AnswerNextMessage(this, QMessageBox::Ok, &messages_);
    Find<QAction>(Board(), "MyDarts").trigger();
    QCOMPARE(messages_.size(), 2);
    QVERIFY2(messages_[1].contains(QStringLiteral("notes.txt")), qPrintable(messages_[1]));
    for (QWidget* window : QApplication::topLevelWidgets())
        QVERIFY(window->objectName() != u"MyDarts");
    program_.reset();
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), text);
}

void RecordWindowsTest::namesPlayedBeforeAreOffered()
{
    const QString location = folder_.filePath(QStringLiteral("names.sqlite"));
    StartProgram(location);
    NewGame({QStringLiteral("Ann"), QStringLiteral("Bo")});
    Type({"S1"});
    Find<QAction>(Board(), "NewGame").trigger();
    NewGame({QStringLiteral("Cy"), QStringLiteral("Ann")});
    QVERIFY(!Find<QAction>(Board(), "NotRecorded").isVisible());

    Find<QAction>(Board(), "NewGame").trigger();
    const QComboBox& names = Find<QComboBox>(program_->Windows().GameSelection(), "TeamName(0)");
    QStringList offered;
    for (int i = 0; i < names.count(); ++i)
        offered << names.itemText(i);
    offered.removeAll(QString());
    QCOMPARE(offered, (QStringList{"Cy", "Ann", "Bo"}));
}

// View > My Darts opens on the record being written, with the game in play's darts, and a second
// choice of it brings the same window forward.
void RecordWindowsTest::myDartsOpensFromTheViewMenu()
{
    StartProgram(folder_.filePath(QStringLiteral("darts.sqlite")));
    NewGame({QStringLiteral("Ann"), QStringLiteral("Bo")});
    Type({"T20", "S5"});
    QAction& myDarts = Find<QAction>(Board(), "MyDarts");
    QCOMPARE(myDarts.text(), QStringLiteral("&My Darts"));
    myDarts.trigger();
    const auto opened = [] {
        QList<QWidget*> found;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == u"MyDarts" && window->isVisible())
                found << window;
        }
        return found;
    };
    QCOMPARE(opened().size(), 1);
    QWidget& window = *opened().first();
    QComboBox& names = Find<QComboBox>(window, "names");
    QTRY_COMPARE_WITH_TIMEOUT(names.count(), 2, 20000);
    names.setCurrentIndex(names.findText(QStringLiteral("Ann")));
    QTRY_COMPARE_WITH_TIMEOUT(Find<QLabel>(window, "status").text(), QStringLiteral("Ann: 2 darts in 1 game."), 20000);
    myDarts.trigger();
    QCOMPARE(opened(), QList<QWidget*>{&window});
}

QTEST_MAIN(RecordWindowsTest)
#include "RecordWindowsTest.moc"
