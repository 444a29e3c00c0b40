#include "windows/PChange.h"

#include "engine/TeamName.h"

#include "windows/Look.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace windows {

namespace {

constexpr qreal NextTeamPoints = 26.25;

}  // namespace

PChange::PChange()
    : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("PChange"));
    setWindowTitle(QStringLiteral("Player Change"));
    setModal(false);
    SetBackground(*this, Red);
    setGeometry(TwipsRect(915, 2925, 4695, 3000));

    auto* request = new QLabel(QStringLiteral("Please Remove Your Darts"), this);
    request->setObjectName(QStringLiteral("Play_change_label"));
    request->setGeometry(TwipsRect(1080, 120, 2415, 735));
    request->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    request->setWordWrap(true);
    request->setFont(LayoutFont(Face::TimesNewRoman, 18, true));
    SetBackground(*request, Red);

    const QImage dartPicture = DartPicture(devicePixelRatioF());
    const int lefts[] = {240, 3720};
    for (int i = 0; i < 2; ++i) {
        auto* picture = new PictureBox(this);
        picture->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        picture->setGeometry(TwipsRect(lefts[i], 120, 495, 495));
        picture->SetBackColor(Colour(Red));
        picture->DrawPicture(dartPicture);
    }

    nextTeam_ = new QLabel(this);
    nextTeam_->setObjectName(QStringLiteral("lblplay_no"));
    nextTeam_->setGeometry(TwipsRect(240, 1320, 3975, 735));
    nextTeam_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    nextTeam_->setFont(LayoutFont(Face::TimesNewRoman, NextTeamPoints, true));
    nextTeam_->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetBackground(*nextTeam_, SystemButtonFace);

    undo_ = new QPushButton(QStringLiteral("Undo"), this);
    undo_->setObjectName(QStringLiteral("Undo"));
    undo_->setGeometry(TwipsRect(960, 2280, 2655, 615));
    undo_->setFont(LayoutFont(Face::SansSerif, DefaultPoints));
    undo_->setDefault(true);
    undo_->installEventFilter(this);
    connect(undo_, &QPushButton::clicked, this, &PChange::UndoClicked);
}

// Space ends a turn on the board, and a focused button takes it for a click: a scorer who
// presses it after the third dart, which has passed the turn already, or holds it into the
// pause, must not take the turn back. Undo keeps the keyboard, for Enter and screen readers.
bool PChange::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == undo_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    return QDialog::eventFilter(watched, event);
}

void PChange::ShowFor(int team, const QString& name)
{
    // Whatever its place before, the window shows at left 915, top 1815, 4815 by 3405 twips.
    setGeometry(TwipsRect(915, 1815, 4815, 3405));
    ShowNextTeam(QString::fromStdString(engine::DisplayName(name.toStdString(), team, engine::NameForm::Hash)), !name.isEmpty());
    show();
    raise();
    activateWindow();
    undo_->setFocus();
}

// A long name is written smaller, down to half the size, and only then shortened; the whole
// line stays in its tooltip and in what a screen reader says.
void PChange::ShowNextTeam(const QString& team, bool fitted)
{
    const QString ending = QStringLiteral(" is next");
    const QString line = team + ending;
    QFont font = LayoutFont(Face::TimesNewRoman, NextTeamPoints, true);
    QString shown = line;
    if (fitted) {
        const int room = nextTeam_->contentsRect().width();
        for (qreal points = NextTeamPoints; points >= NextTeamPoints / 2; points -= 0.75) {
            font = LayoutFont(Face::TimesNewRoman, points, true);
            if (QFontMetrics(font).horizontalAdvance(line) <= room)
                break;
        }
        const QFontMetrics metrics(font);
        if (metrics.horizontalAdvance(line) > room)
            shown = metrics.elidedText(team, Qt::ElideRight, room - metrics.horizontalAdvance(ending)) + ending;
    }
    nextTeam_->setFont(font);
    nextTeam_->setText(shown);
    nextTeam_->setToolTip(shown == line ? QString() : line);
    nextTeam_->setAccessibleName(shown == line ? QString() : line);
}

}  // namespace windows
