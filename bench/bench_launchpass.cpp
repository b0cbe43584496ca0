#include "launch/launchcontrols.h"
#include "launch/launchdemo.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using orvana::LaunchDemo;

// The window's controls held in memory, with the real event pump, so the
// launch loop runs headless at the speed it would with nothing on screen.
// It is not a test double: it records nothing, which keeps its own memory
// flat over millions of passes.
class HeadlessControls : public orvana::LaunchControls
{
public:
    // Keeps the loop going for as long as the benchmark's state asks.
    void runWhile(benchmark::State &state) { m_state = &state; }

    // Keeps the loop going for a fixed number of passes.
    void runPasses(long passes)
    {
        m_state = nullptr;
        m_passesLeft = passes;
    }

    float rocketTop() const override { return m_top; }
    void setRocketTop(float twips) override { m_top = twips; }
    std::string speedText() const override { return m_text; }
    void setSpeedText(std::string_view text) override { m_text = text; }
    void showSpeedBox() override {}
    void focusSpeedBox() override {}
    void setLaunchEnabled(bool enabled) override { m_launchEnabled = enabled; }
    void showPrompt() override {}

    bool processPendingEvents() override
    {
        QCoreApplication::processEvents();
        if (m_state)
            return m_state->KeepRunning();
        return --m_passesLeft > 0;
    }

private:
    float m_top = orvana::launchPadTop;
    std::string m_text = "7";
    bool m_launchEnabled = false;
    benchmark::State *m_state = nullptr;
    long m_passesLeft = 0;
};

void bareLoop(benchmark::State &state)
{
    while (state.KeepRunning())
        QCoreApplication::processEvents();
}

void launchPass(benchmark::State &state)
{
    HeadlessControls controls;
    LaunchDemo demo(controls);
    controls.runWhile(state);
    demo.launchClicked();
}

// The pass alone, without the pump, to show what the demo's own work costs.
void passOnly(benchmark::State &state)
{
    HeadlessControls controls;
    LaunchDemo demo(controls);
    for (auto _ : state)
        demo.pass();
}

template <typename Work> double secondsOf(const Work &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alternates short batches of the two loops and keeps the median of their
// ratios, so that a burst of load from other processes spoils a few pairs
// rather than one whole side of the comparison. Which loop goes first swaps
// from pair to pair, so that neither always runs on a warmer cache.
void pairedRatio(benchmark::State &state)
{
    constexpr int pairs = 201;
    constexpr long batch = 2000;

    HeadlessControls controls;
    LaunchDemo demo(controls);
    const auto bare = [] {
        for (long i = 0; i < batch; ++i)
            QCoreApplication::processEvents();
    };
    const auto launch = [&] {
        controls.runPasses(batch);
        demo.launchClicked();
    };

    for (auto _ : state) {
        std::vector<double> ratios;
        for (int pair = 0; pair < pairs; ++pair) {
            const bool bareFirst = pair % 2 == 0;
            const double first = bareFirst ? secondsOf(bare) : secondsOf(launch);
            const double second = bareFirst ? secondsOf(launch) : secondsOf(bare);
            ratios.push_back(bareFirst ? second / first : first / second);
        }
        const auto middle = ratios.begin() + std::ssize(ratios) / 2;
        std::nth_element(ratios.begin(), middle, ratios.end());
        state.counters["median_ratio"] = *middle;
    }
}

// Reads one "Name:   1234 kB" line of /proc/self/status, in kB.
double statusKilobytes(std::string_view name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':')
            return std::stod(line.substr(name.size() + 1));
    }
    return std::numeric_limits<double>::quiet_NaN();
}

constexpr long shortFlight = 1000;
constexpr long longFlight = 10'000'000;

void launchMemory(benchmark::State &state)
{
    for (auto _ : state) {
        HeadlessControls controls;
        LaunchDemo demo(controls);
        controls.runPasses(shortFlight);
        demo.launchClicked();
        const double rssShort = statusKilobytes("VmRSS");
        const double peakShort = statusKilobytes("VmHWM");
        controls.runPasses(longFlight - shortFlight);
        demo.launchClicked();
        state.counters["rss_1k_kB"] = rssShort;
        state.counters["peak_1k_kB"] = peakShort;
        state.counters["rss_10M_kB"] = statusKilobytes("VmRSS");
        state.counters["peak_10M_kB"] = statusKilobytes("VmHWM");
    }
}

// Many short repetitions, which bench/launch-pass interleaves at random, so
// that load from other processes falls on both loops alike.
BENCHMARK(bareLoop)->Repetitions(10)->MinTime(0.2);
BENCHMARK(launchPass)->Repetitions(10)->MinTime(0.2);
BENCHMARK(passOnly);
BENCHMARK(pairedRatio)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(launchMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// Prints every run as usual and keeps what the summary needs.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only a terminal, so that logs stay readable.
    SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            keepFastest(m_fastestRealNs, name, run.GetAdjustedRealTime());
            keepFastest(m_fastestCpuNs, name, run.GetAdjustedCPUTime());
            for (const auto &[counter, value] : run.counters)
                m_counters[counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints the figures the targets are about, as far as the runs that give
    // them were not filtered out.
    void printSummary() const
    {
        printSpeed();
        printMemory();
    }

private:
    using Figures = std::map<std::string, double>;

    static void keepFastest(Figures &times, const std::string &name, double ns)
    {
        auto &fastest = times.try_emplace(name, std::numeric_limits<double>::max()).first->second;
        fastest = std::min(fastest, ns);
    }

    static bool has(const Figures &figures, std::initializer_list<const char *> names)
    {
        return std::all_of(names.begin(), names.end(),
                           [&](const char *name) { return figures.contains(name); });
    }

    void printSpeed() const
    {
        std::printf("\nLaunch pass against bare loop (target: at most 1.1 times)\n");
        if (has(m_counters, {"median_ratio"}))
            std::printf("  median of paired batches:      ratio %.3f\n",
                        m_counters.at("median_ratio"));
        if (has(m_fastestRealNs, {"bareLoop", "launchPass"})) {
            printFastest("wall-clock", m_fastestRealNs);
            printFastest("processor", m_fastestCpuNs);
        }
        if (has(m_fastestCpuNs, {"bareLoop", "passOnly"})) {
            const double bare = m_fastestCpuNs.at("bareLoop");
            const double pass = m_fastestCpuNs.at("passOnly");
            std::printf("  pass alone:                    %.1f ns of processor time, "
                        "%.1f %% of the bare loop\n",
                        pass, 100.0 * pass / bare);
        }
    }

    static void printFastest(const char *clock, const Figures &times)
    {
        const double bare = times.at("bareLoop");
        const double pass = times.at("launchPass");
        std::printf(
            "  fastest repetitions, %-10s ratio %.3f (bare loop %.1f ns, launch pass %.1f ns)\n",
            clock, pass / bare, bare, pass);
    }

    void printMemory() const
    {
        if (!has(m_counters, {"rss_1k_kB", "rss_10M_kB", "peak_1k_kB", "peak_10M_kB"}))
            return;
        std::printf("\nMemory after %ld passes against %ld (target: growth at most 1024 kB)\n",
                    longFlight, shortFlight);
        printGrowth("RSS", m_counters.at("rss_1k_kB"), m_counters.at("rss_10M_kB"));
        printGrowth("peak RSS", m_counters.at("peak_1k_kB"), m_counters.at("peak_10M_kB"));
    }

    static void printGrowth(const char *what, double before, double after)
    {
        std::printf("  %-9s %+.0f kB (%.0f kB -> %.0f kB)\n", what, after - before, before, after);
    }

    Figures m_fastestRealNs;
    Figures m_fastestCpuNs;
    Figures m_counters;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printSummary();
    return 0;
}
