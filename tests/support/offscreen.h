// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Qt's offscreen platform for the widget tests and the benchmarks, without
// its chatter: it says at every turn what a real platform could do (raise,
// grab the keyboard ...), and those lines only hide real warnings.

#include <QString>
#include <QtGlobal>

namespace offscreen {

// Before the application is made: offscreen, unless the environment names
// another platform.
inline void ChooseUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline QtMessageHandler g_previousHandler = nullptr;

inline void DropPlatformChatter(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_previousHandler(type, context, message);
}

// After the application is made, whose own handler stays in the chain.
inline void Quieten() {
    g_previousHandler = qInstallMessageHandler(DropPlatformChatter);
}

}  // namespace offscreen
