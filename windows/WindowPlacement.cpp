#include "windows/WindowPlacement.h"

#include "windows/X11.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace windows {

void WindowPlacement::PlaceWithInside(QWidget& window, QPoint frameTopLeft, QSize inside)
{
    Place({&window, frameTopLeft, inside, false, {}});
}

void WindowPlacement::PlaceWithOuter(QWidget& window, QPoint frameTopLeft, QSize outer)
{
    Place({&window, frameTopLeft, outer, true, {}});
}

// Qt's own frame of a top-level widget is not used: without a window manager it takes any
// difference between the size it last heard of and the size the X server holds for a frame,
// and with one it stays as it was until the window next moves or changes size, which a window
// framed where it stands never does.
QMargins WindowPlacement::FrameOf(const QWidget& window)
{
    if (const auto own = x11::ToldFrame(window))
        return lastFrameSeen_ = *own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible())
            continue;
        if (const auto told = x11::ToldFrame(*other))
            return lastFrameSeen_ = *told;
    }
    return lastFrameSeen_;
}

void WindowPlacement::Place(Placement placement)
{
    std::erase_if(awaitingFrame_, [&](const Placement& p) { return !p.window || p.window == placement.window; });
    if (!x11::FramesAreTold()) {
        lastFrameSeen_ = {};
        Apply(placement, {});
        return;
    }
    Apply(placement, FrameOf(*placement.window));
    if (x11::ToldFrame(*placement.window) && x11::IsMapped(*placement.window))
        return;
    awaitingFrame_.push_back(placement);
    if (!filtering_) {
        extentsAtom_ = x11::Atom(x11::Connection(), "_NET_FRAME_EXTENTS");
        QCoreApplication::instance()->installNativeEventFilter(this);
        filtering_ = true;
    }
}

void WindowPlacement::Apply(Placement& placement, QMargins frame)
{
    QWidget& window = *placement.window;
    placement.assumedFrame = frame;
    const QSize inside = placement.outer ? placement.size.shrunkBy(frame) : placement.size;
    if (placement.outer)
        window.setFixedSize(inside);
    window.setGeometry(QRect(placement.frameTopLeft + QPoint(frame.left(), frame.top()), inside));
}

void WindowPlacement::CheckAwaiting()
{
    checkQueued_ = false;
    for (auto it = awaitingFrame_.begin(); it != awaitingFrame_.end();) {
        if (!it->window) {
            it = awaitingFrame_.erase(it);
            continue;
        }
        const auto own = x11::ToldFrame(*it->window);
        if (own && *own != it->assumedFrame)
            Apply(*it, lastFrameSeen_ = *own);
        // Mapped, it has been framed: a later change of frame (maximised, say) is the user's.
        if (own && x11::IsMapped(*it->window))
            it = awaitingFrame_.erase(it);
        else
            ++it;
    }
    if (awaitingFrame_.empty() && filtering_) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        filtering_ = false;
    }
}

bool WindowPlacement::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    xcb_window_t window = XCB_WINDOW_NONE;
    switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->atom == extentsAtom_)
            window = change->window;
        break;
    }
    case XCB_MAP_NOTIFY:
        window = reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
        break;
    default:
        return false;
    }
    const bool waiting = window != XCB_WINDOW_NONE &&
                         std::any_of(awaitingFrame_.begin(), awaitingFrame_.end(), [window](const Placement& p) {
                             return p.window && p.window->internalWinId() == window;
                         });
    // Checked once the events of this pass are handled, not from inside their handling.
    if (waiting && !checkQueued_) {
        checkQueued_ = true;
        QMetaObject::invokeMethod(this, &WindowPlacement::CheckAwaiting, Qt::QueuedConnection);
    }
    return false;
}

}  // namespace windows
