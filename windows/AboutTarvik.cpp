/*
 * Builds the about dialog: a centred title, three wrapped text labels and a default OK button,
 * each placed by TwipsRect and given a LayoutFont. It has no parent and is not modal, so it stands
 * as its own window. Its icon comes from ProgramIcon. Clicking OK calls OkClicked.
 */
#include "windows/AboutTarvik.h"

#include "windows/Look.h"
#include "windows/Pictures.h"

#include <QLabel>
#include <QPushButton>

namespace windows {

namespace {

// Every label made here wraps words and sits top-left; a caller needing other alignment resets it
// afterwards, as the title does.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

AboutTarvik::AboutTarvik()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutTarvik"));
    setWindowTitle(QStringLiteral("Tarvik"));
    setWindowIcon(ProgramIcon());
    setModal(false);
    setGeometry(TwipsRect(435, 1485, 5010, 2385));
    // Fixing the size to the geometry just set stops resizing, so the twips-placed children keep
    // their layout.
    setFixedSize(size());

    QLabel* title = AddLabel(this, "Label1", QStringLiteral("Tarvik"), TwipsRect(120, 120, 2055, 615),
                             LayoutFont(Face::TimesNewRoman, 26.25, true));
    // Overrides AddLabel's left alignment so the title is centred across its rectangle.
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    AddLabel(this, "Label4", QStringLiteral("Tarvik is freeware. Send ideas and faults to tarvik@example.org"),
             TwipsRect(2400, 240, 2415, 855), LayoutFont(Face::SansSerif, DefaultPoints));
    AddLabel(this, "Label2", QStringLiteral("Written by the Tarvik team"), TwipsRect(255, 1335, 2895, 345),
             LayoutFont(Face::TimesNewRoman, 12, true));
    AddLabel(this, "Label3", QStringLiteral("Board: the Tarvik team"), TwipsRect(255, 1680, 2655, 285),
             LayoutFont(Face::TimesNewRoman, 12, true));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("About_OK"));
    ok->setGeometry(TwipsRect(3480, 1575, 1110, 540));
    ok->setFont(LayoutFont(Face::TimesNewRoman, 12, true));
    // As the default button, OK is pressed by Enter.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &AboutTarvik::OkClicked);
}

}  // namespace windows
