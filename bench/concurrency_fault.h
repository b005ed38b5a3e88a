#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <memory>

#include "db/database.h"

namespace zitra::bench {

constexpr int kClusterNodes = 3;

// The folder of the cluster the load run uses: ZITRA_CLUSTER_DIR, else var/cluster/ of the working copy.
QString clusterFolder();
// The folder of node `node` (1 to 3) of that cluster.
QString clusterNodeFolder(int node);
// How a program reaches the node (scripts/db settings of its folder).
db::ConnectionSettings clusterNodeSettings(int node);

// What happens to one node of the cluster in the middle of a run: killed as a power cut would (kill -9 of
// its server) and started again, or stopped and let go on (kill -STOP, kill -CONT), `lasting` seconds after
// `after` seconds into the run, or once the workers together finished `afterDocuments` documents (a short run
// whose pace the machine decides).
struct NodeFaultPlan {
    enum class Kind { None, Kill, Hang };
    Kind kind = Kind::None;
    int node = 0;
    double after = 0;
    int afterDocuments = 0;
    double lasting = 10;
};

// Carries out the plan while the workers run: advance() is called often with the run's seconds and does
// what is due; the node counts as back once every node of the cluster is synced again.
class NodeFault {
  public:
    explicit NodeFault(const NodeFaultPlan& plan);
    ~NodeFault();
    NodeFault(const NodeFault&) = delete;
    NodeFault& operator=(const NodeFault&) = delete;

    void advance(double seconds, int documents);
    // The workers ended: a fault not yet due is not carried out (the run was too short for it).
    void workersEnded();
    bool planned() const { return plan_.kind != NodeFaultPlan::Kind::None; }
    // Nothing planned, or the fault came and the node is synced again (or the fault itself failed).
    bool over() const { return stage_ == Stage::Over; }
    // Whether the node was killed or stopped.
    bool struck() const { return struckAt_ > 0; }
    // Why the fault could not be carried out or the node did not come back; empty when all went well.
    const QString& problem() const { return problem_; }
    // One sentence: when the node went and came back, how long its rejoin took, and by which state transfer.
    QString report() const;

  private:
    enum class Stage { Waiting, Down, Rejoining, Over };
    void strike(double seconds);
    void bringBack(double seconds);
    void watchRejoin(double seconds);
    void startScript(const QString& command);
    void fail(const QString& why);
    QString transferKind() const;

    NodeFaultPlan plan_;
    Stage stage_ = Stage::Waiting;
    qint64 pid_ = 0;
    qint64 logOffset_ = 0;
    double struckAt_ = 0, backAt_ = 0, syncedAt_ = 0;
    double nextPoll_ = 0;
    int restarts_ = 0;
    std::unique_ptr<QProcess> script_;
    QString problem_;
};

}  // namespace zitra::bench
