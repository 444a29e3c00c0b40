#pragma once

#include "record/Darts.h"
#include "windows/history/DartFigures.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <memory>

class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace windows::history {

class BoardView;

// View > My Darts: for a name of the record, its darts on the board picture (the newest as
// dots, all of them as a density), the beds it aimed at with its hits, each double it could
// have won on with its hits, the expected points of each aim point for its spread with the best
// aim marked, and its spread over time. The record is read on a thread of the pool beside the
// user interface, each name when it is chosen: the window shows at once and fills in when the
// answer comes, or says that none came within the bound.
class MyDartsWindow : public QWidget {
public:
    // How many of a name's newest games are read, and how long an answer is waited for.
    static constexpr int MostGames = 1000;
    static constexpr std::chrono::seconds AnswerBound{30};

    MyDartsWindow(const QString& location, const QImage& board, QWidget* parent = nullptr);
    ~MyDartsWindow() override;

private:
    struct Answer {
        record::DartsAnswer read;
        DartFigures figures;
    };

    // Asks for the name's darts (the first name's when empty); an answer to an earlier
    // question is no longer wanted.
    void Read(const QString& name);
    void Answered(int request, const Answer& answer);
    void NoAnswer();
    void ShowNames(const QStringList& names, const QString& chosen);
    void ShowFigures(const DartFigures& figures);
    void ShowDarts(const DartFigures& figures);
    void ShowBeds(const DartFigures& figures);
    void ShowWhereToAim(const DartFigures& figures);
    void ShowSpread(const DartFigures& figures);
    void SetStatus(const QString& text);

    QString location_;
    std::shared_ptr<std::atomic<bool>> stop_;  // of the question asked last
    int request_ = 0;                          // the question whose answer is wanted
    QTimer bound_;

    QComboBox* names_ = nullptr;
    QLabel* status_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QLabel* empty_ = nullptr;
    QTabWidget* panes_ = nullptr;
    BoardView* dartBoard_ = nullptr;
    QCheckBox* density_ = nullptr;
    QLabel* dartsLine_ = nullptr;
    QLabel* bedsLine_ = nullptr;
    QTableWidget* beds_ = nullptr;
    QTableWidget* doubles_ = nullptr;
    BoardView* aimBoard_ = nullptr;
    QLabel* aimLine_ = nullptr;
    QChartView* chart_ = nullptr;
    QLabel* spreadLine_ = nullptr;
};

}  // namespace windows::history
