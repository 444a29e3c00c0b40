#include "app/GameRecord.h"

#include "engine/Game.h"
#include "engine/Rebuild.h"
#include "engine/TeamName.h"
#include "engine/TypedThrow.h"
#include "record/Export.h"
#include "record/Location.h"
#include "windows/HistoryLoader.h"
#include "windows/MessageBoxes.h"
#include "windows/QtWindowOperations.h"

#include <QFileDialog>
#include <QLocale>

#include <chrono>

namespace app {

namespace {

// How long an input waits for the steps before it to be committed: far longer than a commit
// takes, short enough that a stuck disk or server never holds the scorer up for long. After
// that the writer counts the write as failed, and no input waits.
constexpr std::chrono::milliseconds CommitWait = record::Writer::StallLimit;
// What the end of the program allows the record.
constexpr std::chrono::seconds FinishWait(3);

QString GameWords(const record::StoredGame& game)
{
    const auto kind = engine::KindFromCode(game.start.kind.toStdString());
    QStringList teams;
    for (int t = 0; t < game.start.teams; ++t)
        teams << QString::fromStdString(engine::DisplayName(game.start.names.value(t).toStdString(), t + 1));
    return QStringLiteral("%1, %2").arg(kind ? QString::fromStdString(engine::KindTitle(*kind)) : game.start.kind,
                                        teams.join(QStringLiteral(", ")));
}

// A game of the record that a newer Tarvik recorded, whose kind, rules or inputs this one
// does not know.
QString NotResumable(const record::StoredGame& game, const QString& why)
{
    return QStringLiteral("A game left unfinished, started %1, was recorded by a newer Tarvik, and this one cannot go "
                          "on with it: %2. It stays in the record as it is.")
        .arg(QLocale().toString(game.start.started.toLocalTime(), QLocale::ShortFormat), why);
}

struct ExportAnswer {
    bool saved = false;
    QString error;
    QString leftOut;
};

}  // namespace

// What the record holds to resume on this board, looked up beside the windows: the game to
// offer, rebuilt; games found over (a program ended between their last step and their end, as
// no longer happens), to be ended; or a game that cannot be rebuilt, which stops the look-up.
struct GameRecord::Unfinished {
    struct Over {
        record::StoredGame game;
        int winner = 0;
        QList<record::TeamFigures> figures;
    };
    std::optional<record::StoredGame> game;
    std::optional<engine::RecordedGame> recorded;
    QList<Over> over;
    QString refusal;

    static Unfinished LookUp(record::Archive& archive, const QString& board)
    {
        Unfinished found;
        for (qint64 id : archive.Playing(board)) {
            std::optional<record::StoredGame> game = archive.Load(id);
            if (!game)
                break;
            QString why;
            std::optional<engine::RecordedGame> recorded = record::RecordedOf(*game, &why);
            if (!recorded) {
                found.refusal = NotResumable(*game, why);
                break;
            }
            const engine::RebuiltGame rebuilt(*recorded);
            const engine::GameState& state = rebuilt.Played().State();
            if (state.GameOver) {
                found.over.append({*game, record::WinnerOf(state), record::FiguresOf(state)});
                continue;
            }
            found.game = std::move(game);
            found.recorded = std::move(recorded);
            break;
        }
        return found;
    }
};

GameRecord::GameRecord(engine::Game& game, windows::QtWindowOperations& screen)
    : game_(game), screen_(screen)
{
    connect(&writer_, &record::Writer::OpenAnswered, this, &GameRecord::Opened);
    connect(&writer_, &record::Writer::Failed, this, [this](const QString& message) {
        const bool first = notRecorded_.isEmpty();
        NotRecorded(message);
        if (first)
            windows::ShowNotice(message + QStringLiteral("\n\nThe game goes on; its steps are kept and written once the "
                                                         "record can be written again."));
    });
    connect(&writer_, &record::Writer::Recovered, this, [this] {
        NotRecorded({});
        if (!std::exchange(open_, true))
            LookUp();  // the record was away when the program started
    });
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

// Opened once the first window has been drawn, so that the program starts as quickly as it
// did without a record; the steps of a game wait for it.
void GameRecord::Begin()
{
    if (location_.isEmpty() || std::exchange(begun_, true))
        return;
    writer_.StartOpening(location_, record::DataFolder());
    game_.LogStepsTo(&log_);
}

void GameRecord::Opened(const QString& failure)
{
    if (failure.isEmpty()) {
        open_ = true;
        LookUp();
        return;
    }
    // A record that may come back (a server away, a locked file) keeps the game's steps until
    // it does; one refused for good is never touched.
    if (writer_.Refused())
        game_.LogStepsTo(nullptr);
    NotRecorded(failure);
    windows::ShowNotice(failure + QStringLiteral("\n\nThe games are played without being recorded."));
}

record::ArchiveThread& GameRecord::Background()
{
    if (!archive_)
        archive_ = std::make_unique<record::ArchiveThread>(location_);
    return *archive_;
}

// What the windows will want of the record, asked as soon as it is open: the game to resume,
// and the names if Select Game is up already.
void GameRecord::LookUp()
{
    const QString board = writer_.Board();
    Background().Ask<std::shared_ptr<const Unfinished>>(
        [this, board, asked = writer_.Asked()](record::Archive& archive) {
            writer_.WaitForAsked(asked, CommitWait);
            return std::make_shared<const Unfinished>(Unfinished::LookUp(archive, board));
        },
        [this](std::shared_ptr<const Unfinished> unfinished) {
            for (const Unfinished::Over& over : unfinished->over) {
                const record::Writer::Handle ended = writer_.ContinueGame(over.game);
                writer_.EndGame(ended, {QDateTime(), QStringLiteral("finished"), over.winner});
                writer_.SetFigures(ended, over.figures);
            }
            unfinished_ = std::move(unfinished);
            // Offered now if the About window's OK came first, unless a game was started meanwhile.
            if (std::exchange(offerAsked_, false) && !game_.State().Kind && Offer())
                emit GameResumed();
        });
    if (std::exchange(namesAsked_, false))
        AskRecentNames();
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
    if (writer_.Recording())
        writer_.WaitWritten(CommitWait);
}

void GameRecord::AskRecentNames()
{
    Begin();
    if (!open_) {
        namesAsked_ = !location_.isEmpty();
        return;
    }
    // With the names of the games asked to be written before.
    Background().Ask<QStringList>(
        [this, asked = writer_.Asked()](record::Archive& archive) {
            writer_.WaitForAsked(asked, CommitWait);
            return archive.RecentNames(50);
        },
        [this](const QStringList& names) { emit RecentNamesRead(names); });
}

bool GameRecord::OfferResume()
{
    Begin();
    if (!unfinished_) {
        offerAsked_ = !writer_.Refused();
        return false;
    }
    return Offer();
}

bool GameRecord::Offer()
{
    const std::shared_ptr<const Unfinished> offered = std::exchange(unfinished_, nullptr);
    const Unfinished& unfinished = *offered;
    if (!unfinished.refusal.isEmpty()) {
        windows::ShowNotice(unfinished.refusal);
        return false;
    }
    if (!unfinished.game)
        return false;
    const record::StoredGame& stored = *unfinished.game;
    const engine::RecordedGame& recorded = *unfinished.recorded;
    const engine::RebuiltGame rebuilt(recorded);
    const engine::GameState& state = rebuilt.Played().State();
    const QString question =
        QStringLiteral("A game was left unfinished:\n\n%1\nround %2, started %3.\n\nDo you want to go on with it?")
            .arg(GameWords(stored))
            .arg(state.RoundNo)
            .arg(QLocale().toString(stored.start.started.toLocalTime(), QLocale::ShortFormat));
    if (!windows::AskYesOrNo(question)) {
        // Given up as leaving it does: unfinished, ended now, its figures so far in the
        // players' history.
        const record::Writer::Handle declined = writer_.ContinueGame(stored);
        writer_.SetFigures(declined, record::FiguresOf(state));
        writer_.EndGame(declined, {QDateTime(), QStringLiteral("unfinished"), 0});
        return false;
    }
    game_.Resume(rebuilt.Played());
    log_.Continue(stored, game_.State());
    return true;
}

// The file is chosen here; the record is read and the file written on the archive's thread,
// and a failure is told when it comes.
void GameRecord::ChooseExport(QWidget* parent)
{
    if (location_.isEmpty() || (begun_ && writer_.Refused())) {
        windows::ShowNotice(notRecorded_.isEmpty() ? QStringLiteral("There is no record of games to export.")
                                                   : notRecorded_);
        return;
    }
    Begin();
    const QString throws = QStringLiteral("Every throw (*.csv)");
    const QString games = QStringLiteral("Every game, with its figures (*.csv)");
    QString chosen;
    const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Export the Record"),
                                                      QStringLiteral("tarvik.csv"), throws + QStringLiteral(";;") + games,
                                                      &chosen);
    if (path.isEmpty())
        return;
    const bool everyGame = chosen == games;
    // Every step taken so far is in the export.
    Background().Ask<ExportAnswer>(
        [this, path, everyGame, asked = writer_.Asked()](record::Archive& archive) {
            writer_.WaitForAsked(asked, CommitWait);
            ExportAnswer answer;
            answer.saved = everyGame ? record::ExportGames(archive, path, &answer.error, &answer.leftOut)
                                     : record::ExportThrows(archive, path, &answer.error, &answer.leftOut);
            return answer;
        },
        [](const ExportAnswer& answer) {
            if (!answer.saved)
                windows::ShowNotice(answer.error);
            else if (!answer.leftOut.isEmpty())
                windows::ShowNotice(answer.leftOut);
        });
}

void GameRecord::ShowHistory()
{
    if (!history_) {
        if (location_.isEmpty() || (begun_ && writer_.Refused())) {
            windows::ShowNotice(notRecorded_.isEmpty() ? QStringLiteral("There is no record of games: the history is empty.")
                                                       : notRecorded_);
            return;
        }
        Begin();
        QString error;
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
        if (location_.isEmpty() || (begun_ && writer_.Refused())) {
            windows::ShowNotice(notRecorded_.isEmpty() ? QStringLiteral("There is no record of games: no darts to show.")
                                                       : notRecorded_);
            return;
        }
        Begin();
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
    if (archive_)
        archive_->Stop();  // beside the writer's last writes; waited for below
    if (begun_ && !writer_.Refused()) {
        log_.Close(game);
        QString lost;
        if (writer_.Finish(FinishWait, &lost) > 0)
            windows::ShowNotice(lost);
    }
    archive_.reset();
}

}  // namespace app
