#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"

namespace zitra::ledger {

// The one way rows of an account ledger (`carihareket`, and the bank ledger of the same layout) are written,
// found again and removed. Every writer runs it inside its own transaction, after locking its document's
// header row, so two saves of one document never both insert; nothing here commits.

enum class Side { Debit, Credit };

// The columns that find a posting's row again besides the company, the movement type and the type of the
// posting document (KAYNAKFISTUR), which every key includes: documents posting one movement type under
// separate number series keep their rows apart by it.
enum class Locate {
    Line,            // account, BELGENO and SIRA: a slip's line
    Document,        // account and BELGENO: one row per document and account
    DocumentNumber,  // account and FISNO: the stock documents
    NumberedLine,    // account, FISNO and SIRA: a stock document's line posted on its own account
    AnyAccount,      // BELGENO alone: documents whose rows follow their account wherever it moved
    SlipLine,  // account, BELGENO, FISNO and SIRA: a paper's line, whose number and line repeat over slips
};

struct LedgerKey {
    QString table = QStringLiteral("carihareket");
    Locate locate = Locate::Line;
    QString company;
    double account = 0;      // FIRKOD
    QString documentNumber;  // BELGENO
    double fisno = 0;        // FISNO
    double line = 0;         // SIRA
    QString movementType;    // ISLEMTURU
    double sourceType = 0;   // KAYNAKFISTUR
};

// One row to post: its key, its side and amounts, and the rest of its columns by name (names, dates, texts,
// card copies). The service writes the key, the side's amounts with the other side 0, TUTAR and DOVIZTUTAR,
// the card copies and TGKODU as numbers (0 where the posting has none), cuts descriptions and names to their
// columns' widths (never a kind, code or number text) and, with `audited`, puts the row back among those
// awaiting approval (ONAY 0) and names the user who inserted it (KKULLANICI, kept by later updates) or last
// changed it (DKULLANICI: a posting that leaves the row as it stands keeps the one named there).
struct Posting {
    LedgerKey key;
    Side side = Side::Credit;
    double amount = 0;
    double currencyAmount = 0;
    QVariantMap columns;
    bool audited = true;
    // The caller knows no row of the key stands: a line new in its transaction, under a number only its
    // document (locked) carries. The row is inserted without looking for it.
    bool fresh = false;
};

// The index a statement that finds rows by a key of `locate` names on the ledger (" FORCE INDEX (...)"), or
// nothing: left to choose, the server weighs every index of the main ledger that starts with the company.
QString keyIndex(const QString& table, Locate locate);
// The index that holds an account's ledger rows with their amounts (" FORCE INDEX (...)"), or nothing: a sum
// over every row of an account reads it alone, where a key's index finds each row's amounts in the table.
QString amountsIndex(const QString& table);

// Updates the posting's row where the key finds one, inserts it where not. The update locks the key's rows
// and the gap they would go in, so a concurrent insert of the same key waits for this transaction.
void postLedgerRow(db::Database& db, const Posting& posting, const QString& userName);
// The same for many rows, in a few statements whatever their number.
void postLedgerRows(db::Database& db, const std::vector<Posting>& postings, const QString& userName);

// Deletes the rows the keys find; returns how many went.
int removeLedgerRows(db::Database& db, const LedgerKey& key);
void removeLedgerRows(db::Database& db, const std::vector<LedgerKey>& keys);

// Who deletes, and when: the archive row names them.
struct Archivist {
    QString userName;
    QDateTime now;
};

// Appends the `cop` rows of removed postings: `removed` holds the row's columns by their archive names
// (FIRKOD, FIRMAADI, TARIH, BELGENO, ISLEMTURU, TUTAR, ...). The deleting user, day and time are added,
// descriptions and names cut to their widths and the numeric copies written as 0 where empty.
void archiveDeletedLine(db::Database& db, const QVariantMap& removed, const Archivist& who);
void archiveDeletedLines(db::Database& db, const std::vector<QVariantMap>& removed, const Archivist& who);

}  // namespace zitra::ledger
