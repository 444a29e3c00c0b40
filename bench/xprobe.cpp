// xprobe: the timings of bench/run_x.sh that no tool takes, all from the X server's own events.
// Windows are found by name, and setup clicks and keys sent, with xdotool.
//
//   xprobe start [--keep] [--log FILE] PROGRAM [ARG...]
//       Starts PROGRAM and prints how long after its exec the first window of the process (the
//       first window mapped whose _NET_WM_PID is the program's) was mapped (MapNotify) and
//       first painted (its first DamageNotify):
//           mapped_ms=81.20 painted_ms=95.43 pid=1234 window=0x200015
//       Without --keep the program is then ended. With --keep xprobe stays its parent until it
//       ends, and ends it when xprobe gets SIGTERM, SIGINT or SIGHUP.
//
//   xprobe clicks --points FILE --count N [--turn-every K] [--samples FILE] SIDE...
//       SIDE is NAME,DISPLAY,CLICKED,TARGET,DX,DY: a program on its own X server, the window
//       to click, the window whose repaint is timed, and what is added to every point of FILE.
//       Clicks the sides in turn, one click each, until each had N: the same point, and the
//       same kind of click, for all. Each click is timed from its XTest press to the end of
//       the target's repaint, the last DamageNotify on the target before 30 ms pass without
//       one. Every K-th click is a turn-ending click; a clicked window that is hidden (the
//       program's pause between turns) is waited for until it is shown again. Prints a line
//       for each side and kind of click:
//           side=tarvik kind=ordinary clicks=200 missed=0 hidden=0 late=0 p50_ms=1.31 p95_ms=2.40 max_ms=9.10
//       missed: no damage on the target within 1 s (not in the figures); hidden: the clicked
//       window was unmapped after the press; late: the target was still drawn after that unmap.
//       --samples writes one line per click: side, kind, seconds from the start to the press, the
//       point's line in FILE, first and last damage (ms from the press), damage events, late, and
//       the press's CLOCK_MONOTONIC time in seconds, which `perf sched record -k CLOCK_MONOTONIC`
//       shares.
//
// Times are CLOCK_MONOTONIC readings taken when an event is taken from the connection.
// Percentiles are nearest-rank (Percentile.h), as every figure of run_x.sh.

#include "Percentile.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double QuietMs = 30;  // a repaint has ended once its target stays undrawn this long
constexpr double GapMs = 50;  // the least time between the end of one measurement and a press
constexpr double MissedMs = 1000;  // a click with no damage on its target by then is missed
constexpr double ShownAgainMs = 10000;  // a hidden clicked window must be back by then

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "xprobe: %s\n", message.c_str());
    std::exit(1);
}

[[noreturn]] void Usage()
{
    std::fprintf(stderr,
                 "usage: xprobe start [--keep] [--log FILE] PROGRAM [ARG...]\n"
                 "       xprobe clicks --points FILE --count N [--turn-every K] [--samples FILE] SIDE...\n"
                 "         SIDE: NAME,DISPLAY,CLICKED_WINDOW,TARGET_WINDOW,DX,DY\n"
                 "See the comment at the top of bench/xprobe.cpp.\n");
    std::exit(2);
}

std::string Hex(xcb_window_t window)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", window);
    return text;
}

long Whole(const std::string& text, const char* what)
{
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used, 0);  // 0x... for window ids
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    Fail(std::string("not a whole number for ") + what + ": " + text);
}

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Owned = std::unique_ptr<T, Free>;

struct Event {
    Owned<xcb_generic_event_t> raw;
    double ms = 0;  // when it was taken from the connection

    std::uint8_t Type() const { return raw->response_type & 0x7f; }
    template <typename T>
    const T& As() const { return *reinterpret_cast<const T*>(raw.get()); }
};

// The window a structure event is about.
xcb_window_t WindowOf(const Event& event)
{
    switch (event.Type()) {
    case XCB_CREATE_NOTIFY: return event.As<xcb_create_notify_event_t>().window;
    case XCB_MAP_NOTIFY: return event.As<xcb_map_notify_event_t>().window;
    case XCB_UNMAP_NOTIFY: return event.As<xcb_unmap_notify_event_t>().window;
    case XCB_REPARENT_NOTIFY: return event.As<xcb_reparent_notify_event_t>().window;
    default: return XCB_NONE;
    }
}

// One connection to an X server with the Damage and XTest extensions.
class Display {
public:
    explicit Display(const std::string& name)
    {
        connection_ = xcb_connect(name.empty() ? nullptr : name.c_str(), nullptr);
        if (xcb_connection_has_error(connection_))
            Fail("cannot open the display " + (name.empty() ? std::string("of DISPLAY") : name));
        // A program started from here must not inherit the connection.
        fcntl(xcb_get_file_descriptor(connection_), F_SETFD, FD_CLOEXEC);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            Fail("the X server has no Damage extension");
        damageNotify_ = static_cast<std::uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
        Owned<xcb_damage_query_version_reply_t> version(
            xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        if (!version)
            Fail("the Damage extension did not answer");
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
        if (!test || !test->present)
            Fail("the X server has no XTEST extension");
        if (!xcb_ewmh_init_atoms_replies(&ewmh_, xcb_ewmh_init_atoms(connection_, &ewmh_), nullptr))
            Fail("cannot intern the EWMH atoms");
    }

    ~Display()
    {
        xcb_ewmh_connection_wipe(&ewmh_);
        xcb_disconnect(connection_);
    }

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_window_t Root() const { return root_; }
    int Fd() const { return xcb_get_file_descriptor(connection_); }

    void Flush()
    {
        if (xcb_connection_has_error(connection_))
            Fail("the connection to the X server broke");
        xcb_flush(connection_);
    }

    // An event already read from the socket, or one read now if any is waiting there.
    std::optional<Event> Queued(bool readSocket)
    {
        xcb_generic_event_t* raw =
            readSocket ? xcb_poll_for_event(connection_) : xcb_poll_for_queued_event(connection_);
        if (!raw)
            return std::nullopt;
        return Event{Owned<xcb_generic_event_t>(raw), NowMs()};
    }

    bool IsDamageOn(const Event& event, xcb_window_t window) const
    {
        return event.Type() == damageNotify_ && event.As<xcb_damage_notify_event_t>().drawable == window;
    }

    bool IsDamage(const Event& event) const { return event.Type() == damageNotify_; }

    // Adds to the events this client takes from the window.
    void Select(xcb_window_t window, std::uint32_t mask)
    {
        std::uint32_t& selected = masks_[window];
        if ((selected | mask) == selected)
            return;
        selected |= mask;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &selected);
    }

    // A Damage object on the window, reporting every drawing as its own event.
    void WatchDamage(xcb_window_t window)
    {
        if (damages_.count(window) != 0)
            return;
        const xcb_damage_damage_t damage = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        damages_[window] = damage;
    }

    // Makes sure every request so far has reached the server, and fails on a bad window.
    void Sync()
    {
        Owned<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        if (!reply)
            Fail("the connection to the X server broke");
    }

    bool Viewable(xcb_window_t window)
    {
        Owned<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
        if (!attributes)
            Fail("no window " + Hex(window));
        return attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    std::optional<std::uint32_t> Pid(xcb_window_t window)
    {
        std::uint32_t pid = 0;
        if (!xcb_ewmh_get_wm_pid_reply(&ewmh_, xcb_ewmh_get_wm_pid(&ewmh_, window), &pid, nullptr))
            return std::nullopt;
        return pid;
    }

    // Where the window's top-left pixel is on the root window.
    std::pair<int, int> Origin(xcb_window_t window)
    {
        Owned<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
        if (!place)
            Fail("no window " + Hex(window));
        return {place->dst_x, place->dst_y};
    }

    void MovePointer(int rootX, int rootY)
    {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<std::int16_t>(rootX), static_cast<std::int16_t>(rootY), 0);
        xcb_flush(connection_);
    }

    // Press and release of mouse button 1, sent together.
    void ClickButton()
    {
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_ewmh_connection_t ewmh_{};
    xcb_window_t root_ = XCB_NONE;
    std::uint8_t damageNotify_ = 0;
    std::map<xcb_window_t, std::uint32_t> masks_;
    std::map<xcb_window_t, xcb_damage_damage_t> damages_;
};

struct Received {
    std::size_t from = 0;  // which display
    Event event;
};

// The next event of any of the displays, or nothing once the monotonic clock reaches deadlineMs.
std::optional<Received> NextEvent(const std::vector<Display*>& displays, double deadlineMs)
{
    for (;;) {
        for (std::size_t i = 0; i < displays.size(); ++i) {
            if (auto event = displays[i]->Queued(false))
                return Received{i, std::move(*event)};
        }
        std::vector<pollfd> fds;
        for (Display* display : displays) {
            display->Flush();
            fds.push_back({display->Fd(), POLLIN, 0});
        }
        const double left = deadlineMs - NowMs();
        if (left <= 0)
            return std::nullopt;
        const double whole = std::floor(left / 1e3);
        timespec wait{static_cast<time_t>(whole), static_cast<long>((left - whole * 1e3) * 1e6)};
        if (ppoll(fds.data(), fds.size(), &wait, nullptr) < 0 && errno != EINTR)
            Fail(std::string("poll: ") + std::strerror(errno));
        for (std::size_t i = 0; i < displays.size(); ++i) {
            if (fds[i].revents == 0)
                continue;
            if (auto event = displays[i]->Queued(true))
                return Received{i, std::move(*event)};
            displays[i]->Flush();  // fails if the server hung up
        }
    }
}

std::optional<Event> NextEvent(Display& display, double deadlineMs)
{
    auto received = NextEvent(std::vector<Display*>{&display}, deadlineMs);
    if (!received)
        return std::nullopt;
    return std::move(received->event);
}

// --- start ------------------------------------------------------------------------------------

void EndProgram(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {  // up to 3 s, then it is killed
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The exec time is taken in the child just before its exec and sent through a pipe that the
// exec closes; an exec that fails sends its errno after it.
pid_t Launch(const std::vector<std::string>& command, const std::string& log, double& execMs)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        Fail(std::string("pipe: ") + std::strerror(errno));
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        Fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in >= 0)
            dup2(in, 0);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const double now = NowMs();
        if (write(pipeFds[1], &now, sizeof now) != sizeof now)
            _exit(127);
        execvp(argv[0], argv.data());
        const int error = errno;
        if (write(pipeFds[1], &error, sizeof error) < 0)
            _exit(127);
        _exit(127);
    }
    close(pipeFds[1]);
    if (read(pipeFds[0], &execMs, sizeof execMs) != sizeof execMs)
        Fail("the program did not start");
    int error = 0;
    if (read(pipeFds[0], &error, sizeof error) == sizeof error) {
        waitpid(pid, nullptr, 0);
        Fail("cannot run " + command[0] + ": " + std::strerror(error));
    }
    close(pipeFds[0]);
    return pid;
}

// Stays the program's parent until it ends; SIGTERM, SIGINT or SIGHUP here ends it too.
[[noreturn]] void KeepUntilEnd(pid_t pid, const sigset_t& signals)
{
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            std::exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        int signal = 0;
        sigwait(&signals, &signal);
        if (signal != SIGCHLD) {
            EndProgram(pid);
            std::exit(0);
        }
    }
}

// Top-level windows are children of the root, or with a reparenting window manager children
// of its frames: both levels are watched for new and mapped windows.
void WatchTopLevel(Display& display, xcb_window_t window)
{
    display.Select(window, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
}

int Start(const std::vector<std::string>& args)
{
    bool keep = false;
    std::string log = "/dev/null";
    std::size_t next = 0;
    for (; next < args.size() && args[next].rfind("--", 0) == 0; ++next) {
        if (args[next] == "--keep")
            keep = true;
        else if (args[next] == "--log" && next + 1 < args.size())
            log = args[++next];
        else
            Usage();
    }
    const std::vector<std::string> command(args.begin() + static_cast<long>(next), args.end());
    if (command.empty())
        Usage();

    // Taken with sigwait under --keep: blocked from here on, and unblocked in the child.
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGCHLD})
        sigaddset(&signals, signal);
    sigprocmask(SIG_BLOCK, &signals, nullptr);

    Display display("");
    WatchTopLevel(display, display.Root());
    display.Sync();

    double execMs = 0;
    const pid_t pid = Launch(command, log, execMs);
    const double deadline = execMs + 30000;

    std::map<xcb_window_t, double> firstDamage;
    xcb_window_t mapped = XCB_NONE;
    double mappedMs = 0;
    while (mapped == XCB_NONE || firstDamage.count(mapped) == 0) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            Fail("the program ended before its first window was mapped and painted");
        if (NowMs() > deadline) {
            EndProgram(pid);
            Fail("no window of the program mapped and painted within 30 s");
        }
        auto event = NextEvent(display, std::min(deadline, NowMs() + 100));  // a look at the program now and then
        if (!event)
            continue;
        const xcb_window_t window = WindowOf(*event);
        switch (event->Type()) {
        case XCB_CREATE_NOTIFY:
        case XCB_REPARENT_NOTIFY:
            // Watched from its creation, before anything can be drawn in it.
            WatchTopLevel(display, window);
            display.WatchDamage(window);
            break;
        case XCB_MAP_NOTIFY:
            if (mapped == XCB_NONE && display.Pid(window) == static_cast<std::uint32_t>(pid)) {
                mapped = window;
                mappedMs = event->ms;
            }
            break;
        default:
            if (display.IsDamage(*event))
                firstDamage.emplace(event->As<xcb_damage_notify_event_t>().drawable, event->ms);
            break;
        }
    }
    std::printf("mapped_ms=%.2f painted_ms=%.2f pid=%d window=%s\n", mappedMs - execMs, firstDamage[mapped] - execMs,
                static_cast<int>(pid), Hex(mapped).c_str());
    std::fflush(stdout);
    if (keep) {
        std::fclose(stdout);  // whoever reads the line is not kept waiting for more
        KeepUntilEnd(pid, signals);
    }
    EndProgram(pid);
    return 0;
}

// --- clicks -----------------------------------------------------------------------------------

struct Point {
    int x = 0;
    int y = 0;
    int line = 0;  // in the points file
};

std::vector<Point> PointsFromFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail("cannot read " + path);
    std::vector<Point> points;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line.substr(0, line.find('#')));
        Point point;
        point.line = number;
        std::string rest;
        if (!(words >> point.x))
            continue;
        if (!(words >> point.y) || (words >> rest))
            Fail(path + ":" + std::to_string(number) + ": not \"x y\"");
        points.push_back(point);
    }
    if (points.empty())
        Fail("no points in " + path);
    return points;
}

enum class Kind { Ordinary, TurnEnd };
const char* NameOf(Kind kind) { return kind == Kind::Ordinary ? "ordinary" : "turn_end"; }

struct Repaint {
    double pressMs = 0;
    double firstMs = -1;  // from the press
    double lastMs = -1;
    int damages = 0;
    bool hidden = false;  // the clicked window was unmapped after the press
    bool late = false;  // and the target was drawn after that
};

// One program on its own X server: the window clicked, and the one whose repaint is timed.
struct Side {
    std::string name;
    std::unique_ptr<Display> display;
    xcb_window_t clicked = XCB_NONE;
    xcb_window_t target = XCB_NONE;
    int dx = 0;
    int dy = 0;
    bool shown = true;
    std::map<Kind, std::vector<Repaint>> repaints;

    // Follows the clicked window's mapping: a turn change hides it for the pause.
    void Note(const Event& event)
    {
        if (WindowOf(event) != clicked)
            return;
        if (event.Type() == XCB_UNMAP_NOTIFY)
            shown = false;
        else if (event.Type() == XCB_MAP_NOTIFY)
            shown = true;
    }
};

Side SideFrom(const std::string& text)
{
    std::vector<std::string> fields;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    if (fields.size() != 6 || fields[0].empty())
        Fail("not NAME,DISPLAY,CLICKED,TARGET,DX,DY: " + text);
    Side side;
    side.name = fields[0];
    side.display = std::make_unique<Display>(fields[1]);
    side.clicked = static_cast<xcb_window_t>(Whole(fields[2], "the clicked window"));
    side.target = static_cast<xcb_window_t>(Whole(fields[3], "the target window"));
    side.dx = static_cast<int>(Whole(fields[4], "DX"));
    side.dy = static_cast<int>(Whole(fields[5], "DY"));
    side.display->Select(side.clicked, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    side.display->WatchDamage(side.target);
    side.display->Sync();
    side.shown = side.display->Viewable(side.clicked);
    return side;
}

class ClickRun {
public:
    explicit ClickRun(std::vector<Side>& sides)
        : sides_(sides)
    {
        for (Side& side : sides_)
            displays_.push_back(side.display.get());
    }

    // Clicks the point on the side and times the target's repaint.
    Repaint Click(Side& side, const Point& point)
    {
        bool waited = false;
        do {
            if (!side.shown) {
                if (!WaitUntilShown(side))
                    Fail(side.name + ": the clicked window was hidden and not shown again within 10 s");
                waited = true;  // the window is drawn again as it comes back
            }
            const auto [x, y] = side.display->Origin(side.clicked);
            side.display->MovePointer(x + side.dx + point.x, y + side.dy + point.y);
            Settle(waited ? 4 * GapMs : GapMs);
        } while (!side.shown);
        const double pressMs = NowMs();
        side.display->ClickButton();
        return MeasureFrom(side, pressMs);
    }

private:
    // Lets at least atLeastMs pass and every side be quiet for QuietMs: no target drawn and no
    // clicked window mapped or unmapped. What happens meanwhile is not measured.
    void Settle(double atLeastMs)
    {
        const double start = NowMs();
        const double latest = start + 10000;
        double lastChange = start;
        for (;;) {
            const double until = std::min(latest, std::max(start + atLeastMs, lastChange + QuietMs));
            auto received = NextEvent(displays_, until);
            if (!received)
                return;
            Side& side = sides_[received->from];
            side.Note(received->event);
            if (side.display->IsDamageOn(received->event, side.target) || WindowOf(received->event) == side.clicked)
                lastChange = received->event.ms;
        }
    }

    bool WaitUntilShown(Side& side)
    {
        const double deadline = NowMs() + ShownAgainMs;
        while (!side.shown) {
            auto received = NextEvent(displays_, deadline);
            if (!received)
                return false;
            sides_[received->from].Note(received->event);
        }
        return true;
    }

    // Only the clicked side's events: the others wait in their connections.
    Repaint MeasureFrom(Side& side, double pressMs)
    {
        Repaint repaint;
        repaint.pressMs = pressMs;
        for (;;) {
            const double deadline = repaint.damages == 0 ? pressMs + MissedMs : pressMs + repaint.lastMs + QuietMs;
            auto event = NextEvent(*side.display, deadline);
            if (!event)
                return repaint;
            side.Note(*event);
            if (event->Type() == XCB_UNMAP_NOTIFY && WindowOf(*event) == side.clicked)
                repaint.hidden = true;
            if (!side.display->IsDamageOn(*event, side.target))
                continue;
            if (repaint.damages++ == 0)
                repaint.firstMs = event->ms - pressMs;
            repaint.lastMs = event->ms - pressMs;
            repaint.late = repaint.late || repaint.hidden;
        }
    }

    std::vector<Side>& sides_;
    std::vector<Display*> displays_;
};

void PrintFigures(const Side& side, Kind kind)
{
    const auto found = side.repaints.find(kind);
    if (found == side.repaints.end())
        return;
    std::vector<double> times;
    long missed = 0;
    long hidden = 0;
    long late = 0;
    for (const Repaint& repaint : found->second) {
        if (repaint.damages == 0)
            ++missed;
        else
            times.push_back(repaint.lastMs);
        hidden += repaint.hidden;
        late += repaint.late;
    }
    std::sort(times.begin(), times.end());
    std::printf("side=%s kind=%s clicks=%zu missed=%ld hidden=%ld late=%ld", side.name.c_str(), NameOf(kind),
                times.size(), missed, hidden, late);
    if (!times.empty())
        std::printf(" p50_ms=%.2f p95_ms=%.2f max_ms=%.2f", bench::Percentile(times, 50), bench::Percentile(times, 95),
                    times.back());
    std::printf("\n");
}

int Clicks(const std::vector<std::string>& args)
{
    std::vector<Point> points;
    long count = 0;
    long turnEvery = 0;
    std::string samplesPath;
    std::vector<Side> sides;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool hasValue = i + 1 < args.size();
        if (word == "--points" && hasValue)
            points = PointsFromFile(args[++i]);
        else if (word == "--count" && hasValue)
            count = Whole(args[++i], "--count");
        else if (word == "--turn-every" && hasValue)
            turnEvery = Whole(args[++i], "--turn-every");
        else if (word == "--samples" && hasValue)
            samplesPath = args[++i];
        else if (word.rfind("--", 0) != 0)
            sides.push_back(SideFrom(word));
        else
            Usage();
    }
    if (points.empty() || count < 1 || turnEvery < 0 || sides.empty())
        Usage();

    std::ofstream samples;
    if (!samplesPath.empty()) {
        samples.open(samplesPath);
        if (!samples)
            Fail("cannot write " + samplesPath);
        samples << "# side kind seconds point_line first_ms last_ms damages late press_clock_s\n";
    }
    ClickRun run(sides);
    const double startMs = NowMs();
    for (long i = 0; i < count; ++i) {
        const Point& point = points[static_cast<std::size_t>(i) % points.size()];
        const Kind kind = turnEvery > 0 && (i + 1) % turnEvery == 0 ? Kind::TurnEnd : Kind::Ordinary;
        for (Side& side : sides) {
            const Repaint repaint = run.Click(side, point);
            side.repaints[kind].push_back(repaint);
            if (samples) {
                char line[160];
                std::snprintf(line, sizeof line, "%s %s %.3f %d %.3f %.3f %d %d %.6f\n", side.name.c_str(),
                              NameOf(kind), (repaint.pressMs - startMs) / 1e3, point.line, repaint.firstMs,
                              repaint.lastMs, repaint.damages, repaint.late ? 1 : 0, repaint.pressMs / 1e3);
                samples << line;
            }
        }
    }
    for (const Side& side : sides) {
        PrintFigures(side, Kind::Ordinary);
        PrintFigures(side, Kind::TurnEnd);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "start")
        return Start(args);
    if (command == "clicks")
        return Clicks(args);
    Usage();
}
