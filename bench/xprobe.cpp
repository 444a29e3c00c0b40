// xprobe: timings of X programs taken from the X server's own events, never from polling.
//
//   xprobe start [--keep] [--first-window] [--timeout S] [--log FILE] [--verbose] PROGRAM [ARG...]
//       Starts PROGRAM and prints how long after its exec the first window of the process was
//       mapped (MapNotify) and first painted (first DamageNotify on that window):
//           mapped_ms=81.20 painted_ms=95.43 pid=1234 window=0x200015
//       A window is the program's when its _NET_WM_PID is the program's process id; with
//       --first-window, the first window mapped after the start counts. Without --keep the
//       program is then ended; with --keep xprobe stays as its parent until it ends (SIGTERM
//       or SIGINT to xprobe ends the program too), so its memory can be read meanwhile.
//
//   xprobe find TITLE [--pid PID] [--timeout S]
//       Waits for a viewable top-level window whose WM_NAME or _NET_WM_NAME is exactly TITLE
//       and prints: window=0x200015 x=4 y=-3 width=424 height=433 pid=1234
//
//   xprobe click (--window ID | --title TITLE) X Y [--wait-unmap | --wait-remap] [--timeout S]
//   xprobe key (--window ID | --title TITLE) KEY [--wait-unmap] [--timeout S]
//       Moves the pointer to X, Y in the window (for key: to its middle) and presses and
//       releases mouse button 1 (or KEY: Return, Escape, Tab, space or a keysym number) with
//       XTest. --wait-unmap waits until the window is unmapped; --wait-remap until it is
//       unmapped and mapped again, and prints remapped_ms, the time from the press.
//
//   xprobe clicks (--window ID | --title TITLE) (--target ID | --target-title TITLE |
//                 --target-right) (--points FILE | --point X,Y ...) [options]
//       Clicks the points in turn, COUNT times in all, and measures for each click the time
//       from the press to the end of the target window's repaint: the last DamageNotify on
//       the target before it stays quiet for QUIET ms. Prints
//           clicks=500 missed=0 turns=249 own_turns=0 turn_retries=0 p50_ms=1.52 p95_ms=2.40 ...
//       Options: --count N (100), --offset DX,DY added to every point, --quiet MS (30),
//       --gap MS (50, the least time between one measurement's end and the next press),
//       --timeout MS (1000, a click with no damage on the target by then is missed),
//       --per-turn K --turn-point X,Y (after every K clicks click the turn point, which is
//       not measured, and wait until the clicked window is unmapped and mapped again; a
//       turn point that hides nothing within the --timeout is clicked once more), --turn-timeout
//       S (10), --samples FILE (one time per line), --verbose. When the clicked window is
//       hidden without a turn point's click (the program changed turns by itself), the next
//       click waits until it is shown again and starts a new turn. The line also counts turns,
//       own_turns (changed by the program) and turn_retries.
//
// Times are CLOCK_MONOTONIC readings taken when an event is taken from the connection.

#include <xcb/damage.h>
#include <xcb/xcb.h>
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
#include <cstdarg>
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

// Keysyms by name, for the key command.
constexpr xcb_keysym_t KeysymReturn = 0xff0d;
constexpr xcb_keysym_t KeysymEscape = 0xff1b;
constexpr xcb_keysym_t KeysymTab = 0xff09;
constexpr xcb_keysym_t KeysymSpace = 0x20;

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

std::string Seconds(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g s", ms / 1e3);
    return text;
}

[[noreturn]] void Usage()
{
    std::fprintf(stderr,
                 "usage: xprobe start [--keep] [--first-window] [--timeout S] [--log FILE] [--verbose] PROGRAM [ARG...]\n"
                 "       xprobe find TITLE [--pid PID] [--timeout S]\n"
                 "       xprobe click (--window ID | --title TITLE) X Y [--wait-unmap | --wait-remap] [--timeout S]\n"
                 "       xprobe key (--window ID | --title TITLE) KEY [--wait-unmap] [--timeout S]\n"
                 "       xprobe clicks (--window ID | --title TITLE) (--target ID | --target-title TITLE | --target-right)\n"
                 "                     (--points FILE | --point X,Y ...) [--count N] [--offset DX,DY] [--quiet MS]\n"
                 "                     [--gap MS] [--timeout MS] [--per-turn K --turn-point X,Y] [--turn-timeout S]\n"
                 "                     [--samples FILE] [--verbose]\n"
                 "See the comment at the top of bench/xprobe.cpp.\n");
    std::exit(2);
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

struct Point {
    int x = 0;
    int y = 0;
};

struct Geometry {
    int x = 0;  // on the root window
    int y = 0;
    int width = 0;
    int height = 0;
};

double Number(const std::string& text, const char* what)
{
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    Fail(std::string("not a number for ") + what + ": " + text);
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

Point PointFrom(const std::string& text)
{
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    Point point;
    std::string rest;
    if (!(in >> point.x >> point.y) || (in >> rest))
        Fail("not a point X,Y: " + text);
    return point;
}

std::vector<Point> PointsFromFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        Fail("cannot read " + path);
    std::vector<Point> points;
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r,") == std::string::npos)
            continue;
        points.push_back(PointFrom(line));
    }
    return points;
}

// One connection to the X server with the Damage and XTest extensions, and the events it
// receives stamped with the time they were taken from it.
class Display {
public:
    Display()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            Fail("cannot open the display (is DISPLAY set?)");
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

        netWmPid_ = Atom("_NET_WM_PID");
        netWmName_ = Atom("_NET_WM_NAME");
    }

    ~Display() { xcb_disconnect(connection_); }

    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    xcb_window_t Root() const { return root_; }

    // The next event, or nothing once the monotonic clock reaches deadlineMs.
    std::optional<Event> Next(double deadlineMs)
    {
        for (;;) {
            if (xcb_generic_event_t* raw = xcb_poll_for_queued_event(connection_))
                return Event{Owned<xcb_generic_event_t>(raw), NowMs()};
            if (xcb_connection_has_error(connection_))
                Fail("the connection to the X server broke");
            xcb_flush(connection_);
            const double left = deadlineMs - NowMs();
            if (left <= 0)
                return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            const double whole = std::floor(left / 1e3);
            timespec wait{static_cast<time_t>(whole), static_cast<long>((left - whole * 1e3) * 1e6)};
            if (ppoll(&fd, 1, &wait, nullptr) < 0 && errno != EINTR)
                Fail(std::string("poll: ") + std::strerror(errno));
            if (fd.revents != 0) {
                if (xcb_generic_event_t* raw = xcb_poll_for_event(connection_))
                    return Event{Owned<xcb_generic_event_t>(raw), NowMs()};
            }
        }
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

    // Structure events of the window (map, unmap) come from its parent's substructure.
    void WatchMapping(xcb_window_t window)
    {
        Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            Fail("no window " + Hex(window));
        Select(tree->parent, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    }

    // Makes sure every request so far has reached the server.
    void Sync()
    {
        Owned<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    std::vector<xcb_window_t> Children(xcb_window_t window)
    {
        Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        if (!tree)
            return {};
        const xcb_window_t* first = xcb_query_tree_children(tree.get());
        return {first, first + xcb_query_tree_children_length(tree.get())};
    }

    xcb_window_t Parent(xcb_window_t window)
    {
        Owned<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
        return tree ? tree->parent : XCB_NONE;
    }

    bool Viewable(xcb_window_t window)
    {
        Owned<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    std::optional<std::uint32_t> Pid(xcb_window_t window)
    {
        Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1), nullptr));
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4)
            return std::nullopt;
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    }

    // Whether WM_NAME or _NET_WM_NAME is exactly the title; a window with neither has no title.
    bool TitleIs(xcb_window_t window, const std::string& title)
    {
        const xcb_get_property_cookie_t cookies[2] = {
            xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            xcb_get_property(connection_, 0, window, netWmName_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        };
        bool same = false;
        for (const xcb_get_property_cookie_t& cookie : cookies) {
            Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr));
            if (!reply || reply->type == XCB_NONE || reply->format != 8)
                continue;
            const char* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
            if (std::string(text, static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))) == title)
                same = true;
        }
        return same;
    }

    bool IsTitleProperty(xcb_atom_t atom) const { return atom == XCB_ATOM_WM_NAME || atom == netWmName_; }

    Geometry GeometryOf(xcb_window_t window)
    {
        Owned<xcb_get_geometry_reply_t> size(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
        Owned<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
        if (!size || !place)
            Fail("no window " + Hex(window));
        return {place->dst_x, place->dst_y, size->width, size->height};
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

    void PressKey(xcb_keysym_t keysym)
    {
        const xcb_keycode_t keycode = KeycodeOf(keysym);
        xcb_test_fake_input(connection_, XCB_KEY_PRESS, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_KEY_RELEASE, keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }

    static std::string Hex(xcb_window_t window)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%x", window);
        return text;
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
        if (!reply)
            Fail(std::string("no atom ") + name);
        return reply->atom;
    }

    xcb_keycode_t KeycodeOf(xcb_keysym_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        Owned<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
            connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<std::uint8_t>(count)),
            nullptr));
        if (!mapping)
            Fail("no keyboard mapping");
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int perKeycode = mapping->keysyms_per_keycode;
        for (int code = 0; code < count; ++code) {
            for (int i = 0; i < perKeycode; ++i) {
                if (keysyms[code * perKeycode + i] == keysym)
                    return static_cast<xcb_keycode_t>(setup->min_keycode + code);
            }
        }
        Fail("no key gives keysym " + Hex(keysym));
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    std::uint8_t damageNotify_ = 0;
    xcb_atom_t netWmPid_ = XCB_NONE;
    xcb_atom_t netWmName_ = XCB_NONE;
    std::map<xcb_window_t, std::uint32_t> masks_;
    std::map<xcb_window_t, xcb_damage_damage_t> damages_;
};

// The window an event is about, for the structure and property events used here.
xcb_window_t WindowOf(const Event& event)
{
    switch (event.Type()) {
    case XCB_CREATE_NOTIFY: return event.As<xcb_create_notify_event_t>().window;
    case XCB_MAP_NOTIFY: return event.As<xcb_map_notify_event_t>().window;
    case XCB_UNMAP_NOTIFY: return event.As<xcb_unmap_notify_event_t>().window;
    case XCB_REPARENT_NOTIFY: return event.As<xcb_reparent_notify_event_t>().window;
    case XCB_PROPERTY_NOTIFY: return event.As<xcb_property_notify_event_t>().window;
    default: return XCB_NONE;
    }
}

// Top-level windows are children of the root, or with a reparenting window manager children
// of its frames: both levels are watched for new windows, mapping and title changes.
void WatchTopLevel(Display& display, xcb_window_t window)
{
    display.Select(window, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE);
}

bool Matches(Display& display, xcb_window_t window, const std::string& title, std::optional<std::uint32_t> pid,
             xcb_window_t except)
{
    if (window == except || !display.Viewable(window) || !display.TitleIs(window, title))
        return false;
    return !pid || display.Pid(window) == pid;
}

// Waits for a viewable top-level window with exactly this title: looks once at the windows
// there are, then only at those that events say were mapped, reparented or retitled.
xcb_window_t FindWindow(Display& display, const std::string& title, std::optional<std::uint32_t> pid,
                        double timeoutMs, xcb_window_t except = XCB_NONE)
{
    const double deadline = NowMs() + timeoutMs;
    WatchTopLevel(display, display.Root());
    std::vector<xcb_window_t> candidates;
    for (xcb_window_t top : display.Children(display.Root())) {
        WatchTopLevel(display, top);
        candidates.push_back(top);
        for (xcb_window_t inner : display.Children(top)) {
            WatchTopLevel(display, inner);
            candidates.push_back(inner);
        }
    }
    display.Sync();  // selected before looking, so no change between the two is missed
    for (xcb_window_t window : candidates) {
        if (Matches(display, window, title, pid, except))
            return window;
    }
    while (auto event = display.Next(deadline)) {
        const xcb_window_t window = WindowOf(*event);
        switch (event->Type()) {
        case XCB_CREATE_NOTIFY:
        case XCB_REPARENT_NOTIFY:
            WatchTopLevel(display, window);
            break;
        case XCB_MAP_NOTIFY:
            if (Matches(display, window, title, pid, except))
                return window;
            for (xcb_window_t inner : display.Children(window)) {  // a frame mapped after its client
                if (Matches(display, inner, title, pid, except))
                    return inner;
            }
            break;
        case XCB_PROPERTY_NOTIFY:
            if (display.IsTitleProperty(event->As<xcb_property_notify_event_t>().atom) &&
                Matches(display, window, title, pid, except))
                return window;
            break;
        default: break;
        }
    }
    Fail("no viewable window titled \"" + title + "\" within " + Seconds(timeoutMs));
}

// The viewable top-level window nearest to the right of this one, of the same process when
// both tell their process.
xcb_window_t WindowRightOf(Display& display, xcb_window_t left)
{
    const Geometry from = display.GeometryOf(left);
    const auto pid = display.Pid(left);
    xcb_window_t best = XCB_NONE;
    int bestX = 0;
    for (xcb_window_t top : display.Children(display.Root())) {
        std::vector<xcb_window_t> level = display.Children(top);
        level.push_back(top);
        for (xcb_window_t window : level) {
            if (window == left || !display.Viewable(window))
                continue;
            const auto itsPid = display.Pid(window);
            if (pid && itsPid && *pid != *itsPid)
                continue;
            const Geometry place = display.GeometryOf(window);
            if (place.x + 8 < from.x + from.width || place.width < 8 || place.height < 8)
                continue;
            if (best == XCB_NONE || place.x < bestX) {
                best = window;
                bestX = place.x;
            }
        }
    }
    if (best == XCB_NONE)
        Fail("no window to the right of " + Display::Hex(left));
    return best;
}

// Command-line words after the command name.
class Arguments {
public:
    Arguments(int argc, char** argv, int first)
        : words_(argv + first, argv + argc)
    {
    }

    bool Done() const { return next_ >= words_.size(); }
    const std::string& Peek() const { return words_[next_]; }
    std::string Take()
    {
        if (Done())
            Usage();
        return words_[next_++];
    }
    std::string ValueOf(const std::string& option)
    {
        if (Done())
            Fail(option + " needs a value");
        return Take();
    }
    std::vector<std::string> Rest() { return {words_.begin() + static_cast<long>(next_), words_.end()}; }

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

struct WindowChoice {
    std::optional<xcb_window_t> id;
    std::optional<std::string> title;

    bool Take(const std::string& option, Arguments& args)
    {
        if (option == "--window")
            id = static_cast<xcb_window_t>(Whole(args.ValueOf(option), "--window"));
        else if (option == "--title")
            title = args.ValueOf(option);
        else
            return false;
        return true;
    }

    xcb_window_t Resolve(Display& display, double timeoutMs) const
    {
        if (id)
            return *id;
        if (title)
            return FindWindow(display, *title, std::nullopt, timeoutMs);
        Fail("give --window ID or --title TITLE");
    }
};

void Print(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Print(const char* format, ...)
{
    va_list list;
    va_start(list, format);
    std::vfprintf(stdout, format, list);
    va_end(list);
    std::fflush(stdout);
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

// Stays the program's parent until it ends; SIGTERM or SIGINT here ends it too.
[[noreturn]] void KeepUntilEnd(pid_t pid)
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGCHLD);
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

int Start(Arguments& args)
{
    bool keep = false;
    bool firstWindow = false;
    bool verbose = false;
    double timeoutMs = 30000;
    std::string log = "/dev/null";
    while (!args.Done() && args.Peek().rfind("--", 0) == 0) {
        const std::string option = args.Take();
        if (option == "--keep")
            keep = true;
        else if (option == "--first-window")
            firstWindow = true;
        else if (option == "--verbose")
            verbose = true;
        else if (option == "--timeout")
            timeoutMs = Number(args.ValueOf(option), "--timeout") * 1e3;
        else if (option == "--log")
            log = args.ValueOf(option);
        else if (option == "--")
            break;
        else
            Usage();
    }
    const std::vector<std::string> command = args.Rest();
    if (command.empty())
        Usage();

    // Signals for --keep are taken with sigwait; blocked from here on, and unblocked in the child.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGCHLD);
    sigprocmask(SIG_BLOCK, &signals, nullptr);

    Display display;
    WatchTopLevel(display, display.Root());
    display.Sync();

    double execMs = 0;
    const pid_t pid = Launch(command, log, execMs);
    const double deadline = execMs + timeoutMs;

    std::map<xcb_window_t, double> firstDamage;
    xcb_window_t mapped = XCB_NONE;
    double mappedMs = 0;
    for (;;) {
        if (mapped != XCB_NONE && firstDamage.count(mapped) != 0)
            break;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            Fail("the program ended before its first window was mapped and painted");
        if (NowMs() > deadline) {
            EndProgram(pid);
            Fail("no window of the program mapped and painted within " + Seconds(timeoutMs));
        }
        auto event = display.Next(std::min(deadline, NowMs() + 100));  // a look at the program now and then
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
            if (verbose)
                std::fprintf(stderr, "%.2f ms: %s mapped\n", event->ms - execMs, Display::Hex(window).c_str());
            if (mapped == XCB_NONE) {
                const auto itsPid = display.Pid(window);
                if (itsPid ? *itsPid == static_cast<std::uint32_t>(pid) : firstWindow) {
                    mapped = window;
                    mappedMs = event->ms;
                }
            }
            break;
        default:
            if (display.IsDamage(*event)) {
                const auto& damage = event->As<xcb_damage_notify_event_t>();
                firstDamage.emplace(damage.drawable, event->ms);
                if (verbose)
                    std::fprintf(stderr, "%.2f ms: damage on %s, %dx%d+%d+%d\n", event->ms - execMs,
                                 Display::Hex(damage.drawable).c_str(), damage.area.width, damage.area.height,
                                 damage.area.x, damage.area.y);
            }
            break;
        }
    }
    Print("mapped_ms=%.2f painted_ms=%.2f pid=%d window=%s\n", mappedMs - execMs, firstDamage[mapped] - execMs,
          static_cast<int>(pid), Display::Hex(mapped).c_str());
    if (keep) {
        std::fclose(stdout);  // whoever reads the line is not kept waiting for more
        KeepUntilEnd(pid);
    }
    EndProgram(pid);
    return 0;
}

// --- find, click, key -------------------------------------------------------------------------

int Find(Arguments& args)
{
    std::optional<std::string> title;
    std::optional<std::uint32_t> pid;
    double timeoutMs = 30000;
    while (!args.Done()) {
        const std::string word = args.Take();
        if (word == "--pid")
            pid = static_cast<std::uint32_t>(Whole(args.ValueOf(word), "--pid"));
        else if (word == "--timeout")
            timeoutMs = Number(args.ValueOf(word), "--timeout") * 1e3;
        else if (!title)
            title = word;
        else
            Usage();
    }
    if (!title)
        Usage();
    Display display;
    const xcb_window_t window = FindWindow(display, *title, pid, timeoutMs);
    const Geometry place = display.GeometryOf(window);
    const auto itsPid = display.Pid(window);
    Print("window=%s x=%d y=%d width=%d height=%d pid=%d\n", Display::Hex(window).c_str(), place.x, place.y,
          place.width, place.height, itsPid ? static_cast<int>(*itsPid) : 0);
    return 0;
}

// Waits for the window to be unmapped and, with remap, mapped again.
void WaitForMapping(Display& display, xcb_window_t window, bool remap, double startMs, double timeoutMs)
{
    const double deadline = startMs + timeoutMs;
    bool unmapped = false;
    while (auto event = display.Next(deadline)) {
        if (WindowOf(*event) != window)
            continue;
        if (event->Type() == XCB_UNMAP_NOTIFY) {
            unmapped = true;
            if (!remap)
                return;
        } else if (event->Type() == XCB_MAP_NOTIFY && unmapped) {
            Print("remapped_ms=%.2f\n", event->ms - startMs);
            return;
        }
    }
    Fail(std::string("the window was not ") + (remap ? "unmapped and mapped again" : "unmapped") + " within " +
         Seconds(timeoutMs));
}

int ClickOrKey(Arguments& args, bool key)
{
    WindowChoice choice;
    std::vector<std::string> words;
    bool waitUnmap = false;
    bool waitRemap = false;
    double timeoutMs = 30000;
    while (!args.Done()) {
        const std::string word = args.Take();
        if (choice.Take(word, args))
            continue;
        if (word == "--wait-unmap")
            waitUnmap = true;
        else if (word == "--wait-remap" && !key)
            waitRemap = true;
        else if (word == "--timeout")
            timeoutMs = Number(args.ValueOf(word), "--timeout") * 1e3;
        else if (word.rfind("--", 0) == 0)
            Usage();
        else
            words.push_back(word);
    }
    if (words.size() != (key ? 1u : 2u))
        Usage();

    Display display;
    const xcb_window_t window = choice.Resolve(display, timeoutMs);
    display.WatchMapping(window);
    display.Sync();
    const Geometry place = display.GeometryOf(window);
    double startMs = 0;
    if (key) {
        xcb_keysym_t keysym = 0;
        const std::string& name = words[0];
        if (name == "Return")
            keysym = KeysymReturn;
        else if (name == "Escape")
            keysym = KeysymEscape;
        else if (name == "Tab")
            keysym = KeysymTab;
        else if (name == "space")
            keysym = KeysymSpace;
        else
            keysym = static_cast<xcb_keysym_t>(Whole(name, "KEY"));
        // Without a window manager the keyboard goes where the pointer is.
        display.MovePointer(place.x + place.width / 2, place.y + place.height / 2);
        display.Sync();
        startMs = NowMs();
        display.PressKey(keysym);
    } else {
        display.MovePointer(place.x + static_cast<int>(Whole(words[0], "X")),
                            place.y + static_cast<int>(Whole(words[1], "Y")));
        display.Sync();
        startMs = NowMs();
        display.ClickButton();
    }
    display.Sync();
    if (waitUnmap || waitRemap)
        WaitForMapping(display, window, waitRemap, startMs, timeoutMs);
    return 0;
}

// --- clicks -----------------------------------------------------------------------------------

struct ClickRun {
    Display& display;
    xcb_window_t clicked;
    xcb_window_t target;
    Point offset;
    double quietMs;
    double gapMs;
    double timeoutMs;
    bool shown = true;
    long hidings = 0;

    // Lets at least gapMs pass and the target stay quiet for quietMs; what is drawn
    // meanwhile is not measured.
    void Settle(double atLeastMs)
    {
        const double start = NowMs();
        const double latest = start + 10000;
        double lastDamage = start;
        for (;;) {
            const double until = std::min(latest, std::max(start + atLeastMs, lastDamage + quietMs));
            auto event = display.Next(until);
            if (!event)
                return;
            Note(*event);
            if (display.IsDamageOn(*event, target))
                lastDamage = event->ms;
        }
    }

    // Follows the clicked window's mapping: a turn change hides it for the pause.
    void Note(const Event& event)
    {
        if (WindowOf(event) != clicked)
            return;
        if (event.Type() == XCB_UNMAP_NOTIFY) {
            shown = false;
            ++hidings;
        } else if (event.Type() == XCB_MAP_NOTIFY) {
            shown = true;
        }
    }

    // Waits until the clicked window has been hidden since `hidingsBefore`.
    bool WaitUntilHidden(long hidingsBefore, double deadlineMs)
    {
        while (hidings == hidingsBefore) {
            auto event = display.Next(deadlineMs);
            if (!event)
                return false;
            Note(*event);
        }
        return true;
    }

    // Waits until the clicked window has been hidden since `hidingsBefore` and shown again.
    bool WaitUntilShownAgain(long hidingsBefore, double deadlineMs)
    {
        while (hidings == hidingsBefore || !shown) {
            auto event = display.Next(deadlineMs);
            if (!event)
                return false;
            Note(*event);
        }
        return true;
    }

    // Moves the pointer to the point, settles, then clicks; returns the time of the press.
    double Click(Point point)
    {
        const Geometry place = display.GeometryOf(clicked);
        display.MovePointer(place.x + offset.x + point.x, place.y + offset.y + point.y);
        Settle(gapMs);
        const double pressMs = NowMs();
        display.ClickButton();
        return pressMs;
    }

    struct Repaint {
        double firstMs = -1;  // from the press; negative when nothing was drawn
        double lastMs = -1;
        int damages = 0;
    };

    Repaint MeasureFrom(double pressMs)
    {
        Repaint repaint;
        for (;;) {
            const double deadline = repaint.damages == 0 ? pressMs + timeoutMs : pressMs + repaint.lastMs + quietMs;
            auto event = display.Next(deadline);
            if (!event)
                return repaint;
            Note(*event);
            if (!display.IsDamageOn(*event, target))
                continue;
            if (repaint.damages++ == 0)
                repaint.firstMs = event->ms - pressMs;
            repaint.lastMs = event->ms - pressMs;
        }
    }
};

double Percentile(const std::vector<double>& sorted, double fraction)
{
    // Nearest rank: the smallest value with at least this fraction of the values at or below it.
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}

int Clicks(Arguments& args)
{
    WindowChoice clickedChoice;
    std::optional<xcb_window_t> targetId;
    std::optional<std::string> targetTitle;
    bool targetRight = false;
    std::vector<Point> points;
    long count = 100;
    Point offset;
    double quietMs = 30;
    double gapMs = 50;
    double timeoutMs = 1000;
    long perTurn = 0;
    std::optional<Point> turnPoint;
    double turnTimeoutMs = 10000;
    std::string samplesPath;
    bool verbose = false;
    while (!args.Done()) {
        const std::string word = args.Take();
        if (clickedChoice.Take(word, args))
            continue;
        if (word == "--target")
            targetId = static_cast<xcb_window_t>(Whole(args.ValueOf(word), "--target"));
        else if (word == "--target-title")
            targetTitle = args.ValueOf(word);
        else if (word == "--target-right")
            targetRight = true;
        else if (word == "--points") {
            const std::vector<Point> more = PointsFromFile(args.ValueOf(word));
            points.insert(points.end(), more.begin(), more.end());
        } else if (word == "--point")
            points.push_back(PointFrom(args.ValueOf(word)));
        else if (word == "--count")
            count = Whole(args.ValueOf(word), "--count");
        else if (word == "--offset")
            offset = PointFrom(args.ValueOf(word));
        else if (word == "--quiet")
            quietMs = Number(args.ValueOf(word), "--quiet");
        else if (word == "--gap")
            gapMs = Number(args.ValueOf(word), "--gap");
        else if (word == "--timeout")
            timeoutMs = Number(args.ValueOf(word), "--timeout");
        else if (word == "--per-turn")
            perTurn = Whole(args.ValueOf(word), "--per-turn");
        else if (word == "--turn-point")
            turnPoint = PointFrom(args.ValueOf(word));
        else if (word == "--turn-timeout")
            turnTimeoutMs = Number(args.ValueOf(word), "--turn-timeout") * 1e3;
        else if (word == "--samples")
            samplesPath = args.ValueOf(word);
        else if (word == "--verbose")
            verbose = true;
        else
            Usage();
    }
    if (points.empty() || count < 1 || (perTurn > 0) != turnPoint.has_value() || perTurn < 0)
        Usage();

    Display display;
    const xcb_window_t clicked = clickedChoice.Resolve(display, 30000);
    xcb_window_t target = XCB_NONE;
    if (targetId)
        target = *targetId;
    else if (targetTitle)
        target = FindWindow(display, *targetTitle, display.Pid(clicked), 30000, clicked);
    else if (targetRight)
        target = WindowRightOf(display, clicked);
    else
        Fail("give --target ID, --target-title TITLE or --target-right");
    if (verbose)
        std::fprintf(stderr, "clicking %s, timing repaints of %s\n", Display::Hex(clicked).c_str(),
                     Display::Hex(target).c_str());

    display.WatchMapping(clicked);
    display.WatchDamage(target);
    display.Sync();

    ClickRun run{display, clicked, target, offset, quietMs, gapMs, timeoutMs};
    std::vector<double> samples;
    long missed = 0;
    long turns = 0;
    long ownTurns = 0;  // turn changes the program made without the turn point's click
    long turnRetries = 0;  // turn points clicked twice as the first click changed nothing
    long inTurn = 0;
    for (long i = 0; i < count; ++i) {
        if (!run.shown) {
            // The program changed turns by itself (a throw more than expected): wait for the
            // pause to end and start a new turn.
            ++ownTurns;
            inTurn = 0;
            if (verbose)
                std::fprintf(stderr, "the clicked window was hidden before click %ld: waiting for it\n", i + 1);
            if (!run.WaitUntilShownAgain(run.hidings - 1, NowMs() + turnTimeoutMs))
                Fail("the clicked window was hidden and not shown again");
            run.Settle(4 * gapMs);
        }
        const Point point = points[static_cast<std::size_t>(i) % points.size()];
        const double pressMs = run.Click(point);
        const ClickRun::Repaint repaint = run.MeasureFrom(pressMs);
        if (repaint.damages == 0)
            ++missed;
        else
            samples.push_back(repaint.lastMs);
        if (verbose)
            std::fprintf(stderr, "click %ld at %d,%d: first %.2f ms, last %.2f ms, %d damage events\n", i + 1,
                         point.x, point.y, repaint.firstMs, repaint.lastMs, repaint.damages);

        if (perTurn > 0 && ++inTurn == perTurn && i + 1 < count && run.shown) {
            inTurn = 0;
            ++turns;
            const long hidings = run.hidings;
            double turnMs = run.Click(*turnPoint);
            if (!run.WaitUntilHidden(hidings, turnMs + timeoutMs)) {
                // The press was lost somewhere: once more, then give up.
                ++turnRetries;
                if (verbose)
                    std::fprintf(stderr, "turn %ld: the clicked window stayed up; clicking again\n", turns);
                turnMs = run.Click(*turnPoint);
            }
            if (!run.WaitUntilShownAgain(hidings, turnMs + turnTimeoutMs))
                Fail("turn " + std::to_string(turns) + ": the clicked window was not hidden and shown again");
            run.Settle(4 * gapMs);
        }
    }

    if (!samplesPath.empty()) {
        std::ofstream out(samplesPath);
        for (double sample : samples)
            out << sample << '\n';
    }
    if (samples.empty())
        Fail("no click was followed by a repaint of the target");
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double sample : sorted)
        sum += sample;
    Print("clicks=%zu missed=%ld turns=%ld own_turns=%ld turn_retries=%ld p50_ms=%.2f p95_ms=%.2f mean_ms=%.2f "
          "min_ms=%.2f max_ms=%.2f\n",
          sorted.size(), missed, turns, ownTurns, turnRetries, Percentile(sorted, 0.50), Percentile(sorted, 0.95),
          sum / static_cast<double>(sorted.size()), sorted.front(), sorted.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        Usage();
    const std::string command = argv[1];
    Arguments args(argc, argv, 2);
    if (command == "start")
        return Start(args);
    if (command == "find")
        return Find(args);
    if (command == "click")
        return ClickOrKey(args, false);
    if (command == "key")
        return ClickOrKey(args, true);
    if (command == "clicks")
        return Clicks(args);
    Usage();
}
