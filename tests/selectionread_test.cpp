// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The X11 selection read against holders of every kind, on a real X server:
// the test holds the clipboard on a connection of its own and answers each
// request as the row says, as programs out there do: the text by one of
// its names or by none, a colour beside it, a long text in parts, every
// target answered with the text whatever was asked, or nothing at all.
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "selection.h"
#include "selection_p.h"
#include "x11_p.h"

namespace {

// What the holder does when asked for a target.
struct Answer {
    enum Kind { Refuse, Give, Hang } kind = Refuse;
    std::string type;  // the type the bytes are given as; the target's name where empty
    int format = 8;
    std::string bytes;
    // Handed over in parts of this many bytes (INCR); whole where 0.
    std::size_t parts = 0;
};

Answer Give(std::string bytes, std::string type = {}) {
    return {Answer::Give, std::move(type), 8, std::move(bytes), 0};
}

std::string Channels16(std::uint16_t r, std::uint16_t g, std::uint16_t b) {
    const std::uint16_t values[4] = {r, g, b, 0xffff};
    return std::string(reinterpret_cast<const char*>(values), sizeof values);
}

struct HolderRow {
    const char* name;
    std::map<std::string, Answer> answers;  // by target; anything else refused
    Answer others;                          // what every other target gets
    std::optional<std::string> text;        // nothing: the read is given up
    std::optional<QRgba64> color;
};

void PrintTo(const HolderRow& row, std::ostream* os) {
    *os << row.name;
}

// Holds the clipboard on a connection of its own and answers as told, the
// holder's events read as the test's event loop turns.
class Holder {
public:
    explicit Holder(const HolderRow& row)
        : m_row(row),
          m_connection(xcb_connect(nullptr, nullptr)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(m_connection, m_window, Atom("CLIPBOARD"), XCB_CURRENT_TIME);
        // Held once the server says so: the read asks on another
        // connection, which the server may serve first.
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
            m_connection, xcb_get_selection_owner(m_connection, Atom("CLIPBOARD")), nullptr);
        holds = owner && owner->owner == m_window;
        std::free(owner);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Serve(); });
        m_poll.start(1);
    }
    bool holds = false;

    ~Holder() {
        m_poll.stop();
        xcb_disconnect(m_connection);
    }

private:
    struct Sending {
        xcb_window_t requestor;
        xcb_atom_t property;
        xcb_atom_t type;
        std::string left;
        std::size_t part;
        bool ended = false;
    };

    xcb_atom_t Atom(const char* name) { return platform::x11::Atom(m_connection, name); }

    std::string NameOf(xcb_atom_t atom) {
        xcb_get_atom_name_reply_t* reply =
            xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom), nullptr);
        std::string name(xcb_get_atom_name_name(reply),
                         static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
        std::free(reply);
        return name;
    }

    void Serve() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            switch (event->response_type & 0x7f) {
            case XCB_SELECTION_REQUEST:
                Requested(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                break;
            case XCB_PROPERTY_NOTIFY:
                PartTaken(*reinterpret_cast<xcb_property_notify_event_t*>(event));
                break;
            default:
                break;
            }
            std::free(event);
        }
        xcb_flush(m_connection);
    }

    void Requested(const xcb_selection_request_event_t& request) {
        const auto found = m_row.answers.find(NameOf(request.target));
        const Answer& answer = found != m_row.answers.end() ? found->second : m_row.others;
        if (answer.kind == Answer::Hang)
            return;
        xcb_atom_t property = XCB_ATOM_NONE;
        if (answer.kind == Answer::Give) {
            property = request.property;
            const xcb_atom_t type =
                answer.type.empty() ? request.target : Atom(answer.type.c_str());
            if (answer.parts == 0) {
                Put(request.requestor, property, type, answer.format, answer.bytes);
            } else {
                // The reader deletes each part as it takes it; the next
                // follows on that note, and an empty one ends the text.
                const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(m_connection, request.requestor, XCB_CW_EVENT_MASK,
                                             &events);
                const auto size = static_cast<std::uint32_t>(answer.bytes.size());
                xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor,
                                    property, Atom("INCR"), 32, 1, &size);
                m_sending.push_back(
                    {request.requestor, property, type, answer.bytes, answer.parts});
            }
        }
        // Sent as the 32 bytes every event has; the notify itself is fewer.
        union {
            xcb_selection_notify_event_t notify;
            char bytes[32];
        } sent{};
        sent.notify.response_type = XCB_SELECTION_NOTIFY;
        sent.notify.time = request.time;
        sent.notify.requestor = request.requestor;
        sent.notify.selection = request.selection;
        sent.notify.target = request.target;
        sent.notify.property = property;
        xcb_send_event(m_connection, false, request.requestor, XCB_EVENT_MASK_NO_EVENT, sent.bytes);
    }

    void PartTaken(const xcb_property_notify_event_t& note) {
        if (note.state != XCB_PROPERTY_DELETE)
            return;
        for (Sending& sending : m_sending) {
            if (sending.ended || sending.requestor != note.window || sending.property != note.atom)
                continue;
            const std::string part = sending.left.substr(0, sending.part);
            sending.left.erase(0, part.size());
            sending.ended = part.empty();
            Put(sending.requestor, sending.property, sending.type, 8, part);
        }
    }

    void Put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, int format,
             const std::string& bytes) {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type,
                            static_cast<std::uint8_t>(format),
                            static_cast<std::uint32_t>(bytes.size() * 8 / format), bytes.data());
    }

    const HolderRow& m_row;
    xcb_connection_t* m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    QTimer m_poll;
    std::vector<Sending> m_sending;
};

class SelectionReadTest : public ::testing::TestWithParam<HolderRow> {};

TEST_P(SelectionReadTest, TellsWhatTheHolderHandedOver) {
    const HolderRow& row = GetParam();
    ASSERT_NE(platform::x11::Connection(), nullptr) << "no X server";
    Holder holder(row);
    ASSERT_TRUE(holder.holds);
    QObject context;
    std::optional<std::optional<platform::SelectionContents>> told;
    QElapsedTimer clock;
    clock.start();
    platform::SystemReadSelection(
        &context, platform::Selection::Clipboard,
        [&told](std::optional<platform::SelectionContents> held) { told = std::move(held); });
    EXPECT_FALSE(told) << "told later, never before returning";
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.has_value(); }, 5000)) << "told at all";
    EXPECT_LT(clock.elapsed(), platform::kSelectionTimeoutMs + 500)
        << "the holder's second is the whole read's";
    if (!row.text) {
        EXPECT_FALSE(*told) << "given up";
        return;
    }
    ASSERT_TRUE(*told) << "handed over";
    const std::string text = (*told)->text.toStdString();
    EXPECT_EQ(text.size(), row.text->size());
    EXPECT_EQ(text.substr(0, 40), row.text->substr(0, 40));
    EXPECT_TRUE(text == *row.text) << "the whole text";
    EXPECT_EQ((*told)->color.isValid(), row.color.has_value());
    if (row.color) {
        const QRgba64 color = (*told)->color.rgba64();
        EXPECT_EQ(color.red(), row.color->red());
        EXPECT_EQ(color.green(), row.color->green());
        EXPECT_EQ(color.blue(), row.color->blue());
    }
}

const std::string kLong = [] {
    std::string text = "#3366CC";
    text.append(70000, ' ');
    return text;
}();

INSTANTIATE_TEST_SUITE_P(
    Holders, SelectionReadTest,
    ::testing::Values(
        HolderRow{"Utf8Text", {{"UTF8_STRING", Give("#3366CC")}}, {}, "#3366CC", std::nullopt},
        HolderRow{"Latin1Only", {{"STRING", Give("caf\xE9")}}, {}, "caf\xC3\xA9", std::nullopt},
        // Some drags and older programs give the text by its MIME type alone.
        HolderRow{"MimeTypeOnly",
                  {{"text/plain", Give("rgb(1, 2, 3)")}},
                  {},
                  "rgb(1, 2, 3)",
                  std::nullopt},
        HolderRow{"NoTextAtAll", {}, {}, "", std::nullopt},
        HolderRow{
            "ColorBesideItsCode",
            {{"UTF8_STRING", Give("#44CC80")},
             {"application/x-color", {Answer::Give, "", 16, Channels16(0x4444, 0xCCCC, 32767), 0}}},
            {},
            "#44CC80",
            QRgba64::fromRgba64(0x4444, 0xCCCC, 32767, 0xffff)},
        // Regression: a holder that answers every target with its text had
        // the text's bytes read as a colour's channels.
        HolderRow{
            "EveryTargetItsText", {}, Give("&H80FF&", "UTF8_STRING"), "&H80FF&", std::nullopt},
        HolderRow{"ALongTextInParts",
                  {{"UTF8_STRING", {Answer::Give, "", 8, kLong, 4096}}},
                  {},
                  kLong,
                  std::nullopt},
        HolderRow{"Hung", {}, {Answer::Hang}, std::nullopt, std::nullopt},
        // The text came; a colour that does not is left out.
        HolderRow{"HungOnTheColor",
                  {{"UTF8_STRING", Give("#336699")}, {"application/x-color", {Answer::Hang}}},
                  {},
                  "#336699",
                  std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
