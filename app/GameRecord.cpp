#include "app/GameRecord.h"

#include "engine/Game.h"
#include "engine/Rebuild.h"
#include "engine/TeamName.h"
#include "engine/TypedThrow.h"
#include "record/Export.h"
#include "record/Reader.h"
#include "windows/HistoryLoader.h"
#include "windows/MessageBoxes.h"
#include "windows/QtWindowOperations.h"

#include <QFileDialog>
#include <QLocale>

#include <chrono>

namespace app {

namespace {

// How long an input waits for the steps before it to be committed: far longer than a commit
// takes, short enough that a stuck disk or server never holds the scorer up for long.
constexpr std::chrono::seconds CommitWait(2);

QString GameWords(const record::StoredGame& game)
{
    const auto kind = engine::KindFromCode(game.start.kind.toStdString());
    QStringList teams;
    for (int t = 0; t < game.start.teams; ++t)
        teams << QString::fromStdString(engine::DisplayName(game.start.names.value(t).toStdString(), t + 1));
    return QStringLiteral("%1, %2").arg(kind ? QString::fromStdString(engine::KindTitle(*kind)) : game.start.kind,
                                        teams.join(QStringLiteral(", ")));
}

}  // namespace

GameRecord::GameRecord(engine::Game& game, windows::QtWindowOperations& screen)
    : game_(game), screen_(screen)
{
    connect(&writer_, &record::Writer::Failed, this, [this](const QString& message) {
        const bool first = notRecorded_.isEmpty();
        NotRecorded(message);
        if (first)
            windows::ShowNotice(message + QStringLiteral("\n\nThe game goes on; its steps are kept and written once the "
                                                         "record can be written again."));
    });
    connect(&writer_, &record::Writer::Recovered, this, [this] { NotRecorded({}); });
}

GameRecord::~GameRecord()
{
    if (!finished_)
        Finish(game_.State());
}

void GameRecord::Open(const QString& location)
{
    location_ = location;
}

// The record is opened when the first window has been shown, as it is first needed, so that
// the program starts as quickly as it did without it.
bool GameRecord::Opened()
{
    if (location_.isEmpty())
        return false;
    if (opened_)
        return !writer_.Refused();
    opened_ = true;
    QString error;
    if (writer_.Open(location_, &error)) {
        game_.LogStepsTo(&log_);
        return true;
    }
    // A record that may come back (a server away, a locked file) keeps the game's steps until
    // it does; one refused for good is never touched.
    if (!writer_.Refused())
        game_.LogStepsTo(&log_);
    NotRecorded(error);
    windows::ShowNotice(error + QStringLiteral("\n\nThe games are played without being recorded."));
    return !writer_.Refused();
}

void GameRecord::NotRecorded(const QString& why)
{
    if (why == notRecorded_)
        return;
    notRecorded_ = why;
    emit RecordingChanged();
}

void GameRecord::BeforeInput()
{
    if (Opened() && writer_.Recording())
        writer_.WaitWritten(CommitWait);
}

QStringList GameRecord::RecentNames()
{
    record::Reader reader;
    QString error;
    if (!Opened() || !reader.Open(location_, &error))
        return {};
    return reader.RecentNames(50);
}

bool GameRecord::OfferResume()
{
    record::Reader reader;
    QString error;
    if (!Opened() || !reader.Open(location_, &error))
        return false;
    const std::optional<record::StoredGame> stored = reader.LastPlaying();
    if (!stored)
        return false;
    const engine::RecordedGame recorded = record::RecordedOf(*stored);
    const engine::RebuiltGame rebuilt(recorded);
    const engine::GameState& state = rebuilt.Played().State();
    const QString question =
        QStringLiteral("A game was left unfinished:\n\n%1\nround %2, started %3.\n\nDo you want to go on with it?")
            .arg(GameWords(*stored))
            .arg(state.RoundNo)
            .arg(QLocale().toString(stored->start.started.toLocalTime(), QLocale::ShortFormat));
    if (!windows::AskYesOrNo(question)) {
        // Kept as unfinished, with its figures so far in the players' history.
        const record::Writer::Handle declined = writer_.ContinueGame(*stored);
        writer_.SetFigures(declined, record::FiguresOf(state));
        writer_.SetStatus(declined, QStringLiteral("unfinished"));
        return false;
    }
    game_.Resume(rebuilt.Played());
    log_.Continue(*stored, game_.State());
    return true;
}

void GameRecord::ChooseExport(QWidget* parent)
{
    record::Reader reader;
    QString error;
    if (!Opened() || !reader.Open(location_, &error)) {
        windows::ShowNotice(error.isEmpty() ? QStringLiteral("There is no record of games to export.") : error);
        return;
    }
    const QString throws = QStringLiteral("Every throw (*.csv)");
    const QString games = QStringLiteral("Every game, with its figures (*.csv)");
    QString chosen;
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Export the Record"),
                                                      QStringLiteral("tarvik.csv"), throws + QStringLiteral(";;") + games,
                                                      &chosen);
    if (path.isEmpty())
        return;
    writer_.WaitWritten(CommitWait);  // the export holds every step taken so far
    const bool saved = chosen == games ? record::ExportGames(reader, path, &error)
                                       : record::ExportThrows(reader, path, &error);
    if (!saved)
        windows::ShowNotice(error);
}

void GameRecord::ShowHistory()
{
    if (!history_) {
        QString error;
        if (!Opened()) {
            windows::ShowNotice(notRecorded_.isEmpty() ? QStringLiteral("There is no record of games: the history is empty.")
                                                       : notRecorded_);
            return;
        }
        writer_.WaitWritten(CommitWait);
        history_ = windows::OpenHistory(location_, &error);
        if (!history_) {
            windows::ShowNotice(error);
            return;
        }
        history_->setAttribute(Qt::WA_DeleteOnClose);
    }
    history_->show();
    history_->raise();
    history_->activateWindow();
}

// The window reads the record itself, beside the user interface, and shows at once.
void GameRecord::ShowMyDarts()
{
    if (!myDarts_) {
        if (!Opened()) {
            windows::ShowNotice(notRecorded_.isEmpty() ? QStringLiteral("There is no record of games: no darts to show.")
                                                       : notRecorded_);
            return;
        }
        writer_.WaitWritten(CommitWait);
        QString error;
        myDarts_ = windows::OpenMyDarts(location_, &error);
        if (!myDarts_) {
            windows::ShowNotice(error);
            return;
        }
        myDarts_->setAttribute(Qt::WA_DeleteOnClose);
    }
    myDarts_->show();
    myDarts_->raise();
    myDarts_->activateWindow();
}

void GameRecord::Finish(const engine::GameState& game)
{
    if (finished_)
        return;
    finished_ = true;
    delete history_;
    delete myDarts_;
    if (!opened_ || writer_.Refused())
        return;
    log_.Close(game);
    QString lost;
    if (writer_.Finish(std::chrono::seconds(3), &lost) > 0)
        windows::ShowNotice(lost);
}

}  // namespace app
