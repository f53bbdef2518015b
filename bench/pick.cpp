// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// What one pointer move costs while a pick runs on X11: the screen read
// around the pointer, the window taking the colour under it and the loupe
// showing the pixels magnified, each painted; beside a plain repaint of
// the window in a new colour. Needs an X server (bench/run-all starts
// Xvfb); the pick is the program's own, through the real desktop layer.
//
// side_by_side alternates the two in one loop: its "ratio" counter is the
// median of the per-pair ratios, and "share_of_60Hz" what one move takes of
// a frame at 60 moves a second.
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <cstdio>

#include <benchmark/benchmark.h>

#include "application.h"
#include "colorcodes.h"
#include "forminstance.h"
#include "frmmain.h"
#include "inside.h"
#include "runtime.h"
#include "sidebyside.h"
#include "tintora_version.h"

using namespace testsupport;

namespace {

frmMain* g_form = nullptr;
// Two neighbouring pixels of Xvfb's root weave, which differ: every move
// changes the colour shown.
const QPoint kSpots[2] = {{500, 400}, {501, 400}};

QWidget* Loupe() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() == Qt::ToolTip)
            return top;
    return nullptr;
}

// Painted as the event loop paints once it goes idle.
void FinishFrame() {
    QCoreApplication::sendPostedEvents();
}

void MovePointer(const QPoint& to) {
    QWidget* window = Window(*g_form);
    QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(QPointF(to)), QPointF(to),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    FinishFrame();
}

void PlainFill(int i) {
    g_form->SetBackColor(colorcodes::MakeColorValue(i ? 200 : 100, 0, 0));
    FinishFrame();
}

void PickMove(benchmark::State& state) {
    int i = 0;
    for (auto _ : state)
        MovePointer(kSpots[i ^= 1]);
    state.SetItemsProcessed(state.iterations());
}

void PlainRepaint(benchmark::State& state) {
    int i = 0;
    for (auto _ : state)
        PlainFill(i ^= 1);
    state.SetItemsProcessed(state.iterations());
}

void SideBySide(benchmark::State& state) {
    benchclocks::TimeSideBySide(
        state, "move", [](int i) { MovePointer(kSpots[i]); }, "plain", PlainFill);
    state.counters["share_of_60Hz"] = state.counters["move_us"] * 60e-6;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("pick: needs an X display; bench/run-all runs it under Xvfb\n", stderr);
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    platform::Runtime runtime(argc, argv,
                              {.name = tintora::kName,
                               .version = tintora::kVersion,
                               .desktopFileName = tintora::kDesktopFileName});
    tk::Application app;

    tk::FormInstance<frmMain> form;
    form.Show();
    if (!QTest::qWaitForWindowExposed(Window(*form))) {
        std::fputs("pick: the main window was never exposed\n", stderr);
        return 1;
    }
    g_form = form.get();
    QCursor::setPos(kSpots[0]);
    g_form->PickColorFromScreen();
    MovePointer(kSpots[1]);
    const tk::Color first = g_form->BackColor();
    MovePointer(kSpots[0]);
    if (!Loupe() || g_form->BackColor() == first) {
        std::fputs("pick: no pick with a loupe runs here, or the two spots are alike\n", stderr);
        return 1;
    }

    benchmark::RegisterBenchmark("pick_move+loupe", PickMove)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("plain_fill", PlainRepaint)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("side_by_side", SideBySide)->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    form.Unload();
    return 0;
}
