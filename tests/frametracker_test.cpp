// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The frame tracker on a real X server without a window manager: the test
// poses as one that tells frames, sets a window's _NET_FRAME_EXTENTS itself
// and sees when the frame is told. Qt forgets the frame it knew only once
// it has read the property's note, so a frame told while the note is still
// being handled would place the window by the old one.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QTest>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "frametracker_p.h"
#include "x11_p.h"

namespace {

using platform::x11::Atom;

xcb_connection_t* Connection() {
    return platform::x11::Connection();
}

xcb_window_t Root() {
    return xcb_setup_roots_iterator(xcb_get_setup(Connection())).data->root;
}

void SetCardinals(xcb_window_t window, const char* name, xcb_atom_t type,
                  const std::vector<std::uint32_t>& values) {
    xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, window, Atom(Connection(), name), type,
                        32, static_cast<std::uint32_t>(values.size()), values.data());
    xcb_flush(Connection());
}

// Sees each note of a window's _NET_FRAME_EXTENTS. Qt hands an event to the
// filter installed last first, so one installed before the tracker's sees
// the note after the tracker has.
class NoteWatch final : public QAbstractNativeEventFilter {
public:
    xcb_window_t window = XCB_WINDOW_NONE;
    std::function<void()> seen;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType != "xcb_generic_event_t" ||
            (event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->window == window && notify->atom == Atom(Connection(), "_NET_FRAME_EXTENTS"))
            seen();
        return false;
    }
};

class FrameTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Connection(), nullptr) << "no X server";
        // A window manager that follows the desktop conventions names a
        // window of its own on the root and lists what it tells.
        m_manager = xcb_generate_id(Connection());
        xcb_create_window(Connection(), XCB_COPY_FROM_PARENT, m_manager, Root(), 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        for (const xcb_window_t on : {Root(), m_manager})
            SetCardinals(on, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {m_manager});
        SetCardinals(Root(), "_NET_SUPPORTED", XCB_ATOM_ATOM,
                     {Atom(Connection(), "_NET_FRAME_EXTENTS")});
        ASSERT_TRUE(platform::x11::WindowManagerSupports(Connection(), "_NET_FRAME_EXTENTS"));
    }
    void TearDown() override {
        for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED"})
            xcb_delete_property(Connection(), Root(), Atom(Connection(), name));
        xcb_destroy_window(Connection(), m_manager);
        xcb_flush(Connection());
    }

    // Turns the event loop until the condition holds, five seconds at most.
    static bool TurnUntil(const std::function<bool()>& condition) {
        return QTest::qWaitFor(condition, 5000);
    }

    xcb_window_t m_manager = XCB_WINDOW_NONE;
};

TEST_F(FrameTrackerTest, TellsAFrameOnlyOnceQtHasReadItsNote) {
    platform::FrameTracker tracker;
    QWindow window;
    window.resize(120, 90);
    window.show();
    ASSERT_TRUE(TurnUntil([&] { return window.isExposed(); }));
    const auto id = static_cast<xcb_window_t>(window.winId());

    std::vector<QMargins> told;
    int toldWhenTheNoteWasRead = -1;
    NoteWatch watch;
    watch.window = id;
    watch.seen = [&] { toldWhenTheNoteWasRead = static_cast<int>(told.size()); };
    QCoreApplication::instance()->installNativeEventFilter(&watch);
    tracker.Watch(window, [&](const QMargins& frame) { told.push_back(frame); });
    EXPECT_TRUE(told.empty()) << "a frame told before any was set";

    // Left, right, top, bottom.
    SetCardinals(id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {4, 5, 22, 6});
    ASSERT_TRUE(TurnUntil([&] { return !told.empty(); })) << "the frame was never told";
    EXPECT_EQ(toldWhenTheNoteWasRead, 0) << "told while the note was still being handled";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], QMargins(4, 22, 5, 6));
    EXPECT_EQ(tracker.Expected(), QMargins(4, 22, 5, 6)) << "the frame last told is expected";
    QCoreApplication::instance()->removeNativeEventFilter(&watch);
}

}  // namespace
