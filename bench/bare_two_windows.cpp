// The smallest Qt Widgets program with two top-level windows where a mouse press on the first
// makes the second repaint: the click-to-repaint baseline for the board and score display.
// The first window ("Bare board") is the size of the board's picture area (424 by 414), the
// second (no title) the size of the score display (208 by 454), to the right of the first.
//
// Usage: bare_two_windows [--clicks N] [Qt options]
// With --clicks it times N clicks inside the process as click_repaint does for Tarvik, prints
// "inprocess_click_ms p50=... p95=... clicks=N" and ends.

#include "InProcessClicks.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class CountWindow : public QWidget {
public:
    CountWindow()
        : QWidget(nullptr, Qt::Tool)
    {
        setWindowTitle(QString());
        setFixedSize(208, 454);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void Count()
    {
        ++clicks_;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::blue);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPointSize(20);
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(clicks_));
    }

private:
    int clicks_ = 0;
};

class ClickWindow : public QWidget {
public:
    explicit ClickWindow(CountWindow& counter)
        : counter_(counter)
    {
        setWindowTitle(QStringLiteral("Bare board"));
        setFixedSize(424, 414);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { counter_.Count(); }

private:
    CountWindow& counter_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    CountWindow counter;
    ClickWindow board(counter);
    board.move(4, 16);
    counter.move(432, 0);
    board.show();
    counter.show();

    const int clicksAt = QApplication::arguments().indexOf(QStringLiteral("--clicks"));
    if (clicksAt > 0 && clicksAt + 1 < QApplication::arguments().size()) {
        if (!QTest::qWaitForWindowExposed(&board) || !QTest::qWaitForWindowExposed(&counter))
            return 1;
        const auto times = bench::TimeClicks(
            *board.windowHandle(), [](QPoint point) { return point; }, counter,
            QApplication::arguments()[clicksAt + 1].toInt(), [](int) {});
        bench::PrintPercentiles("inprocess_click_ms", times);
        return 0;
    }
    return QApplication::exec();
}
