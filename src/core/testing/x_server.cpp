#include "testing/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtGlobal>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zitra::testing {

namespace {

using Clock = std::chrono::steady_clock;

// A loaded machine (two cores running every test program) starts a server in well under this.
constexpr auto kStartWait = std::chrono::seconds(20);

std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

// What a child process wrote to the file behind `fd`, its last lines, for a failure to say why.
QString writtenTo(int fd) {
    if (fd < 0)
        return {};
    std::string text(4096, '\0');
    const off_t size = lseek(fd, 0, SEEK_END);
    const off_t from = size > off_t(text.size()) ? size - off_t(text.size()) : 0;
    const ssize_t got = pread(fd, text.data(), text.size(), from);
    text.resize(got > 0 ? size_t(got) : 0);
    return QString::fromLocal8Bit(text).trimmed();
}

// An unlinked temporary file a child's output goes to: nothing is left behind, whatever happens.
int outputFile() {
    std::string path = temporaryFolder() + "/zitra-x-XXXXXX";
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0)
        unlink(path.c_str());
    return fd;
}

// Starts `argv` with `env`, its output into `output`, ending when this process ends. Only what is safe
// between fork and exec runs in the child; `keepOpen` is a descriptor the child inherits.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int output,
            int keepOpen = -1) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> vars;
    for (const std::string& var : env) vars.push_back(const_cast<char*>(var.c_str()));
    vars.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0)
        return child;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(126);
    const int none = open("/dev/null", O_RDONLY);
    if (none >= 0)
        dup2(none, STDIN_FILENO);
    if (output >= 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
    }
    if (keepOpen >= 0)
        fcntl(keepOpen, F_SETFD, 0);
    execvpe(args[0], args.data(), vars.data());
    _exit(127);
}

// This process's environment with DISPLAY set to `display`.
std::vector<std::string> environmentWithDisplay(const QString& display) {
    std::vector<std::string> env;
    for (char** var = environ; *var; ++var)
        if (std::strncmp(*var, "DISPLAY=", 8) != 0)
            env.emplace_back(*var);
    env.push_back("DISPLAY=" + display.toStdString());
    return env;
}

// Ends the process: asked first, then made to.
void end(pid_t& process) {
    if (process <= 0)
        return;
    kill(process, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (waitpid(process, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(process, SIGKILL);
            waitpid(process, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    process = 0;
}

// Why a child that ended did: its exit, and what it wrote.
QString endedBecause(const char* program, int status, int output) {
    QString why;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        why = QStringLiteral("%1 could not be run (is its package installed?)").arg(QLatin1String(program));
    else
        why = QStringLiteral("%1 ended at its start").arg(QLatin1String(program));
    const QString written = writtenTo(output);
    return written.isEmpty() ? why : why + QStringLiteral(": ") + written.section(u'\n', -3);
}

}  // namespace

XServer::XServer(WindowManager manager) : manager_(manager) {
    startServer();
    if (running() && manager_ == WindowManager::Openbox)
        startWindowManager();
    if (!running())
        stop();
}

XServer::~XServer() {
    stop();
}

QString XServer::display() const {
    return number_ < 0 ? QString() : QStringLiteral(":%1").arg(number_);
}

void XServer::startServer() {
    // Xvfb takes the first display number no other server holds and writes it to the pipe once it takes
    // connections: nothing is guessed, and two test programs starting at once never share one.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) {
        failure_ = QStringLiteral("no pipe for Xvfb: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    const int output = outputFile();
    std::vector<std::string> env;
    for (char** var = environ; *var; ++var) env.emplace_back(*var);
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0", "1024x768x24",
                     "-nolisten", "tcp", "-noreset"},
                    env, output, ready[1]);
    close(ready[1]);
    std::string number;
    const auto deadline = Clock::now() + kStartWait;
    while (number.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd wait{ready[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, int(left.count())) <= 0)
            break;
        char part[16];
        const ssize_t got = read(ready[0], part, sizeof part);
        if (got <= 0)
            break;
        number.append(part, size_t(got));
    }
    close(ready[0]);
    if (number.find('\n') != std::string::npos) {
        number_ = std::atoi(number.c_str());
    } else {
        int status = 0;
        if (server_ > 0 && waitpid(server_, &status, WNOHANG) == server_) {
            server_ = 0;
            failure_ = endedBecause("Xvfb", status, output);
        } else {
            failure_ = QStringLiteral("Xvfb took no connections within %1 s").arg(kStartWait.count());
        }
    }
    if (output >= 0)
        close(output);
}

void XServer::startWindowManager() {
    // openbox runs its start-up command once it manages the screen: the file that command makes says so.
    std::string folder = temporaryFolder() + "/zitra-wm-XXXXXX";
    if (!mkdtemp(folder.data())) {
        failure_ = QStringLiteral("no folder for openbox's mark");
        return;
    }
    const std::string mark = folder + "/managing";
    const int output = outputFile();
    windowManager_ = spawn({"openbox", "--sm-disable", "--startup", "touch '" + mark + "'"},
                           environmentWithDisplay(display()), output);
    const auto deadline = Clock::now() + kStartWait;
    struct stat seen {};
    while (stat(mark.c_str(), &seen) != 0) {
        int status = 0;
        if (waitpid(windowManager_, &status, WNOHANG) == windowManager_) {
            windowManager_ = 0;
            failure_ = endedBecause("openbox", status, output);
            break;
        }
        if (Clock::now() > deadline) {
            failure_ =
                QStringLiteral("openbox did not manage the screen within %1 s").arg(kStartWait.count());
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    unlink(mark.c_str());
    rmdir(folder.c_str());
    if (output >= 0)
        close(output);
}

void XServer::stop() {
    end(windowManager_);
    end(server_);
}

namespace {

std::unique_ptr<XServer>& ownDisplay() {
    static std::unique_ptr<XServer> display;
    return display;
}

QString& ownDisplayFault() {
    static QString fault = QStringLiteral(
        "the test runs on an X server of its own: ZITRA_TEST_X_SERVER=bare (no window manager) or "
        "ZITRA_TEST_X_SERVER=openbox starts one, as its CTest test does");
    return fault;
}

}  // namespace

void startOwnDisplay() {
    const QByteArray asked = qgetenv("ZITRA_TEST_X_SERVER");
    if (asked.isEmpty())
        return;
    if (asked != "bare" && asked != "openbox") {
        ownDisplayFault() = QStringLiteral("ZITRA_TEST_X_SERVER is \"%1\", not bare or openbox")
                                .arg(QString::fromLocal8Bit(asked));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return;
    }
    ownDisplay() = std::make_unique<XServer>(asked == "openbox" ? XServer::WindowManager::Openbox
                                                                : XServer::WindowManager::None);
    if (ownDisplay()->running()) {
        qputenv("DISPLAY", ownDisplay()->display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        ownDisplayFault().clear();
    } else {
        ownDisplayFault() = QStringLiteral("no X server of its own: %1").arg(ownDisplay()->failure());
        ownDisplay().reset();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

void endOwnDisplay() {
    ownDisplay().reset();
}

QString ownDisplayFailure() {
    return ownDisplayFault();
}

XServer::WindowManager ownDisplayWindowManager() {
    return ownDisplay() ? ownDisplay()->windowManager() : XServer::WindowManager::None;
}

}  // namespace zitra::testing
