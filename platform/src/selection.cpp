// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "selection.h"

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QCoreApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "integration.h"
#include "say_p.h"
#include "selection_p.h"
#include "wayland_p.h"
#include "x11_p.h"

namespace platform {
namespace {

QClipboard::Mode ModeOf(Selection which) {
    return which == Selection::Primary ? QClipboard::Selection : QClipboard::Clipboard;
}

const char* TimedOut(Selection which) {
    return which == Selection::Primary
               ? ": the program holding the selection did not hand it over within a second.\n"
               : ": the program holding the clipboard did not hand it over within a second.\n";
}

// On X11 the request is the program's own, not Qt's: Qt's clipboard waits
// for the holder's answer with the event loop stopped, up to five seconds a
// format. Each read asks on a window of its own, on Qt's connection, and
// hears the answer as Qt hands its events on; a late answer to a read given
// up finds its window gone. A long text comes in parts (INCR), each asked
// for by deleting the last. The text is asked for first, then the colour a
// colour program may hold beside it; the second holds the answer up by one
// round trip, within the same second.
class X11Reads final : public QObject, public QAbstractNativeEventFilter {
public:
    using Told = std::function<void(std::optional<SelectionContents>)>;

    explicit X11Reads(xcb_connection_t* connection)
        : QObject(QCoreApplication::instance()),
          m_connection(connection),
          m_clipboard(x11::Atom(connection, "CLIPBOARD")),
          m_utf8(x11::Atom(connection, "UTF8_STRING")),
          m_textTargets{m_utf8, x11::Atom(connection, "text/plain;charset=utf-8"), XCB_ATOM_STRING,
                        x11::Atom(connection, "text/plain")},
          m_color(x11::Atom(connection, "application/x-color")),
          m_incr(x11::Atom(connection, "INCR")),
          m_property(x11::Atom(connection, "TINTORA_SELECTION")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~X11Reads() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    void Read(QObject* context, Selection which, Told told) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        Read(context, which == Selection::Primary ? xcb_atom_t{XCB_ATOM_PRIMARY} : m_clipboard,
             screen->root, TimedOut(which), std::move(told));
    }

    // Any selection, asked for on a window inside `parent`; `timedOut`
    // is said when its holder does not answer, nothing where none is given.
    void Read(QObject* context, xcb_atom_t selection, xcb_window_t parent, const char* timedOut,
              Told told) {
        const xcb_window_t window = xcb_generate_id(m_connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, parent, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        auto request = std::make_unique<Request>();
        request->selection = selection;
        request->parent = parent;
        request->timedOut = timedOut;
        request->context = context;
        request->told = std::move(told);
        request->timer.setSingleShot(true);
        request->timer.setInterval(kSelectionTimeoutMs);
        QObject::connect(&request->timer, &QTimer::timeout, this, [this, window] {
            const auto found = m_requests.find(window);
            if (found == m_requests.end())
                return;
            Request& late = *found->second;
            if (late.target == m_color) {
                // The text came; a colour that does not is left out.
                Finish(window);
                return;
            }
            if (late.timedOut)
                SayOnce(late.timedOut);
            late.answered = false;
            Finish(window);
        });
        request->timer.start();
        m_requests[window] = std::move(request);
        Ask(window, m_utf8);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & 0x7f) {
        case XCB_SELECTION_NOTIFY: {
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
            if (!m_requests.count(notify->requestor))
                return false;
            Answered(notify->requestor, notify->property);
            return true;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto* note = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            const auto found = m_requests.find(note->window);
            if (found == m_requests.end())
                return false;
            if (found->second->incremental && note->atom == m_property &&
                note->state == XCB_PROPERTY_NEW_VALUE)
                NextPart(note->window);
            return true;
        }
        default:
            return false;
        }
    }

private:
    struct Request {
        xcb_atom_t selection = XCB_ATOM_NONE;
        xcb_window_t parent = XCB_WINDOW_NONE;
        const char* timedOut = nullptr;
        QPointer<QObject> context;
        Told told;
        QTimer timer;
        xcb_atom_t target = XCB_ATOM_NONE;
        bool incremental = false;
        QByteArray bytes;
        // What the holder says the bytes are, which need not be what was
        // asked for: some hand their text over whatever is asked.
        xcb_atom_t type = XCB_ATOM_NONE;
        std::uint8_t format = 0;
        SelectionContents contents;
        bool answered = true;
    };

    void Ask(xcb_window_t window, xcb_atom_t target) {
        Request& request = *m_requests.at(window);
        request.target = target;
        request.incremental = false;
        request.bytes.clear();
        request.type = XCB_ATOM_NONE;
        request.format = 0;
        xcb_convert_selection(m_connection, window, request.selection, target, m_property,
                              XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }

    // The property's value, deleted as it is read; the server answers at
    // once, whatever the holder does.
    x11::Reply<xcb_get_property_reply_t> Take(xcb_window_t window) {
        return x11::Reply<xcb_get_property_reply_t>(
            xcb_get_property_reply(m_connection,
                                   xcb_get_property(m_connection, true, window, m_property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 0x1fffffff),
                                   nullptr));
    }

    void Answered(xcb_window_t window, xcb_atom_t property) {
        Request& request = *m_requests.at(window);
        if (property == XCB_ATOM_NONE) {
            // Refused: the text asked for by its next name; none at all is
            // an empty text, as Qt gives it.
            const auto asked =
                std::find(m_textTargets.begin(), m_textTargets.end(), request.target);
            if (asked != m_textTargets.end() && asked + 1 != m_textTargets.end())
                Ask(window, *(asked + 1));
            else
                Received(window);
            return;
        }
        const auto value = Take(window);
        if (!value) {
            Received(window);
            return;
        }
        if (value->type == m_incr) {
            // The parts follow, each as a new value of the property; each
            // may take as long as the whole would.
            request.incremental = true;
            request.timer.start();
            return;
        }
        request.type = value->type;
        request.format = value->format;
        request.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(value.get())),
                                   xcb_get_property_value_length(value.get()));
        Received(window);
    }

    void NextPart(xcb_window_t window) {
        Request& request = *m_requests.at(window);
        const auto value = Take(window);
        const int length = value ? xcb_get_property_value_length(value.get()) : 0;
        if (length == 0) {
            Received(window);
            return;
        }
        request.type = value->type;
        request.format = value->format;
        request.bytes.append(static_cast<const char*>(xcb_get_property_value(value.get())), length);
        request.timer.start();
    }

    // One target's answer is in (its bytes, empty where it was refused).
    void Received(xcb_window_t window) {
        Request& request = *m_requests.at(window);
        if (request.target == m_color) {
            if (request.type == m_color && request.format == 16)
                request.contents.color = ColorOfXColor(request.bytes);
            Finish(window);
            return;
        }
        request.contents.text = request.target == XCB_ATOM_STRING
                                    ? QString::fromLatin1(request.bytes)
                                    : QString::fromUtf8(request.bytes);
        Ask(window, m_color);
    }

    void Finish(xcb_window_t window) {
        const auto found = m_requests.find(window);
        std::unique_ptr<Request> request = std::move(found->second);
        m_requests.erase(found);
        // A window inside one of the program's went with it.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        if (request->context || request->parent == root) {
            xcb_destroy_window(m_connection, window);
            xcb_flush(m_connection);
        }
        if (request->context && request->told)
            request->told(request->answered ? std::optional(std::move(request->contents))
                                            : std::nullopt);
    }

    xcb_connection_t* m_connection;
    xcb_atom_t m_clipboard;
    xcb_atom_t m_utf8;
    // The names a text goes by, in the order asked for: most holders take
    // the first; a holder of an older kind gives Latin-1 only (STRING), and
    // some drags offer the text by its MIME type alone.
    std::array<xcb_atom_t, 4> m_textTargets;
    xcb_atom_t m_color;
    xcb_atom_t m_incr;
    xcb_atom_t m_property;
    std::map<xcb_window_t, std::unique_ptr<Request>> m_requests;
};

X11Reads& ReadsOn(xcb_connection_t* connection) {
    static X11Reads* reads = new X11Reads(connection);
    return *reads;
}

// What Qt has of a drag: its own data where the drag is the program's,
// and elsewhere what it reads itself.
SelectionContents ContentsOf(const QMimeData& mime) {
    SelectionContents contents;
    if (mime.hasText())
        contents.text = mime.text();
    if (mime.hasColor())
        contents.color = qvariant_cast<QColor>(mime.colorData());
    return contents;
}

// Qt's own read. On Wayland, where the compositor does not let the program
// read for itself (GNOME's Shell), it waits for the holder with the event
// loop stopped, up to a second a format, then hands over an empty text and
// keeps that for the holder's offer: a text it was offered and did not get
// in that time is told as not handed over, then and while the offer lasts.
// The text is asked for in one format only, so that the wait is one second.
std::optional<SelectionContents> QtContents(Selection which) {
    static const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
    static QPointer<const QMimeData> unread;
    SelectionContents contents;
    const QMimeData* held = QGuiApplication::clipboard()->mimeData(ModeOf(which));
    if (!held)
        return contents;
    if (held == unread) {
        SaySelectionNotHandedOver(which);
        return std::nullopt;
    }
    const bool offered = held->hasFormat(utf8) || held->hasText();
    QElapsedTimer waited;
    waited.start();
    contents.text = held->hasFormat(utf8) ? QString::fromUtf8(held->data(utf8)) : held->text();
    if (offered && contents.text.isEmpty() && waited.elapsed() >= kSelectionTimeoutMs * 9 / 10) {
        unread = held;
        SaySelectionNotHandedOver(which);
        return std::nullopt;
    }
    if (held->hasColor())
        contents.color = qvariant_cast<QColor>(held->colorData());
    return contents;
}

}  // namespace

bool HasSelection(Selection which) {
    return CurrentIntegration().HasSelection(which);
}

void ReadSelection(QObject* context, Selection which,
                   std::function<void(std::optional<SelectionContents>)> told) {
    CurrentIntegration().ReadSelection(context, which, std::move(told));
}

void ReadDragged(QWidget& target, const QDropEvent& entered,
                 std::function<void(std::optional<SelectionContents>)> told) {
    CurrentIntegration().ReadDragged(target, entered, std::move(told));
}

void SaySelectionNotHandedOver(Selection which) {
    SayOnce(TimedOut(which));
}

QColor ColorOfXColor(const QByteArray& bytes) {
    if (bytes.size() < 6)
        return {};
    std::uint16_t channels[3];
    std::memcpy(channels, bytes.constData(), sizeof channels);
    return QColor(QRgba64::fromRgba64(channels[0], channels[1], channels[2], 0xffff));
}

void SayDragNotHandedOver() {
    SayOnce(": the program the color was dragged from did not hand it over within a second.\n");
}

bool SystemHasSelection(Selection which) {
    return which == Selection::Clipboard || QGuiApplication::clipboard()->supportsSelection();
}

void SystemReadSelection(QObject* context, Selection which,
                         std::function<void(std::optional<SelectionContents>)> told) {
    if (xcb_connection_t* connection = x11::Connection()) {
        ReadsOn(connection).Read(context, which, std::move(told));
        return;
    }
    // On Wayland the program reads it itself where the compositor lets it;
    // elsewhere, and there for what the compositor does not tell, Qt's own
    // read, later as everywhere.
    wayland::Read(context, which, told, [context, which, told] {
        QTimer::singleShot(0, context, [which, told] { told(QtContents(which)); });
    });
}

void SystemReadDragged(QWidget& target, const QDropEvent& entered,
                       std::function<void(std::optional<SelectionContents>)> told) {
    xcb_connection_t* connection = x11::Connection();
    const QWindow* window = target.window()->windowHandle();
    if (!connection || entered.source() || !window) {
        told(ContentsOf(*entered.mimeData()));
        return;
    }
    // Asked of the program dragging as soon as the drag comes in, while it
    // surely answers (XDND lets it drop what it dragged once the drop is
    // finished), and on a window inside the one it drags onto at no time in
    // particular: Qt's drags hand their data over to nobody else.
    ReadsOn(connection)
        .Read(&target, x11::Atom(connection, "XdndSelection"),
              static_cast<xcb_window_t>(window->winId()), nullptr, std::move(told));
}

}  // namespace platform
