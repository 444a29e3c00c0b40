#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <cstdint>
#include <vector>

class QWidget;

namespace windows {

// Puts top-level windows where their layout puts their frames, title bar and border included.
// The frame of a window is the one the window manager says it gives it; a window the manager
// has not framed yet (just shown, or hidden) is placed with the frame it gave the program's
// other windows, and placed again when the manager tells its own, until the window is on the
// screen. Without such a window manager a window has no frame, and nothing waits.
class WindowPlacement : public QObject, private QAbstractNativeEventFilter {
public:
    // The frame's top-left corner at the point and the inside at the given size.
    void PlaceWithInside(QWidget& window, QPoint frameTopLeft, QSize inside);
    // The frame's top-left corner at the point and the whole frame at the given size; the
    // inside keeps that size.
    void PlaceWithOuter(QWidget& window, QPoint frameTopLeft, QSize outer);

private:
    struct Placement {
        QPointer<QWidget> window;
        QPoint frameTopLeft;
        QSize size;
        bool outer;
        QMargins assumedFrame;
    };

    void Place(Placement placement);
    void Apply(Placement& placement, QMargins frame);
    // The window's own frame once the window manager has told it, else the frame it told for
    // another of the program's windows.
    QMargins FrameOf(const QWidget& window);
    // Each window that waits for its frame: placed again if its frame is not the one assumed,
    // and done with once it is on the screen with its own frame.
    void CheckAwaiting();
    // The window manager's news of a waiting window: its frame told, or the window mapped.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::vector<Placement> awaitingFrame_;
    QMargins lastFrameSeen_;
    std::uint32_t extentsAtom_ = 0;
    bool checkQueued_ = false;
    bool filtering_ = false;
};

}  // namespace windows
