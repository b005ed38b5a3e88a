// Many clerks saving at once: a bounded load run of worker processes, each its own program with its own
// connection and login, saving, changing and deleting documents through the services the windows call, on a
// shared seed chosen so that they collide (the same cards, accounts and numbering series, and each other's
// documents). When every worker has ended, the invariants of the stored data are checked; any failure ends
// the run with exit code 1.
//
//   concurrency_run [--workers N] [--documents M]     the whole run (default 2 x 20, the smoke size)
//   concurrency_run --cluster [--workers N] ...       the same on the three nodes of scripts/db cluster: the
//                                                     workers spread over them, the schema step on the first
//   concurrency_run --cluster --printed-numbers ...   each worker opens M retail slips at once with the
//                                                     others, through its node; none may share a printed
//                                                     number
//   concurrency_run [--cluster] --dead-reservations ...
//                                                     each worker opens M invoices and leaves them open:
//                                                     every other one dies with them, the rest stay alive; a
//                                                     new window then must remove the dead ones' reserved
//                                                     headers and keep the live ones', whichever node
//                                                     reserved them
//   concurrency_run --worker K --database NAME ...    one worker (started by the run itself)
//
// It talks only to servers on 127.0.0.1: the private server (scripts/db) or the cluster's nodes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "db/change_counter.h"
#include "db/database.h"
#include "db/transaction.h"
#include "documents/family/document_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/purchase-invoice/purchase_invoice_editor.h"
#include "documents/purchase-return-invoice/purchase_return_editor.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "documents/sales-return/sales_return_editor.h"
#include "session/prompter.h"
#include "testing/test_database.h"

using namespace zitra;
using documents::CommandResult;
using documents::DocumentEditor;

namespace {

struct Options {
    int workers = 2;
    int documents = 20;
    int worker = -1;  // this process is worker K
    QString database;
    bool cluster = false;
    bool printedNumbers = false;    // the workers open retail slips only
    bool deadReservations = false;  // the workers open invoices and half of them die
};

constexpr int kClusterNodes = 3;

// The folder of the cluster's node that worker `k` talks to (the first node for the run itself).
QString nodeFolder(int k) {
    return testing::sourceDir() + QStringLiteral("/var/cluster/node%1").arg(k % kClusterNodes + 1);
}

Options parse(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); i += 2) {
        const QString& name = args[i];
        if (name == QLatin1String("--cluster") || name == QLatin1String("--printed-numbers") ||
            name == QLatin1String("--dead-reservations")) {
            (name == QLatin1String("--cluster")           ? o.cluster
             : name == QLatin1String("--printed-numbers") ? o.printedNumbers
                                                          : o.deadReservations) = true;
            --i;
            continue;
        }
        if (i + 1 >= args.size())
            break;
        const QString& value = args[i + 1];
        if (name == QLatin1String("--workers"))
            o.workers = std::clamp(value.toInt(), 1, 64);
        else if (name == QLatin1String("--documents"))
            o.documents = std::clamp(value.toInt(), 1, 100000);
        else if (name == QLatin1String("--worker"))
            o.worker = value.toInt();
        else if (name == QLatin1String("--database"))
            o.database = value;
    }
    return o;
}

// A clerk who answers Yes to the delete and cancel questions; a message is only counted.
class ClerkPrompter : public session::Prompter {
  public:
    void showMessage(session::MessageKind, const QString&, const QString&) override {}
    session::Answer ask(const QString&, session::Answers, session::Answer, const QString&) override {
        return session::Answer::Yes;
    }
};

constexpr double kTypes[] = {20, 10, 11, 21};
constexpr int kCards = 6;
constexpr int kAccounts = 4;

QString cardCode(int n) {
    return QStringLiteral("K%1").arg(n % kCards + 1);
}

std::unique_ptr<DocumentEditor> editorOf(db::Database& db, double type, const documents::EditorLogin& who) {
    if (type == 10)
        return std::make_unique<documents::PurchaseInvoiceEditor>(db, who);
    if (type == 11)
        return std::make_unique<documents::PurchaseReturnEditor>(db, who);
    if (type == 21)
        return std::make_unique<documents::SalesReturnEditor>(db, who);
    return std::make_unique<DocumentEditor>(db, documents::salesInvoiceProfile(), who);
}

void seed(db::Database& db, const QString& company) {
    for (int n = 0; n < kCards; ++n)
        db.exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI, SIRA, BIRIM, KDV, SFIYAT1, USDALIS, "
                               "ALISFIYAT) VALUES (?, ?, ?, ?, 'ADET', 18, 12, 10, 11.8)"),
                {company, cardCode(n), QStringLiteral("ÜRÜN %1").arg(n + 1), n + 1});
    for (int n = 0; n < kAccounts; ++n)
        db.exec(QStringLiteral(
                    "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) VALUES (?, ?, ?, "
                    "'TL', 'Aktif')"),
                {company, 100 + n, QStringLiteral("CARİ %1").arg(n + 1)});
    db.exec(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')"), {company});
}

// A stored document of the type, chosen among the latest so that workers meet on the same ones.
std::optional<std::pair<double, double>> storedDocument(db::Database& db, const QString& company, double type,
                                                        int pick) {
    const auto rows =
        db.rows(QStringLiteral("SELECT FISNO, FIRKOD FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? "
                               "AND FIRKODTEMP >= 1 ORDER BY FISNO DESC LIMIT 3"),
                {company, type});
    if (rows.empty())
        return std::nullopt;
    const QVariantMap& row = rows[std::size_t(pick) % rows.size()];
    return std::pair{row.value(QStringLiteral("FISNO")).toDouble(),
                     row.value(QStringLiteral("FIRKOD")).toDouble()};
}

struct Tally {
    // Failed: the database failed the command; conflicts: it kept colliding and was told, nothing stored.
    int done = 0, refused = 0, conflicts = 0, failed = 0;
    std::vector<qint64> micros;
};

// Runs the command and counts how it ended and how long it took.
template <class Command>
void timed(Tally& tally, Command command) {
    QElapsedTimer timer;
    timer.start();
    const CommandResult result = command();
    tally.micros.push_back(timer.nsecsElapsed() / 1000);
    if (result.done())
        ++tally.done;
    else if (result.outcome == CommandResult::Outcome::Refused)
        ++tally.refused;
    else if (result.message == db::conflictMessage())
        ++tally.conflicts;
    else {
        ++tally.failed;
        QTextStream(stderr) << "failed: " << result.message << '\n';
    }
}

// A worker that dies holds its reserved headers to the end: a program killed with its windows open. The
// others stay alive with theirs until the run closes their input, then close their windows.
bool diesHolding(int worker) {
    return worker % 2 == 0;
}

int holdReservations(const Options& o, db::Database& db, const documents::EditorLogin& who) {
    std::vector<std::unique_ptr<DocumentEditor>> open;
    QStringList numbers;
    for (int i = 0; i < o.documents; ++i) {
        open.push_back(std::make_unique<DocumentEditor>(db, documents::salesInvoiceProfile(), who));
        open.back()->slipNew();
        // The number and the random change counter the header started with: a number given out again
        // after a clean-up is another header.
        const documents::DocRow& header = open.back()->header();
        numbers << QString::number(header.num("FISNO"), 'f', 0) + u':' +
                       header.value(db::kChangeCounterColumn).toString();
    }
    QTextStream(stdout) << "RESERVED " << numbers.join(u',') << Qt::endl;
    if (diesHolding(o.worker)) {
        // No window closes and nothing is released: the connection goes with the process.
        std::fflush(stdout);
        std::_Exit(0);
    }
    QTextStream(stdin).readLine();
    for (auto& editor : open) editor->close();
    return 0;
}

int runWorker(const Options& o) {
    db::ConnectionSettings settings = testing::privateServer();
    settings.database = o.database;
    db::Database db(settings, QStringLiteral("worker-%1").arg(o.worker));
    documents::EditorLogin who = documents::test::login();
    who.userCode = QString::number(o.worker + 1);
    who.userName = QStringLiteral("KATİP %1").arg(o.worker + 1);
    if (o.printedNumbers) {
        // The slips stay open: each holds its reserved header and its printed number.
        std::vector<std::unique_ptr<DocumentEditor>> open;
        int conflicts = 0, failed = 0;
        for (int i = 0; i < o.documents; ++i) {
            open.push_back(std::make_unique<DocumentEditor>(db, documents::retailSlipProfile(), who));
            try {
                open.back()->slipNew();
            } catch (const db::DbError& error) {
                // A reservation that kept colliding is told so and holds nothing; anything else fails the
                // run.
                if (error.message() == db::conflictMessage()) {
                    ++conflicts;
                    continue;
                }
                ++failed;
                QTextStream(stderr) << "worker " << o.worker << ", opening a retail slip: " << error.message()
                                    << '\n';
            }
        }
        QTextStream(stdout) << "RESULT " << o.documents - conflicts - failed << " 0 " << conflicts << ' '
                            << failed << ' ' << db::conflictRetries() << " \n";
        // Left open as the program ends: the run reads the headers, then drops its database.
        return 0;
    }
    if (o.deadReservations)
        return holdReservations(o, db, who);
    ClerkPrompter prompter;
    Tally tally;
    for (int i = 0; i < o.documents; ++i) {
        const double type = kTypes[std::size_t(o.worker + i) % 4];
        const documents::CommandServices services{prompter, QDateTime::currentDateTime(),
                                                  [](const QString&) { return true; }};
        auto editor = editorOf(db, type, who);
        // What the worker was doing when a failure came outside the timed commands.
        const char* step = "opening a stored document";
        try {
            const int op = (i + o.worker) % 10;
            const auto stored = op >= 7 ? storedDocument(db, who.company, type, i) : std::nullopt;
            // A document another worker deletes while it is being opened comes without its lines.
            if (stored && editor->openExisting(stored->first, stored->second) && !editor->lines().empty()) {
                if (op == 9) {
                    timed(tally, [&] { return documents::slipDelete(*editor, services); });
                } else {
                    documents::DocRow& line = editor->lines().front();
                    line.set("MIKTAR", line.num("MIKTAR") + 1);
                    editor->lineLookupCell(0, QStringLiteral("MIKTAR"));
                    timed(tally, [&] { return documents::slipSave(*editor, services); });
                }
            } else {
                step = "opening a new document";
                editor->slipNew();
                step = "typing the document";
                editor->accountEnter(100 + (i + o.worker) % kAccounts);
                editor->header().set("DEPOKODU", 1.0);
                // Each worker names the shared cards in another order.
                const int first = o.worker % 2 == 0 ? i : i + 3;
                for (int n : {first, first + 1 + o.worker % 2})
                    documents::test::typedLine(*editor, cardCode(n), QStringLiteral("ÜRÜN"),
                                               QStringLiteral("ADET"), 1 + (i + n) % 5, 10, 18);
                timed(tally, [&] { return documents::slipSave(*editor, services); });
            }
            step = "closing the window";
            editor->close();
        } catch (const db::DbError& error) {
            ++tally.failed;
            QTextStream(stderr) << "worker " << o.worker << ", " << step << ": " << error.message() << " ["
                                << error.statement() << "]\n";
        }
    }
    QStringList times;
    for (qint64 t : tally.micros) times << QString::number(t);
    QTextStream(stdout) << "RESULT " << tally.done << ' ' << tally.refused << ' ' << tally.conflicts << ' '
                        << tally.failed << ' ' << db::conflictRetries() << ' ' << times.join(u',') << '\n';
    return 0;
}

// The invariants of the stored data once every worker has ended; the broken ones, each as a sentence.
QStringList brokenInvariants(db::Database& db) {
    QStringList broken;
    const auto none = [&](const char* what, const char* sql) {
        const int n = db.scalar(QString::fromUtf8(sql)).toInt();
        if (n != 0)
            broken << QStringLiteral("%1: %2").arg(QString::fromUtf8(what)).arg(n);
    };
    none("documents sharing a number",
         "SELECT COUNT(*) FROM (SELECT 1 FROM stkfis GROUP BY SIRKOD, FISTUR, FISNO HAVING COUNT(*) > 1) d");
    none("ledger movements of one document twice",
         "SELECT COUNT(*) FROM (SELECT 1 FROM carihareket GROUP BY SIRKOD, FIRKOD, FISNO, ISLEMTURU "
         "HAVING COUNT(*) > 1) d");
    none("reserved headers left empty", "SELECT COUNT(*) FROM stkfis WHERE COALESCE(FIRKODTEMP, 0) < 1");
    none("headers without lines",
         "SELECT COUNT(*) FROM stkfis s WHERE NOT EXISTS (SELECT 1 FROM stkdet d WHERE d.SIRKOD = s.SIRKOD "
         "AND d.FISTUR = s.FISTUR AND d.FISNO = s.FISNO)");
    none("lines without a header",
         "SELECT COUNT(*) FROM stkdet d WHERE NOT EXISTS (SELECT 1 FROM stkfis s WHERE s.SIRKOD = d.SIRKOD "
         "AND s.FISTUR = d.FISTUR AND s.FISNO = d.FISNO)");
    none("documents whose ledger row is missing or posts another total",
         "SELECT COUNT(*) FROM stkfis s WHERE (SELECT COUNT(*) FROM carihareket c WHERE c.SIRKOD = s.SIRKOD "
         "AND c.FIRKOD = s.FIRKOD AND c.FISNO = s.FISNO AND c.ISLEMTURU = CAST(s.FISTUR AS CHAR) "
         "AND ABS(COALESCE(c.BORC, 0) + COALESCE(c.ALACAK, 0) - s.GENTUT) < 0.0001) <> 1");
    none("ledger rows without their document",
         "SELECT COUNT(*) FROM carihareket c WHERE NOT EXISTS (SELECT 1 FROM stkfis s WHERE s.SIRKOD = "
         "c.SIRKOD "
         "AND s.FIRKOD = c.FIRKOD AND s.FISNO = c.FISNO AND CAST(s.FISTUR AS CHAR) = c.ISLEMTURU)");
    none("headers whose totals are not their lines'",
         "SELECT COUNT(*) FROM stkfis s WHERE ABS(s.GENTUT - (SELECT COALESCE(SUM(d.TOPLAMSATIRTUTARI), 0) "
         "FROM "
         "stkdet d WHERE d.SIRKOD = s.SIRKOD AND d.FISTUR = s.FISTUR AND d.FISNO = s.FISNO)) > 0.011");
    none("stock cards whose totals are not their lines' records",
         "SELECT COUNT(*) FROM stok k WHERE ABS(COALESCE(k.CIKMIK, 0) - (SELECT COALESCE(SUM(d.KARTMIKTAR), "
         "0) "
         "FROM stkdet d WHERE d.SIRKOD = k.SIRKOD AND d.MALKODU = k.KODU AND d.FISTUR IN (20, 11))) > 0.0001 "
         "OR ABS(COALESCE(k.GIRMIK, 0) - (SELECT COALESCE(SUM(d.KARTMIKTAR), 0) FROM stkdet d WHERE "
         "d.SIRKOD = k.SIRKOD AND d.MALKODU = k.KODU AND d.FISTUR IN (10, 21))) > 0.0001 "
         "OR ABS(COALESCE(k.CIKISLARINTUTARI, 0) - (SELECT COALESCE(SUM(d.KARTTUTAR), 0) FROM stkdet d WHERE "
         "d.SIRKOD = k.SIRKOD AND d.MALKODU = k.KODU AND d.FISTUR IN (20, 11))) > 0.001");
    return broken;
}

// Whether all three nodes of the cluster run and are synced; tells why not.
bool clusterReady() {
    QProcess status;
    status.setProcessChannelMode(QProcess::MergedChannels);
    status.start(testing::sourceDir() + QStringLiteral("/scripts/db"),
                 {QStringLiteral("cluster"), QStringLiteral("status")});
    const bool ended = status.waitForFinished(60000);
    const QString text = QString::fromUtf8(status.readAll());
    if (ended && status.exitCode() == 0)
        return true;
    QTextStream(stderr) << "the cluster is not ready (scripts/db cluster start):\n" << text;
    return false;
}

// The headers a worker printed as reserved ("RESERVED 1:counter,2:counter"), waiting for the line at most a
// minute.
std::optional<QStringList> reservedBy(QProcess& process) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            if (line.startsWith(QLatin1String("RESERVED ")))
                return line.mid(9).split(u',', Qt::SkipEmptyParts);
        }
        if (process.state() == QProcess::NotRunning && !process.canReadLine())
            return std::nullopt;
        process.waitForReadyRead(1000);
    }
    return std::nullopt;
}

// How many of the reserved invoice headers (number:counter) are still stored.
int storedHeaders(db::Database& db, const QStringList& headers) {
    int stored = 0;
    for (const QString& header : headers)
        stored += db.scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE SIRKOD = ? AND FISTUR = 20 AND "
                                           "FISNO = ? AND SURUM = ?"),
                            {QString::fromUtf8(testing::kCompany), header.section(u':', 0, 0).toDouble(),
                             header.section(u':', 1, 1).toLongLong()})
                      .toInt();
    return stored;
}

// Half the workers die holding their reserved headers, the others hold theirs alive; a window opened then
// must remove the dead programs' and keep the live ones', on whichever node each was reserved.
int runDeadReservations(const Options& o, db::Database& db, std::vector<std::unique_ptr<QProcess>>& workers) {
    QStringList dead, live;
    bool workerFailed = false;
    for (std::size_t k = 0; k < workers.size(); ++k) {
        const std::optional<QStringList> numbers = reservedBy(*workers[k]);
        if (!numbers) {
            workerFailed = true;
            QTextStream(stderr) << "worker " << k << " reserved nothing\n";
            continue;
        }
        (diesHolding(int(k)) ? dead : live) << *numbers;
    }
    for (std::size_t k = 0; k < workers.size(); k += 2) workers[k]->waitForFinished(60000);
    // The servers let a dead program's locks go once they see its connection closed.
    QThread::msleep(1000);
    // Every node's reservations are seen here before the new window looks.
    if (o.cluster)
        db.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    documents::EditorLogin who = documents::test::login();
    DocumentEditor window(db, documents::salesInvoiceProfile(), who);
    window.slipNew();
    const int deadLeft = storedHeaders(db, dead);
    const int liveTaken = int(live.size()) - storedHeaders(db, live);
    window.close();
    for (std::size_t k = 1; k < workers.size(); k += 2) workers[k]->closeWriteChannel();
    for (auto& process : workers)
        if ((process->state() != QProcess::NotRunning && !process->waitForFinished(60000)) ||
            process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
            workerFailed = true;
            process->kill();
        }
    const int left =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE COALESCE(FIRKODTEMP, 0) < 1")).toInt();
    QTextStream out(stdout);
    out << (o.cluster ? "cluster of 3 nodes, " : "") << "workers " << o.workers << " x invoices "
        << o.documents << " left open: dead programs' reserved headers left " << deadLeft << " of "
        << dead.size() << ", live programs' reserved headers removed " << liveTaken << " of " << live.size()
        << ", reserved headers left once all ended " << left << '\n';
    if (workerFailed)
        out << "a worker failed or did not end\n";
    const bool holds = deadLeft == 0 && liveTaken == 0 && left == 0 && !dead.isEmpty() && !live.isEmpty();
    out << (holds ? "invariants: all hold\n" : "invariant broken\n");
    return holds && !workerFailed ? 0 : 1;
}

int runAll(const Options& o) {
    if (o.cluster) {
        if (!clusterReady())
            return 2;
        // The schema step and the seed run on the first node; replication takes them to the others.
        qputenv("ZITRA_DB_DIR", nodeFolder(0).toLocal8Bit());
    }
    db::Database& db = testing::testDatabase();
    const QString company = QString::fromUtf8(testing::kCompany);
    seed(db, company);
    QElapsedTimer wall;
    wall.start();
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int k = 0; k < o.workers; ++k) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (o.cluster) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("ZITRA_DB_DIR"), nodeFolder(k));
            process->setProcessEnvironment(environment);
        }
        process->start(
            QCoreApplication::applicationFilePath(),
            QStringList{QStringLiteral("--worker"), QString::number(k), QStringLiteral("--database"),
                        testing::testDatabaseName(), QStringLiteral("--documents"),
                        QString::number(o.documents)} +
                (o.printedNumbers ? QStringList{QStringLiteral("--printed-numbers")} : QStringList()) +
                (o.deadReservations ? QStringList{QStringLiteral("--dead-reservations")} : QStringList()));
        workers.push_back(std::move(process));
    }
    if (o.deadReservations)
        return runDeadReservations(o, db, workers);
    Tally total;
    long retries = 0;
    bool workerFailed = false;
    for (auto& process : workers) {
        // Bounded: a worker that does not end in ten minutes is a failure of the run.
        if (!process->waitForFinished(600000) || process->exitStatus() != QProcess::NormalExit ||
            process->exitCode() != 0) {
            workerFailed = true;
            QTextStream(stderr) << "worker ended with status " << process->exitStatus() << ", code "
                                << process->exitCode() << '\n';
            process->kill();
            continue;
        }
        for (const QString& line : QString::fromUtf8(process->readAllStandardOutput()).split(u'\n')) {
            const QStringList parts = line.split(u' ');
            if (parts.size() < 6 || parts[0] != QLatin1String("RESULT"))
                continue;
            total.done += parts[1].toInt();
            total.refused += parts[2].toInt();
            total.conflicts += parts[3].toInt();
            total.failed += parts[4].toInt();
            retries += parts[5].toLong();
            for (const QString& t : parts.value(6).split(u',', Qt::SkipEmptyParts))
                total.micros.push_back(t.toLongLong());
        }
    }
    const double seconds = double(wall.elapsed()) / 1000;
    std::sort(total.micros.begin(), total.micros.end());
    const double p95 =
        total.micros.empty()
            ? 0
            : double(total.micros[std::min(total.micros.size() - 1, total.micros.size() * 95 / 100)]) / 1000;
    // Every node's writes are applied here before the checks read.
    if (o.cluster)
        db.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    QStringList broken;
    if (o.printedNumbers) {
        const int shared =
            db.scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM (SELECT 1 FROM stkfis WHERE FISTUR = ? GROUP BY SIRKOD, "
                          "FATNO HAVING COUNT(*) > 1) d"),
                      {documents::kRetailSlipType})
                .toInt();
        if (shared != 0)
            broken << QStringLiteral("printed numbers of retail slips given twice: %1").arg(shared);
    } else {
        broken = brokenInvariants(db);
    }
    QTextStream out(stdout);
    out << (o.cluster ? "cluster of 3 nodes, " : "")
        << (o.printedNumbers ? "retail slips opened at once, " : "") << "workers " << o.workers
        << " x documents " << o.documents << ": " << total.done << " done, " << total.refused << " refused, "
        << total.conflicts << " told of a conflict, " << total.failed << " failed, " << retries
        << " retries; " << QString::number(double(total.done) / std::max(seconds, 0.001), 'f', 1)
        << " documents/s, p95 " << QString::number(p95, 'f', 1) << " ms\n";
    if (workerFailed)
        out << "a worker failed or did not end\n";
    if (broken.isEmpty())
        out << "invariants: all hold\n";
    for (const QString& b : broken) out << "invariant broken: " << b << '\n';
    return broken.isEmpty() && !workerFailed && total.failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options o = parse(app.arguments());
    if (o.worker >= 0)
        return runWorker(o);
    const int status = runAll(o);
    // A broken run's data is the evidence of what broke: it is kept for a look, and named.
    if (status != 1) {
        testing::dropTestDatabase();
        return status;
    }
    QTextStream(stdout) << "the run's database is kept as " << testing::keepTestDatabase()
                        << " (scripts/db drop NAME removes it)\n";
    // The open connection is left to the server: closed after the application object it would outlive.
    std::fflush(stdout);
    std::_Exit(status);
}
