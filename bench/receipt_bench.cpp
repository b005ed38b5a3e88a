// A cash collection receipt of 50 lines saved as its window saves it, among 10,000 accounts and 1,000,000
// ledger rows, beside its floor: the same header, lines and ledger rows written by bare prepared statements
// in one transaction.
#include <QLocale>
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

// The floor: the header row, the 50 lines in one statement and their 50 ledger rows in another, in one
// transaction; nothing read, nothing checked.
void addFloor() {
    struct Run {
        Receipt receipt;
        QStringList headerColumns, lineColumns;
        std::unique_ptr<RowsInsert> header, lines, ledger;
        double number = kFloorNumbers;
    };
    auto state = std::make_shared<Run>();
    const QStringList ledgerColumns{"SIRKOD", "FIRKOD", "FISNO",  "BELGENO", "ISLEMTURU",
                                    "TARIH",  "BORC",   "ALACAK", "TUTAR",   "ACIKLAMA"};
    addWork(
        {"cash collection receipt save floor", sizeLabel(), 40, true},
        [state, ledgerColumns](benchmark::State&) {
            seed();
            state->receipt = receiptOf50();
            state->receipt.lines.pop_back();  // the empty line the window keeps at the end
            for (auto it = state->receipt.header.cbegin(); it != state->receipt.header.cend(); ++it)
                if (profile().headerColumns.contains(it.key(), Qt::CaseInsensitive))
                    state->headerColumns << it.key();
            for (auto it = state->receipt.lines.front().cbegin(); it != state->receipt.lines.front().cend();
                 ++it)
                if (profile().lineColumns.contains(it.key(), Qt::CaseInsensitive))
                    state->lineColumns << it.key();
            for (const char* key : {"SIRKOD", "FISTUR", "FISNO"}) {
                if (!state->lineColumns.contains(QString::fromLatin1(key), Qt::CaseInsensitive))
                    state->lineColumns << QString::fromLatin1(key);
            }
            state->header = std::make_unique<RowsInsert>(profile().headerTable, state->headerColumns);
            state->lines = std::make_unique<RowsInsert>(profile().lineTable, state->lineColumns);
            state->ledger = std::make_unique<RowsInsert>(QStringLiteral("carihareket"), ledgerColumns);
        },
        [state] {
            QSqlDatabase handle = benchDatabase().handle();
            if (!handle.transaction())
                throw std::runtime_error("the transaction did not start");
            const double number = state->number--;
            QVariantMap header = state->receipt.header;
            header.insert(QStringLiteral("FISNO"), number);
            header.insert(QStringLiteral("MAKBUZNO"), number);
            QVariantList values;
            for (const QString& column : state->headerColumns) values << header.value(column);
            state->header->run({values});
            std::vector<QVariantList> lines, ledger;
            for (QVariantMap line : state->receipt.lines) {
                line.insert(QStringLiteral("SIRKOD"), benchCompany());
                line.insert(QStringLiteral("FISTUR"), profile().documentType);
                line.insert(QStringLiteral("FISNO"), number);
                line.insert(QStringLiteral("MAKBUZNO"), number);
                QVariantList row;
                for (const QString& column : state->lineColumns) row << line.value(column);
                lines.push_back(row);
                ledger.push_back({benchCompany(), line.value(QStringLiteral("FIRKOD")), number, number,
                                  profile().ledger.movementType, QDate(2026, 3, 10), 0.0,
                                  line.value(QStringLiteral("TUTAR")), line.value(QStringLiteral("TUTAR")),
                                  line.value(QStringLiteral("ACIKLAMA"))});
            }
            state->lines->run(lines);
            state->ledger->run(ledger);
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
