#pragma once

#include <QProxyStyle>

namespace windows {

// The platform's style, but for the menu bar's overflow button, whose arrows are drawn by
// code: the standard picture would load every image format the system has, to show a button
// that the board window's few menus never need.
class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace windows
