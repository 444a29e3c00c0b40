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

namespace {

// The frame the window manager tells for the window, when it is on the screen or about to be:
// a window it has let go of (hidden) is told an empty frame, by openbox at least.
std::optional<QMargins> FrameInUse(const QWidget& window)
{
    const auto told = x11::ToldFrame(window);
    if (told && told->isNull() && !x11::IsMapped(window))
        return std::nullopt;
    return told;
}

}  // namespace

// Qt's own frame of a top-level widget is not used: without a window manager it takes any
// difference between the size it last heard of and the size the X server holds for a frame,
// and with one it stays as it was until the window next moves or changes size, which a window
// framed where it stands never does.
QMargins WindowPlacement::FrameOf(const QWidget& window)
{
    if (const auto own = FrameInUse(window))
        return Seen(window, *own);
    std::erase_if(framesSeen_, [](const auto& seen) { return !seen.first; });
    for (const auto& [seenWindow, frame] : framesSeen_) {
        if (seenWindow == &window)
            return frame;
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible())
            continue;
        if (const auto told = FrameInUse(*other))
            return lastFrameSeen_ = *told;
    }
    return lastFrameSeen_;
}

QMargins WindowPlacement::Seen(const QWidget& window, QMargins frame)
{
    const auto seen = std::find_if(framesSeen_.begin(), framesSeen_.end(),
                                   [&window](const auto& s) { return s.first == &window; });
    if (seen != framesSeen_.end())
        seen->second = frame;
    else
        framesSeen_.emplace_back(&window, frame);
    return lastFrameSeen_ = frame;
}

void WindowPlacement::Place(Placement placement)
{
    std::erase_if(awaitingFrame_, [&](const Placement& p) { return !p.window || p.window == placement.window; });
    QWidget& window = *placement.window;
    if (!x11::FramesAreTold()) {
        lastFrameSeen_ = {};
        Apply(placement, {});
        return;
    }
    const bool mapped = x11::IsMapped(window);
    // Shown but not yet mapped, it is the window manager's until it is on the screen.
    if (mapped || !window.isVisible())
        Apply(placement, FrameOf(window));
    if (mapped && FrameInUse(window))
        return;
    awaitingFrame_.push_back(placement);
    if (!filtering_) {
        extentsAtom_ = x11::Atom(x11::Connection(), "_NET_FRAME_EXTENTS");
        QCoreApplication::instance()->installNativeEventFilter(this);
        filtering_ = true;
    }
}

QRect WindowPlacement::InsideWith(const Placement& placement, QMargins frame)
{
    const QSize inside = placement.outer ? placement.size.shrunkBy(frame) : placement.size;
    return {placement.frameTopLeft + QPoint(frame.left(), frame.top()), inside};
}

void WindowPlacement::Apply(Placement& placement, QMargins frame)
{
    QWidget& window = *placement.window;
    placement.appliedFrame = frame;
    const QRect inside = InsideWith(placement, frame);
    if (placement.outer)
        window.setFixedSize(inside.size());
    window.setGeometry(inside);
}

void WindowPlacement::CheckAwaiting()
{
    checkQueued_ = false;
    for (auto it = awaitingFrame_.begin(); it != awaitingFrame_.end();) {
        if (!it->window) {
            it = awaitingFrame_.erase(it);
            continue;
        }
        const auto own = FrameInUse(*it->window);
        if (!own || !x11::IsMapped(*it->window)) {
            ++it;
            continue;
        }
        Seen(*it->window, *own);
        if (it->appliedFrame != own)
            Apply(*it, *own);
        // Qt may take the window to be where it was asked to go while it was being mapped,
        // and then not ask again: the X server is asked directly, if it has it elsewhere.
        x11::AskForInside(*it->window, InsideWith(*it, *own));
        // On the screen with its frame: a later change of frame (maximised, say) is the user's.
        it = awaitingFrame_.erase(it);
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
