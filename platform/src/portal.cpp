// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

#include "portal_p.h"

namespace platform::portal {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshot = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// How long a portal that is not running yet may take to start and answer.
constexpr int kProbeTimeoutMs = 5000;
// How often a waiting pick asks whether its request object is still there.
constexpr int kRequestCheckMs = 2000;

// A channel of the portal's colour, 0 to 1 in sRGB.
int Channel(double value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

}  // namespace

// One request's answer, which the portal sends as a signal of the request
// object it names. A portal that crashes or is ended sends none: its name
// leaving the bus ends the request, and so does its request object
// vanishing without a word, which nothing signals and is asked after now
// and then.
class PickRequest final : public QObject {
    Q_OBJECT

public:
    explicit PickRequest(std::function<void(const PortalAnswer&)> answered)
        : m_answered(std::move(answered)),
          m_watcher(kService, QDBusConnection::sessionBus(),
                    QDBusServiceWatcher::WatchForOwnerChange) {
        connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString& oldOwner, const QString&) {
                    // A portal started for the request (bus activation) is
                    // no loss; one that had the name and lost it is.
                    if (!oldOwner.isEmpty())
                        Gone();
                });
        m_check.setInterval(kRequestCheckMs);
        connect(&m_check, &QTimer::timeout, this, [this] { CheckRequestObject(); });
    }

    bool Listen(const QString& path) {
        if (path == m_path)
            return true;
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!m_path.isEmpty())
            bus.disconnect(kService, m_path, kRequest, QStringLiteral("Response"), this,
                           SLOT(Response(uint, QVariantMap)));
        m_path = path;
        return bus.connect(kService, m_path, kRequest, QStringLiteral("Response"), this,
                           SLOT(Response(uint, QVariantMap)));
    }

    // The portal's reply to PickColor: the request object it answers on,
    // and its own name on the bus, which goes with its process.
    void Replied(const QDBusPendingReply<QDBusObjectPath>& reply) {
        m_replied = true;
        if (m_done) {
            // Closed before the portal replied: an older portal's own
            // request object is closed too.
            if (!reply.isError() && reply.value().path() != m_path)
                CloseAt(reply.value().path());
            deleteLater();
            return;
        }
        // An older portal names a request object of its own.
        if (reply.isError() || !Listen(reply.value().path())) {
            Fail();
            return;
        }
        m_owner = reply.reply().service();
        if (!m_owner.isEmpty())
            m_watcher.addWatchedService(m_owner);
        m_check.start();
    }

    void Fail() { Answer({PortalAnswer::Response::Failed, {}}); }
    // No bus to ask on: no reply will come.
    void FailUnasked() {
        m_replied = true;
        Fail();
    }
    void Gone() { Answer({PortalAnswer::Response::Gone, {}}); }

    void Close() {
        if (m_done)
            return;
        CloseAt(m_path);
        Finish();
    }

public slots:
    void Response(uint response, const QVariantMap& results) {
        PortalAnswer answer;
        if (response == 1) {
            answer.response = PortalAnswer::Response::Cancelled;
        } else if (response == 0 && results.contains(QStringLiteral("color"))) {
            const QDBusArgument color =
                results.value(QStringLiteral("color")).value<QDBusArgument>();
            double red = 0, green = 0, blue = 0;
            color.beginStructure();
            color >> red >> green >> blue;
            color.endStructure();
            answer = {PortalAnswer::Response::Picked,
                      QColor(Channel(red), Channel(green), Channel(blue))};
        }
        Answer(answer);
    }

private:
    void CloseAt(const QString& path) {
        QDBusConnection::sessionBus().asyncCall(QDBusMessage::createMethodCall(
            m_owner.isEmpty() ? kService : m_owner, path, kRequest, QStringLiteral("Close")));
    }

    // Whether the request object is still there, as the portal's
    // introspection lists it; the answer may come long after the picker.
    void CheckRequestObject() {
        if (m_checking)
            return;
        m_checking = true;
        QDBusMessage introspect = QDBusMessage::createMethodCall(
            m_owner.isEmpty() ? kService : m_owner, m_path,
            QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
        auto* watcher = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(introspect, kRequestCheckMs), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [this](QDBusPendingCallWatcher* finished) {
                    const QDBusPendingReply<QString> reply = *finished;
                    finished->deleteLater();
                    m_checking = false;
                    // A portal too busy to answer in time is not gone.
                    if (reply.isError() && reply.error().type() == QDBusError::NoReply)
                        return;
                    if (reply.isError() || !reply.value().contains(kRequest))
                        Gone();
                });
    }

    void Finish() {
        m_done = true;
        m_check.stop();
        QDBusConnection::sessionBus().disconnect(kService, m_path, kRequest,
                                                 QStringLiteral("Response"), this,
                                                 SLOT(Response(uint, QVariantMap)));
        // Kept until the portal has replied, so that a late reply naming
        // another request object can still close it.
        if (m_replied)
            deleteLater();
    }

    void Answer(const PortalAnswer& answer) {
        if (m_done)
            return;
        Finish();
        m_answered(answer);
    }

    std::function<void(const PortalAnswer&)> m_answered;
    QDBusServiceWatcher m_watcher;
    QTimer m_check;
    QString m_path;
    QString m_owner;
    bool m_done = false;
    bool m_replied = false;
    bool m_checking = false;
};

void ProbeColorPick(std::function<void(bool offered)> told) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QTimer::singleShot(0, QCoreApplication::instance(), [told] { told(false); });
        return;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kScreenshot << QStringLiteral("version");
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(get, kProbeTimeoutMs),
                                                QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [told](QDBusPendingCallWatcher* finished) {
                         const QDBusPendingReply<QDBusVariant> reply = *finished;
                         finished->deleteLater();
                         told(!reply.isError() && reply.value().variant().toUInt() >= 2);
                     });
}

std::function<void()> PickColor(const QString& parentWindow,
                                std::function<void(const PortalAnswer&)> answered) {
    auto* request = new PickRequest(std::move(answered));
    const auto close = [request = QPointer<PickRequest>(request)] {
        if (request)
            request->Close();
    };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QTimer::singleShot(0, request, [request] { request->FailUnasked(); });
        return close;
    }
    // The request's object is known before asking, so that no answer can
    // come before the program listens for it.
    static int serial = 0;
    const QString token = QStringLiteral("tintora%1").arg(++serial);
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    request->Listen(
        QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));
    QDBusMessage pick =
        QDBusMessage::createMethodCall(kService, kPath, kScreenshot, QStringLiteral("PickColor"));
    pick << parentWindow << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(pick), request);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request,
                     [request](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         request->Replied(*finished);
                     });
    return close;
}

}  // namespace platform::portal

#include "portal.moc"
