// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// What one channel change costs on the main window, against a plain
// background repaint of the same window, and a drag of the Red slide over
// 1,000 scroll events, each repainted as a user's drag is. Runs on Qt's
// offscreen platform; every paint is the real raster paint into the
// window's backing store.
//
// The ratio channel change / plain repaint comes twice: from the separate
// runs, printed at the end as the ratio of their medians (with
// --benchmark_repetitions), and from side_by_side/..., which alternates the
// two in one loop and reports the median of the per-pair ratios as its
// "ratio" counter; the paired figure is the one to trust on a noisy machine.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include "application.h"
#include "colorcodes.h"
#include "forminstance.h"
#include "frmmain.h"
#include "inside.h"
#include "offscreen.h"
#include "runtime.h"
#include "sidebyside.h"
#include "tintora_version.h"

using namespace testsupport;
using benchclocks::Median;

namespace {

frmMain* g_form = nullptr;

constexpr const char* kChannelRepaint = "channel_change+repaint";
constexpr const char* kPlainRepaint = "plain_fill+repaint";
constexpr const char* kChannelLoop = "channel_change+event_loop_paint";
constexpr const char* kPlainLoop = "plain_fill+event_loop_paint";
constexpr int kDragEvents = 1000;

// Counts the paints that Qt delivers anywhere in the application.
class PaintCounter final : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// How the window gets its frame after a change: a synchronous repaint of the
// whole window, or what the event loop does when it goes idle (the posted
// update request paints only the dirty parts). Either way Qt keeps opaque
// children that nothing dirtied (the channel labels, the value box) from its
// backing store instead of painting them again, so the plain fill is the
// true floor of a frame.
enum class Finish { Repaint, EventLoop };

void FinishFrame(Finish finish) {
    if (finish == Finish::Repaint)
        Window(*g_form)->repaint();
    else
        QCoreApplication::sendPostedEvents();
}

// Nothing queued from an earlier benchmark may be paid for by this one.
void Settle() {
    QCoreApplication::sendPostedEvents();
    Window(*g_form)->repaint();
}

void ChannelChange(benchmark::State& state, Finish finish) {
    Settle();
    const std::int16_t values[2] = {100, 200};
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        g_form->Red.SetValue(values[i]);
        FinishFrame(finish);
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainFill(benchmark::State& state, Finish finish) {
    Settle();
    // The same two colours the channel change above mixes.
    const tk::Color colors[2] = {colorcodes::MakeColorValue(100, 0, 0),
                                 colorcodes::MakeColorValue(200, 0, 0)};
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        g_form->SetBackColor(colors[i]);
        FinishFrame(finish);
    }
    state.SetItemsProcessed(state.iterations());
}

// The two above, side by side: each iteration makes one channel change and
// then one plain fill, each finished the same way and timed on its own, so
// that both meet the same machine load. The counters give the mean time of
// each and the median of the per-iteration ratios.
void SideBySide(benchmark::State& state, Finish finish) {
    Settle();
    const std::int16_t values[2] = {100, 200};
    const tk::Color colors[2] = {colorcodes::MakeColorValue(100, 0, 0),
                                 colorcodes::MakeColorValue(200, 0, 0)};
    benchclocks::TimeSideBySide(
        state, "change",
        [&](int i) {
            g_form->Red.SetValue(values[i]);
            FinishFrame(finish);
        },
        "plain",
        [&](int i) {
            g_form->SetBackColor(colors[i ^ 1]);
            FinishFrame(finish);
        });
}

QScrollBar* RedBar() {
    return static_cast<QScrollBar*>(Widget(g_form->Red));
}

// Slider positions of a drag that moves one step per event and turns at
// either end, so every event changes the value.
class DragPath {
public:
    explicit DragPath(int start) : m_pos(start), m_dir(start > 0 ? -1 : 1) {}
    int Next() {
        m_pos += m_dir;
        if (m_pos == 0 || m_pos == 255)
            m_dir = -m_dir;
        return m_pos;
    }

private:
    int m_pos;
    int m_dir;
};

void Drag1000(benchmark::State& state) {
    Settle();
    QScrollBar* bar = RedBar();
    QWidget* window = Window(*g_form);
    for (auto _ : state) {
        DragPath path(bar->sliderPosition());
        bar->setSliderDown(true);
        for (int k = 0; k < kDragEvents; ++k) {
            bar->setSliderPosition(path.Next());
            window->repaint();
        }
        bar->setSliderDown(false);
        window->repaint();
    }
    state.SetItemsProcessed(state.iterations() * kDragEvents);
    state.counters["per_event"] = benchmark::Counter(
        kDragEvents, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Whether the window shows the Red slide's value v everywhere at once: the
// form's state and the texts the user sees on the Qt widgets.
bool ShowsRed(std::int16_t v) {
    frmMain& f = *g_form;
    const std::int16_t g = f.Grn.Value();
    const std::int16_t b = f.Blu.Value();
    const std::string dec = std::to_string(v);
    const std::string hex = colorcodes::MakeHexText(v);
    const auto code = colorcodes::MakeColorCode(f.CodeFormat, v, g, b);
    const auto* decLabel = static_cast<const QLabel*>(Widget(f.lblR(0)));
    const auto* hexLabel = static_cast<const QLabel*>(Widget(f.lblR(1)));
    const auto* valueBox = static_cast<const QPlainTextEdit*>(Widget(f.txtValue));
    return f.Red.Value() == v && f.lblR(0).Caption() == dec && f.lblR(1).Caption() == hex &&
           decLabel->text() == QString::fromStdString(dec) &&
           hexLabel->text() == QString::fromStdString(hex) && code && f.txtValue.Text() == *code &&
           valueBox->toPlainText() == QString::fromStdString(*code) &&
           f.BackColor() == colorcodes::MakeColorValue(v, g, b);
}

// Not a timing: drives the same drag once and counts, per scroll event,
// whether its update had finished before the next event is handled: the
// texts show the new value as soon as setSliderPosition returns, and after
// the repaint no paint is left for the event loop to do.
void DragCheck(benchmark::State& state) {
    Settle();
    QScrollBar* bar = RedBar();
    long scrolls = 0, inSync = 0, pendingAfter = 0, latePaints = 0;
    const QMetaObject::Connection counting =
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [&] {
            if (bar->isSliderDown())
                ++scrolls;
        });
    for (auto _ : state) {
        DragPath path(bar->sliderPosition());
        bar->setSliderDown(true);
        for (int k = 0; k < kDragEvents; ++k) {
            const int pos = path.Next();
            bar->setSliderPosition(pos);
            if (ShowsRed(static_cast<std::int16_t>(255 - pos)))
                ++inSync;
            Window(*g_form)->repaint();
            PaintCounter counter;
            QCoreApplication::sendPostedEvents();
            if (counter.paints > 0)
                ++pendingAfter;
            latePaints += counter.paints;
        }
        bar->setSliderDown(false);
    }
    QObject::disconnect(counting);
    state.counters["events"] = static_cast<double>(kDragEvents);
    state.counters["scroll_raised"] = static_cast<double>(scrolls);
    state.counters["shown_in_sync"] = static_cast<double>(inSync);
    state.counters["paint_left_after"] = static_cast<double>(pendingAfter);
    state.counters["late_paints"] = static_cast<double>(latePaints);
}

// The console output, then the ratios of the channel change to the plain
// repaint from their separate runs, in wall-clock and in CPU time (which the
// machine's other load disturbs less); side_by_side gives the paired one.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::int64_t rep = std::max<std::int64_t>(run.repetition_index, 0);
            Times& t = m_times[run.run_name.function_name];
            t.real[rep] = run.GetAdjustedRealTime() / unit;
            t.cpu[rep] = run.GetAdjustedCPUTime() / unit;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::ostream& out = GetOutputStream();
        Ratio(out, kChannelRepaint, kPlainRepaint);
        Ratio(out, kChannelLoop, kPlainLoop);
    }

private:
    using PerRepetition = std::map<std::int64_t, double>;
    struct Times {
        PerRepetition real;
        PerRepetition cpu;
    };

    static void Line(std::ostream& out, const char* what, const PerRepetition& ta,
                     const PerRepetition& tb) {
        std::vector<double> va, vb;
        for (const auto& [rep, t] : ta)
            va.push_back(t);
        for (const auto& [rep, t] : tb)
            vb.push_back(t);
        const double ma = Median(va), mb = Median(vb);
        out << "  " << what << ": ratio of medians = " << (mb > 0 ? ma / mb : 0) << " (" << ma * 1e6
            << " us / " << mb * 1e6 << " us, " << va.size() << " and " << vb.size()
            << " repetitions)\n";
    }

    void Ratio(std::ostream& out, const std::string& a, const std::string& b) {
        const Times& ta = m_times[a];
        const Times& tb = m_times[b];
        if (ta.real.empty() || tb.real.empty())
            return;
        out << "ratio " << a << " / " << b << " (separate runs)\n";
        Line(out, "real time", ta.real, tb.real);
        Line(out, "CPU time ", ta.cpu, tb.cpu);
    }

    std::map<std::string, Times> m_times;
};

// Color on a terminal unless --benchmark_color says otherwise, as the
// library's own console output does.
benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv) {
    bool color = isatty(fileno(stdout)) != 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--benchmark_color=", 0) == 0) {
            const std::string v = arg.substr(18);
            color = v == "true" || v == "yes" || v == "1" || (v == "auto" && color);
        }
    }
    return color ? benchmark::ConsoleReporter::OO_ColorTabular
                 : benchmark::ConsoleReporter::OO_Tabular;
}

}  // namespace

int main(int argc, char** argv) {
    const benchmark::ConsoleReporter::OutputOptions options = ConsoleOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    offscreen::ChooseUnlessSet();
    platform::Runtime runtime(argc, argv,
                              {.name = tintora::kName,
                               .version = tintora::kVersion,
                               .desktopFileName = tintora::kDesktopFileName});
    tk::Application app;
    offscreen::Quieten();

    tk::FormInstance<frmMain> form;
    form.Show();
    if (!QTest::qWaitForWindowExposed(Window(*form))) {
        std::fputs("update: the main window was never exposed\n", stderr);
        return 1;
    }
    g_form = form.get();

    using benchmark::RegisterBenchmark;
    RegisterBenchmark(kChannelRepaint, ChannelChange, Finish::Repaint)
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark(kPlainRepaint, PlainFill, Finish::Repaint)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark(kChannelLoop, ChannelChange, Finish::EventLoop)
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark(kPlainLoop, PlainFill, Finish::EventLoop)->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("side_by_side/repaint", SideBySide, Finish::Repaint)
        ->Unit(benchmark::kMicrosecond);
    RegisterBenchmark("side_by_side/event_loop_paint", SideBySide, Finish::EventLoop)
        ->Unit(benchmark::kMicrosecond);
    // One iteration is one whole drag; repetitions give the spread.
    RegisterBenchmark("drag_1000_scroll_events", Drag1000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    RegisterBenchmark("drag_check", DragCheck)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMillisecond);

    RatioReporter reporter(options);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    form.Unload();
    return 0;
}
