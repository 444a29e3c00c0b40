#pragma once

#include "record/Archive.h"
#include "record/ArchiveThread.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QAction;
class QChartView;
class QComboBox;
class QGroupBox;
class QLabel;
class QSortFilterProxyModel;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTreeWidget;

namespace windows::history {

class GamesModel;

// View > History: the names of the record with their games played and won; for the chosen
// name its figures, its games, its form game by game and its games against another name; and
// renaming a name, resetting its figures and deleting it. Reads the record when it is made and
// after each change made in it. A pane is filled when it is first shown for the chosen name,
// so that choosing a name with thousands of games reads only what is on screen. Every read
// and change runs on a thread of the window's own: the window shows at once, says it is
// reading, and fills in as the answers come; an answer for a name or pane no longer chosen is
// dropped.
class HistoryWindow : public QWidget {
public:
    explicit HistoryWindow(const QString& location, QWidget* parent = nullptr);
    ~HistoryWindow() override;

private:
    enum Pane { FiguresPane, GamesPane, FormPane, HeadToHeadPane, PaneCount };

    QWidget* MakeFiguresPane();
    QWidget* MakeGamesPane();
    QWidget* MakeFormPane();
    QWidget* MakeHeadToHeadPane();

    struct NamesRead;

    // Reads the names again and chooses `choose`, or the first name when it is gone.
    void ReadNames(const QString& choose);
    void ShowNames(const NamesRead& read, const QString& choose);
    QString ChosenName() const;
    void NameChosen();
    void FillCurrentPane();
    void FillFigures(const QString& name);
    void FillGames(const QString& name);
    void FillForm(const QString& name);
    void FillHeadToHead(const QString& name);
    // The names to compare with, keeping the one chosen before when it is there.
    void FillOpponentChoice(const QString& name);
    void ShowMeetings(const QString& name);
    void DrawForm(const QString& name, const QList<record::SeriesPoint>& form);
    void DrawMeetings(const QString& name, const QString& other, const record::HeadToHead& meetings,
                      const QString& failure);

    void RenameChosen();
    void ResetChosen();
    void DeleteChosen();
    // Makes the change on the archive's thread (it answers why it refused, or nothing), then
    // reads the names again, choosing `choose`.
    void Change(std::function<QString(record::Archive&)> change, const QString& choose);
    // Tells the user why a change was refused or failed.
    void Refused(const QString& why);

    record::ArchiveThread archive_;
    QHash<QString, record::NameSummary> summaries_;
    bool filled_[PaneCount] = {};

    QStackedWidget* stack_ = nullptr;
    QLabel* empty_ = nullptr;
    QTreeWidget* names_ = nullptr;
    QAction* rename_ = nullptr;
    QAction* reset_ = nullptr;
    QAction* delete_ = nullptr;
    QTabWidget* panes_ = nullptr;

    QLabel* recordLine_ = nullptr;
    QLabel* noFigures_ = nullptr;
    QGroupBox* x01Box_ = nullptr;
    QGroupBox* cricketBox_ = nullptr;
    QGroupBox* ticTacToeBox_ = nullptr;
    QGroupBox* practiceBox_ = nullptr;

    GamesModel* gamesModel_ = nullptr;
    QSortFilterProxyModel* sortedGames_ = nullptr;
    QTableView* games_ = nullptr;

    QChartView* chart_ = nullptr;

    QComboBox* opponent_ = nullptr;
    QWidget* meetings_ = nullptr;
    QLabel* noOpponent_ = nullptr;
};

}  // namespace windows::history
