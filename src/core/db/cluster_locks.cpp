#include "db/cluster_locks.h"

#include <map>
#include <memory>

#include "db/db_error.h"
#include "db/held_rows.h"

namespace zitra::db {

namespace {

// Each node's own name and client address, as the cluster's members see them.
struct ClusterView {
    QString nodeName;
    QStringList addresses;  // host:port of every member, this node's among them
};

std::optional<ClusterView> clusterView(Database& db) {
    std::map<QString, QString> status;
    for (const QVariantMap& row : db.rows(
             QStringLiteral("SELECT UPPER(VARIABLE_NAME) AS N, VARIABLE_VALUE AS V FROM "
                            "information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME IN "
                            "('WSREP_INCOMING_ADDRESSES', 'WSREP_CLUSTER_SIZE', 'WSREP_CLUSTER_STATUS')")))
        status[row.value(QStringLiteral("N")).toString()] = row.value(QStringLiteral("V")).toString();
    QStringList addresses =
        status[QStringLiteral("WSREP_INCOMING_ADDRESSES")].split(u',', Qt::SkipEmptyParts);
    for (QString& address : addresses) address = address.trimmed();
    // A member that has not told its address, or a view that is not the primary one, leaves programs this
    // node cannot ask.
    if (status[QStringLiteral("WSREP_CLUSTER_STATUS")].compare(QLatin1String("Primary"),
                                                               Qt::CaseInsensitive) != 0 ||
        addresses.isEmpty() || addresses.size() != status[QStringLiteral("WSREP_CLUSTER_SIZE")].toInt() ||
        addresses.contains(QStringLiteral("AUTO"), Qt::CaseInsensitive))
        return std::nullopt;
    ClusterView view;
    view.nodeName = db.scalar(QStringLiteral("SELECT @@wsrep_node_name")).toString();
    view.addresses = addresses;
    return view;
}

// The connection to the member at `address` ("host:port", "[v6]:port"), opened once for `db`.
Database& memberConnection(Database& db, const QString& address) {
    static std::map<QString, std::unique_ptr<Database>> members;
    const QString name = db.connectionName() + QStringLiteral("@") + address;
    auto& member = members[name];
    if (member)
        return *member;
    const qsizetype colon = address.lastIndexOf(u':');
    ConnectionSettings settings = db.settings();
    settings.host = address.left(colon);
    if (settings.host.startsWith(u'[') && settings.host.endsWith(u']'))
        settings.host = settings.host.mid(1, settings.host.size() - 2);
    bool ok = false;
    settings.port = address.mid(colon + 1).toInt(&ok);
    if (colon <= 0 || !ok)
        throw DbError(QStringLiteral("A cluster member's address cannot be read: ") + address);
    // A member that stopped answering (a server hung, a machine paused) must not hold the question: the
    // programs on this node go on without its answer, as with a member that cannot be reached.
    settings.connectTimeoutSeconds = 5;
    settings.readTimeoutSeconds = 5;
    member = std::make_unique<Database>(settings, name);
    member->setReconnectPolicy({1, 0});
    return *member;
}

}  // namespace

std::optional<std::vector<bool>> freeOnOtherNodes(Database& db, const QStringList& names) {
    std::vector<bool> free(std::size_t(names.size()), true);
    if (names.isEmpty() || !replicatesToOtherNodes(db))
        return free;
    try {
        const std::optional<ClusterView> view = clusterView(db);
        if (!view)
            return std::nullopt;
        QStringList asks;
        QVariantList params;
        for (qsizetype i = 0; i < names.size(); ++i) {
            asks << QStringLiteral("IS_USED_LOCK(?) AS L%1").arg(i);
            params << names[i];
        }
        const QString sql = QStringLiteral("SELECT @@wsrep_node_name AS NODE, %1").arg(asks.join(u", "));
        int others = 0;
        for (const QString& address : view->addresses) {
            const std::vector<QVariantMap> rows = memberConnection(db, address).rows(sql, params);
            if (rows.empty())
                return std::nullopt;
            const QVariantMap& row = rows.front();
            // This node's own locks are the caller's to weigh (it holds some of them itself).
            if (row.value(QStringLiteral("NODE")).toString() == view->nodeName)
                continue;
            ++others;
            for (qsizetype i = 0; i < names.size(); ++i)
                if (!row.value(QStringLiteral("L%1").arg(i)).isNull())
                    free[std::size_t(i)] = false;
        }
        // Every member but this one answered.
        if (others != view->addresses.size() - 1)
            return std::nullopt;
        return free;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

}  // namespace zitra::db
