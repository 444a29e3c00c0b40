#include "windows/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace windows {

namespace {

QMargins OwnFrame(const QWidget& window)
{
    if (!window.isVisible())
        return {};
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

}  // namespace

void WindowPlacement::PlaceWithInside(QWidget& window, QPoint frameTopLeft, QSize inside)
{
    Place({&window, frameTopLeft, inside, false, {}});
}

void WindowPlacement::PlaceWithOuter(QWidget& window, QPoint frameTopLeft, QSize outer)
{
    Place({&window, frameTopLeft, outer, true, {}});
}

QMargins WindowPlacement::FrameOf(const QWidget& window)
{
    const QMargins own = OwnFrame(window);
    if (!own.isNull())
        return lastFrameSeen_ = own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        const QMargins seen = OwnFrame(*other);
        if (!seen.isNull())
            return lastFrameSeen_ = seen;
    }
    return lastFrameSeen_;
}

void WindowPlacement::Place(Placement placement)
{
    Apply(placement);
    awaitingFrame_.erase(std::remove_if(awaitingFrame_.begin(), awaitingFrame_.end(),
                                        [&](const Placement& p) { return !p.window || p.window == placement.window; }),
                         awaitingFrame_.end());
    // Until the window shows with a frame of its own, its next move or resize may be the window
    // manager framing it. Without a window manager that never comes, and nothing waits on it.
    if (OwnFrame(*placement.window).isNull()) {
        placement.window->installEventFilter(this);
        awaitingFrame_.push_back(placement);
    }
}

void WindowPlacement::Apply(Placement& placement)
{
    QWidget& window = *placement.window;
    const QMargins frame = FrameOf(window);
    placement.assumedFrame = frame;
    const QSize inside = placement.outer ? placement.size.shrunkBy(frame) : placement.size;
    if (placement.outer)
        window.setFixedSize(inside);
    window.setGeometry(QRect(placement.frameTopLeft + QPoint(frame.left(), frame.top()), inside));
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    // A window manager that frames a window around its place moves nothing: the first paint
    // of the framed window is the first sure sign.
    const QEvent::Type type = event->type();
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Paint && type != QEvent::WindowActivate)
        return false;
    for (auto it = awaitingFrame_.begin(); it != awaitingFrame_.end(); ++it) {
        if (it->window != watched)
            continue;
        const QMargins own = OwnFrame(*it->window);
        if (it->window->isVisible() && !own.isNull() && own != it->assumedFrame) {
            Placement placement = *it;
            awaitingFrame_.erase(it);
            Apply(placement);  // once: from now on the window's own frame is known
            placement.window->update();
        } else if (it->window->isVisible() && own == it->assumedFrame && !own.isNull()) {
            awaitingFrame_.erase(it);
        }
        break;
    }
    return false;
}

}  // namespace windows
