// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// firstpaint: starts a program on the current X display and tells how long
// it took from its exec to the first painted frame of its main window, and
// its peak resident memory shortly after.
//
//   firstpaint [--settle-ms N] [--timeout-ms N] [--poll-us N] [--region N]
//              [--root-colour RRGGBB] -- program [args...]
//
// "Painted" means: a pixel of a watched square at the centre of the
// program's first viewable window (found by its _NET_WM_PID) differs on the
// screen from what the root showed there before the program started. Qt
// creates its windows without a background, so the server shows the root
// through them until the program's first frame arrives. The root is first
// given one plain colour that no program here paints, so that neither a
// black window nor a window manager's frame (which is outside the client
// window) is mistaken for the program's frame.
//
// Prints one line:
//   first_paint_ms=.. cpu_ms=.. mapped_ms=.. vmhwm_kb=.. vmrss_kb=.. private_dirty_kb=..
//   settled_pct=.. polls=.. pixel=RRGGBB
// cpu_ms is the CPU time the program had used by its first frame, mapped_ms
// when the window was first seen viewable; vmhwm/vmrss come from
// /proc/<pid>/status and private_dirty from /proc/<pid>/smaps_rollup after
// the settle time, just before the program is killed; settled_pct is the
// share of the watched square that the first frame already showed as it
// looks after the settle time (below 100 when a program shows a bare
// background first and its content later); pixel is the watched square's
// centre pixel in that frame, to tell whose paint it was.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <signal.h>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/wait.h>

namespace {

struct Options {
    long settleMs = 500;
    long timeoutMs = 20000;
    long pollUs = 1000;
    int region = 64;
    unsigned long rootRgb = 0xB0307C;
    char** command = nullptr;
};

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void SleepUs(long us) {
    timespec ts{us / 1000000, (us % 1000000) * 1000};
    while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
    }
}

// Windows may vanish between a query and the next; such errors only mean
// "not this one".
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

[[noreturn]] void Usage() {
    std::fputs(
        "usage: firstpaint [--settle-ms N] [--timeout-ms N] [--poll-us N] [--region N]\n"
        "                  [--root-colour RRGGBB] -- program [args...]\n",
        stderr);
    std::exit(2);
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            if (i + 1 >= argc)
                Usage();
            o.command = argv + i + 1;
            return o;
        }
        if (i + 1 >= argc)
            Usage();
        const char* v = argv[++i];
        if (a == "--settle-ms")
            o.settleMs = std::strtol(v, nullptr, 10);
        else if (a == "--timeout-ms")
            o.timeoutMs = std::strtol(v, nullptr, 10);
        else if (a == "--poll-us")
            o.pollUs = std::strtol(v, nullptr, 10);
        else if (a == "--region")
            o.region = static_cast<int>(std::strtol(v, nullptr, 10));
        else if (a == "--root-colour")
            o.rootRgb = std::strtoul(v, nullptr, 16);
        else
            Usage();
    }
    Usage();
}

// A TrueColor pixel value for 0xRRGGBB on the default visual.
unsigned long PixelFor(Display* dpy, unsigned long rgb) {
    XColor color{};
    color.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257);
    color.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257);
    color.blue = static_cast<unsigned short>((rgb & 0xFF) * 257);
    color.flags = DoRed | DoGreen | DoBlue;
    XAllocColor(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), &color);
    return color.pixel;
}

long WindowPid(Display* dpy, Window w, Atom netWmPid) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && type == XA_CARDINAL && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// The first viewable window of the process, searched down from the root a
// few levels deep (a window manager reparents clients into its frames).
Window FindWindowOf(Display* dpy, Window parent, long pid, Atom netWmPid, int depth) {
    Window rootRet = 0, parentRet = 0;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, parent, &rootRet, &parentRet, &children, &n))
        return 0;
    Window found = 0;
    for (unsigned int i = n; i-- > 0 && !found;) {  // topmost first
        XWindowAttributes wa{};
        if (!XGetWindowAttributes(dpy, children[i], &wa) || wa.map_state != IsViewable)
            continue;
        if (wa.width >= 32 && wa.height >= 32 && WindowPid(dpy, children[i], netWmPid) == pid)
            found = children[i];
        else if (depth > 0)
            found = FindWindowOf(dpy, children[i], pid, netWmPid, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

bool WatchedRect(Display* dpy, Window w, int region, int screenW, int screenH, Rect& out) {
    XWindowAttributes wa{};
    if (!XGetWindowAttributes(dpy, w, &wa) || wa.map_state != IsViewable)
        return false;
    int ax = 0, ay = 0;
    Window child = 0;
    if (!XTranslateCoordinates(dpy, w, wa.root, 0, 0, &ax, &ay, &child))
        return false;
    const int side = region;
    int x = ax + wa.width / 2 - side / 2;
    int y = ay + wa.height / 2 - side / 2;
    int x2 = x + side, y2 = y + side;
    x = std::max(x, std::max(ax, 0));
    y = std::max(y, std::max(ay, 0));
    x2 = std::min(x2, std::min(ax + wa.width, screenW));
    y2 = std::min(y2, std::min(ay + wa.height, screenH));
    if (x2 <= x || y2 <= y)
        return false;
    out = {x, y, x2 - x, y2 - y};
    return true;
}

// CPU time the process has run so far, all its live threads together, from
// the scheduler's nanosecond counts; far less sensitive than the wall clock
// to other load on the machine.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double run = 0;
        if (schedstat >> run)
            ns += run;
    }
    closedir(dir);
    return ns / 1e6;
}

// A "Key: N kB" line of one of the process's files in /proc.
long ProcKb(pid_t pid, const char* file, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    const std::size_t keyLen = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, keyLen, key) == 0 && line.size() > keyLen && line[keyLen] == ':')
            return std::strtol(line.c_str() + keyLen + 1, nullptr, 10);
    }
    return -1;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        SleepUs(5000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = Parse(argc, argv);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fputs("firstpaint: cannot open the X display\n", stderr);
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    const int screen = DefaultScreen(dpy);
    const Window root = RootWindow(dpy, screen);
    const int screenW = DisplayWidth(dpy, screen);
    const int screenH = DisplayHeight(dpy, screen);
    const Atom netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);

    XSetWindowBackground(dpy, root, PixelFor(dpy, opt.rootRgb));
    XClearWindow(dpy, root);
    XSync(dpy, False);
    XImage* before = XGetImage(dpy, root, 0, 0, static_cast<unsigned>(screenW),
                               static_cast<unsigned>(screenH), AllPlanes, ZPixmap);
    if (!before) {
        std::fputs("firstpaint: cannot read the root window\n", stderr);
        return 2;
    }

    const double t0 = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(opt.command[0], opt.command);
        std::perror("firstpaint: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("firstpaint: fork");
        return 2;
    }

    Window target = 0;
    Rect watched;
    XImage* firstFrame = nullptr;
    double mappedMs = -1, paintMs = -1, cpuMs = -1;
    long polls = 0;
    unsigned long seenPixel = 0;
    while (paintMs < 0) {
        const double now = NowMs();
        if (now - t0 > static_cast<double>(opt.timeoutMs))
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "firstpaint: the program ended before painting (status %d)\n",
                         status);
            return 1;
        }
        ++polls;
        if (!target) {
            target = FindWindowOf(dpy, root, pid, netWmPid, 3);
            if (target)
                mappedMs = NowMs() - t0;
        }
        Rect r;
        if (target && WatchedRect(dpy, target, opt.region, screenW, screenH, r)) {
            XImage* img = XGetImage(dpy, root, r.x, r.y, static_cast<unsigned>(r.w),
                                    static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
            if (img) {
                bool differs = false;
                for (int y = 0; y < r.h && !differs; ++y)
                    for (int x = 0; x < r.w && !differs; ++x)
                        differs = XGetPixel(img, x, y) != XGetPixel(before, r.x + x, r.y + y);
                seenPixel = XGetPixel(img, r.w / 2, r.h / 2);
                if (differs) {
                    paintMs = NowMs() - t0;
                    cpuMs = CpuMs(pid);
                    watched = r;
                    firstFrame = img;
                } else {
                    XDestroyImage(img);
                }
            }
        }
        if (paintMs < 0)
            SleepUs(opt.pollUs);
    }
    if (paintMs < 0) {
        std::fputs("firstpaint: no painted frame before the time-out\n", stderr);
        Stop(pid);
        return 1;
    }
    SleepUs(opt.settleMs * 1000);
    const long hwm = ProcKb(pid, "status", "VmHWM");
    const long rss = ProcKb(pid, "status", "VmRSS");
    const long privateDirty = ProcKb(pid, "smaps_rollup", "Private_Dirty");
    // The same square once the program has settled, where it has not moved.
    double settledPct = -1;
    if (XImage* settled =
            XGetImage(dpy, root, watched.x, watched.y, static_cast<unsigned>(watched.w),
                      static_cast<unsigned>(watched.h), AllPlanes, ZPixmap)) {
        long same = 0;
        for (int y = 0; y < watched.h; ++y)
            for (int x = 0; x < watched.w; ++x)
                same += XGetPixel(settled, x, y) == XGetPixel(firstFrame, x, y);
        settledPct = 100.0 * static_cast<double>(same) / (watched.w * watched.h);
        XDestroyImage(settled);
    }
    Stop(pid);
    XDestroyImage(firstFrame);
    XDestroyImage(before);
    XCloseDisplay(dpy);
    std::printf(
        "first_paint_ms=%.2f cpu_ms=%.2f mapped_ms=%.2f vmhwm_kb=%ld vmrss_kb=%ld "
        "private_dirty_kb=%ld settled_pct=%.1f polls=%ld pixel=%06lx\n",
        paintMs, cpuMs, mappedMs, hwm, rss, privateDirty, settledPct, polls, seenPixel);
    return 0;
}
