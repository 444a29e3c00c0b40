#include "windows/SelectGame.h"

#include "windows/Look.h"
#include "windows/Pictures.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace windows {

namespace {

QWidget* Panel(QWidget* parent, const QRect& place)
{
    auto* panel = new QWidget(parent);
    panel->setGeometry(place);
    SetBackground(*panel, DarkGreen);
    return panel;
}

QLabel* PanelLabel(QWidget* panel, const QString& text, const QRect& place, Qt::Alignment alignment)
{
    auto* label = new QLabel(text, panel);
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setFont(LayoutFont(Face::TimesNewRoman, 12, true));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetBackground(*label, LighterGreen);
    return label;
}

// An option button whose caption wraps onto a second line when its place is too narrow.
class WrappingOption : public QRadioButton {
public:
    WrappingOption(const QString& caption, QWidget* parent)
        : QRadioButton(caption, parent)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const QRect textPlace = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
        option.text.clear();
        painter.drawControl(QStyle::CE_RadioButton, option);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(textPlace, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
    }

    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
};

// Option buttons with the same panel form one group: choosing one clears the others. They lie
// on a label of their own green and paint no ground of their own, so that none covers a
// letter of the label's caption.
QRadioButton* Option(QWidget* panel, const char* name, const QString& caption, const QRect& place)
{
    auto* option = new WrappingOption(caption, panel);
    option->setObjectName(QLatin1String(name));
    option->setFont(LayoutFont(Face::SansSerif, DefaultPoints));
    QPalette palette = option->palette();
    palette.setColor(QPalette::Window, Colour(LighterGreen));
    palette.setColor(QPalette::WindowText, Colour(Black));
    option->setPalette(palette);
    option->setGeometry(place);
    return option;
}

}  // namespace

SelectGame::SelectGame()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SelectGame"));
    setWindowTitle(QStringLiteral("Select Game"));
    setWindowIcon(ProgramIcon());
    setModal(false);
    setGeometry(TwipsRect(495, 1095, 3105, 3675));

    QWidget* players = Panel(this, TwipsRect(0, 0, 3135, 1095));
    players->setObjectName(QStringLiteral("Players"));
    PanelLabel(players, QStringLiteral("Players:"), TwipsRect(90, 75, 2895, 855), Qt::AlignLeft | Qt::AlignTop)
        ->setObjectName(QStringLiteral("Players_Choice"));
    const char* teamNames[3] = {"Num_play(0)", "Num_play(1)", "Num_play(2)"};
    const int teamLefts[3] = {480, 1320, 2160};
    for (int i = 0; i < 3; ++i)
        teams_[static_cast<std::size_t>(i)] =
            Option(players, teamNames[i], QString::number(i + 2), TwipsRect(teamLefts[i], 360, 465, 465));
    teams_[0]->setChecked(true);

    QWidget* games = Panel(this, TwipsRect(0, 1080, 3135, 2655));
    games->setObjectName(QStringLiteral("input_val"));
    PanelLabel(games, QStringLiteral("Game"), TwipsRect(210, 195, 2655, 1575), Qt::AlignHCenter | Qt::AlignTop)
        ->setObjectName(QStringLiteral("Label2"));
    cricket_ = Option(games, "cricket_choice", QStringLiteral("Cricket"), TwipsRect(480, 600, 1335, 255));
    game301_ = Option(games, "three_0_1", QStringLiteral("301"), TwipsRect(480, 960, 975, 255));
    game501_ = Option(games, "five_0_1", QStringLiteral("501"), TwipsRect(480, 1320, 975, 255));
    randomCricket_ = Option(games, "Random_Cricket", QStringLiteral("Random Cricket"), TwipsRect(1560, 600, 975, 375));
    ticTacToe_ = Option(games, "opTicTacToe", QStringLiteral("TicTacToe"), TwipsRect(1560, 960, 1215, 375));
    cricket_->setChecked(true);

    auto* continueButton = new QPushButton(QStringLiteral("Continue"), games);
    continueButton->setObjectName(QStringLiteral("continue"));
    continueButton->setGeometry(TwipsRect(840, 1920, 1335, 495));
    continueButton->setFont(LayoutFont(Face::SansSerif, DefaultPoints));
    continueButton->setDefault(true);
    connect(continueButton, &QPushButton::clicked, this, [this] { emit ContinueClicked(ChosenTeams(), ChosenGame()); });
}

engine::Integer SelectGame::ChosenTeams() const
{
    return teams_[2]->isChecked() ? 4 : teams_[1]->isChecked() ? 3 : 2;
}

engine::GameKind SelectGame::ChosenGame() const
{
    if (game301_->isChecked())
        return engine::GameKind::Game301;
    if (game501_->isChecked())
        return engine::GameKind::Game501;
    if (randomCricket_->isChecked())
        return engine::GameKind::RandomCricket;
    if (ticTacToe_->isChecked())
        return engine::GameKind::TicTacToe;
    return engine::GameKind::Cricket;
}

}  // namespace windows
