// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "application.h"

#include <QApplication>
#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "forminstance.h"
#include "textfit_p.h"

namespace tk {
namespace {

constexpr const char* kNoDisplay =
    "Tintora cannot start: no graphical display is available (set DISPLAY to an X server).\n";
constexpr const char* kNoWayland =
    "Tintora cannot start: the Wayland display cannot be used (is qt6-wayland installed?).\n";

constexpr const char* kLostDisplay = "Tintora has closed because its display went away.\n";

bool g_onWayland = false;

bool HasEnv(const char* name) {
    return !qEnvironmentVariableIsEmpty(name);
}

// Window placement and stay-on-top need X11, so X11 is preferred also in a
// Wayland session (through XWayland) unless the user chose a platform.
void ChoosePlatform() {
    if (HasEnv("QT_QPA_PLATFORM"))
        return;
    if (HasEnv("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        return;
    }
    if (HasEnv("WAYLAND_DISPLAY")) {
        std::fputs(
            "Tintora: running on Wayland without X11; window placement and "
            "stay-on-top are not available there.\n",
            stderr);
        qputenv("QT_QPA_PLATFORM", "wayland");
        g_onWayland = true;
        return;
    }
    std::fputs(kNoDisplay, stderr);
    std::exit(1);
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
        std::fputs(g_onWayland ? kNoWayland : kNoDisplay, stderr);
        std::_Exit(1);
    }
    // What Qt says while it connects is kept back: when the connection
    // fails, the sentence above says it all.
    if (g_connecting) {
        g_held.push_back({type, QString::fromUtf8(context.category), message});
        return;
    }
    // Qt ends the program itself when the X server goes away; what it says
    // then is put in the program's words.
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fputs(kLostDisplay, stderr);
        return;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

}  // namespace

Application::Application(int& argc, char** argv) {
    ChoosePlatform();
    g_previousHandler = qInstallMessageHandler(MessageHandler);
    QCoreApplication::setApplicationName(QStringLiteral("Tintora"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tintora"));
    g_connecting = true;
    m_app = std::make_unique<QApplication>(argc, argv);
    g_connecting = false;
    for (const HeldMessage& held : g_held) {
        const QByteArray category = held.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        MessageHandler(held.type, context, held.text);
    }
    g_held.clear();
    // Qt's own default, and a platform theme's, is a size of the desktop's
    // choosing; the designs' texts need the size they were drawn for.
    QApplication::setFont(detail::TextFont());
}

Application::~Application() {
    DestroyUnloadedForms();
}

int Application::Run() {
    return QApplication::exec();
}

}  // namespace tk
