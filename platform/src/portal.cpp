// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QObject>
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

// A channel of the portal's colour, 0 to 1 in sRGB.
int Channel(double value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

}  // namespace

// One request's answer, which the portal sends as a signal of the request
// object it names.
class PickRequest final : public QObject {
    Q_OBJECT

public:
    explicit PickRequest(std::function<void(const PortalAnswer&)> answered)
        : m_answered(std::move(answered)) {}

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

    void Fail() { Answer({PortalAnswer::Response::Failed, {}}); }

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
    void Answer(const PortalAnswer& answer) {
        if (m_done)
            return;
        m_done = true;
        QDBusConnection::sessionBus().disconnect(kService, m_path, kRequest,
                                                 QStringLiteral("Response"), this,
                                                 SLOT(Response(uint, QVariantMap)));
        deleteLater();
        m_answered(answer);
    }

    std::function<void(const PortalAnswer&)> m_answered;
    QString m_path;
    bool m_done = false;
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

void PickColor(const QString& parentWindow, std::function<void(const PortalAnswer&)> answered) {
    auto* request = new PickRequest(std::move(answered));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QTimer::singleShot(0, request, [request] { request->Fail(); });
        return;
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
                         const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                         finished->deleteLater();
                         // An older portal names a request object of its own.
                         if (reply.isError() || !request->Listen(reply.value().path()))
                             request->Fail();
                     });
}

}  // namespace platform::portal

#include "portal.moc"
