#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <vector>

class QWidget;

namespace windows {

// Puts top-level windows where their layout puts their frames, title bar and border included.
// A window the window manager has not framed yet (just shown, or hidden) is placed with the
// frame the manager gave the program's other windows, and placed again as soon as its own
// frame is known.
class WindowPlacement : public QObject {
public:
    // The frame's top-left corner at the point and the inside at the given size.
    void PlaceWithInside(QWidget& window, QPoint frameTopLeft, QSize inside);
    // The frame's top-left corner at the point and the whole frame at the given size; the
    // inside keeps that size.
    void PlaceWithOuter(QWidget& window, QPoint frameTopLeft, QSize outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placement {
        QPointer<QWidget> window;
        QPoint frameTopLeft;
        QSize size;
        bool outer;
        QMargins assumedFrame;
    };

    void Place(Placement placement);
    void Apply(Placement& placement);
    // The window's own frame once the window manager has framed it, else the last frame seen
    // on any of the program's windows.
    QMargins FrameOf(const QWidget& window);

    std::vector<Placement> awaitingFrame_;
    QMargins lastFrameSeen_;
};

}  // namespace windows
