#include "windows/DartIconRow.h"

#include "windows/Look.h"
#include "windows/PictureBox.h"
#include "windows/Pictures.h"

#include <algorithm>

namespace windows {

namespace {
// Each icon is the dart picture in a single border, its left edges 480 twips apart.
constexpr int IconWidth = 510;
constexpr int IconHeight = 525;
constexpr int IconSpacing = 480;
}  // namespace

DartIconRow::DartIconRow(QWidget* parent, int left, int top)
    : QWidget(parent)
{
    setGeometry(TwipsRect(left, top, 2 * IconSpacing + IconWidth, IconHeight));
    // The icons take no mouse input: a press on them reaches the window beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);

    setAccessibleName(QStringLiteral("Darts left 3"));
    const QImage dart = DartPicture(devicePixelRatioF());
    for (int i = 0; i < 3; ++i) {
        auto* icon = new PictureBox(this, PictureBox::Border::Single);
        icon->setObjectName(QStringLiteral("Dart(%1)").arg(i));
        icon->setGeometry(TwipsRect(IconSpacing * i, 0, IconWidth, IconHeight));
        icon->DrawPicture(dart);
        icon->setEnabled(false);
        icons_[static_cast<std::size_t>(i)] = icon;
    }
}

void DartIconRow::HideIcon(int i)
{
    icons_.at(static_cast<std::size_t>(i))->hide();
    SayHowManyLeft();
}

void DartIconRow::ShowIcons()
{
    for (PictureBox* icon : icons_)
        icon->show();
    SayHowManyLeft();
}

void DartIconRow::SayHowManyLeft()
{
    const auto left = std::count_if(icons_.begin(), icons_.end(), [](const PictureBox* icon) { return !icon->isHidden(); });
    const QString name = QStringLiteral("Darts left %1").arg(left);
    if (accessibleName() != name)
        setAccessibleName(name);
}

}  // namespace windows
