// The one main of all widget tests: GoogleTest takes its arguments first,
// then the application is made, on Qt's offscreen platform unless the
// environment names another.
#include <QLocale>
#include <QString>

#include <clocale>

#include <gtest/gtest.h>

#include "application.h"

namespace {

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform says at every turn what a real one could do
// (raise, grab the keyboard ...); those lines only hide real warnings.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_defaultHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Channel texts must not follow the user's locale; a German one has a
    // different decimal and group separator.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    tk::Application app(argc, argv);
    g_defaultHandler = qInstallMessageHandler(QuietOffscreen);
    return RUN_ALL_TESTS();
}
