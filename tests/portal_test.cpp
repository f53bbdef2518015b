// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// The desktop portal's colour pick as the program asks it, against a
// stand-in portal of this test's own on a private session bus: the same
// service, object, interfaces and signal as the real one, answering a
// colour, a cancel, an error, or being of the first version, which has no
// pick. Every branch runs without a compositor.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "portal_p.h"

namespace {

using platform::PortalAnswer;

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

// What the stand-in does with the next pick.
enum class Answer {
    Color,           // response 0 with a colour
    Cancel,          // response 1
    Error,           // response 2
    MethodError,     // PickColor itself fails
    OwnRequestPath,  // an older portal: the request object is its own, not the token's
    Never,           // the picker waits for ever: the test ends it
    BeforeReply,     // the answer comes on the token's path before PickColor returns
};

// The stand-in's request object, which the program may close.
class StandInRequest final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    StandInRequest(QObject* parent, std::function<void()> closed)
        : QDBusAbstractAdaptor(parent),
          m_closed(std::move(closed)) {}

public slots:
    void Close() { m_closed(); }

private:
    std::function<void()> m_closed;
};

// The stand-in portal's Screenshot interface.
class StandInScreenshot final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
    Q_PROPERTY(uint version READ version)

public:
    StandInScreenshot(QObject* parent, QDBusConnection bus)
        : QDBusAbstractAdaptor(parent),
          m_bus(std::move(bus)) {}

    uint version() const { return m_version; }

    uint m_version = 2;
    Answer m_answer = Answer::Color;
    double m_color[3] = {0, 0, 0};
    QString m_parentWindow;
    int m_picks = 0;
    int m_closes = 0;
    // The request object of the pick that waits.
    QString m_request;

    // The request object goes without an answer, as a portal's bug would
    // drop it.
    void DropRequest() {
        m_bus.unregisterObject(m_request);
        m_requestObject.reset();
    }

public slots:
    QDBusObjectPath PickColor(const QString& parentWindow, const QVariantMap& options,
                              const QDBusMessage& call) {
        ++m_picks;
        m_parentWindow = parentWindow;
        if (m_answer == Answer::MethodError) {
            call.setDelayedReply(true);
            m_bus.send(call.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                             QStringLiteral("no picker")));
            return {};
        }
        QString sender = call.service().mid(1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        const QString path =
            m_answer == Answer::OwnRequestPath
                ? QStringLiteral("/org/freedesktop/portal/desktop/request/old/%1").arg(m_picks)
                : QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                      .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        // As a portal does: the request object is there before the reply,
        // and the answer comes once the person has picked.
        m_request = path;
        m_requestObject = std::make_unique<QObject>();
        new StandInRequest(m_requestObject.get(), [this] {
            ++m_closes;
            DropRequest();
        });
        m_bus.registerObject(path, m_requestObject.get());
        if (m_answer == Answer::BeforeReply)
            Respond(path);  // sent now, so it reaches the bus ahead of the reply
        else if (m_answer != Answer::Never)
            QTimer::singleShot(20, this, [this, path] { Respond(path); });
        return QDBusObjectPath(path);
    }

private:
    void Respond(const QString& path) {
        DropRequest();
        QDBusMessage response = QDBusMessage::createSignal(
            path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        uint code = 0;
        QVariantMap results;
        switch (m_answer) {
        case Answer::Cancel:
            code = 1;
            break;
        case Answer::Error:
            code = 2;
            break;
        default: {
            QDBusArgument color;
            color.beginStructure();
            color << m_color[0] << m_color[1] << m_color[2];
            color.endStructure();
            results.insert(QStringLiteral("color"), QVariant::fromValue(color));
        }
        }
        response << code << results;
        m_bus.send(response);
    }

    QDBusConnection m_bus;
    std::unique_ptr<QObject> m_requestObject;
};

// A private session bus for the whole run, made before Qt's D-Bus first
// connects: the program's side finds it by the usual variable.
class PrivateSessionBus {
public:
    bool Start() {
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000))
            return false;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
        return !m_address.isEmpty();
    }

    ~PrivateSessionBus() {
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    const QString& address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

PrivateSessionBus* g_bus = nullptr;

// Where no portal runs. Each case wants the bus in one state for its whole
// process, as ctest runs them: the stand-in takes the portal's name before
// the program's side first asks, or never.
TEST(NoPortal, OffersNoPick) {
    std::optional<bool> offered;
    platform::portal::ProbeColorPick([&offered](bool told) { offered = told; });
    ASSERT_TRUE(QTest::qWaitFor([&offered] { return offered.has_value(); }, 10000));
    EXPECT_FALSE(*offered);
}

TEST(NoPortal, FailsThePick) {
    std::optional<PortalAnswer> heard;
    platform::portal::PickColor(QString(),
                                [&heard](const PortalAnswer& answer) { heard = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&heard] { return heard.has_value(); }, 10000));
    EXPECT_EQ(heard->response, PortalAnswer::Response::Failed);
}

class PortalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(g_bus->address().isEmpty());
        // The stand-in's own connection, apart from the program's, for the
        // whole run; each test gets a fresh portal object on it.
        static QDBusConnection portalBus =
            QDBusConnection::connectToBus(g_bus->address(), QStringLiteral("stand-in portal"));
        m_portalBus = &portalBus;
        ASSERT_TRUE(m_portalBus->isConnected());
        m_portal = std::make_unique<QObject>();
        m_screenshot = new StandInScreenshot(m_portal.get(), *m_portalBus);
        ASSERT_TRUE(m_portalBus->registerObject(kPath, m_portal.get()));
        // Under the real portal's name, taken once a process and kept.
        static const bool named = m_portalBus->registerService(kService);
        ASSERT_TRUE(named);
    }

    void TearDown() override {
        m_portalBus->unregisterObject(kPath);
        m_portal.reset();
    }

    // What the program heard of one pick, waited for.
    static std::optional<PortalAnswer> Pick(const QString& parentWindow = QString()) {
        std::optional<PortalAnswer> heard;
        platform::portal::PickColor(parentWindow,
                                    [&heard](const PortalAnswer& answer) { heard = answer; });
        EXPECT_TRUE(QTest::qWaitFor([&heard] { return heard.has_value(); }, 10000));
        return heard;
    }

    static std::optional<bool> Probe() {
        std::optional<bool> offered;
        platform::portal::ProbeColorPick([&offered](bool told) { offered = told; });
        EXPECT_TRUE(QTest::qWaitFor([&offered] { return offered.has_value(); }, 10000));
        return offered;
    }

    QDBusConnection* m_portalBus = nullptr;
    std::unique_ptr<QObject> m_portal;
    StandInScreenshot* m_screenshot = nullptr;
};

TEST_F(PortalTest, OffersThePickFromVersionTwo) {
    EXPECT_EQ(Probe(), true);
    m_screenshot->m_version = 1;
    EXPECT_EQ(Probe(), false);
}

// The portal's doubles 0..1, each channel round(v * 255).
struct ColorRow {
    const char* name;
    double red, green, blue;
    QColor expected;
};

void PrintTo(const ColorRow& row, std::ostream* os) {
    *os << row.name;
}

class PortalColor : public PortalTest, public ::testing::WithParamInterface<ColorRow> {};

TEST_P(PortalColor, TakesEachChannelRounded) {
    const ColorRow& row = GetParam();
    m_screenshot->m_color[0] = row.red;
    m_screenshot->m_color[1] = row.green;
    m_screenshot->m_color[2] = row.blue;
    const std::optional<PortalAnswer> heard = Pick(QStringLiteral("x11:4a00007"));
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->response, PortalAnswer::Response::Picked);
    EXPECT_EQ(heard->color, row.expected) << heard->color.name().toStdString();
    EXPECT_EQ(m_screenshot->m_parentWindow, QStringLiteral("x11:4a00007"));
}

INSTANTIATE_TEST_SUITE_P(
    Colors, PortalColor,
    ::testing::Values(ColorRow{"Orange", 1.0, 128 / 255.0, 0.0, QColor(255, 128, 0)},
                      // A half is 127.5: rounded up.
                      ColorRow{"Halves", 0.5, 0.5, 0.5, QColor(128, 128, 128)},
                      ColorRow{"JustBelowAHalf", 0.498, 0.002, 0.998, QColor(127, 1, 254)},
                      // Out of range from a careless backend: clamped.
                      ColorRow{"OutOfRange", 1.2, -0.1, 0.2, QColor(255, 0, 51)}),
    [](const auto& row) { return std::string(row.param.name); });

struct EndRow {
    const char* name;
    Answer answer;
    PortalAnswer::Response expected;
};

void PrintTo(const EndRow& row, std::ostream* os) {
    *os << row.name;
}

class PortalEnd : public PortalTest, public ::testing::WithParamInterface<EndRow> {};

TEST_P(PortalEnd, IsHeardAsItCame) {
    m_screenshot->m_answer = GetParam().answer;
    m_screenshot->m_color[1] = 1.0;
    const std::optional<PortalAnswer> heard = Pick();
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->response, GetParam().expected);
    if (GetParam().expected == PortalAnswer::Response::Picked) {
        EXPECT_EQ(heard->color, QColor(0, 255, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, PortalEnd,
    ::testing::Values(
        EndRow{"Cancelled", Answer::Cancel, PortalAnswer::Response::Cancelled},
        EndRow{"Error", Answer::Error, PortalAnswer::Response::Failed},
        EndRow{"PickColorFails", Answer::MethodError, PortalAnswer::Response::Failed},
        // An older portal names its own request object; its answer is heard there.
        EndRow{"OwnRequestPath", Answer::OwnRequestPath, PortalAnswer::Response::Picked},
        // A portal may answer at once: the program listens on the
        // token's path before it asks, or the answer is lost.
        EndRow{"AnsweredBeforeTheReply", Answer::BeforeReply, PortalAnswer::Response::Picked}),
    [](const auto& row) { return std::string(row.param.name); });

// Each pick is heard once, by its own caller, also when two overlap.
TEST_F(PortalTest, EachPickIsAnsweredOnceToItsCaller) {
    int first = 0, second = 0;
    platform::portal::PickColor(QString(), [&first](const PortalAnswer&) { ++first; });
    platform::portal::PickColor(QString(), [&second](const PortalAnswer&) { ++second; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return first > 0 && second > 0; }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(m_screenshot->m_picks, 2);
}

// A pick that waits, and what ends it without an answer from the picker:
// each is heard as the portal gone, within a bound well inside a person's
// patience, where before the pick waited for the rest of the run.
struct GoneRow {
    const char* name;
    std::function<void(QDBusConnection&, StandInScreenshot&)> end;
};

void PrintTo(const GoneRow& row, std::ostream* os) {
    *os << row.name;
}

class PortalGone : public PortalTest, public ::testing::WithParamInterface<GoneRow> {};

TEST_P(PortalGone, EndsThePickAsGone) {
    m_screenshot->m_answer = Answer::Never;
    std::optional<PortalAnswer> heard;
    platform::portal::PickColor(QString(),
                                [&heard](const PortalAnswer& answer) { heard = answer; });
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_screenshot->m_request.isEmpty(); }, 10000));
    QTest::qWait(100);  // the reply on its way, the request listened to
    ASSERT_FALSE(heard) << "the picker waits";
    GetParam().end(*m_portalBus, *m_screenshot);
    EXPECT_TRUE(QTest::qWaitFor([&heard] { return heard.has_value(); }, 5000));
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->response, PortalAnswer::Response::Gone);
    m_portalBus->registerService(kService);
}

INSTANTIATE_TEST_SUITE_P(Ends, PortalGone,
                         ::testing::Values(
                             // The portal's name leaves the bus, as when its process ends.
                             GoneRow{"NameLeavesTheBus",
                                     [](QDBusConnection& bus, StandInScreenshot&) {
                                         ASSERT_TRUE(bus.unregisterService(kService));
                                     }},
                             // The request object goes without a Response signal.
                             GoneRow{"RequestObjectVanishes",
                                     [](QDBusConnection&, StandInScreenshot& portal) {
                                         portal.DropRequest();
                                     }}),
                         [](const auto& row) { return std::string(row.param.name); });

// Closed by the program: the portal hears Close on the request's object,
// and the program hears nothing more of it.
TEST_F(PortalTest, AClosedPickClosesItsRequestAndIsHeardNoMore) {
    m_screenshot->m_answer = Answer::Never;
    int heard = 0;
    const std::function<void()> close =
        platform::portal::PickColor(QString(), [&heard](const PortalAnswer&) { ++heard; });
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_screenshot->m_request.isEmpty(); }, 10000));
    close();
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_screenshot->m_closes == 1; }, 5000));
    // Past the next check of the request object, which is gone now.
    QTest::qWait(2500);
    EXPECT_EQ(heard, 0);
    close();
    QTest::qWait(100);
    EXPECT_EQ(m_screenshot->m_closes, 1) << "closed once";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    PrivateSessionBus bus;
    if (!::testing::GTEST_FLAG(list_tests) && !bus.Start()) {
        std::fputs("portal_test: no private session bus: is dbus-daemon installed?\n", stderr);
        return 1;
    }
    g_bus = &bus;
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}

#include "portal_test.moc"
