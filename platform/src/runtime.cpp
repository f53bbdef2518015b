// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "runtime.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktopsettings.h"
#include "platformchoice_p.h"

namespace platform {
namespace {

// The sentences name the program; each is completed behind its name.
constexpr const char* kNoWayland =
    " cannot start: the Wayland display cannot be used (is qt6-wayland installed?).\n";
constexpr const char* kLostDisplay = " has closed because its display went away.\n";
// A compositor answers within milliseconds; one that does not costs the
// start no more than this, and the program then goes through X11.
constexpr std::chrono::milliseconds kWaylandAnswer{500};

std::string g_name;
bool g_onWayland = false;

// In one write, so that the sentence stays one line beside other output.
void Say(const char* rest) {
    std::fputs((g_name + rest).c_str(), stderr);
}

bool HasEnv(const char* name) {
    return !qEnvironmentVariableIsEmpty(name);
}

// Qt's own plugin folder, or one that QT_PLUGIN_PATH adds.
bool WaylandPluginInstalled() {
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'));
    folders.append(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    for (const QString& folder : folders) {
        if (!folder.isEmpty() && !QDir(folder + QLatin1String("/platforms"))
                                      .entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files)
                                      .isEmpty())
            return true;
    }
    return false;
}

void ChoosePlatform(const StartChoices& chosen) {
    StartSituation situation;
    situation.platformNamed = HasEnv("QT_QPA_PLATFORM") || chosen.platform;
    situation.x11Named = chosen.x11Display;
    situation.displaySet = HasEnv("DISPLAY");
    situation.waylandDisplaySet = HasEnv("WAYLAND_DISPLAY");
    situation.waylandPlugin = situation.waylandDisplaySet && WaylandPluginInstalled();
    situation.waylandScale = []() -> std::optional<int> {
        const std::optional<std::string> path = WaylandSocketPath();
        return path ? LargestWaylandScale(*path, kWaylandAnswer) : std::nullopt;
    };
    const PlatformChoice choice = platform::ChoosePlatform(situation);
    if (!choice.said.empty())
        Say(choice.said.c_str());
    switch (choice.platform) {
    case PlatformChoice::Platform::AsNamed:
        break;
    case PlatformChoice::Platform::X11:
        qputenv("QT_QPA_PLATFORM", "xcb");
        break;
    case PlatformChoice::Platform::Wayland:
        qputenv("QT_QPA_PLATFORM", "wayland");
        g_onWayland = true;
        break;
    case PlatformChoice::Platform::NoDisplay:
        std::exit(1);
    }
}

QtMessageHandler g_previousHandler = nullptr;
bool g_connecting = false;

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};
std::vector<HeldMessage> g_held;

// Qt ends a program it cannot connect to a display with an abort and a core
// dump; a plain sentence and status 1 say the same to a person.
void MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (g_connecting && type == QtFatalMsg) {
        Say(g_onWayland ? kNoWayland : kNoDisplay);
        std::_Exit(1);
    }
    // What Qt says while it connects is kept back: when the connection
    // fails, the sentence above says it all.
    if (g_connecting) {
        g_held.push_back({type, QString::fromUtf8(context.category), message});
        return;
    }
    // Qt ends the program itself when the X server goes away; what it says
    // then is put in the program's words. It is said from one of two places:
    // Qt's event reader, which then exits, or Xlib's I/O error handler, whose
    // default then adds two lines of its own before it exits. Ending here
    // keeps it to the one sentence either way.
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        Say(kLostDisplay);
        std::_Exit(1);
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Runtime* g_runtime = nullptr;

}  // namespace

Integration& CurrentIntegration() {
    Q_ASSERT(g_runtime);
    return g_runtime->integration();
}

Runtime::Runtime(int& argc, char** argv, const Identity& identity, const StartChoices& chosen,
                 std::unique_ptr<Integration> integration)
    : m_integration(integration ? std::move(integration) : SystemIntegration()) {
    g_name = std::string(identity.name);
    // A write to an X server that has just gone away would otherwise end
    // the program by SIGPIPE, without a word; ignored, the write fails and
    // the broken connection is said as below.
    std::signal(SIGPIPE, SIG_IGN);
    ChoosePlatform(chosen);
    ChooseDesktopSettings(chosen.themeOrStyle);
    g_previousHandler = qInstallMessageHandler(MessageHandler);
    QCoreApplication::setApplicationName(ToQString(identity.name));
    QCoreApplication::setApplicationVersion(ToQString(identity.version));
    QGuiApplication::setDesktopFileName(ToQString(identity.desktopFileName));
    g_connecting = true;
    m_app = std::make_unique<QApplication>(argc, argv);
    g_connecting = false;
    // A Wayland platform the user named keeps no window above the others
    // either: said as where the start chose it.
    if (!g_onWayland && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        Say(kOnWayland);
    for (const HeldMessage& held : g_held) {
        const QByteArray category = held.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        MessageHandler(held.type, context, held.text);
    }
    g_held.clear();
    g_runtime = this;
}

Runtime::~Runtime() {
    // Whatever the event loop left to delete goes while its application is
    // still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_runtime = nullptr;
}

int Runtime::Run() {
    return QApplication::exec();
}

}  // namespace platform
