// A cash collection receipt of 50 lines saved as its window saves it, among 10,000 accounts and 1,000,000
// ledger rows, beside its floor: the same header, lines and ledger rows written by bare prepared statements
// in one transaction.
#include <QLocale>
#include <QRegularExpression>
#include <memory>
#include <stdexcept>

#include "account-slips/account_slips.h"
#include "cash/cash_receipts.h"
#include "receipt_slip/receipt_store.h"
#include "support/bare_sql.h"
#include "support/bench_context.h"
#include "support/bench_main.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

using receipt_slip::Receipt;
using receipt_slip::ReceiptProfile;

constexpr int kLines = 50;
// The floor's receipts count down from far above the stored ones, while a save takes the number after the
// highest, so the two never meet.
constexpr double kFloorNumbers = 9000000;

int accountCount() {
    return smokeMode() ? 200 : 10000;
}

int ledgerRowCount() {
    return smokeMode() ? 2000 : 1000000;
}

int earlierReceiptCount() {
    return smokeMode() ? 20 : 2000;
}

std::string sizeLabel() {
    const QLocale english(QLocale::English);
    return QStringLiteral("%1 lines; %2 accounts, %3 ledger rows")
        .arg(kLines)
        .arg(english.toString(accountCount()), english.toString(ledgerRowCount()))
        .toStdString();
}

const ReceiptProfile& profile() {
    return cash::collectionReceipt();
}

receipt_slip::SlipActor actor() {
    return {benchCompany(),      QStringLiteral("BENCH A.Ş."),
            QStringLiteral("1"), QStringLiteral("BENCH"),
            QStringLiteral("A"), QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
}

void seed() {
    static SeedOnce once;
    once.run([] {
        insertInChunks(
            benchDatabase(), benchCompany(), accountCount(),
            QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) "
                           "SELECT ?, seq, CONCAT('CARİ ', seq), 'TL', 'Aktif' FROM seq_1_to_{total} "
                           "WHERE seq BETWEEN ? AND ?"));
        expectCount(benchDatabase(), QStringLiteral("accounts"),
                    QStringLiteral("SELECT COUNT(*) FROM firma WHERE SIRKOD = ?"), {benchCompany()},
                    accountCount());
        // Earlier collections and payments, fifty lines a receipt, spread over the accounts; their document
        // numbers ("E1"...) are none the bench's receipts take.
        insertInChunks(
            benchDatabase(), benchCompany(), ledgerRowCount(),
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BELGENO, SIRA, ISLEMTURU, "
                           "KAYNAKFISTUR, FISNO, TARIH, BORC, ALACAK, TUTAR, ACIKLAMA) SELECT ?, "
                           "1 + seq MOD %1, CONCAT('E', 1 + (seq - 1) DIV 50), 1 + (seq - 1) MOD 50, "
                           "IF(seq MOD 2, '22', '23'), IF(seq MOD 2, 22, 23), 1 + (seq - 1) DIV 50, "
                           "'2025-01-01' + INTERVAL (seq MOD 365) DAY, IF(seq MOD 2, 0, 75), "
                           "IF(seq MOD 2, 75, 0), 75, 'nakit' FROM seq_1_to_{total} WHERE seq "
                           "BETWEEN ? AND ?")
                .arg(accountCount()));
        expectCount(benchDatabase(), QStringLiteral("ledger rows"),
                    QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ?"), {benchCompany()},
                    ledgerRowCount());
        // Earlier collection receipts of fifty lines each, so the saves and the floor alike write into tables
        // that already hold receipts, not the first rows of a table the first benchmark would grow.
        insertInChunks(
            benchDatabase(), benchCompany(), earlierReceiptCount(),
            QStringLiteral("INSERT INTO tahsilatana (SIRKOD, FISTUR, FISNO, MAKBUZNO, FISTAR, DEPARTMAN, "
                           "KASAKODU, DOVIZTURU, DOVIZKUR, TUTAR, DOVIZTUTAR) SELECT ?, 22, seq, seq, "
                           "'2025-01-01' + INTERVAL (seq MOD 365) DAY, 'SATIŞLARDAN', 1, 'TL', 1, 3750, "
                           "3750 FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?"));
        insertInChunks(
            benchDatabase(), benchCompany(), earlierReceiptCount() * kLines,
            QStringLiteral(
                "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, MAKBUZNO, SIRA, SIRAARTAN, FISTAR, "
                "FIRKOD, FIRADI, TUTAR, DOVIZTUTAR, TLTEMP, DOVTEMP, FIRKODTEMP, KASAKODU, DOVIZTURU, "
                "ACIKLAMA) SELECT ?, 22, 1 + (seq - 1) DIV %2, 1 + (seq - 1) DIV %2, 1 + (seq - 1) MOD %2, "
                "1 + (seq - 1) MOD %2, '2025-01-01' + INTERVAL (((seq - 1) DIV %2) MOD 365) DAY, "
                "1 + seq MOD %1, CONCAT('CARİ ', 1 + seq MOD %1), 75, 75, 75, 75, 1 + seq MOD %1, 1, "
                "'TL', 'nakit' FROM seq_1_to_{total} WHERE seq BETWEEN ? AND ?")
                .arg(accountCount())
                .arg(kLines));
        expectCount(benchDatabase(), QStringLiteral("receipt lines"),
                    QStringLiteral("SELECT COUNT(*) FROM tahsilatdetay WHERE SIRKOD = ?"), {benchCompany()},
                    earlierReceiptCount() * kLines);
        benchDatabase().exec(QStringLiteral("ANALYZE TABLE carihareket"));
    });
}

// A new receipt of 50 lines, one per account, as the user leaves it before "Kaydet".
Receipt receiptOf50() {
    QVariantMap header = profile().headerDefaults;
    header.insert(QStringLiteral("DOVIZTURU"), QStringLiteral("TL"));
    Receipt receipt = receipt_slip::startReceipt(benchDatabase(), profile(), actor(), header);
    for (int i = 1; i <= kLines; ++i) {
        QVariantMap& line = receipt.lines.back();
        line.insert(QStringLiteral("FIRKOD"), double(i * 97 % accountCount() + 1));
        line.insert(QStringLiteral("FIRADI"), QStringLiteral("CARİ %1").arg(i));
        line.insert(QStringLiteral("TUTAR"), 100.25 + i);
        line.insert(QStringLiteral("DOVIZTUTAR"), 100.25 + i);
        line.insert(QStringLiteral("ACIKLAMA"), QStringLiteral("nakit"));
        receipt_slip::appendLine(benchDatabase(), profile(), receipt);
    }
    return receipt;
}

// A month's salary credit note: one "24" line for each of 500 staff accounts, saved as its window saves it.
void addCreditNote() {
    auto note = std::make_shared<Receipt>();
    constexpr int kSalaries = 500;
    addWork(
        {"credit note of 500 salaries save",
         QStringLiteral("%1 lines; %2 accounts, %3 ledger rows")
             .arg(kSalaries)
             .arg(QLocale(QLocale::English).toString(accountCount()),
                  QLocale(QLocale::English).toString(ledgerRowCount()))
             .toStdString(),
         10, true},
        [](benchmark::State&) { seed(); },
        [note] {
            const receipt_slip::SlipOutcome outcome =
                receipt_slip::saveReceipt(benchDatabase(), account_slips::creditNote(), actor(), *note);
            if (!outcome.done())
                throw std::runtime_error("the credit note was not saved: " + outcome.message.toStdString());
        },
        [note] {
            const ReceiptProfile& credit = account_slips::creditNote();
            QVariantMap header = credit.headerDefaults;
            header.insert(QStringLiteral("DOVIZTURU"), QStringLiteral("TL"));
            *note = receipt_slip::startReceipt(benchDatabase(), credit, actor(), header);
            for (int i = 1; i <= kSalaries; ++i) {
                QVariantMap& line = note->lines.back();
                line.insert(QStringLiteral("FIRKOD"), double(i % accountCount() + 1));
                line.insert(QStringLiteral("FIRADI"), QStringLiteral("CARİ %1").arg(i));
                line.insert(QStringLiteral("TUTAR"), 17002.5);
                line.insert(QStringLiteral("DOVIZTUTAR"), 17002.5);
                line.insert(QStringLiteral("ACIKLAMA"), QStringLiteral("maaş"));
                receipt_slip::appendLine(benchDatabase(), credit, *note);
            }
        });
}

void addSave() {
    auto receipt = std::make_shared<Receipt>();
    addWork(
        {"cash collection receipt save", sizeLabel(), 40, true}, [](benchmark::State&) { seed(); },
        [receipt] {
            const receipt_slip::SlipOutcome outcome =
                receipt_slip::saveReceipt(benchDatabase(), profile(), actor(), *receipt);
            if (!outcome.done())
                throw std::runtime_error("the receipt was not saved: " + outcome.message.toStdString());
        },
        [receipt] { *receipt = receiptOf50(); });
}

// One table's rows as a save sends them: the columns and each row's values.
struct SentRows {
    QStringList columns;
    std::vector<QVariantList> rows;
};

// The rows of a multi-row INSERT into `table`, off the statement's text and values.
void catchInsert(const QString& sql, const QVariantList& values, const QString& table, SentRows& into) {
    const QString head = QStringLiteral("INSERT INTO %1 (").arg(db::quoteIdentifier(table));
    if (!sql.startsWith(head))
        return;
    const qsizetype end = sql.indexOf(QStringLiteral(") VALUES"));
    into.columns.clear();
    for (QString column : sql.mid(head.size(), end - head.size()).split(QStringLiteral(", ")))
        into.columns << column.remove(u'`');
    for (qsizetype at = 0; at + into.columns.size() <= values.size(); at += into.columns.size())
        into.rows.push_back(values.mid(at, into.columns.size()));
}

// The header's columns and values as the save's UPDATE of it writes them, its key included.
void catchHeader(const QString& sql, const QVariantList& values, const QString& table, QVariantMap& into) {
    if (!sql.startsWith(QStringLiteral("UPDATE %1 SET ").arg(db::quoteIdentifier(table))))
        return;
    static const QRegularExpression assigned(QStringLiteral("`(\\w+)` = \\?"));
    qsizetype at = 0;
    for (auto match = assigned.globalMatch(sql); match.hasNext();)
        into.insert(match.next().captured(1), values.value(at++));
}

// The floor: the rows the save writes (the header, the 50 lines in one statement and their 50 ledger rows in
// another, every column and value as the save sends them, caught from one save of the same receipt), by
// bare prepared statements in one transaction; nothing read, nothing checked.
void addFloor() {
    struct Run {
        QVariantMap header;
        SentRows lines, ledger;
        std::unique_ptr<RowsInsert> headerInsert, linesInsert, ledgerInsert;
        double number = kFloorNumbers;
    };
    auto state = std::make_shared<Run>();
    addWork(
        {"cash collection receipt save floor", sizeLabel(), 40, true},
        [state](benchmark::State&) {
            seed();
            db::Database& db = benchDatabase();
            Receipt receipt = receiptOf50();
            db.setStatementHook([state](const QString& sql, const QVariantList& values) {
                catchInsert(sql, values, profile().lineTable, state->lines);
                catchInsert(sql, values, QStringLiteral("carihareket"), state->ledger);
                catchHeader(sql, values, profile().headerTable, state->header);
            });
            const receipt_slip::SlipOutcome outcome =
                receipt_slip::saveReceipt(db, profile(), actor(), receipt);
            db.setStatementHook({});
            if (!outcome.done() || state->lines.rows.size() != std::size_t(kLines) ||
                state->ledger.rows.size() != std::size_t(kLines) || state->header.isEmpty())
                throw std::runtime_error("the rows of the save to copy were not caught");
            state->headerInsert = std::make_unique<RowsInsert>(profile().headerTable, state->header.keys());
            state->linesInsert = std::make_unique<RowsInsert>(profile().lineTable, state->lines.columns);
            state->ledgerInsert =
                std::make_unique<RowsInsert>(QStringLiteral("carihareket"), state->ledger.columns);
        },
        [state] {
            QSqlDatabase handle = benchDatabase().handle();
            if (!handle.transaction())
                throw std::runtime_error("the transaction did not start");
            const double number = state->number--;
            // Every copy under the floor's own number: the receipt's in its header and lines, the ledger's
            // document number and slip.
            const auto renumbered = [number](const SentRows& sent, const QStringList& numbers,
                                             const QStringList& texts) {
                std::vector<QVariantList> rows = sent.rows;
                for (QVariantList& row : rows)
                    for (qsizetype c = 0; c < sent.columns.size(); ++c) {
                        if (numbers.contains(sent.columns[c]))
                            row[c] = number;
                        else if (texts.contains(sent.columns[c]))
                            row[c] = QString::number(qlonglong(number));
                    }
                return rows;
            };
            QVariantMap header = state->header;
            header.insert(QStringLiteral("FISNO"), number);
            header.insert(QStringLiteral("MAKBUZNO"), number);
            state->headerInsert->run({header.values()});
            state->linesInsert->run(renumbered(state->lines, {"FISNO", "MAKBUZNO"}, {}));
            state->ledgerInsert->run(renumbered(state->ledger, {"FISNO"}, {"BELGENO"}));
            if (!handle.commit())
                throw std::runtime_error("the commit failed");
        });
}

}  // namespace

void registerBenchmarks() {
    addSave();
    addFloor();
    addCreditNote();
}

}  // namespace zitra::bench
