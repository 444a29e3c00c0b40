// How the windows look on Qt's offscreen platform: every pixel of a box painted, whole dart
// icons, captions that nothing covers or cuts, and windows put back in place at a new game.

#include "app/Program.h"
#include "engine/Game.h"
#include "tests/support/Controls.h"
#include "tests/support/ScriptedRandom.h"
#include "windows/AboutTarvik.h"
#include "windows/Display.h"
#include "windows/PChange.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"
#include "windows/QtWindowOperations.h"
#include "windows/SelectGame.h"
#include "windows/TTTPlayerDisp.h"
#include "windows/Tarvik.h"
#include "windows/WindowSet.h"
#include "windows/frmTicTacToe.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

using windows::PictureBox;

namespace {

const QRgb Unpainted = qRgb(255, 0, 255);

// What the widget paints over a magenta ground, at one pixel per unit, with the ground of
// its own colour if asked.
QImage RenderOverMagenta(QWidget& widget, QWidget::RenderFlags flags = QWidget::DrawChildren)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Unpainted);
    widget.render(&image, QPoint(), QRegion(), flags);
    return image;
}

// The size of the ink of the text as the control would write it, broken into lines no wider
// than the given width: what must fit for none of it to be cut.
QSize InkSize(const QFont& font, const QString& text, int width, int flags)
{
    QImage image(width + 200, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(100, 100, width, 200), (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop, text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                ink |= QRect(x, y, 1, 1);
    return ink.size();
}

int CountUnpainted(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == Unpainted;
    return count;
}

}  // namespace

class WindowLooksTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void singleBorderBoxPaintsEveryPixel_data();
    void singleBorderBoxPaintsEveryPixel();
    void dartIconsShowTheWholeDart();
    void captionsAreFullyVisible_data();
    void captionsAreFullyVisible();
    void newGamePutsTheWindowsBack_data();
    void newGamePutsTheWindowsBack();

private:
    void StartGame(engine::GameKind kind, int teams);
    QWidget& Window(const QString& name);
    windows::WindowSet& Windows() { return program_->Windows(); }

    ScriptedRandom random_{"WindowLooksTest"};
    std::unique_ptr<app::Program> program_;
    int ended_ = 0;
};

void WindowLooksTest::init()
{
    random_.draws.clear();
    app::Program::Options setup;
    setup.pauseLength = [](int) { return std::chrono::milliseconds(0); };
    setup.end = [this] { ++ended_; };
    setup.random = &random_;
    program_ = std::make_unique<app::Program>(std::move(setup));
}

void WindowLooksTest::cleanup()
{
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ended_, 0);
}

// The game's numbers for TicTacToe; the other games draw none.
void WindowLooksTest::StartGame(engine::GameKind kind, int teams)
{
    if (kind == engine::GameKind::TicTacToe)
        random_.Queue({7, 3, 19, 12, 1, 20, 5, 14});
    program_->Game().continue_Click(static_cast<engine::Integer>(teams), kind);
}

// The window named, brought up as the scorer brings it up.
QWidget& WindowLooksTest::Window(const QString& name)
{
    QWidget* window = nullptr;
    if (name == QLatin1String("About")) {
        program_->Start();
        window = Windows().ExistingAbout();
    } else if (name == QLatin1String("Select Game")) {
        Find<QAction>(Windows().Board(), QStringLiteral("NewGame")).trigger();
        window = Windows().ExistingGameSelection();
    } else if (name == QLatin1String("Player Change")) {
        program_->Screen().ShowPlayerChange(4);
        window = Windows().ExistingPlayerChange();
    } else if (name.startsWith(QLatin1String("TicTacToe"))) {
        StartGame(engine::GameKind::TicTacToe, 2);
        if (name == QLatin1String("TicTacToe"))
            window = Windows().ExistingTicTacToeBoard();
        else
            window = Windows().ExistingTicTacToePlayer();
    } else {
        StartGame(name == QLatin1String("Display, 501") ? engine::GameKind::Game501 : engine::GameKind::Cricket, 4);
        if (name == QLatin1String("Board"))
            window = Windows().ExistingBoard();
        else
            window = Windows().ExistingDisplay();
    }
    if (!window)
        throw std::runtime_error("no window " + name.toStdString() + " was made");
    return *window;
}

void WindowLooksTest::singleBorderBoxPaintsEveryPixel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("drawnBeforeResize");

    QTest::newRow("a score box") << QSize(129, 25) << false;
    QTest::newRow("a dart icon") << QSize(34, 35) << false;
    QTest::newRow("drawn into, then made larger while hidden") << QSize(200, 60) << true;
}

// The border is the box's two outermost rings of pixels, right and bottom included, and the
// box paints all of itself: nothing of what lay beneath shows at an edge.
void WindowLooksTest::singleBorderBoxPaintsEveryPixel()
{
    QFETCH(QSize, size);
    QFETCH(bool, drawnBeforeResize);

    QWidget parent;
    parent.resize(300, 100);
    PictureBox box(&parent, PictureBox::Border::Single);
    box.SetBackColor(Qt::white);
    if (drawnBeforeResize) {
        box.resize(size / 2);
        box.Print(QStringLiteral("Round Total"), true);
    }
    box.resize(size);
    parent.show();

    const QImage image = RenderOverMagenta(box);
    QCOMPARE(CountUnpainted(image), 0);
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    for (int y = 1; y <= bottom; ++y)
        QCOMPARE(QColor(image.pixel(right, y)), QColor(Qt::white));
    for (int x = 1; x <= right; ++x)
        QCOMPARE(QColor(image.pixel(x, bottom)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(0, bottom - 1)), QColor(128, 128, 128));
    QCOMPARE(QColor(image.pixel(right - 1, 0)), QColor(128, 128, 128));
    QCOMPARE(QColor(image.pixel(size.width() / 2, size.height() / 2)), QColor(Qt::white));
}

// Every pixel of the dart, its point at the lower left included, shows in each icon of both
// windows that carry a row of them.
void WindowLooksTest::dartIconsShowTheWholeDart()
{
    StartGame(engine::GameKind::TicTacToe, 2);
    QWidget& display = Windows().ScoreDisplay();
    display.show();
    const QImage dart = windows::DartPicture(display.devicePixelRatioF());
    for (QWidget* window : {&display, static_cast<QWidget*>(&Windows().TicTacToeBoard())}) {
        for (int i = 0; i < 3; ++i) {
            QWidget& icon = Find(*window, QStringLiteral("Dart(%1)").arg(i));
            const QImage shown = icon.grab().toImage();
            // The dart stands somewhere in the icon with all of its pixels that cover what lies
            // beneath; the fewest missing at any place is what the icon cuts off.
            int fewestMissing = dart.width() * dart.height();
            for (int top = 0; top + dart.height() <= shown.height(); ++top) {
                for (int left = 0; left + dart.width() <= shown.width(); ++left) {
                    int missing = 0;
                    for (int y = 0; y < dart.height(); ++y)
                        for (int x = 0; x < dart.width(); ++x)
                            if (qAlpha(dart.pixel(x, y)) == 255 && (shown.pixel(left + x, top + y) | 0xff000000) != dart.pixel(x, y))
                                ++missing;
                    fewestMissing = std::min(fewestMissing, missing);
                }
            }
            QVERIFY2(fewestMissing == 0, qPrintable(QStringLiteral("%1 of %2: %3 pixels of the dart missing")
                                                        .arg(window->objectName(), icon.objectName())
                                                        .arg(fewestMissing)));
        }
    }
}

void WindowLooksTest::captionsAreFullyVisible_data()
{
    QTest::addColumn<QString>("window");
    for (const char* name : {"About", "Select Game", "Board", "Display, cricket", "Display, 501", "TicTacToe",
                             "TicTacToe player", "Player Change"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Each caption fits in its control, and no control in front of it paints over its letters.
void WindowLooksTest::captionsAreFullyVisible()
{
    QFETCH(QString, window);
    QWidget& top = Window(window);
    top.show();
    const auto withGround = QWidget::DrawChildren | QWidget::DrawWindowBackground;
    const QImage whole = RenderOverMagenta(top, withGround);

    QList<QWidget*> captioned;
    for (QWidget* child : top.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&top))
            continue;
        QString text;
        QRect room;
        int flags = 0;
        if (auto* label = qobject_cast<QLabel*>(child)) {
            text = label->text();
            room = label->contentsRect();
            flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        } else if (auto* radio = qobject_cast<QRadioButton*>(child)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            text = radio->text();
            room = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
        } else if (auto* button = qobject_cast<QPushButton*>(child)) {
            text = button->text();
            room = button->rect().adjusted(2, 2, -2, -2);
            flags = Qt::AlignCenter;
        } else if (auto* frame = qobject_cast<QGroupBox*>(child)) {
            text = frame->title();
            room = frame->rect();
            flags = Qt::AlignLeft | Qt::AlignTop;
        }
        if (text.isEmpty())
            continue;
        const QSize needed = InkSize(child->font(), text, room.width(), flags);
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("\"%1\" needs %2 x %3 in %4 x %5")
                                                       .arg(text)
                                                       .arg(needed.width())
                                                       .arg(needed.height())
                                                       .arg(room.width())
                                                       .arg(room.height())));
        captioned << child;
    }

    // The caption's letters, as its control paints them alone, must show unchanged in the
    // whole window.
    for (QWidget* child : captioned) {
        const char* property = qobject_cast<QGroupBox*>(child) ? "title" : "text";
        const QString text = child->property(property).toString();
        const QImage alone = RenderOverMagenta(*child, withGround);
        child->setProperty(property, QString());
        const QImage blank = RenderOverMagenta(*child, withGround);
        child->setProperty(property, text);

        const QPoint at = child->mapTo(&top, QPoint());
        int letters = 0;
        int covered = 0;
        for (int y = 0; y < alone.height(); ++y) {
            for (int x = 0; x < alone.width(); ++x) {
                if (alone.pixel(x, y) == blank.pixel(x, y))
                    continue;
                ++letters;
                const QPoint inWindow = at + QPoint(x, y);
                covered += !whole.rect().contains(inWindow) || whole.pixel(inWindow) != alone.pixel(x, y);
            }
        }
        QVERIFY2(letters > 0, qPrintable(text));
        QVERIFY2(covered == 0, qPrintable(QStringLiteral("%1 of the %2 pixels of \"%3\" are painted over or cut")
                                              .arg(covered)
                                              .arg(letters)
                                              .arg(text)));
    }
}

void WindowLooksTest::newGamePutsTheWindowsBack_data()
{
    QTest::addColumn<bool>("displayHidden");
    QTest::newRow("moved and resized between two games") << false;
    QTest::newRow("display shown again after a TicTacToe game") << true;
}

// Whatever the scorer did with them, a new game gives the board window and the display the
// places and sizes of the first game.
void WindowLooksTest::newGamePutsTheWindowsBack()
{
    QFETCH(bool, displayHidden);

    StartGame(engine::GameKind::Cricket, 2);
    windows::Tarvik& board = Windows().Board();
    windows::Display& display = Windows().ScoreDisplay();
    const QWidget& picture = Find(board, QStringLiteral("BoardPicture"));
    const QRect boardPlace = board.frameGeometry();
    const QRect displayPlace = display.frameGeometry();
    const QSize pictureSize = picture.size();

    board.setGeometry(QRect(100, 120, 300, 200));
    display.move(500, 300);
    if (displayHidden) {
        StartGame(engine::GameKind::TicTacToe, 2);
        board.move(30, 40);
        Find<QAction>(board, QStringLiteral("DisplaySubMenu")).trigger();
    }
    StartGame(engine::GameKind::Game301, 3);

    QCOMPARE(board.frameGeometry(), boardPlace);
    QCOMPARE(display.frameGeometry(), displayPlace);
    QCOMPARE(picture.size(), pictureSize);
    QCOMPARE(picture.size(), QSize(424, 414));
}

QTEST_MAIN(WindowLooksTest)
#include "WindowLooksTest.moc"
