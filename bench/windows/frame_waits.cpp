// Ways a Windows program can wait for its next frame at 60 Hz, without Qt:
// what each costs the processor, measured from outside (bench/wine-flight
// reads the process's processor time from /proc while this runs under Wine).
//
// usage: bench_frame_waits.exe <way> <seconds>
//
// Ways: "timer-per-frame" starts and stops a multimedia timer for every frame,
// as a Qt precise timer restarted for each frame does; "periodic-timer" keeps
// one multimedia timer running; "wait-timeout" gives Windows' own wait a
// time-out, with millisecond system ticks, as the programs' frame pacer does.
// Prints the frames it waited for.
#include <windows.h>

#include <mmsystem.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT frameMs = 16;
constexpr UINT tickMessage = WM_APP + 1;

HWND target;

void CALLBACK postTick(UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    PostMessageW(target, tickMessage, 0, 0);
}

UINT startTimer()
{
    return timeSetEvent(frameMs, 1, postTick, 0,
                        TIME_CALLBACK_FUNCTION | TIME_PERIODIC | TIME_KILL_SYNCHRONOUS);
}

// Waits for messages, as Qt's event dispatcher does, until a tick comes.
void waitForTick()
{
    for (;;) {
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT,
                                    MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
        MSG message;
        bool ticked = false;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ticked = ticked || message.message == tickMessage;
            DispatchMessageW(&message);
        }
        if (ticked)
            return;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_frame_waits.exe <way> <seconds>\n");
        return 2;
    }
    const char *way = argv[1];
    const DWORD duration = DWORD(std::atof(argv[2]) * 1000);
    target = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

    long frames = 0;
    const DWORD started = GetTickCount();
    if (std::strcmp(way, "timer-per-frame") == 0) {
        while (GetTickCount() - started < duration) {
            const UINT timer = startTimer();
            waitForTick();
            timeKillEvent(timer);
            ++frames;
        }
    } else if (std::strcmp(way, "periodic-timer") == 0) {
        const UINT timer = startTimer();
        while (GetTickCount() - started < duration) {
            waitForTick();
            ++frames;
        }
        timeKillEvent(timer);
    } else if (std::strcmp(way, "wait-timeout") == 0) {
        timeBeginPeriod(1);
        while (GetTickCount() - started < duration) {
            MsgWaitForMultipleObjectsEx(0, nullptr, frameMs, QS_ALLINPUT,
                                        MWMO_ALERTABLE | MWMO_INPUTAVAILABLE);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            ++frames;
        }
        timeEndPeriod(1);
    } else {
        std::fprintf(stderr, "unknown way %s\n", way);
        return 2;
    }
    std::printf("%s: %ld frames in %.1f s\n", way, frames, duration / 1000.0);
    return 0;
}
