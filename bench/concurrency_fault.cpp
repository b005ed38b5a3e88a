/*
 * Stops one database cluster node in the middle of a benchmark run, by killing or suspending its
 * server, brings it back and measures how long it takes to be synced again. The caller drives it
 * by calling `advance` repeatedly with the elapsed seconds and the documents saved so far; the
 * stage moves from waiting through down and rejoining to over. Slow work runs in a child
 * `scripts/db` process that later calls poll, so `advance` itself does not wait for it. Any
 * failure ends the fault with a stored reason, and `report` turns the recorded times into one
 * sentence.
 */
#include "concurrency_fault.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <csignal>
#include <stdexcept>

#include "settings/ini_file.h"
#include "settings/server_settings.h"
#include "testing/test_database.h"

namespace zitra::bench {

namespace {

// The longest a node may take to be synced again once it is back.
constexpr double kRejoinLimitSeconds = 300;
// How often a killed node's start is tried.
constexpr int kRestartTries = 3;

QString scriptsDb() {
    return testing::sourceDir() + QStringLiteral("/scripts/db");
}

QString secondsText(double seconds) {
    return QString::number(seconds, 'f', 1) + QStringLiteral(" s");
}

}  // namespace

// An unset or empty variable selects the default folder. A relative one is resolved against the
// current directory, so the path stays valid for child processes.
QString clusterFolder() {
    const QString folder = qEnvironmentVariable("ZITRA_CLUSTER_DIR");
    return folder.isEmpty() ? testing::sourceDir() + QStringLiteral("/var/cluster")
                            : QFileInfo(folder).absoluteFilePath();
}

QString clusterNodeFolder(int node) {
    return clusterFolder() + QStringLiteral("/node%1").arg(node);
}

// Asks the script for the settings as INI text on its standard output. The node's folder is set
// only in the child's environment, so calls for different nodes do not affect each other. This
// call blocks, for up to two minutes, and throws on failure.
db::ConnectionSettings clusterNodeSettings(int node) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ZITRA_DB_DIR"), clusterNodeFolder(node));
    process.setProcessEnvironment(environment);
    process.start(scriptsDb(), {QStringLiteral("settings")});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        throw std::runtime_error("scripts/db settings of node " + std::to_string(node) + " failed: " +
                                 QString::fromUtf8(process.readAllStandardError()).toStdString());
    return settings::connectionSettings(settings::serverSettingsFromIni(
        settings::IniFile::fromText(QString::fromUtf8(process.readAllStandardOutput()))));
}

NodeFault::NodeFault(const NodeFaultPlan& plan) : plan_(plan) {
    // Without a plan the fault begins in its final stage, so `advance` does nothing and `report`
    // is empty.
    if (!planned())
        stage_ = Stage::Over;
}

NodeFault::~NodeFault() {
    // A run that ends early never leaves the node stopped.
    if (plan_.kind == NodeFaultPlan::Kind::Hang && stage_ == Stage::Down && pid_ > 0)
        ::kill(pid_t(pid_), SIGCONT);
    // Destroying a `QProcess` kills a child that is still running, which could cut a node's start
    // off halfway.
    if (script_ && script_->state() != QProcess::NotRunning)
        script_->waitForFinished(120000);
}

void NodeFault::advance(double seconds, int documents) {
    switch (stage_) {
        case Stage::Waiting:
            // A document threshold above zero replaces the time: with 200 documents and 30 seconds
            // planned, the fault strikes at the first call that reports 200 or more, even at
            // second 12. The comparisons are "at least" because calls can step past the exact
            // value.
            if (plan_.afterDocuments > 0 ? documents >= plan_.afterDocuments : seconds >= plan_.after)
                strike(seconds);
            break;
        case Stage::Down:
            if (seconds >= struckAt_ + plan_.lasting)
                bringBack(seconds);
            break;
        case Stage::Rejoining:
            watchRejoin(seconds);
            break;
        case Stage::Over:
            break;
    }
}

void NodeFault::workersEnded() {
    // Only a fault that has not struck is given up; a node already down still has to be brought
    // back by further `advance` calls.
    if (stage_ == Stage::Waiting)
        fail(QStringLiteral("the workers had ended before the fault was due"));
}

void NodeFault::strike(double seconds) {
    const QString folder = clusterNodeFolder(plan_.node);
    QFile pidFile(folder + QStringLiteral("/mysqld.pid"));
    if (pidFile.open(QIODevice::ReadOnly))
        pid_ = QString::fromLatin1(pidFile.readAll()).trimmed().toLongLong();
    // An unreadable pid file leaves the pid at 0, and `kill` with 0 or a negative number would
    // address a whole group of processes, so that is ruled out first. Signal 0 only tests that the
    // process exists.
    if (pid_ <= 0 || ::kill(pid_t(pid_), 0) != 0)
        return fail(QStringLiteral("node %1 has no running server to strike").arg(plan_.node));
    // Noted before the signal, so that `transferKind` reads only what the node logs from here on.
    logOffset_ = QFileInfo(folder + QStringLiteral("/mysqld.err")).size();
    const bool kill = plan_.kind == NodeFaultPlan::Kind::Kill;
    if (::kill(pid_t(pid_), kill ? SIGKILL : SIGSTOP) != 0)
        return fail(QStringLiteral("node %1's server could not be signalled").arg(plan_.node));
    // Set only once the signal has gone out: `report` takes a zero here, together with a problem,
    // to mean that the fault never happened.
    struckAt_ = seconds;
    stage_ = Stage::Down;
}

void NodeFault::bringBack(double seconds) {
    backAt_ = seconds;
    stage_ = Stage::Rejoining;
    if (plan_.kind == NodeFaultPlan::Kind::Hang) {
        ::kill(pid_t(pid_), SIGCONT);
        // The node itself finds out only after a moment that the others went on without it.
        nextPoll_ = seconds + 2;
        return;
    }
    // Started again as an administrator would: the nodes that are down join the running ones.
    startScript(QStringLiteral("start"));
}

// Replaces the previous process object, so it may be called only when no script is running. Both
// output channels are merged so that a failure message holds the whole text.
void NodeFault::startScript(const QString& command) {
    script_ = std::make_unique<QProcess>();
    script_->setProcessChannelMode(QProcess::MergedChannels);
    script_->start(scriptsDb(), {QStringLiteral("cluster"), command});
}

void NodeFault::watchRejoin(double seconds) {
    // The limit counts from the moment the node was brought back and is not renewed by further
    // start attempts.
    if (seconds > backAt_ + kRejoinLimitSeconds)
        return fail(QStringLiteral("node %1 was not synced again within %2 s")
                        .arg(plan_.node)
                        .arg(kRejoinLimitSeconds));
    if (script_) {
        // Waiting zero milliseconds lets `QProcess` notice that the child has ended without an
        // event loop and without holding up the caller.
        if (script_->state() != QProcess::NotRunning && !script_->waitForFinished(0))
            return;
        const bool synced = script_->exitStatus() == QProcess::NormalExit && script_->exitCode() == 0;
        const QString output = QString::fromUtf8(script_->readAll());
        script_.reset();
        if (synced) {
            syncedAt_ = seconds;
            stage_ = Stage::Over;
            return;
        }
        // A start the machine failed (a port another program took at that moment) is made again, as an
        // administrator would.
        if (plan_.kind == NodeFaultPlan::Kind::Kill && ++restarts_ < kRestartTries) {
            // The first start counts as a try: failures one and two lead here, the third is
            // reported.
            startScript(QStringLiteral("start"));
            return;
        }
        if (plan_.kind == NodeFaultPlan::Kind::Kill)
            return fail(
                QStringLiteral("node %1 could not be started again:\n%2").arg(plan_.node).arg(output));
    }
    // Reached only for a suspended node, where a failed status just means not synced yet. Let go
    // at 50.2 s, it is first asked at 52.2 s or later, then at least half a second after the
    // previous query began.
    if (seconds < nextPoll_)
        return;
    // The hung node is back once every node reports itself synced.
    nextPoll_ = seconds + 0.5;
    startScript(QStringLiteral("status"));
}

void NodeFault::fail(const QString& why) {
    problem_ = why;
    if (plan_.kind == NodeFaultPlan::Kind::Hang && stage_ == Stage::Down && pid_ > 0)
        ::kill(pid_t(pid_), SIGCONT);
    stage_ = Stage::Over;
}

QString NodeFault::transferKind() const {
    QFile log(clusterNodeFolder(plan_.node) + QStringLiteral("/mysqld.err"));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(logOffset_))
        return QStringLiteral("state transfer unknown (no log)");
    const QString text = QString::fromUtf8(log.readAll());
    // The joiner's transfer script names which one the donor chose; an incremental one then logs the write
    // sets it received.
    if (text.contains(QLatin1String("rsync SST completed")))
        return QStringLiteral("full state transfer (SST, rsync)");
    // A line "Receiving IST: 1200 writesets" yields the count 1200; a log that only says the
    // transfer completed is reported without a number.
    const QRegularExpression ist(QStringLiteral("Receiving IST: (\\d+) writesets"));
    const QRegularExpressionMatch received = ist.match(text);
    if (received.hasMatch())
        return QStringLiteral("incremental state transfer (IST, %1 write sets)").arg(received.captured(1));
    if (text.contains(QLatin1String("IST completed")))
        return QStringLiteral("incremental state transfer (IST)");
    return QStringLiteral("no state transfer");
}

QString NodeFault::report() const {
    if (!planned())
        return {};
    const bool kill = plan_.kind == NodeFaultPlan::Kind::Kill;
    QString text = QStringLiteral("node %1 ").arg(plan_.node);
    if (struckAt_ == 0 && stage_ == Stage::Over && !problem_.isEmpty())
        return text + QStringLiteral("fault not carried out: ") + problem_;
    text += (kill ? QStringLiteral("killed (kill -9) at ") : QStringLiteral("hung (kill -STOP) at ")) +
            secondsText(struckAt_);
    if (backAt_ > 0)
        text +=
            (kill ? QStringLiteral(", started again at ") : QStringLiteral(", let go on (kill -CONT) at ")) +
            secondsText(backAt_);
    // The rejoin time runs from the return, not from the strike: struck at 30.2, back at 50.2 and
    // synced at 58.7 gives 8.5 s. A time still at zero means that step was not reached and its
    // part is left out.
    if (syncedAt_ > 0)
        text += QStringLiteral(", synced at ") + secondsText(syncedAt_) + QStringLiteral(": rejoined in ") +
                secondsText(syncedAt_ - backAt_) + QStringLiteral(", ") + transferKind();
    if (!problem_.isEmpty())
        text += QStringLiteral("; ") + problem_;
    return text;
}

}  // namespace zitra::bench
