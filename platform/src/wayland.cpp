// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The selection read from the compositor by the program itself. Qt 6.4's
// Wayland clipboard reads the holder's pipe with the event loop stopped, up
// to a second a format, and then gives an empty text as if there were none.
// Here the read runs on Qt's own connection but on an event queue of the
// program's own, so that none of these events reach Qt's handlers nor Qt's
// ours; the queue is dispatched each time the event loop is about to wait,
// once Qt's reader thread has sorted in what came. It uses the data-control
// protocol, not a second wl_data_device: the compositor tells a data-control
// device the selection as soon as it is made and at every change, whether or
// not the window has the keyboard, and it takes no part in drag and drop,
// where a client's second data device may take the drops meant for Qt's
// (GNOME's Shell gives a client's drops to one of its devices, the newest).
#include "wayland_p.h"

// Qt 6.4 hands out its Wayland connection only through its platform's
// native interface, whose class only this private header declares (Qt 6.5
// has a public one); this file is the one place that includes it.
#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

#include <wayland-client.h>

#include "selection.h"
#include "selection_p.h"

namespace platform::wayland {
namespace {

// The data-control protocol (wlr-data-control-unstable-v1, version 2) as
// its scanner writes it out of its description, which Debian 12 ships in no
// package for building against.
extern const wl_interface kSourceInterface;
extern const wl_interface kDeviceInterface;
extern const wl_interface kOfferInterface;

const wl_interface* kNoTypes[] = {nullptr, nullptr};
const wl_interface* kSourceType[] = {&kSourceInterface};
const wl_interface* kDeviceTypes[] = {&kDeviceInterface, &wl_seat_interface};
const wl_interface* kOfferType[] = {&kOfferInterface};

const wl_message kManagerRequests[] = {
    {"create_data_source", "n", kSourceType},
    {"get_data_device", "no", kDeviceTypes},
    {"destroy", "", kNoTypes},
};
const wl_message kDeviceRequests[] = {
    {"set_selection", "?o", kSourceType},
    {"destroy", "", kNoTypes},
    {"set_primary_selection", "2?o", kSourceType},
};
const wl_message kDeviceEvents[] = {
    {"data_offer", "n", kOfferType},
    {"selection", "?o", kOfferType},
    {"finished", "", kNoTypes},
    {"primary_selection", "2?o", kOfferType},
};
const wl_message kSourceRequests[] = {{"offer", "s", kNoTypes}, {"destroy", "", kNoTypes}};
const wl_message kSourceEvents[] = {{"send", "sh", kNoTypes}, {"cancelled", "", kNoTypes}};
const wl_message kOfferRequests[] = {{"receive", "sh", kNoTypes}, {"destroy", "", kNoTypes}};
const wl_message kOfferEvents[] = {{"offer", "s", kNoTypes}};

const wl_interface kManagerInterface = {
    "zwlr_data_control_manager_v1", 2, 3, kManagerRequests, 0, nullptr};
const wl_interface kDeviceInterface = {
    "zwlr_data_control_device_v1", 2, 3, kDeviceRequests, 4, kDeviceEvents};
const wl_interface kSourceInterface = {
    "zwlr_data_control_source_v1", 1, 2, kSourceRequests, 2, kSourceEvents};
const wl_interface kOfferInterface = {
    "zwlr_data_control_offer_v1", 1, 2, kOfferRequests, 1, kOfferEvents};

constexpr std::uint32_t kGetDataDevice = 1;
constexpr std::uint32_t kDeviceDestroy = 1;
constexpr std::uint32_t kReceive = 0;
constexpr std::uint32_t kOfferDestroy = 1;
// Since version 2 the device tells the primary selection too.
constexpr std::uint32_t kPrimarySince = 2;

struct DeviceListener {
    void (*dataOffer)(void*, wl_proxy*, wl_proxy*);
    void (*selection)(void*, wl_proxy*, wl_proxy*);
    void (*finished)(void*, wl_proxy*);
    void (*primarySelection)(void*, wl_proxy*, wl_proxy*);
};

struct OfferListener {
    void (*offer)(void*, wl_proxy*, const char*);
};

// The text's formats as holders name them, the most exact first; all but
// the last are UTF-8.
const char* const kTextTypes[] = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                  "STRING"};
constexpr const char* kLatin1Type = "STRING";
constexpr const char* kColorType = "application/x-color";

wl_display* QtDisplay() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                  : nullptr;
}

// What the holder offers, kept while the device or a read still needs it.
class Offer {
public:
    explicit Offer(wl_proxy* proxy) : m_proxy(proxy) {}
    ~Offer() {
        wl_proxy_marshal_flags(m_proxy, kOfferDestroy, nullptr, wl_proxy_get_version(m_proxy),
                               WL_MARSHAL_FLAG_DESTROY);
    }
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;

    wl_proxy* proxy() const { return m_proxy; }
    void Add(const char* type) { m_types.emplace_back(type); }
    bool Has(const char* type) const {
        return std::find(m_types.begin(), m_types.end(), QByteArray(type)) != m_types.end();
    }

private:
    wl_proxy* m_proxy;
    std::vector<QByteArray> m_types;
};

class Reads final : public QObject {
public:
    using Told = std::function<void(std::optional<SelectionContents>)>;

    explicit Reads(wl_display* display)
        : m_display(display),
          m_queue(wl_display_create_queue(display)),
          m_wrapper(static_cast<wl_display*>(wl_proxy_create_wrapper(display))) {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_wrapper), m_queue);
        wl_registry* registry = wl_display_get_registry(m_wrapper);
        static const wl_registry_listener kRegistry = {
            [](void* data, wl_registry* from, std::uint32_t name, const char* interface,
               std::uint32_t version) {
                static_cast<Reads*>(data)->Global(from, name, interface, version);
            },
            [](void*, wl_registry*, std::uint32_t) {},
        };
        wl_registry_add_listener(registry, &kRegistry, this);
        Sync();
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, this, &Reads::Dispatch);
    }

    void Read(QObject* context, Selection which, Told told, std::function<void()> otherwise) {
        if (m_state == State::Absent ||
            (m_state == State::Ready && which == Selection::Primary && !m_tellsPrimary)) {
            otherwise();
            return;
        }
        const int id = m_nextId++;
        auto& request = m_requests[id];
        request = std::make_unique<Request>();
        request->context = context;
        request->which = which;
        request->told = std::move(told);
        request->otherwise = std::move(otherwise);
        if (m_state == State::Ready)
            Start(id);
    }

private:
    enum class State { Asking, Ready, Absent };
    enum class Step { Waiting, Text, Color };

    struct Request {
        QPointer<QObject> context;
        Selection which = Selection::Clipboard;
        Told told;
        std::function<void()> otherwise;
        std::shared_ptr<Offer> offer;
        Step step = Step::Waiting;
        int fd = -1;
        QSocketNotifier* notifier = nullptr;
        QByteArray bytes;
        bool latin1 = false;
        SelectionContents contents;
    };

    void Dispatch() {
        if (wl_display_dispatch_queue_pending(m_display, m_queue) < 0)
            Gone();
    }

    void Sync() {
        static const wl_callback_listener kSynced = {
            [](void* data, wl_callback* callback, std::uint32_t) {
                wl_callback_destroy(callback);
                static_cast<Reads*>(data)->Synced();
            },
        };
        wl_callback_add_listener(wl_display_sync(m_wrapper), &kSynced, this);
        wl_display_flush(m_display);
    }

    void Global(wl_registry* registry, std::uint32_t name, const char* interface,
                std::uint32_t version) {
        if (!m_manager && std::strcmp(interface, kManagerInterface.name) == 0) {
            m_manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &kManagerInterface,
                                                                std::min(version, kPrimarySince)));
        } else if (!m_seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
            m_seat =
                static_cast<wl_proxy*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        }
    }

    // First the globals are known, then what the new device was told at
    // once: the selections as they are.
    void Synced() {
        if (m_state != State::Asking)
            return;
        if (!m_device) {
            if (!m_manager || !m_seat) {
                Gone();
                return;
            }
            m_device = wl_proxy_marshal_flags(m_manager, kGetDataDevice, &kDeviceInterface,
                                              wl_proxy_get_version(m_manager), 0, nullptr, m_seat);
            m_tellsPrimary = wl_proxy_get_version(m_manager) >= kPrimarySince;
            static const DeviceListener kDevice = {
                [](void* data, wl_proxy*, wl_proxy* offer) {
                    static_cast<Reads*>(data)->Introduced(offer);
                },
                [](void* data, wl_proxy*, wl_proxy* offer) {
                    auto* self = static_cast<Reads*>(data);
                    self->m_clipboard = self->Claimed(offer);
                },
                [](void* data, wl_proxy*) { static_cast<Reads*>(data)->Gone(); },
                [](void* data, wl_proxy*, wl_proxy* offer) {
                    auto* self = static_cast<Reads*>(data);
                    self->m_primary = self->Claimed(offer);
                },
            };
            wl_proxy_add_listener(
                m_device, reinterpret_cast<void (**)(void)>(const_cast<DeviceListener*>(&kDevice)),
                this);
            Sync();
            return;
        }
        m_state = State::Ready;
        std::vector<int> waiting;
        for (const auto& [id, request] : m_requests)
            waiting.push_back(id);
        for (const int id : waiting) {
            Request& request = *m_requests.at(id);
            if (request.which == Selection::Primary && !m_tellsPrimary)
                Otherwise(id);
            else
                Start(id);
        }
    }

    void Introduced(wl_proxy* proxy) {
        auto offer = std::make_shared<Offer>(proxy);
        static const OfferListener kOffer = {
            [](void* data, wl_proxy*, const char* type) { static_cast<Offer*>(data)->Add(type); },
        };
        wl_proxy_add_listener(
            proxy, reinterpret_cast<void (**)(void)>(const_cast<OfferListener*>(&kOffer)),
            offer.get());
        m_introduced[proxy] = std::move(offer);
    }

    std::shared_ptr<Offer> Claimed(wl_proxy* proxy) {
        const auto found = m_introduced.find(proxy);
        if (found == m_introduced.end())
            return nullptr;
        std::shared_ptr<Offer> offer = std::move(found->second);
        m_introduced.erase(found);
        return offer;
    }

    // The compositor offers no data control, or has ended it: what is
    // asked goes Qt's way from now on.
    void Gone() {
        if (m_state == State::Absent)
            return;
        m_state = State::Absent;
        m_clipboard.reset();
        m_primary.reset();
        m_introduced.clear();
        if (m_device) {
            wl_proxy_marshal_flags(m_device, kDeviceDestroy, nullptr,
                                   wl_proxy_get_version(m_device), WL_MARSHAL_FLAG_DESTROY);
            m_device = nullptr;
        }
        std::vector<int> waiting;
        for (const auto& [id, request] : m_requests) {
            if (request->step == Step::Waiting)
                waiting.push_back(id);
        }
        for (const int id : waiting)
            Otherwise(id);
    }

    void Otherwise(int id) {
        std::unique_ptr<Request> request = std::move(m_requests.at(id));
        m_requests.erase(id);
        if (request->otherwise)
            request->otherwise();
    }

    void Start(int id) {
        Request& request = *m_requests.at(id);
        request.offer = request.which == Selection::Primary ? m_primary : m_clipboard;
        request.step = Step::Text;
        QTimer::singleShot(kSelectionTimeoutMs, this, [this, id] { TimedOut(id); });
        const Offer* offer = request.offer.get();
        const auto text = offer
                              ? std::find_if(std::begin(kTextTypes), std::end(kTextTypes),
                                             [offer](const char* type) { return offer->Has(type); })
                              : std::end(kTextTypes);
        if (text == std::end(kTextTypes)) {
            // None at all is an empty text, told as late as any other.
            QTimer::singleShot(0, this, [this, id] {
                if (m_requests.count(id))
                    Received(id);
            });
            return;
        }
        request.latin1 = std::strcmp(*text, kLatin1Type) == 0;
        Receive(id, *text);
    }

    void Receive(int id, const char* type) {
        Request& request = *m_requests.at(id);
        request.bytes.clear();
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) {
            QTimer::singleShot(0, this, [this, id] {
                if (m_requests.count(id))
                    Received(id);
            });
            return;
        }
        // The holder writes as it likes; only this end waits for nothing.
        ::fcntl(pipe[0], F_SETFL, ::fcntl(pipe[0], F_GETFL) | O_NONBLOCK);
        wl_proxy_marshal_flags(request.offer->proxy(), kReceive, nullptr,
                               wl_proxy_get_version(request.offer->proxy()), 0, type, pipe[1]);
        wl_display_flush(m_display);
        ::close(pipe[1]);
        request.fd = pipe[0];
        request.notifier = new QSocketNotifier(pipe[0], QSocketNotifier::Read, this);
        QObject::connect(request.notifier, &QSocketNotifier::activated, this,
                         [this, id] { Drain(id); });
    }

    void Drain(int id) {
        const auto found = m_requests.find(id);
        if (found == m_requests.end() || found->second->fd < 0)
            return;
        Request& request = *found->second;
        char buffer[4096];
        for (;;) {
            const ssize_t length = ::read(request.fd, buffer, sizeof buffer);
            if (length > 0) {
                request.bytes.append(buffer, length);
                continue;
            }
            if (length < 0 && errno == EINTR)
                continue;
            if (length < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            break;  // the holder has closed its end: all is in
        }
        Close(request);
        Received(id);
    }

    static void Close(Request& request) {
        if (request.notifier) {
            request.notifier->setEnabled(false);
            request.notifier->deleteLater();
            request.notifier = nullptr;
        }
        if (request.fd >= 0) {
            ::close(request.fd);
            request.fd = -1;
        }
    }

    // One format's answer is in (empty where there was none to ask for).
    void Received(int id) {
        Request& request = *m_requests.at(id);
        if (request.step == Step::Color) {
            request.contents.color = ColorOfXColor(request.bytes);
            Finish(id, true);
            return;
        }
        request.contents.text =
            request.latin1 ? QString::fromLatin1(request.bytes) : QString::fromUtf8(request.bytes);
        // The colour is asked for after the text, not beside it: a GTK 3
        // holder answers one request at a time and drops the earlier.
        if (request.offer && request.offer->Has(kColorType)) {
            request.step = Step::Color;
            Receive(id, kColorType);
            return;
        }
        Finish(id, true);
    }

    void TimedOut(int id) {
        const auto found = m_requests.find(id);
        if (found == m_requests.end())
            return;
        // The text came; a colour that does not is left out.
        if (found->second->step == Step::Color) {
            Finish(id, true);
            return;
        }
        SaySelectionNotHandedOver(found->second->which);
        Finish(id, false);
    }

    void Finish(int id, bool answered) {
        std::unique_ptr<Request> request = std::move(m_requests.at(id));
        m_requests.erase(id);
        Close(*request);
        if (request->context && request->told)
            request->told(answered ? std::optional(std::move(request->contents)) : std::nullopt);
    }

    wl_display* m_display;
    wl_event_queue* m_queue;
    wl_display* m_wrapper;
    wl_proxy* m_manager = nullptr;
    wl_proxy* m_seat = nullptr;
    wl_proxy* m_device = nullptr;
    State m_state = State::Asking;
    bool m_tellsPrimary = false;
    std::map<wl_proxy*, std::shared_ptr<Offer>> m_introduced;
    std::shared_ptr<Offer> m_clipboard;
    std::shared_ptr<Offer> m_primary;
    int m_nextId = 0;
    std::map<int, std::unique_ptr<Request>> m_requests;
};

}  // namespace

void Read(QObject* context, Selection which,
          std::function<void(std::optional<SelectionContents>)> told,
          std::function<void()> otherwise) {
    // Kept for the whole run, unparented: Qt ends its connection only after
    // the application's own objects have gone.
    static Reads* const reads = [] {
        wl_display* display = QtDisplay();
        return display ? new Reads(display) : nullptr;
    }();
    if (!reads) {
        otherwise();
        return;
    }
    reads->Read(context, which, std::move(told), std::move(otherwise));
}

}  // namespace platform::wayland
