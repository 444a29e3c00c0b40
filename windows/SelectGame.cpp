/*
 * Builds and runs the Select Game dialog, where the user chooses the number of players, the game,
 * the team names, the match length and out rules, a computer for any team, and a practice game
 * with its options. The constructor lays out the designed panels and then calls MakeNamesPanel,
 * MakeMatchPanel and MakePracticePanel, which fill the member pointers that the tab order and the
 * shared game group need. MakeComputerPanel runs after the tab chain is built, because it slots
 * each computer in after its team's name. FollowChoices reads the current choices and shows,
 * hides, enables and places controls to suit them. Continue rejects two teams with the same name
 * and otherwise emits ContinueClicked with ChosenTeams, ChosenGame and ChosenOptions.
 */
#include "windows/SelectGame.h"

#include "engine/Computer.h"
#include "engine/TeamName.h"
#include "engine/TypedThrow.h"

#include "windows/Look.h"
#include "windows/MessageBoxes.h"
#include "windows/Pictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QValidator>

namespace windows {

namespace {

// The designed part's inside, the part beside it, the computers' and the practice games' at
// its right, in twips.
constexpr int DesignedWidth = 3105;
// The names panel and the match panel under it share this width, right of the designed part.
constexpr int NewPartWidth = 4050;
constexpr int ComputerPartWidth = 1950;
constexpr int PracticeWidth = 3000;
// Each column to the right spans this height: the names panel runs 0 to 1860 and the match panel
// 1845 to 1845 + 1830 = 3675, overlapping by 15 twips.
constexpr int WindowHeight = 3675;
// The level each computer's spin box starts at, inside engine's MinComputerLevel to
// MaxComputerLevel range.
constexpr int DefaultComputerLevel = 60;

// The practice games in Select Game's order, which is GameKind's.
constexpr std::array<engine::GameKind, 8> PracticeGames = {
    engine::GameKind::AroundTheClock, engine::GameKind::Bobs27,  engine::GameKind::Shanghai,
    engine::GameKind::HalveIt,        engine::GameKind::Killer,  engine::GameKind::Game121,
    engine::GameKind::CountUp,        engine::GameKind::Aim};

// Aim's beds in the order offered: the singles, doubles and trebles from 1 to 20, then the
// outer and the inner bull.
QStringList AimBeds()
{
    QStringList beds;
    // Each ring letter prefixes the numbers, giving S1 to S20, D1 to D20 and T1 to T20, 60 beds,
    // and the two bulls make 62 entries.
    for (const char* ring : {"S", "D", "T"}) {
        for (int number = 1; number <= 20; ++number)
            beds << QLatin1String(ring) + QString::number(number);
    }
    return beds << QStringLiteral("SB") << QStringLiteral("DB");
}

// Every panel of the dialog is a dark green child widget at a fixed place, on which a lighter
// boxed label and its controls are laid.
QWidget* Panel(QWidget* parent, const QRect& place)
{
    auto* panel = new QWidget(parent);
    panel->setGeometry(place);
    SetBackground(*panel, DarkGreen);
    return panel;
}

// The label is made before the panel's controls, so those later siblings are stacked above it and
// appear to lie on it.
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
    // The style draws the indicator with the text cleared, so it paints no single-line caption.
    // The caption is then drawn word-wrapped into the style's contents rectangle, in the palette's
    // WindowText colour, which OnLabel sets to black.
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

    // The whole widget is clickable, so a click on a wrapped second line of the caption still
    // toggles the button.
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
};

// A control lying on a panel's label: the controls' font, black on the label's green.
void OnLabel(QWidget& control)
{
    // Setting Window to the label's green as well as the text colour means any ground the control
    // does paint matches the label beneath it.
    control.setFont(LayoutFont(Face::SansSerif, DefaultPoints));
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, Colour(LighterGreen));
    palette.setColor(QPalette::WindowText, Colour(Black));
    control.setPalette(palette);
}

// Option buttons with the same panel form one group: choosing one clears the others. They lie
// on a label of their own green and paint no ground of their own, so that none covers a
// letter of the label's caption.
QRadioButton* Option(QWidget* panel, const char* name, const QString& caption, const QRect& place)
{
    // The place may be empty, as for the team buttons, which FollowChoices places once it knows
    // whether the 1 is shown.
    auto* option = new WrappingOption(caption, panel);
    option->setObjectName(QLatin1String(name));
    OnLabel(*option);
    option->setGeometry(place);
    return option;
}

// A caption on a panel's label, as an option button's.
QLabel* Caption(QWidget* panel, const QString& text, const QRect& place, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* caption = new QLabel(text, panel);
    caption->setGeometry(place);
    caption->setAlignment(alignment | Qt::AlignVCenter);
    OnLabel(*caption);
    return caption;
}

// The legs and sets counts both use this: a spin box from 1 to 11 with a name that screen readers
// speak.
QSpinBox* Count(QWidget* panel, const char* name, const QString& spokenAs, int value, const QRect& place)
{
    auto* count = new QSpinBox(panel);
    count->setObjectName(QLatin1String(name));
    count->setAccessibleName(spokenAs);
    count->setFont(LayoutFont(Face::SansSerif, DefaultPoints));
    count->setRange(1, 11);
    count->setValue(value);
    count->setGeometry(place);
    return count;
}

// A name may have this many characters (Unicode code points), as the record keeps it. What
// is typed or pasted beyond that is cut off at the cursor, as a line edit's own limit does.
class NameLength : public QValidator {
public:
    static constexpr int Longest = engine::MaxNameLength;

    explicit NameLength(QObject* parent) : QValidator(parent) {}

    State validate(QString& text, int& cursor) const override
    {
        // Code points are counted rather than UTF-16 units, so a character outside the Basic
        // Multilingual Plane counts once.
        qsizetype excess = text.toUcs4().size() - Longest;
        while (excess > 0 && cursor > 0) {
            // A surrogate pair before the cursor is removed as one character, so no lone half is
            // left. Suppose the limit were 3: typing "abcde" with the cursor at 5 gives an excess
            // of 2, and "e" then "d" are removed, leaving "abc" with the cursor at 3.
            const int width = cursor >= 2 && text.at(cursor - 1).isLowSurrogate() && text.at(cursor - 2).isHighSurrogate() ? 2 : 1;
            text.remove(cursor - width, width);
            cursor -= width;
            --excess;
        }
        // If the cursor reaches the start with characters still in excess, as when text is pasted
        // at the front, the change is rejected as Invalid.
        return excess > 0 ? Invalid : Acceptable;
    }
};

// The name a team plays under: "Team N" when none is given.
QString PlayedUnder(const QString& name, int team)
{
    return QString::fromStdString(engine::DisplayName(name.toStdString(), team));
}

QComboBox* NameChoice(QWidget* panel, int team, const QRect& place)
{
    auto* choice = new QComboBox(panel);
    // The object name counts from zero while teams count from one: team 1's combo is
    // "TeamName(0)".
    choice->setObjectName(QStringLiteral("TeamName(%1)").arg(team - 1));
    choice->setAccessibleName(PlayedUnder({}, team) + QStringLiteral(" name"));
    choice->setFont(LayoutFont(Face::SansSerif, DefaultPoints));
    choice->setEditable(true);
    choice->setInsertPolicy(QComboBox::NoInsert);  // the list is the names played under before
    // The combo owns the validator, so it goes with the combo.
    choice->setValidator(new NameLength(choice));
    // An empty box shows the name the team would play under.
    choice->lineEdit()->setPlaceholderText(PlayedUnder({}, team));
    choice->setGeometry(place);
    return choice;
}

}  // namespace

SelectGame::SelectGame()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SelectGame"));
    setWindowTitle(QStringLiteral("Select Game"));
    setWindowIcon(ProgramIcon());
    setModal(false);
    // The designed part's place and size. The resize below widens the window from this.
    setGeometry(TwipsRect(495, 1095, DesignedWidth, WindowHeight));

    QWidget* players = Panel(this, TwipsRect(0, 0, 3135, 1095));
    players->setObjectName(QStringLiteral("Players"));
    PanelLabel(players, QStringLiteral("Players:"), TwipsRect(90, 75, 2895, 855), Qt::AlignLeft | Qt::AlignTop)
        ->setObjectName(QStringLiteral("Players_Choice"));
    // The three team buttons get no place here. FollowChoices places them, because their spacing
    // depends on whether the 1 is shown.
    const char* teamNames[3] = {"Num_play(0)", "Num_play(1)", "Num_play(2)"};
    for (int i = 0; i < 3; ++i)
        teams_[static_cast<std::size_t>(i)] = Option(players, teamNames[i], QString::number(i + 2), {});
    // teams_[0] stands for two teams, which ChosenTeams returns when no other count is checked.
    teams_[0]->setChecked(true);
    // The button for one player is hidden by FollowChoices unless the chosen game is a practice
    // game that can be played alone.
    onePlayer_ = Option(players, "one_player", QStringLiteral("1"), TwipsRect(270, 360, 465, 465));

    QWidget* games = Panel(this, TwipsRect(0, 1080, 3135, 2655));
    games->setObjectName(QStringLiteral("input_val"));
    PanelLabel(games, QStringLiteral("Game"), TwipsRect(210, 195, 2655, 1575), Qt::AlignHCenter | Qt::AlignTop)
        ->setObjectName(QStringLiteral("Label2"));
    // The game buttons take their captions from the engine's title for each kind.
    const auto title = [](engine::GameKind kind) { return QString::fromStdString(engine::KindTitle(kind)); };
    cricket_ = Option(games, "cricket_choice", title(engine::GameKind::Cricket), TwipsRect(480, 600, 1335, 255));
    game301_ = Option(games, "three_0_1", title(engine::GameKind::Game301), TwipsRect(480, 960, 975, 255));
    game501_ = Option(games, "five_0_1", title(engine::GameKind::Game501), TwipsRect(480, 1320, 975, 255));
    randomCricket_ = Option(games, "Random_Cricket", title(engine::GameKind::RandomCricket), TwipsRect(1560, 600, 975, 375));
    ticTacToe_ = Option(games, "opTicTacToe", title(engine::GameKind::TicTacToe), TwipsRect(1560, 960, 1215, 375));
    cricket_->setChecked(true);

    auto* continueButton = new QPushButton(QStringLiteral("Continue"), games);
    continueButton->setObjectName(QStringLiteral("continue"));
    continueButton->setGeometry(TwipsRect(840, 1920, 1335, 495));
    continueButton->setFont(LayoutFont(Face::SansSerif, DefaultPoints));
    // As the default button, Continue is pressed by Return in the dialog. Return in the name boxes
    // is caught separately by eventFilter.
    continueButton->setDefault(true);
    connect(continueButton, &QPushButton::clicked, this, &SelectGame::Continue);

    // The designed part keeps its place and size (only a practice game for one spreads the
    // players' row to four). The window grows to the right rather than down: the three out
    // rules need a row wider than the designed part, the computers and the practice games a
    // column each,
    // and the window keeps its height, so that it covers no more of the board's height than
    // before.
    resize(width() + Px(NewPartWidth + ComputerPartWidth + PracticeWidth), height());
    // These calls must come before the button group and the tab chain below, because they create
    // the practice buttons, names, counts and options that both refer to.
    MakeNamesPanel();
    MakeMatchPanel();
    MakePracticePanel();

    // The games of both panels are one choice.
    auto* gameChoice = new QButtonGroup(this);
    // Radio buttons are exclusive only among siblings, so this group is what makes a practice game
    // and a designed-part game clear each other.
    for (QRadioButton* game : {cricket_, game301_, game501_, randomCricket_, ticTacToe_})
        gameChoice->addButton(game);
    for (QRadioButton* game : practice_)
        gameChoice->addButton(game);

    // The keys go through the designed part's choices, then the names, the match and the
    // practice games, and end on Continue.
    QWidget* previous = ticTacToe_;
    QList<QWidget*> added = {names_[0], names_[1], names_[2], names_[3], legs_, sets_, setsToWin_,
                             straightIn_, doubleIn_, straightOut_, doubleOut_, masterOut_};
    added.append(QList<QWidget*>(practice_.begin(), practice_.end()));
    added.append({clockAny_, clockDoubles_, clockTrebles_, clockBull_, shanghai7_, shanghai20_, killerTrebles_, aimBed_,
                  aimDarts_, continueButton});
    for (QWidget* next : added) {
        // Each call puts next directly after previous, so the chain runs in the list's order.
        setTabOrder(previous, next);
        previous = next;
    }
    // This runs after the chain, since it moves each computer box and level to follow its team's
    // name.
    MakeComputerPanel();

    for (QRadioButton* choice : {teams_[0], teams_[1], teams_[2], onePlayer_, cricket_, game301_, game501_, randomCricket_,
                                 ticTacToe_})
        connect(choice, &QRadioButton::toggled, this, &SelectGame::FollowChoices);
    for (QRadioButton* choice : practice_)
        connect(choice, &QRadioButton::toggled, this, &SelectGame::FollowChoices);
    connect(legs_, &QSpinBox::valueChanged, this, &SelectGame::FollowChoices);
    connect(sets_, &QCheckBox::toggled, this, &SelectGame::FollowChoices);
    connect(setsToWin_, &QSpinBox::valueChanged, this, &SelectGame::FollowChoices);
    // Sets the starting visibility, enabling and captions from the defaults checked above.
    FollowChoices();
}

// On the right again, a column beside the names: a computer for any team, at its level.
void SelectGame::MakeComputerPanel()
{
    // The column's left edge is 3105 + 4050 = 7155 twips, between the names and match panels and
    // the practice games.
    QWidget* panel = Panel(this, TwipsRect(DesignedWidth + NewPartWidth, 0, ComputerPartWidth, WindowHeight));
    panel->setObjectName(QStringLiteral("Computers"));
    // The & makes Alt+C a shortcut to the label's buddy, the first team's computer box.
    QLabel* label = PanelLabel(panel, QStringLiteral("&Computer"), TwipsRect(90, 75, ComputerPartWidth - 180, WindowHeight - 150),
                               Qt::AlignHCenter | Qt::AlignTop);
    label->setObjectName(QStringLiteral("Computers_Label"));
    const QString levelMeans = QStringLiteral("The level is the computer's three-dart average, %1 to %2.")
                                   .arg(engine::MinComputerLevel)
                                   .arg(engine::MaxComputerLevel);
    for (int t = 1; t <= engine::MaxTeams; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        const QString team = PlayedUnder({}, t);
        // In the row of the team's name.
        auto* plays = new QCheckBox(panel);
        plays->setObjectName(QStringLiteral("Computer(%1)").arg(t - 1));
        plays->setAccessibleName(team + QStringLiteral(" is the computer"));
        plays->setToolTip(QStringLiteral("The computer throws for %1").arg(team));
        OnLabel(*plays);
        // Rows use the same 105 + 330 * t offsets as the name boxes, so each box lines up with its
        // team's name: team 1 at 435 twips and team 4 at 1425.
        plays->setGeometry(TwipsRect(300, 105 + 330 * t, 300, 315));
        auto* level = new QSpinBox(panel);
        level->setObjectName(QStringLiteral("ComputerLevel(%1)").arg(t - 1));
        level->setAccessibleName(team + QStringLiteral(" computer's level"));
        level->setToolTip(levelMeans);
        level->setFont(LayoutFont(Face::SansSerif, DefaultPoints));
        level->setRange(engine::MinComputerLevel, engine::MaxComputerLevel);
        level->setValue(DefaultComputerLevel);
        level->setGeometry(TwipsRect(660, 105 + 330 * t, 990, 315));
        computers_[i] = plays;
        levels_[i] = level;
        // Ticking the box enables the level beside it, through FollowChoices.
        connect(plays, &QCheckBox::toggled, this, &SelectGame::FollowChoices);
    }
    label->setBuddy(computers_[0]);
    // The caption starts at 1860 twips, below the fourth row, which ends at 1425 + 315 = 1740.
    Caption(panel, levelMeans, TwipsRect(210, 1860, ComputerPartWidth - 420, 1200))->setWordWrap(true);

    // Each team's computer after its name.
    for (std::size_t i = 0; i < computers_.size(); ++i) {
        // Gives the order name, computer, level for each team.
        setTabOrder(names_[i], computers_[i]);
        setTabOrder(computers_[i], levels_[i]);
    }
    // Run again now that the computers exist, so their enabling follows the chosen number of
    // teams.
    FollowChoices();
}

void SelectGame::MakeNamesPanel()
{
    QWidget* panel = Panel(this, TwipsRect(DesignedWidth, 0, NewPartWidth, 1860));
    panel->setObjectName(QStringLiteral("Names"));
    PanelLabel(panel, QStringLiteral("Names"), TwipsRect(90, 75, NewPartWidth - 180, 1740), Qt::AlignHCenter | Qt::AlignTop)
        ->setObjectName(QStringLiteral("Names_Label"));
    for (int t = 1; t <= engine::MaxTeams; ++t) {
        // The rows step by 330 twips from 435 for team 1, leaving the label's caption above them.
        QComboBox* choice = NameChoice(panel, t, TwipsRect(210, 105 + 330 * t, NewPartWidth - 420, 315));
        // Key presses in each name box come to eventFilter first.
        choice->installEventFilter(this);
        names_[static_cast<std::size_t>(t - 1)] = choice;
    }
}

// A Return or Enter in a name box continues as the Continue button would, and is consumed so the
// box does not act on it. Every other event goes to QDialog's own filter.
bool SelectGame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Continue();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SelectGame::MakeMatchPanel()
{
    // The match panel starts 15 twips above the names panel's foot, so the two borders overlap.
    QWidget* panel = Panel(this, TwipsRect(DesignedWidth, 1845, NewPartWidth, 1830));
    panel->setObjectName(QStringLiteral("Match"));
    PanelLabel(panel, QStringLiteral("Match"), TwipsRect(90, 75, NewPartWidth - 180, 1665), Qt::AlignHCenter | Qt::AlignTop)
        ->setObjectName(QStringLiteral("Match_Label"));

    // Two rows read as sentences, their counts one above the other.
    Caption(panel, QStringLiteral("First to"), TwipsRect(210, 405, 1440, 315), Qt::AlignRight)
        ->setObjectName(QStringLiteral("LegsCaption"));
    // Legs default to first to 1. The caption after the count is set by FollowChoices.
    legs_ = Count(panel, "LegsToWin", QStringLiteral("First to how many legs"), 1, TwipsRect(1740, 405, 660, 315));
    legsUnit_ = Caption(panel, QString(), TwipsRect(2460, 405, 1380, 315));
    legsUnit_->setObjectName(QStringLiteral("LegsUnit"));

    sets_ = new QCheckBox(QStringLiteral("Sets"), panel);
    sets_->setObjectName(QStringLiteral("Sets"));
    OnLabel(*sets_);
    sets_->setGeometry(TwipsRect(210, 750, 780, 315));
    setsPrefix_ = Caption(panel, QStringLiteral("first to"), TwipsRect(1020, 750, 630, 315), Qt::AlignRight);
    setsPrefix_->setObjectName(QStringLiteral("SetsCaption"));
    // The sets count defaults to 3 and is shown only while Sets is ticked.
    setsToWin_ = Count(panel, "SetsToWin", QStringLiteral("First to how many sets"), 3, TwipsRect(1740, 750, 660, 315));
    setsUnit_ = Caption(panel, QString(), TwipsRect(2460, 750, 1380, 315));
    setsUnit_->setObjectName(QStringLiteral("SetsUnit"));

    // Each rule is a group of its own on the one label.
    straightIn_ = Option(panel, "straight_in", QStringLiteral("Straight in"), TwipsRect(210, 1110, 1200, 270));
    doubleIn_ = Option(panel, "double_in", QStringLiteral("Double in"), TwipsRect(1470, 1110, 1140, 270));
    straightOut_ = Option(panel, "straight_out", QStringLiteral("Straight out"), TwipsRect(210, 1425, 1200, 270));
    doubleOut_ = Option(panel, "double_out", QStringLiteral("Double out"), TwipsRect(1470, 1425, 1140, 270));
    masterOut_ = Option(panel, "master_out", QStringLiteral("Master out"), TwipsRect(2670, 1425, 1140, 270));
    // Buttons in a QButtonGroup are exclusive only within it, so the in rule and the out rule stay
    // separate choices although all five buttons share the panel.
    auto* inRule = new QButtonGroup(panel);
    inRule->addButton(straightIn_);
    inRule->addButton(doubleIn_);
    auto* outRule = new QButtonGroup(panel);
    outRule->addButton(straightOut_);
    outRule->addButton(doubleOut_);
    outRule->addButton(masterOut_);
    straightIn_->setChecked(true);
    straightOut_->setChecked(true);
}

// The practice games in a column, and under them the options of the one chosen.
void SelectGame::MakePracticePanel()
{
    // The rightmost column, at 7155 + 1950 = 9105 twips.
    QWidget* panel = Panel(this, TwipsRect(DesignedWidth + NewPartWidth + ComputerPartWidth, 0, PracticeWidth, WindowHeight));
    panel->setObjectName(QStringLiteral("Practice"));
    PanelLabel(panel, QStringLiteral("Practice"), TwipsRect(90, 75, PracticeWidth - 180, WindowHeight - 150),
               Qt::AlignHCenter | Qt::AlignTop)
        ->setObjectName(QStringLiteral("Practice_Label"));
    const char* names[] = {"atc_choice", "bobs27_choice", "shanghai_choice", "halveit_choice",
                           "killer_choice", "game121_choice", "countup_choice"};
    // Seven games go in the column. Aim, the eighth of PracticeGames, is placed beside the last of
    // them.
    constexpr std::size_t inColumn = std::size(names);
    for (std::size_t i = 0; i < inColumn; ++i)
        practice_[i] = Option(panel, names[i], QString::fromStdString(engine::KindTitle(PracticeGames[i])),
                              TwipsRect(210, 405 + 285 * int(i), PracticeWidth - 420, 270));
    // Aim beside Count-Up, the last of the column, whose caption leaves the row's right half
    // free: the column and the options under it keep their places.
    constexpr int aimLeft = 1560;
    // Count-Up is narrowed to 1560 − 270 = 1290 twips, so it ends 60 twips before Aim begins.
    // Count-Up's row is at 405 + 285 * 6 = 2115 twips.
    practice_[inColumn - 1]->resize(Px(aimLeft - 210 - 60), practice_[inColumn - 1]->height());
    practice_[inColumn] = Option(panel, "aim_choice", QString::fromStdString(engine::KindTitle(engine::GameKind::Aim)),
                                 TwipsRect(aimLeft, 405 + 285 * int(inColumn - 1), PracticeWidth - 210 - aimLeft, 270));

    // Each game's options stand in the same place; only the chosen game's show.
    constexpr int optionsTop = 2475;
    clockAny_ = Option(panel, "clock_any", QStringLiteral("Any"), TwipsRect(210, optionsTop, 600, 270));
    clockDoubles_ = Option(panel, "clock_doubles", QStringLiteral("Doubles"), TwipsRect(840, optionsTop, 960, 270));
    clockTrebles_ = Option(panel, "clock_trebles", QStringLiteral("Trebles"), TwipsRect(1830, optionsTop, 930, 270));
    clockBull_ = new QCheckBox(QStringLiteral("The bull at the end"), panel);
    clockBull_->setObjectName(QStringLiteral("clock_bull"));
    clockBull_->setGeometry(TwipsRect(210, optionsTop + 315, PracticeWidth - 420, 270));
    shanghai7_ = Option(panel, "shanghai_7", QStringLiteral("7 rounds"), TwipsRect(210, optionsTop, 1170, 270));
    shanghai20_ = Option(panel, "shanghai_20", QStringLiteral("20 rounds"), TwipsRect(1410, optionsTop, 1260, 270));
    killerTrebles_ = new QCheckBox(QStringLiteral("Trebles count twice"), panel);
    killerTrebles_->setObjectName(QStringLiteral("killer_trebles"));
    killerTrebles_->setGeometry(TwipsRect(210, optionsTop, PracticeWidth - 420, 270));
    for (QCheckBox* box : {clockBull_, killerTrebles_})
        OnLabel(*box);
    // Aim: the bed every dart is thrown at and the darts each player throws, at their defaults.
    const engine::PracticeRules defaults;
    aimBedCaption_ = Caption(panel, QStringLiteral("&Bed"), TwipsRect(210, optionsTop, 690, 270));
    aimBedCaption_->setObjectName(QStringLiteral("aim_bed_caption"));
    aimBed_ = new QComboBox(panel);
    aimBed_->setObjectName(QStringLiteral("aim_bed"));
    aimBed_->setAccessibleName(QStringLiteral("Aim at the bed"));
    aimBed_->setFont(LayoutFont(Face::SansSerif, DefaultPoints));
    aimBed_->addItems(AimBeds());
    // The engine's default bed is turned into its code so that the matching entry is chosen.
    aimBed_->setCurrentText(QString::fromStdString(engine::AreaCode(engine::AimBed(defaults))));
    aimBed_->setGeometry(TwipsRect(930, optionsTop - 15, 1050, 300));
    aimBedCaption_->setBuddy(aimBed_);
    aimDartsCaption_ = Caption(panel, QStringLiteral("&Darts"), TwipsRect(210, optionsTop + 330, 690, 270));
    aimDartsCaption_->setObjectName(QStringLiteral("aim_darts_caption"));
    aimDarts_ = new QSpinBox(panel);
    aimDarts_->setObjectName(QStringLiteral("aim_darts"));
    aimDarts_->setAccessibleName(QStringLiteral("Aim darts for each player"));
    aimDarts_->setFont(LayoutFont(Face::SansSerif, DefaultPoints));
    aimDarts_->setRange(engine::MinAimDarts, engine::MaxAimDarts);
    aimDarts_->setValue(defaults.AimDarts);
    aimDarts_->setGeometry(TwipsRect(930, optionsTop + 315, 1050, 300));
    aimDartsCaption_->setBuddy(aimDarts_);

    // The panel's option buttons make three choices: the game, the clock's mode, the rounds.
    auto* clockMode = new QButtonGroup(panel);
    for (QRadioButton* mode : {clockAny_, clockDoubles_, clockTrebles_})
        clockMode->addButton(mode);
    auto* rounds = new QButtonGroup(panel);
    rounds->addButton(shanghai7_);
    rounds->addButton(shanghai20_);
    clockAny_->setChecked(true);
    clockBull_->setChecked(true);
    shanghai7_->setChecked(true);
}

void SelectGame::OfferNames(const QStringList& names)
{
    // Clearing an editable combo also clears its text, so the text typed is kept and then put
    // back.
    for (QComboBox* choice : names_) {
        const QString typed = choice->currentText();
        choice->clear();
        choice->addItems(names);
        // With no index chosen, the restored text is not replaced by the first name in the list.
        choice->setCurrentIndex(-1);
        choice->setEditText(typed);
    }
}

void SelectGame::FollowChoices()
{
    const engine::GameKind game = ChosenGame();
    const bool practice = engine::FamilyOf(game) == engine::GameFamily::Practice;
    // A game for one is offered for the practice games that can be played alone.
    const bool alone = practice && engine::FewestTeams(game) == 1;
    // When the 1 is hidden while checked, two players are chosen instead, so a hidden button never
    // holds the choice.
    if (!alone && onePlayer_->isChecked())
        teams_[0]->setChecked(true);
    onePlayer_->setVisible(alone);
    // The designed row of 2, 3 and 4; with the 1 before them, four places across the same row.
    for (int i = 0; i < 3; ++i)
        teams_[static_cast<std::size_t>(i)]->setGeometry(TwipsRect(alone ? 930 + 660 * i : 480 + 840 * i, 360, 465, 465));

    // Tic-tac-toe always uses two names, whatever count is checked.
    const engine::Integer teams = game == engine::GameKind::TicTacToe ? 2 : ChosenTeams();
    for (int t = 0; t < engine::MaxTeams; ++t)
        names_[static_cast<std::size_t>(t)]->setEnabled(t < teams);
    // The loop runs only once the first computer box exists. A level is enabled only for a team in
    // play whose computer box is ticked.
    for (std::size_t t = 0; computers_[0] && t < computers_.size(); ++t) {
        computers_[t]->setEnabled(int(t) < teams);
        levels_[t]->setEnabled(int(t) < teams && computers_[t]->isChecked());
    }

    // The in and out rules are shown only for the countdown games.
    const bool countdown = engine::FamilyOf(game) == engine::GameFamily::Countdown;
    for (QRadioButton* rule : {straightIn_, doubleIn_, straightOut_, doubleOut_, masterOut_})
        rule->setVisible(countdown);
    // A practice game is one leg.
    for (QWidget* count : {static_cast<QWidget*>(legs_), static_cast<QWidget*>(sets_), static_cast<QWidget*>(setsToWin_)})
        count->setEnabled(!practice);

    // Each practice game's options share one place, so at most one game's set is visible.
    const bool clock = game == engine::GameKind::AroundTheClock;
    for (QWidget* option : {static_cast<QWidget*>(clockAny_), static_cast<QWidget*>(clockDoubles_),
                            static_cast<QWidget*>(clockTrebles_), static_cast<QWidget*>(clockBull_)})
        option->setVisible(clock);
    shanghai7_->setVisible(game == engine::GameKind::Shanghai);
    shanghai20_->setVisible(game == engine::GameKind::Shanghai);
    killerTrebles_->setVisible(game == engine::GameKind::Killer);
    const bool aim = game == engine::GameKind::Aim;
    for (QWidget* option : {static_cast<QWidget*>(aimBedCaption_), static_cast<QWidget*>(aimBed_),
                            static_cast<QWidget*>(aimDartsCaption_), static_cast<QWidget*>(aimDarts_)})
        option->setVisible(aim);

    const bool sets = sets_->isChecked();
    for (QWidget* count : {static_cast<QWidget*>(setsPrefix_), static_cast<QWidget*>(setsToWin_), static_cast<QWidget*>(setsUnit_)})
        count->setVisible(sets);
    // Legs 1 with sets ticked reads "First to 1 leg a set". Legs 3 without sets reads "First to 3
    // legs".
    legsUnit_->setText(QLatin1String(legs_->value() == 1 ? "leg" : "legs") + QLatin1String(sets ? " a set" : ""));
    setsUnit_->setText(QLatin1String(setsToWin_->value() == 1 ? "set" : "sets"));
}

// Two teams under one name could not be told apart in the windows, the calls or the record.
void SelectGame::Continue()
{
    const engine::GameOptions options = ChosenOptions();
    const engine::Integer teams = ChosenGame() == engine::GameKind::TicTacToe ? 2 : ChosenTeams();
    for (int first = 1; first <= teams; ++first) {
        const QString name = PlayedUnder(QString::fromStdString(options.names[static_cast<std::size_t>(first - 1)]), first);
        for (int second = first + 1; second <= teams; ++second) {
            const QString other = PlayedUnder(QString::fromStdString(options.names[static_cast<std::size_t>(second - 1)]), second);
            if (name.toCaseFolded() == other.toCaseFolded()) {
                // The message names both teams by their default names, then the name they share.
                ShowGameMessage(QStringLiteral("%1 and %2 have the same name: %3").arg(PlayedUnder({}, first), PlayedUnder({}, second), name));
                return;
            }
        }
    }
    emit ContinueClicked(ChosenTeams(), ChosenGame(), options);
}

engine::Integer SelectGame::ChosenTeams() const
{
    // onePlayer_ gives 1, teams_[2] gives 4 and teams_[1] gives 3. With none of these checked, the
    // answer is 2.
    return onePlayer_->isChecked() ? 1 : teams_[2]->isChecked() ? 4 : teams_[1]->isChecked() ? 3 : 2;
}

engine::GameKind SelectGame::ChosenGame() const
{
    // The checks run in this order, and Cricket is the answer when none of the other buttons is
    // checked.
    if (game301_->isChecked())
        return engine::GameKind::Game301;
    if (game501_->isChecked())
        return engine::GameKind::Game501;
    if (randomCricket_->isChecked())
        return engine::GameKind::RandomCricket;
    if (ticTacToe_->isChecked())
        return engine::GameKind::TicTacToe;
    for (std::size_t i = 0; i < practice_.size(); ++i) {
        if (practice_[i]->isChecked())
            return PracticeGames[i];
    }
    return engine::GameKind::Cricket;
}

engine::GameOptions SelectGame::ChosenOptions() const
{
    engine::GameOptions options;
    // Outside the countdown games, the in and out rules keep GameOptions' own values.
    if (engine::FamilyOf(ChosenGame()) == engine::GameFamily::Countdown) {
        options.in = doubleIn_->isChecked() ? engine::InRule::Double : engine::InRule::Straight;
        options.out = doubleOut_->isChecked()   ? engine::OutRule::Double
                      : masterOut_->isChecked() ? engine::OutRule::Master
                                                : engine::OutRule::Straight;
    }
    options.legs = static_cast<engine::Integer>(legs_->value());
    // A sets value of 0 stands for sets not being ticked.
    options.sets = static_cast<engine::Integer>(sets_->isChecked() ? setsToWin_->value() : 0);
    // The practice options are read whatever game is chosen.
    options.practice.Clock = clockDoubles_->isChecked()   ? engine::ClockMode::Doubles
                             : clockTrebles_->isChecked() ? engine::ClockMode::Trebles
                                                          : engine::ClockMode::Any;
    options.practice.ClockBull = clockBull_->isChecked();
    options.practice.ShanghaiRounds = static_cast<engine::Integer>(shanghai20_->isChecked() ? 20 : 7);
    options.practice.KillerTrebles = killerTrebles_->isChecked();
    // If the engine does not recognise the code, the bed keeps its default.
    if (const auto bed = engine::AreaFromCode(aimBed_->currentText().toStdString()))
        engine::SetAimBed(*bed, options.practice);
    options.practice.AimDarts = static_cast<engine::Integer>(aimDarts_->value());
    for (std::size_t t = 0; t < names_.size(); ++t) {
        // The names of teams not in play, whose boxes are disabled, keep their default values.
        if (!names_[t]->isEnabled())
            continue;
        QString name = names_[t]->currentText().trimmed();
        // A name played before, in whatever case it was typed or completed, is that name.
        if (const int offered = names_[t]->findText(name, Qt::MatchFixedString); offered >= 0)
            name = names_[t]->itemText(offered);
        options.names[t] = name.toStdString();
    }
    for (std::size_t t = 0; t < computers_.size(); ++t) {
        // Only a ticked box for a team in play sets a level. Other teams keep the default in
        // options.computers.
        if (computers_[t]->isEnabled() && computers_[t]->isChecked())
            options.computers[t] = static_cast<engine::Integer>(levels_[t]->value());
    }
    return options;
}

}  // namespace windows
