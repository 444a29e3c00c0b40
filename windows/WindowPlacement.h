#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace windows {

// Puts top-level windows where their layout puts their frames, title bar and border included.
// The frame of a window is the one the window manager says it gives it. A hidden window is
// placed with the frame it had when last on the screen, or else the frame given to the
// program's other windows, and placed again, if need be, once the manager has put it on the
// screen; a window being put on the screen is placed only once it is there, as the manager may
// drop what is asked of a window while it takes it over. Without such a window manager a window
// has no frame, and nothing waits.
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
        std::optional<QMargins> appliedFrame;  // none: not applied yet
    };

    void Place(Placement placement);
    void Apply(Placement& placement, QMargins frame);
    // Where the inside goes with the frame.
    static QRect InsideWith(const Placement& placement, QMargins frame);
    // The window's own frame once the window manager has told it, else the frame it had when
    // last on the screen, else the frame told for another of the program's windows.
    QMargins FrameOf(const QWidget& window);
    // Keeps the frame told for the window, and returns it.
    QMargins Seen(const QWidget& window, QMargins frame);
    // Each waiting window that is on the screen with its frame told is placed with it, and
    // done with.
    void CheckAwaiting();
    // The window manager's news of a waiting window: its frame told, or the window mapped.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    std::vector<Placement> awaitingFrame_;
    std::vector<std::pair<QPointer<const QWidget>, QMargins>> framesSeen_;
    QMargins lastFrameSeen_;
    std::uint32_t extentsAtom_ = 0;
    bool checkQueued_ = false;
    bool filtering_ = false;
};

}  // namespace windows
