// Starts a program and reports how long it takes until its first top-level
// window is mapped and painted, and the program's peak memory and the CPU time
// it has used at that moment.
//
// usage: bench_startup_probe [--any-owner] <program> [arguments...]
// prints: <milliseconds to mapped> <milliseconds to painted> <peak RSS in KiB>
//         <milliseconds of CPU time>
//
// CPU time counts only the program's own threads, so it moves less than the
// clock when other work shares the machine.
//
// It waits until the window manager lists no window, then polls the X server
// about every millisecond: the client list for a window owned by the new
// process (with --any-owner, any window: Wine's windows carry the Windows
// process's id, not the id of the wine command started), then the pixel at
// the screen's centre, where the maximised window is, until it differs from
// what the screen showed there before.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<uint32_t> cardinals(xcb_connection_t *c, xcb_window_t w, xcb_atom_t property,
                                xcb_atom_t type)
{
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

std::optional<uint32_t> pixelAt(xcb_connection_t *c, xcb_window_t root, int x, int y)
{
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 1, 1, ~0u),
        nullptr));
    if (!reply || xcb_get_image_data_length(reply.get()) < 4)
        return std::nullopt;
    uint32_t value = 0;
    std::memcpy(&value, xcb_get_image_data(reply.get()), 4);
    return value & 0xffffffu;
}

long peakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Time on a CPU of all the process's threads, from the scheduler's counters.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::unique_ptr<DIR, int (*)(DIR *)> dir(opendir(tasks.c_str()), closedir);
    if (!dir)
        return -1;
    double nanoseconds = 0;
    while (const dirent *entry = readdir(dir.get())) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu)
            nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    const bool anyOwner = argc > 1 && std::strcmp(argv[1], "--any-owner") == 0;
    char **command = argv + (anyOwner ? 2 : 1);
    if (!*command) {
        std::fprintf(stderr, "usage: %s [--any-owner] <program> [arguments...]\n", argv[0]);
        return 2;
    }
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    // The program probed before may still have its window on the screen for
    // a moment after it was killed; a window of the same colour at the centre
    // would then never seem painted.
    const auto waited = Clock::now();
    while (!cardinals(c, screen->root, clientList, XCB_ATOM_WINDOW).empty()) {
        if (msSince(waited) > 5000) {
            std::fprintf(stderr, "another program's window stays on the screen\n");
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const int centreX = screen->width_in_pixels / 2, centreY = screen->height_in_pixels / 2;
    const auto before = pixelAt(c, screen->root, centreX, centreY);

    const auto start = Clock::now();
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // Should the probe be killed outright, the program goes with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        execvp(command[0], command);
        _exit(127);
    }

    double mapped = -1, painted = -1;
    long peak = -1;
    double cpu = -1;
    while (msSince(start) < 20000) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "the program ended before showing a window\n");
            return 1;
        }
        if (mapped < 0) {
            for (uint32_t window : cardinals(c, screen->root, clientList, XCB_ATOM_WINDOW)) {
                const auto owner = cardinals(c, window, wmPid, XCB_ATOM_CARDINAL);
                if (anyOwner || (!owner.empty() && owner.front() == static_cast<uint32_t>(pid))) {
                    mapped = msSince(start);
                    break;
                }
            }
        }
        if (mapped >= 0) {
            const auto now = pixelAt(c, screen->root, centreX, centreY);
            if (now && now != before) {
                painted = msSince(start);
                peak = peakKiB(pid);
                cpu = cpuMs(pid);
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(c);
    if (painted < 0) {
        std::fprintf(stderr, "no painted window within 20 s\n");
        return 1;
    }
    std::printf("%.1f %.1f %ld %.1f\n", mapped, painted, peak, cpu);
    return 0;
}
