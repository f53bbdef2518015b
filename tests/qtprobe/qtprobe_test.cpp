// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// What Tintora copies from Qt, checked against Qt itself: the options Qt
// takes from the command line, with their values, and the desktops on which
// Qt loads its GTK theme plugin. Each case starts Qt afresh in the probe,
// offscreen or, for what only X11 reads, on a private Xvfb.
#include <QFileInfo>
#include <QLibraryInfo>
#include <QString>

#include <fcntl.h>
#include <map>
#include <optional>
#include <ostream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "commandline.h"
#include "desktopsettings.h"

extern char** environ;

namespace {

struct ProgramRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output
};

// Runs a program with the environment changed as given (an empty value
// unsets) and collects its output.
ProgramRun RunProgram(const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env) {
    std::map<std::string, std::string> environment;
    for (char** each = environ; *each; ++each) {
        const std::string entry = *each;
        const std::size_t equals = entry.find('=');
        environment[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    for (const auto& [name, value] : env) {
        if (value.empty())
            environment.erase(name);
        else
            environment[name] = value;
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : environment)
        entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore = args;
    std::vector<char*> argv;
    for (std::string& arg : argStore)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    ProgramRun run;
    std::string text;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    if (spawned != 0)
        return run;
    waitpid(pid, &run.status, 0);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        run.lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return run;
}

// A virtual X server of the tests' own, for what only Qt's X11 platform
// reads; none where Xvfb is not installed.
class PrivateXServer {
public:
    PrivateXServer() {
        int display[2];
        if (pipe(display) != 0)
            return;
        const std::string fd = std::to_string(display[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-nolisten", "tcp", "-noreset"};
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, display[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(display[1]);
        if (spawned != 0) {
            m_pid = 0;
            close(display[0]);
            return;
        }
        // The server writes its display's number once it takes connections.
        pollfd ready{display[0], POLLIN, 0};
        std::string number;
        char c = 0;
        while (poll(&ready, 1, 10000) > 0 && read(display[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(display[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~PrivateXServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::optional<std::string>& display() const { return m_display; }

private:
    pid_t m_pid = 0;
    std::optional<std::string> m_display;
};

PrivateXServer& XServer() {
    static PrivateXServer server;
    return server;
}

// Qt started as the probe, on X11 where asked and offscreen elsewhere.
ProgramRun StartQt(const std::string& mode, const std::vector<std::string>& args, bool onX11,
                   std::map<std::string, std::string> env = {}) {
    std::vector<std::string> argv = {TINTORA_QTPROBE, mode};
    argv.insert(argv.end(), args.begin(), args.end());
    env["QT_QPA_PLATFORM"] = onX11 ? "xcb" : "offscreen";
    env["DISPLAY"] = onX11 ? *XServer().display() : "";
    env["WAYLAND_DISPLAY"] = "";
    return RunProgram(argv, env);
}

// --- The options Qt takes ----------------------------------------------------

struct OptionRow {
    std::string name;
    std::vector<std::string> args;
    bool x11;
};

void PrintTo(const OptionRow& row, std::ostream* out) {
    *out << row.name;
}

// A value Qt takes without harm for each option that has one.
std::string HarmlessValue(std::string_view option) {
    static const std::map<std::string_view, std::string> values = {
        {"platform", "offscreen"},
        {"platformpluginpath", "/nonexistent"},
        {"platformtheme", "none"},
        {"plugin", "none"},
        {"geometry", "100x80+10+10"},
        {"qwindowgeometry", "100x80+10+10"},
        {"title", "Probe"},
        {"qwindowtitle", "Probe"},
        {"icon", "/nonexistent.png"},
        {"qwindowicon", "/nonexistent.png"},
        {"name", "probe"},
        {"visual", "0"},
        {"style", "Fusion"},
        {"stylesheet", "/dev/null"},
        {"session", "probe"},
        {"qmljsdebugger", "port:65000"},
    };
    const auto found = values.find(option);
    return found == values.end() ? std::string("-") : found->second;
}

std::vector<OptionRow> OptionRows() {
    std::vector<OptionRow> rows;
    for (const commandline::QtOption& option : commandline::QtOptions()) {
        const std::string name(option.name);
        std::string value =
            option.name == "display" ? std::string("@display@") : HarmlessValue(option.name);
        std::vector<std::string> args = {"-" + name};
        if (!option.value.empty())
            args.push_back(value);
        rows.push_back({name, args, option.x11Only});
        std::vector<std::string> twoDashes = args;
        twoDashes[0] = "--" + name;
        rows.push_back({name + "TwoDashes", twoDashes, option.x11Only});
        if (option.alsoWithEquals)
            rows.push_back({name + "WithEquals", {"-" + name + "=" + value}, option.x11Only});
    }
    // A value that looks like an option is the value all the same. (Qt reads
    // its options in several rounds, platform first, widgets last; a value
    // that looks like an option of an earlier round is taken by that round,
    // as in "-name -platform", which the reader does not follow.)
    rows.push_back({"TitleThatLooksLikeAStyle", {"-qwindowtitle", "-style"}, false});
    rows.push_back({"X11TitleThatLooksLikeAStyle", {"-title", "-style"}, true});
    rows.push_back({"NameThatLooksLikeAStyle", {"-name", "-style"}, true});
    return rows;
}

class QtTakes : public ::testing::TestWithParam<OptionRow> {};

TEST_P(QtTakes, ExactlyWhatTheCommandLineReaderLetsThrough) {
    const OptionRow& row = GetParam();
    std::vector<std::string> args = row.args;
    if (row.x11) {
        if (!XServer().display())
            GTEST_SKIP() << "Xvfb is not installed, and only Qt's X11 platform reads this option";
        for (std::string& arg : args) {
            if (arg == "@display@")
                arg = *XServer().display();
        }
    }
    const std::vector<std::string_view> views(args.begin(), args.end());
    const commandline::Decision decision = commandline::Read(views);
    ASSERT_EQ(decision.outcome, commandline::Outcome::Start) << decision.refusal;
    EXPECT_EQ(std::vector<std::string>(decision.qtArguments.begin(), decision.qtArguments.end()),
              args)
        << "the reader takes all of these for Qt's";

    // What Qt leaves, one argument after them, shows what it took.
    args.push_back("left-for-the-program");
    const ProgramRun run = StartQt("args", args, row.x11);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << "Qt did not start";
    EXPECT_EQ(run.lines, std::vector<std::string>{"left-for-the-program"});
}

INSTANTIATE_TEST_SUITE_P(Options, QtTakes, ::testing::ValuesIn(OptionRows()),
                         [](const auto& row) { return row.param.name; });

// --- The desktops Qt gives its GTK theme ---------------------------------------

struct DesktopRow {
    std::string desktop;
    bool gtk;
};

void PrintTo(const DesktopRow& row, std::ostream* out) {
    *out << row.desktop;
}

std::vector<DesktopRow> DesktopRows() {
    std::vector<DesktopRow> rows;
    for (const std::string_view desktop : platform::GtkDesktops())
        rows.push_back({std::string(desktop), true});
    for (const char* other : {"KDE", "LXQT", "SWAY"})
        rows.push_back({other, false});
    return rows;
}

class QtLoadsItsGtkTheme : public ::testing::TestWithParam<DesktopRow> {};

TEST_P(QtLoadsItsGtkTheme, OnExactlyTheDesktopsListed) {
    if (!XServer().display())
        GTEST_SKIP() << "Xvfb is not installed, and Qt picks a desktop's theme on X11";
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platformthemes/libqgtk3.so");
    if (!QFileInfo::exists(plugin))
        GTEST_SKIP() << "Qt's GTK theme plugin (qt6-gtk-platformtheme) is not installed";
    const ProgramRun run = StartQt("theme", {}, true,
                                   {{"XDG_CURRENT_DESKTOP", GetParam().desktop},
                                    {"QT_QPA_PLATFORMTHEME", ""},
                                    {"QT_STYLE_OVERRIDE", ""}});
    ASSERT_EQ(run.lines.size(), 1u) << "Qt did not start";
    EXPECT_EQ(run.lines[0], GetParam().gtk ? "loaded" : "not loaded");
}

INSTANTIATE_TEST_SUITE_P(Desktops, QtLoadsItsGtkTheme, ::testing::ValuesIn(DesktopRows()),
                         [](const auto& row) {
                             std::string name;
                             for (const char c : row.param.desktop)
                                 name += c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
