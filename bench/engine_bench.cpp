/*
 * Benchmarks the stepping engine of a whole presentation, with quiet desktop objects, over a
 * generated 5000-line script. EngineBench builds it once per benchmark: it writes the script to a
 * temporary directory, reads the settings, loads the script, then builds the presentation from its
 * own members. The benchmarks time three things: stepping forward to past the script's end,
 * rebuilding the step history with startRun, and stepping back from the bottom to the top.
 * SteppedTimers is advanced by hand after each step.
 */
#include "platform/desktop/desktopfileexistence.h"
#include "platform/desktop/desktoptextfiles.h"
#include "platform/steppedtimers.h"
#include "script/script.h"
#include "settings/settingsfile.h"
#include "shell/presentationcore.h"
#include "shell/preview/quietdesktop.h"
#include "showscript.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qc;
using namespace qc::preview;

// The presentation over a 5000-line script on the quiet desktop.
struct EngineBench {
    // The script file must be written before the script is loaded.
    EngineBench()
    {
        const QString path = dir.filePath(QStringLiteral("show.txt"));
        files.writeLines(path, makeShowScript(5000));
        SettingsFile(files, existence, messages, screen, fonts)
            .read(settings, {QString(), QString()}, firstRun);
        script.setLocation(ScriptLocation::ofPath(path));
        script.load();
    }

    QTemporaryDir dir;
    DesktopTextFiles files;
    DesktopFileExistence existence;
    QuietMessageBox messages;
    QuietScreen screen;
    QuietFontProbe fonts;
    QuietFirstRunWindows firstRun;
    SteppedTimers timers;
    QuietClipboard clipboard;
    Settings settings;
    // Members are built in declaration order, so everything Script and PresentationCore take by
    // reference must be declared above them.
    Script script{files, existence, messages};
    QuietWindows windows;
    QuietPictures pictures;
    QuietMediaDevice media;
    QuietWaveSound waves;
    QuietDisplay display;
    QuietControllerPlace controllerPlace{WindowRect{1000, 1000, 9345, 1620}};
    PresentationCore presentation{
        {script, settings, timers, screen, fonts, existence, pictures, clipboard, media, waves, display, display,
         controllerPlace, windows, windows, windows, windows}};
    SteppingEngine& engine = presentation.engine();
    QuietController controller{true};
};

void BM_NextThroughScript(benchmark::State& state)
{
    EngineBench bench;
    // The loop's stop is the pointer one past the last line, lineCount() + 1.
    const int end = bench.script.content().lineCount() + 1;
    std::int64_t steps = 0;
    for (auto _ : state) {
        // startRun at the top of each iteration puts the pointer back, so every iteration walks
        // the whole script; steps adds up over all iterations, giving steps per second.
        bench.engine.startRun(bench.controller);
        while (bench.engine.stepPointer() != end) {
            bench.engine.next();
            // Fires whatever timers the step started before the next step.
            bench.timers.letTimePass();
            ++steps;
        }
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_NextThroughScript)->Unit(benchmark::kMillisecond);

void BM_BuildStepHistory(benchmark::State& state)
{
    EngineBench bench;
    for (auto _ : state)
        bench.engine.startRun(bench.controller);
    // The counter shows the size of the history from the last run.
    state.counters["steps"] = double(bench.engine.stepHistory().size());
}
BENCHMARK(BM_BuildStepHistory)->Unit(benchmark::kMicrosecond);

void BM_BackFromBottomToTop(benchmark::State& state)
{
    EngineBench bench;
    // One run, made before timing; each iteration then jumps to the bottom and walks back to
    // pointer 0.
    bench.engine.startRun(bench.controller);
    std::int64_t steps = 0;
    for (auto _ : state) {
        bench.engine.bottom();
        while (bench.engine.stepPointer() != 0) {
            bench.engine.back();
            bench.timers.letTimePass();
            ++steps;
        }
    }
    state.SetItemsProcessed(steps);
}
BENCHMARK(BM_BackFromBottomToTop)->Unit(benchmark::kMillisecond);

} // namespace
