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
//   concurrency_run --cluster --kill-node N --after S [--for T] ...
//                                                     node N's server is killed (kill -9) S seconds into the
//                                                     run and started again T seconds later (10 unless
//                                                     given); --after-documents D strikes once the workers
//                                                     began D documents instead. The workers that lose their
//                                                     node go on once it answers again, reading back what
//                                                     went unanswered; on every node the documents they were
//                                                     told were saved are there, and no others
//   concurrency_run --cluster --hang-node N --after S --for T ...
//                                                     the same with node N's server stopped (kill -STOP) for
//                                                     T seconds; no command may wait longer than a lock
//   concurrency_run --cluster --hung-commit N --for T
//                                                     one commit sent to node N while its server is stopped
//                                                     for T seconds, no workers: it must be answered (done
//                                                     or failed) no later than a lock may be waited for
//   concurrency_run --worker K --database NAME ...    one worker (started by the run itself)
//
// It talks only to servers on 127.0.0.1: the private server (scripts/db) or the cluster's nodes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "concurrency_fault.h"
#include "db/change_counter.h"
#include "db/database.h"
#include "db/transaction.h"
#include "documents/family/command_result.h"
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
    bool hungCommit = false;        // one commit sent to the node the fault hangs, no workers
    bench::NodeFaultPlan fault;     // a node killed or hung in the middle of the run
};

using bench::kClusterNodes;

// The folder of the cluster's node that worker `k` talks to (the first node for the run itself).
QString nodeFolder(int k) {
    return bench::clusterNodeFolder(k % kClusterNodes + 1);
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
        else if (name == QLatin1String("--kill-node") || name == QLatin1String("--hang-node") ||
                 name == QLatin1String("--hung-commit")) {
            o.fault.kind = name == QLatin1String("--kill-node") ? bench::NodeFaultPlan::Kind::Kill
                                                                : bench::NodeFaultPlan::Kind::Hang;
            o.fault.node = std::clamp(value.toInt(), 1, kClusterNodes);
            o.hungCommit = name == QLatin1String("--hung-commit");
        } else if (name == QLatin1String("--after"))
            o.fault.after = std::clamp(value.toDouble(), 0.0, 3600.0);
        else if (name == QLatin1String("--after-documents"))
            o.fault.afterDocuments = std::clamp(value.toInt(), 0, 1000000);
        else if (name == QLatin1String("--for"))
            o.fault.lasting = std::clamp(value.toDouble(), 0.0, 3600.0);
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
    // Failed: the database failed the command; conflicts: it kept colliding and was told, nothing stored;
    // lost: the connection failed it (the server not reached, or gone with nothing written); in doubt: the
    // connection went while the commit was answered, and reading back told whether it was done.
    int done = 0, refused = 0, conflicts = 0, failed = 0, lost = 0, doubt = 0, doubtDone = 0;
    std::vector<qint64> micros;
    // The longest a command or a window's step waited for one answer of the server: from one statement sent
    // (or the document's first step) to the next one (or its last step). A command run again after a
    // collision is several answers. The worker's own waits for a node that went are not counted.
    qint64 longestWaitMicros = 0;
    QElapsedTimer clock;
    qint64 lastSent = -1;  // between a document's first step and its last
    void sent() {
        if (lastSent < 0)
            return;
        const qint64 now = clock.nsecsElapsed() / 1000;
        longestWaitMicros = std::max(longestWaitMicros, now - lastSent);
        lastSent = now;
    }
    void watch() { lastSent = clock.nsecsElapsed() / 1000; }
    void unwatch() {
        sent();
        lastSent = -1;
    }
};

// How a failure's message tells that the connection took the command: with nothing written, or with its
// commit unanswered.
enum class Loss { None, NothingWritten, InDoubt };

Loss lossOf(const QString& message) {
    if (message.contains(
            QString::fromUtf8("kaydın yapılıp yapılmadığı bilinmiyor. Kaydı yeniden açıp denetleyin.")))
        return Loss::InDoubt;
    for (const char* sentence :
         {"Veritabanı sunucusuna bağlanılamadı.",
          "Veritabanı sunucusuyla bağlantı koptu; işlem kaydedilmedi.",
          "Veritabanı sunucusuyla bağlantı koptu; liste okunamadı.",
          "Veritabanı sunucusuyla bağlantı işlem sürerken koptu; işlemin hiçbir adımı kaydedilmedi."})
        if (message.startsWith(QString::fromUtf8(sentence)))
            return Loss::NothingWritten;
    return Loss::None;
}

// Runs the command and counts how it ended and how long it took.
template <class Command>
CommandResult timed(Tally& tally, Command command) {
    QElapsedTimer timer;
    timer.start();
    tally.sent();
    const CommandResult result = command();
    tally.sent();
    tally.micros.push_back(timer.nsecsElapsed() / 1000);
    if (result.done())
        ++tally.done;
    else if (result.outcome == CommandResult::Outcome::Refused)
        ++tally.refused;
    else if (result.message == db::conflictMessage())
        ++tally.conflicts;
    else if (lossOf(result.message) == Loss::NothingWritten)
        ++tally.lost;
    else if (lossOf(result.message) == Loss::InDoubt)
        ++tally.doubt;
    else {
        ++tally.failed;
        QTextStream(stderr) << "failed: " << result.message << '\n';
    }
    return result;
}

// What the program told a worker was done, one line each ("EVENT N 20 17 W3-5": saved new, type, number,
// the description the worker typed on it). Each new document carries a description of its own, so a
// document is told apart from an earlier one that had its number. A command in doubt that reading back
// could not settle on its own is written as XN (a new document not found: maybe saved and deleted since by
// another worker) or XD (a delete whose document is gone: deleted, by this worker or another).
struct Told {
    QStringList events;
    void note(const char* kind, double type, double number, const QString& tag) {
        events << QStringLiteral("EVENT %1 %2 %3 %4")
                      .arg(QLatin1String(kind))
                      .arg(type)
                      .arg(QString::number(number, 'f', 0), tag);
    }
};

// Waits until the worker's own node answers again, as a clerk tries again a little later: true once it
// does, false after five minutes.
bool awaitServer(db::Database& db, const QString& company) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300000) {
        QThread::msleep(1000);
        try {
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM sirket WHERE SIRKOD = ?"), {company});
            return true;
        } catch (const db::DbError&) {
        }
    }
    return false;
}

// The stored header that carries the worker's description, read once every node's writes are seen: its
// number and change counter, or nothing.
std::optional<std::pair<double, QVariant>> storedByTag(db::Database& db, bool cluster, const QString& company,
                                                       double type, const QString& tag) {
    if (cluster)
        db.execStatic(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    const auto rows =
        db.rows(QStringLiteral("SELECT FISNO, SURUM FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? "
                               "AND ACIKLAMA = ? AND COALESCE(FIRKODTEMP, 0) >= 1"),
                {company, type, tag});
    if (cluster)
        db.execStatic(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
    if (rows.empty())
        return std::nullopt;
    return std::pair{rows.front().value(QStringLiteral("FISNO")).toDouble(),
                     rows.front().value(QStringLiteral("SURUM"))};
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
    tally.clock.start();
    db.setStatementHook([&tally](const QString&, const QVariantList&) { tally.sent(); });
    Told told;
    QTextStream progress(stdout);
    for (int i = 0; i < o.documents; ++i) {
        // Each document begun is told at once: a fault may be timed by the run's progress.
        progress << "BEGUN" << Qt::endl;
        const double type = kTypes[std::size_t(o.worker + i) % 4];
        const documents::CommandServices services{prompter, QDateTime::currentDateTime(),
                                                  [](const QString&) { return true; }};
        auto editor = editorOf(db, type, who);
        // What the worker was doing when a failure came outside the timed commands.
        const char* step = "opening a stored document";
        // What the command was, for reading it back when its commit went unanswered.
        enum class Command { New, Change, Delete } command = Command::New;
        QString tag;
        double number = 0;
        QVariant loadedCounter;
        std::optional<CommandResult> result;
        bool lostOutside = false;
        tally.watch();
        try {
            const int op = (i + o.worker) % 10;
            const auto stored = op >= 7 ? storedDocument(db, who.company, type, i) : std::nullopt;
            // A document another worker deletes while it is being opened comes without its lines.
            if (stored && editor->openExisting(stored->first, stored->second) && !editor->lines().empty()) {
                tag = editor->header().value(QStringLiteral("ACIKLAMA")).toString();
                number = editor->header().num("FISNO");
                loadedCounter = editor->header().value(QString::fromLatin1(db::kChangeCounterColumn));
                if (op == 9) {
                    command = Command::Delete;
                    result = timed(tally, [&] { return documents::slipDelete(*editor, services); });
                } else {
                    command = Command::Change;
                    documents::DocRow& line = editor->lines().front();
                    line.set("MIKTAR", line.num("MIKTAR") + 1);
                    editor->lineLookupCell(0, QStringLiteral("MIKTAR"));
                    result = timed(tally, [&] { return documents::slipSave(*editor, services); });
                }
            } else {
                step = "opening a new document";
                editor->slipNew();
                step = "typing the document";
                editor->accountEnter(100 + (i + o.worker) % kAccounts);
                editor->header().set("DEPOKODU", 1.0);
                tag = QStringLiteral("W%1-%2").arg(o.worker).arg(i);
                editor->header().set("ACIKLAMA", tag);
                // Each worker names the shared cards in another order.
                const int first = o.worker % 2 == 0 ? i : i + 3;
                for (int n : {first, first + 1 + o.worker % 2})
                    documents::test::typedLine(*editor, cardCode(n), QStringLiteral("ÜRÜN"),
                                               QStringLiteral("ADET"), 1 + (i + n) % 5, 10, 18);
                result = timed(tally, [&] { return documents::slipSave(*editor, services); });
                number = editor->header().num("FISNO");
            }
            if (result->done())
                told.note(command == Command::New      ? "N"
                          : command == Command::Change ? "C"
                                                       : "D",
                          type, number, tag);
            step = "closing the window";
            editor->close();
        } catch (const db::DbError& error) {
            if (lossOf(error.message()) != Loss::None) {
                ++tally.lost;
                lostOutside = true;
            } else {
                ++tally.failed;
                QTextStream(stderr) << "worker " << o.worker << ", " << step << ": " << error.message()
                                    << " [" << error.statement() << "]\n";
            }
        }
        tally.unwatch();
        const Loss loss = result && !result->done() ? lossOf(result->message) : Loss::None;
        if (loss == Loss::None && !lostOutside)
            continue;
        // The connection went: the window goes with it, and the clerk tries again once the server answers.
        editor.reset();
        if (!awaitServer(db, who.company)) {
            ++tally.failed;
            QTextStream(stderr) << "worker " << o.worker
                                << ": the server did not answer again in five minutes\n";
            break;
        }
        if (loss != Loss::InDoubt)
            continue;
        // As the message asks: the document is opened again and what is found tells whether it was done.
        try {
            const auto found = storedByTag(db, o.cluster, who.company, type, tag);
            bool done = false;
            if (command == Command::New) {
                done = found.has_value();
                if (found)
                    told.note("N", type, found->first, tag);
                else
                    told.note("XN", type, 0, tag);
            } else if (command == Command::Change) {
                done = found && !db::unchangedSince(found->second, loadedCounter);
                if (done)
                    told.note("C", type, number, tag);
            } else {
                done = !found;
                if (done)
                    told.note("XD", type, number, tag);
            }
            tally.doubtDone += done ? 1 : 0;
        } catch (const db::DbError& error) {
            ++tally.failed;
            QTextStream(stderr) << "worker " << o.worker
                                << ", reading back a command in doubt: " << error.message() << '\n';
        }
    }
    QStringList times;
    for (qint64 t : tally.micros) times << QString::number(t);
    QTextStream out(stdout);
    for (const QString& event : told.events) out << event << '\n';
    out << "FAULTS " << tally.lost << ' ' << tally.doubt << ' ' << tally.doubtDone << ' '
        << tally.longestWaitMicros << '\n';
    out << "RESULT " << tally.done << ' ' << tally.refused << ' ' << tally.conflicts << ' ' << tally.failed
        << ' ' << db::conflictRetries() << ' ' << times.join(u',') << '\n';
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

// What every worker was told was done, gathered at the end: which documents must be stored, by type and
// number, and with which description.
class RunRecord {
  public:
    void add(const QString& kind, double type, double number, const QString& tag) {
        const Doc doc{type, number};
        if (kind == QLatin1String("N"))
            savedNew_.insert(tag, doc);
        else if (kind == QLatin1String("D") || kind == QLatin1String("XD"))
            deleted_.insert(tag, doc);
        else if (kind == QLatin1String("XN"))
            unsettled_ << tag;
    }
    // A new document whose save went unanswered and was not found on reading back was saved after all when
    // a worker deleted it since.
    void settle() {
        for (const QString& tag : std::as_const(unsettled_))
            if (deleted_.contains(tag) && !savedNew_.contains(tag))
                savedNew_.insert(tag, deleted_.value(tag));
    }
    int savedNewCount() const { return int(savedNew_.size()); }
    int deletedCount() const { return int(deleted_.size()); }

    // What the node holds against what the workers were told: a document is stored exactly when its type
    // and number were saved new more often than deleted, as the one description not deleted, with its
    // lines and one ledger row.
    QStringList mismatches(db::Database& db, const QString& company) const {
        QHash<QString, int> balance;
        QHash<QString, QString> expectedTag;
        for (auto it = savedNew_.cbegin(); it != savedNew_.cend(); ++it) {
            ++balance[it->key()];
            if (!deleted_.contains(it.key()))
                expectedTag.insert(it->key(), it.key());
        }
        for (auto it = deleted_.cbegin(); it != deleted_.cend(); ++it) --balance[it->key()];
        const auto rows = db.rows(
            QStringLiteral(
                "SELECT s.FISTUR, s.FISNO, s.ACIKLAMA, (SELECT COUNT(*) FROM stkdet d WHERE d.SIRKOD = "
                "s.SIRKOD AND d.FISTUR = s.FISTUR AND d.FISNO = s.FISNO) AS LINECOUNT, (SELECT "
                "COUNT(*) FROM carihareket c WHERE c.SIRKOD = s.SIRKOD AND c.FIRKOD = s.FIRKOD AND "
                "c.FISNO = s.FISNO AND c.ISLEMTURU = CAST(s.FISTUR AS CHAR)) AS LEDGERCOUNT FROM stkfis "
                "s WHERE s.SIRKOD = ? AND COALESCE(s.FIRKODTEMP, 0) >= 1"),
            {company});
        QHash<QString, QVariantMap> stored;
        for (const QVariantMap& row : rows)
            stored.insert(Doc{row.value(QStringLiteral("FISTUR")).toDouble(),
                              row.value(QStringLiteral("FISNO")).toDouble()}
                              .key(),
                          row);
        int missing = 0, unknown = 0, other = 0, incomplete = 0;
        QStringList examples;
        for (auto it = balance.cbegin(); it != balance.cend(); ++it) {
            const bool there = stored.contains(it.key());
            if (it.value() > 0 && !there) {
                ++missing;
                examples << it.key();
            } else if (it.value() <= 0 && there) {
                ++unknown;
                examples << it.key();
            } else if (there && stored.value(it.key()).value(QStringLiteral("ACIKLAMA")).toString() !=
                                    expectedTag.value(it.key())) {
                ++other;
                examples << it.key();
            }
        }
        for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
            if (!balance.contains(it.key())) {
                ++unknown;
                examples << it.key();
            }
            if (it->value(QStringLiteral("LINECOUNT")).toInt() < 1 ||
                it->value(QStringLiteral("LEDGERCOUNT")).toInt() != 1)
                ++incomplete;
        }
        QStringList broken;
        if (missing)
            broken << QStringLiteral("documents told saved that are not stored: %1").arg(missing);
        if (unknown)
            broken << QStringLiteral("documents stored that no worker was told saved: %1").arg(unknown);
        if (other)
            broken << QStringLiteral("documents stored under the number of another: %1").arg(other);
        if (incomplete)
            broken << QStringLiteral("documents stored without their lines or their one ledger row: %1")
                          .arg(incomplete);
        if (!examples.isEmpty())
            broken << QStringLiteral("for example type:number %1")
                          .arg(examples.mid(0, 5).join(QStringLiteral(", ")));
        return broken;
    }

  private:
    struct Doc {
        double type = 0;
        double number = 0;
        QString key() const { return QStringLiteral("%1:%2").arg(type).arg(QString::number(number, 'f', 0)); }
    };
    QHash<QString, Doc> savedNew_, deleted_;  // by the description typed on the document
    QStringList unsettled_;
};

// A clerk's commit that reaches a node just after the node's server stopped answering: the node takes it up
// when it goes on, in the cluster it belonged to before it stopped, which the others left meanwhile while
// clerks on another node went on saving. The answer (done, or failed with its outcome unknown) must come no
// later than a lock may be waited for after the commit was sent; the node is synced with the others again at
// the end.
int runHungCommit(const Options& o, db::Database& db) {
    const QString company = QString::fromUtf8(testing::kCompany);
    const double lockWait = db.scalar(QStringLiteral("SELECT @@innodb_lock_wait_timeout")).toDouble();
    db::ConnectionSettings settings = bench::clusterNodeSettings(o.fault.node);
    settings.database = testing::testDatabaseName();
    db::ConnectionSettings other = bench::clusterNodeSettings(o.fault.node % kClusterNodes + 1);
    other.database = settings.database;
    // 1: the transaction's write is in, 2: the node is stopped, 3: the commit was answered.
    std::atomic<int> stage{0};
    qint64 answeredMilliseconds = -1;
    QString outcome;
    // The connection lives in the clerk's thread alone; the fault is carried out from this one.
    std::thread clerk([&] {
        try {
            db::Database node(settings, QStringLiteral("hung-commit"));
            db::Transaction transaction(node);
            node.exec(QStringLiteral("UPDATE stok SET SFIYAT1 = SFIYAT1 + 1 WHERE SIRKOD = ? AND KODU = ?"),
                      {company, cardCode(0)});
            stage = 1;
            while (stage.load() < 2) QThread::msleep(10);
            QElapsedTimer waited;
            waited.start();
            try {
                transaction.commit();
                outcome = QStringLiteral("done");
            } catch (const db::DbError& error) {
                outcome = error.message().section(u'\n', 0, 0);
            }
            answeredMilliseconds = waited.elapsed();
        } catch (const db::DbError& error) {
            outcome = QStringLiteral("the transaction could not be begun: ") + error.message();
        }
        stage = 3;
    });
    // The saves on another node, one after another until the commit is answered: the hung node hears from the
    // others all along when it goes on.
    std::atomic<int> saves{0};
    std::thread others([&] {
        try {
            db::Database node(other, QStringLiteral("saving-beside"));
            while (stage.load() != 3) {
                node.exec(
                    QStringLiteral("UPDATE stok SET SFIYAT1 = SFIYAT1 + 1 WHERE SIRKOD = ? AND KODU = ?"),
                    {company, cardCode(1)});
                ++saves;
                QThread::msleep(20);
            }
        } catch (const db::DbError& error) {
            QTextStream(stderr) << "the saves beside failed: " << error.message() << '\n';
        }
    });
    QElapsedTimer wall;
    wall.start();
    while (stage.load() == 0 && wall.elapsed() < 60000) QThread::msleep(10);
    bench::NodeFaultPlan plan = o.fault;
    plan.after = 0;
    plan.afterDocuments = 0;
    bench::NodeFault fault(plan);
    wall.restart();
    if (stage.load() == 1)
        fault.advance(0, 0);
    stage = std::max(stage.load(), 2);
    // Bounded: a node that never comes back fails the run.
    while (!(fault.over() && stage.load() == 3) && wall.elapsed() < 600000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        fault.advance(double(wall.elapsed()) / 1000, 0);
        QThread::msleep(20);
    }
    // A fault never carried out (the write did not get in) fails the run; a commit still unanswered here
    // waits on a node that did not go on again.
    fault.workersEnded();
    if (stage.load() != 3) {
        QTextStream(stdout) << "the commit was not answered in ten minutes\n";
        std::fflush(stdout);
        std::_Exit(1);
    }
    clerk.join();
    others.join();
    QTextStream out(stdout);
    out << fault.report() << '\n';
    const double answered = double(answeredMilliseconds) / 1000;
    out << "a commit sent to node " << o.fault.node << " while it was stopped: "
        << (answeredMilliseconds < 0 ? QStringLiteral("never sent")
                                     : QStringLiteral("answered after %1 s").arg(answered, 0, 'f', 2))
        << " (" << outcome << "; lock-wait timeout " << lockWait << " s); " << saves.load()
        << " saves beside on node " << o.fault.node % kClusterNodes + 1 << '\n';
    const bool holds = fault.problem().isEmpty() && answeredMilliseconds >= 0 && answered <= lockWait;
    if (!holds)
        out << "the commit waited longer than a lock may be waited for, or the fault failed\n";
    return holds ? 0 : 1;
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
    if (o.hungCommit)
        return o.cluster ? runHungCommit(o, db) : 2;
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
                (o.deadReservations ? QStringList{QStringLiteral("--dead-reservations")} : QStringList()) +
                (o.cluster ? QStringList{QStringLiteral("--cluster")} : QStringList()));
        workers.push_back(std::move(process));
    }
    if (o.deadReservations)
        return runDeadReservations(o, db, workers);
    if (o.fault.kind != bench::NodeFaultPlan::Kind::None && !o.cluster) {
        QTextStream(stderr) << "a node is killed or hung only in a run on the cluster (--cluster)\n";
        for (auto& process : workers) process->kill();
        return 2;
    }
    // The workers run while the fault, when there is one, comes and goes; the run ends once both are over.
    bench::NodeFault fault(o.fault);
    double seconds = 0;
    bool workerFailed = false;
    std::vector<QStringList> output(workers.size());
    int begun = 0;
    const auto readOutput = [&](std::size_t k) {
        while (workers[k]->canReadLine()) {
            const QString line = QString::fromUtf8(workers[k]->readLine()).trimmed();
            if (line == QLatin1String("BEGUN"))
                ++begun;
            else
                output[k] << line;
        }
    };
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (std::size_t k = 0; k < workers.size(); ++k) readOutput(k);
        const double now = double(wall.elapsed()) / 1000;
        const bool ended = std::all_of(workers.begin(), workers.end(),
                                       [](const auto& p) { return p->state() == QProcess::NotRunning; });
        if (ended && seconds == 0) {
            seconds = now;
            fault.workersEnded();
        }
        fault.advance(now, begun);
        if (ended && fault.over())
            break;
        // A node that could not be brought back would keep its workers waiting for it to no end.
        if (!ended && fault.over() && !fault.problem().isEmpty() && fault.struck()) {
            workerFailed = true;
            QTextStream(stderr) << fault.problem() << '\n';
            for (auto& process : workers) process->kill();
            break;
        }
        // Bounded: workers that do not end in fifteen minutes are a failure of the run.
        if (now > 900) {
            workerFailed = true;
            QTextStream(stderr) << "the workers did not end in fifteen minutes\n";
            for (auto& process : workers) process->kill();
            break;
        }
        QThread::msleep(20);
    }
    Tally total;
    long retries = 0;
    RunRecord record;
    for (std::size_t k = 0; k < workers.size(); ++k) {
        QProcess* process = workers[k].get();
        process->waitForFinished(60000);
        if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
            workerFailed = true;
            QTextStream(stderr) << "worker ended with status " << process->exitStatus() << ", code "
                                << process->exitCode() << '\n';
            continue;
        }
        readOutput(k);
        output[k] << QString::fromUtf8(process->readAllStandardOutput()).split(u'\n');
        for (const QString& line : std::as_const(output[k])) {
            const QStringList parts = line.split(u' ');
            if (parts.size() == 5 && parts[0] == QLatin1String("EVENT")) {
                record.add(parts[1], parts[2].toDouble(), parts[3].toDouble(), parts[4]);
                continue;
            }
            if (parts.size() == 5 && parts[0] == QLatin1String("FAULTS")) {
                total.lost += parts[1].toInt();
                total.doubt += parts[2].toInt();
                total.doubtDone += parts[3].toInt();
                total.longestWaitMicros = std::max(total.longestWaitMicros, parts[4].toLongLong());
                continue;
            }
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
    if (seconds == 0)
        seconds = double(wall.elapsed()) / 1000;
    record.settle();
    std::sort(total.micros.begin(), total.micros.end());
    const double p95 =
        total.micros.empty()
            ? 0
            : double(total.micros[std::min(total.micros.size() - 1, total.micros.size() * 95 / 100)]) / 1000;
    const double longest = total.micros.empty() ? 0 : double(total.micros.back()) / 1e6;
    QTextStream out(stdout);
    out << (o.cluster ? "cluster of 3 nodes, " : "")
        << (o.printedNumbers ? "retail slips opened at once, " : "") << "workers " << o.workers
        << " x documents " << o.documents << ": " << total.done << " done, " << total.refused << " refused, "
        << total.conflicts << " told of a conflict, " << total.failed << " failed, " << retries
        << " retries; " << QString::number(double(total.done) / std::max(seconds, 0.001), 'f', 1)
        << " documents/s, p95 " << QString::number(p95, 'f', 1) << " ms\n";
    bool faultHolds = true;
    if (fault.planned()) {
        out << fault.report() << '\n';
        // A node that does not answer holds no command longer than a lock may be waited for.
        const double lockWait = db.scalar(QStringLiteral("SELECT @@innodb_lock_wait_timeout")).toDouble();
        const double longestWait = double(total.longestWaitMicros) / 1e6;
        out << "commands and window steps failed by the connection " << total.lost << ", in doubt "
            << total.doubt << " (read back: " << total.doubtDone << " done, " << total.doubt - total.doubtDone
            << " not done); longest command " << QString::number(longest, 'f', 2)
            << " s, longest wait for one answer of the server " << QString::number(longestWait, 'f', 2)
            << " s (lock-wait timeout " << lockWait << " s)\n";
        // The server answers a lock wait at its timeout, a little after it on a busy machine: a wait that
        // ends within a second of it is that answer, not a command left hanging.
        const bool waitedTooLong = longestWait > lockWait + 1.0;
        faultHolds = fault.problem().isEmpty() && !waitedTooLong;
        if (waitedTooLong)
            out << "a command waited longer than the lock-wait timeout for an answer\n";
        // The headers reserved through connections the fault took are removed by the next window a clerk
        // opens, once every node can say whether a live program holds them.
        for (double type : kTypes) {
            auto window = editorOf(db, type, documents::test::login());
            window->slipNew();
            window->close();
        }
    }
    if (workerFailed)
        out << "a worker failed or did not end\n";
    QStringList broken;
    if (o.printedNumbers) {
        // Every node's writes are applied here before the check reads.
        if (o.cluster)
            db.exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        const int shared =
            db.scalar(QStringLiteral(
                          "SELECT COUNT(*) FROM (SELECT 1 FROM stkfis WHERE FISTUR = ? GROUP BY SIRKOD, "
                          "FATNO HAVING COUNT(*) > 1) d"),
                      {documents::kRetailSlipType})
                .toInt();
        if (shared != 0)
            broken << QStringLiteral("printed numbers of retail slips given twice: %1").arg(shared);
    } else {
        // What the workers were told is checked on every node, each read once every node's writes are seen.
        for (int node = 1; node <= (o.cluster ? kClusterNodes : 1); ++node) {
            std::unique_ptr<db::Database> own;
            if (o.cluster) {
                db::ConnectionSettings settings = bench::clusterNodeSettings(node);
                settings.database = testing::testDatabaseName();
                own = std::make_unique<db::Database>(settings, QStringLiteral("check-node-%1").arg(node));
                own->execStatic(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
            }
            db::Database& nodeDb = own ? *own : db;
            const QString where = o.cluster ? QStringLiteral("node %1").arg(node) : QStringLiteral("server");
            QStringList nodeBroken = brokenInvariants(nodeDb);
            const int headers =
                nodeDb.scalar(QStringLiteral("SELECT COUNT(*) FROM stkfis WHERE SIRKOD = ?"), {company})
                    .toInt();
            out << where << ": " << headers << " document headers; saved new " << record.savedNewCount()
                << " less deleted " << record.deletedCount() << " = "
                << record.savedNewCount() - record.deletedCount() << '\n';
            if (headers != record.savedNewCount() - record.deletedCount())
                nodeBroken << QStringLiteral("headers not the documents saved new less those deleted");
            nodeBroken << record.mismatches(nodeDb, company);
            for (const QString& b : nodeBroken) broken << where + QStringLiteral(": ") + b;
        }
    }
    if (broken.isEmpty())
        out << "invariants: all hold\n";
    for (const QString& b : broken) out << "invariant broken: " << b << '\n';
    return broken.isEmpty() && !workerFailed && total.failed == 0 && faultHolds ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options o = parse(app.arguments());
    if (o.worker >= 0)
        return runWorker(o);
    int status = 1;
    try {
        status = runAll(o);
    } catch (const std::exception& error) {
        // A server that does not answer the checks (a node that never came back) fails the run.
        QTextStream(stdout) << "the run could not be checked: " << QString::fromUtf8(error.what()) << '\n';
        std::fflush(stdout);
        std::_Exit(1);
    }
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
