/*
 * Approves a fruit intake slip or withdraws its approval, keeping the slip and its ledger credit
 * in step. Both actions share one routine that locks the stored row, compares it with what the
 * ticket loaded, writes the ticket's columns and marks, and deletes the slip's credit rows.
 * Approval then posts a new credit from the values just written. All of this happens in one
 * transaction, so a slip is not left marked as approved without its credit. The row read at the
 * start serves later as the proof that nobody changed the slip in between.
 */
#include "weighing/slip_approval.h"

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "ledger/ledger_service.h"
#include "text/source_text.h"

namespace zitra::weighing {

namespace {

using db::number;
using text::s;

// The columns written as text and cut to the width of their database column. A text column added
// to the ticket must be added here as well, since columnValue turns the ones it doesn't know into
// numbers: a plate such as "AB 12" would be stored as 0.
const QStringList& ticketTextColumns() {
    static const QStringList columns{s("PLAKA"),       s("ADISOYADI"), s("TELEFON"),       s("BOLGEADI"),
                                     s("CAVUSADI"),    s("FIRMAADI"),  s("MALKODU"),       s("MALADI"),
                                     s("SOZLESMEADI"), s("ACIKLAMA"),  s("ONAYKULLANICI"), s("DKULLANICI")};
    return columns;
}

// The approval marks: written by approval and withdrawal whatever the ticket shows of them.
const QStringList& markColumns() {
    static const QStringList columns{s("KONAY"),    s("AONAY"),         s("ONAYTARIH"),
                                     s("ONAYSAAT"), s("ONAYKULLANICI"), s("DKULLANICI")};
    return columns;
}

// Writes the code without exponent or decimals. The default number format would turn 1234567 into
// "1.23457e+06", and the ledger rows would no longer be found by their document number.
QString entryText(double entryCode) {
    return QString::number(entryCode, 'f', 0);
}

// The row lock lasts until the transaction ends, so this must run inside one. It keeps other
// writers off the slip between the comparison with the loaded values and the update.
std::optional<QVariantMap> lockFruitSlip(db::Database& db, const QString& company, double entryCode) {
    const auto rows = db.rows(s("SELECT * FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ? "
                                "FOR UPDATE"),
                              {company, entryCode, kFruitIntakeType});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Whether the stored row still holds every value the ticket read.
bool asLoaded(const QVariantMap& stored, const QVariantMap& loaded) {
    // The loop runs over the stored row, which holds every column of the table, so a change in a
    // column the ticket doesn't show counts too. NULL equals only NULL: a stored 0 where NULL was
    // loaded makes the slip stale. A stored value whose column is absent from the loaded row does
    // so as well.
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        const QVariant& was = loaded.value(it.key());
        if (it.value().isNull() != was.isNull() || (!it.value().isNull() && it.value() != was))
            return false;
    }
    return true;
}

// Dates and times pass unchanged so that a null one clears the column. A null text stays NULL, but
// a null or unreadable number becomes 0. A ticket column absent from the edited row is thus
// overwritten with NULL or 0, not left as it was.
QVariant columnValue(db::Database& db, const QString& column, const QVariant& value) {
    if (column == QLatin1String("ONAYTARIH") || column == QLatin1String("ONAYSAAT"))
        return value;
    if (ticketTextColumns().contains(column)) {
        if (value.isNull())
            return value;
        return db::fitToColumn(db, s("kantargiris"), column, value.toString());
    }
    return value.toDouble();
}

// The ticket's write carries `mark` as the slip's change counter: the gate's window on the slip then knows it
// changed, and the ticket, not told whether its commit landed, knows its own write by it.
void writeTicket(db::Database& db, const QVariantMap& stored, const QVariantMap& edited, qlonglong mark) {
    QStringList assignments;
    QVariantList params;
    // Each column adds its assignment and its parameter in the same pass, which keeps the
    // placeholders and values aligned. The counter and then the three key values must follow in
    // the order of the statement.
    for (const QString& column : ticketColumns() + markColumns()) {
        assignments << column + s(" = ?");
        params << columnValue(db, column, edited.value(column));
    }
    assignments << QString::fromLatin1(db::kChangeCounterColumn) + s(" = ?");
    params << mark;
    // The key comes from the stored row, so an edited code cannot send the update to another slip.
    params << stored.value(s("SIRKOD")) << stored.value(s("GIRISKODU")) << kFruitIntakeType;
    db.exec(s("UPDATE kantargiris SET %1 WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?")
                .arg(assignments.join(s(", "))),
            params);
}

// Names the slip's credit rows by company, document number and movement type, with no account.
// Removal then also finds a credit posted to an earlier producer after FIRKOD was changed on the
// ticket.
ledger::LedgerKey creditKey(const QString& company, double entryCode) {
    ledger::LedgerKey key;
    key.locate = ledger::Locate::AnyAccount;
    key.company = company;
    key.documentNumber = entryText(entryCode);
    key.movementType = QString::fromLatin1(kFruitCreditMovement);
    return key;
}

// Builds the credit from the slip as just written, so an amount or producer edited on the ticket
// is what gets posted. The group codes and account type come from the producer's card in `firma`,
// not from the slip. A producer without a card doesn't stop the posting.
void postCredit(db::Database& db, const QString& company, double entryCode, const QVariantMap& slip,
                const Approver& who) {
    const double account = number(slip, "FIRKOD");
    const auto cards =
        db.rows(s("SELECT FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, FIRMAALTGRUP2, HESAPTURU FROM firma "
                  "WHERE SIRKOD = ? AND FIRKOD = ?"),
                {company, account});
    const QVariantMap card = cards.empty() ? QVariantMap() : cards.front();
    // The intake date serves as both the posting date and the due date.
    const QVariant entered = slip.value(s("GIRISTARIHI"));
    const QTime leftAt = slip.value(s("CIKISSAATI")).toTime();
    ledger::Posting posting;
    posting.key = creditKey(company, entryCode);
    posting.key.locate = ledger::Locate::Document;
    posting.key.account = account;
    posting.key.fisno = entryCode;
    posting.side = ledger::Side::Credit;
    posting.amount = number(slip, "TUTAR");
    posting.currencyAmount = posting.amount;
    posting.columns = {
        {s("FIRMAADI"), slip.value(s("FIRMAADI")).toString()},
        {s("TARIH"), entered},
        {s("VADETARIHI"), entered},
        {s("SAAT"), leftAt.isValid() ? leftAt.toString(s("HH:mm:ss")) : QString()},
        {s("BNO"), s("A")},
        {s("DOVIZTURU"), s("TL")},
        {s("MUHASEBEKODU"), s("0")},
        {s("USER"), who.userCode},
        {s("PLAKA"), slip.value(s("PLAKA")).toString()},
        {s("SOFOR"), slip.value(s("ADISOYADI")).toString()},
        {s("TGKODU"), number(slip, "TGKODU")},
        {s("MALKODU"), slip.value(s("MALKODU")).toString()},
        {s("MALADI"), slip.value(s("MALADI")).toString()},
        {s("BOLGE"), slip.value(s("BOLGEADI")).toString()},
        {s("ACIKLAMA"), slip.value(s("ACIKLAMA")).toString()},
        {s("FIRMAGRUP"), number(card, "FGRUP")},
        {s("FIRMAALTGRUP"), number(card, "FIRMAALTGRUP")},
        {s("FIRMAALTGRUPKODU1"), number(card, "FIRMAALTGRUP1")},
        {s("FIRMAALTGRUPKODU2"), number(card, "FIRMAALTGRUP2")},
        {s("HESAPTURU"), number(card, "HESAPTURU")},
    };
    ledger::postLedgerRow(db, posting, who.userName);
}

// `edited` must be the whole loaded row with the changes applied, not just the ticket's columns,
// because the posting also reads GIRISTARIHI and CIKISSAATI from it.
TicketWrite writeFruitSlip(db::Database& db, const QVariantMap& loaded, QVariantMap& edited,
                           const Approver& who, bool approve, qlonglong mark) {
    if (loaded.isEmpty())
        return TicketWrite::Missing;
    const QString company = loaded.value(s("SIRKOD")).toString();
    const double entryCode = number(loaded, "GIRISKODU");
    // The body may run more than once. Each attempt locks and compares afresh and works on its own
    // copy, and `edited` is touched only after the commit, so a failed attempt leaves the ticket's
    // values unchanged.
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        const std::optional<QVariantMap> stored = lockFruitSlip(db, company, entryCode);
        if (!stored)
            return TicketWrite::Missing;
        if (!asLoaded(*stored, loaded))
            throw db::StaleWindow();
        QVariantMap written = edited;
        written.insert(s("KONAY"), approve ? 1.0 : 0.0);
        written.insert(s("AONAY"), 0.0);
        written.insert(s("DKULLANICI"), who.userName);
        written.insert(s("ONAYTARIH"),
                       approve ? QVariant(who.now.date()) : QVariant(QMetaType(QMetaType::QDate)));
        written.insert(s("ONAYSAAT"),
                       approve ? QVariant(who.now.time()) : QVariant(QMetaType(QMetaType::QTime)));
        written.insert(s("ONAYKULLANICI"), approve ? who.userName : QString(""));
        writeTicket(db, *stored, written, mark);
        // The old credit goes before a new one is posted, in both directions. Approving a slip
        // twice therefore leaves one row with the latest amount, and withdrawal leaves none.
        ledger::removeLedgerRows(db, creditKey(company, entryCode));
        if (approve)
            postCredit(db, company, entryCode, written, who);
        transaction.commit();
        // Hands the new counter back to the caller, whose copy would otherwise still carry the old
        // one and look stale at the next write.
        written.insert(QString::fromLatin1(db::kChangeCounterColumn), mark);
        edited = written;
        return TicketWrite::Written;
    });
}

}  // namespace

// Takes no lock. The full row is needed because it comes back later as `loaded` and is compared
// column by column.
std::optional<QVariantMap> readFruitSlip(db::Database& db, const QString& company, double entryCode) {
    const auto rows =
        db.rows(s("SELECT * FROM kantargiris WHERE SIRKOD = ? AND GIRISKODU = ? AND FISTUR = ?"),
                {company, entryCode, kFruitIntakeType});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Names missing from ticketTextColumns() are written as numbers.
const QStringList& ticketColumns() {
    static const QStringList columns{s("PLAKA"),
                                     s("ADISOYADI"),
                                     s("TELEFON"),
                                     s("BOLGEKODU"),
                                     s("BOLGEADI"),
                                     s("CAVUSKODU"),
                                     s("CAVUSADI"),
                                     s("FIRKOD"),
                                     s("FIRMAADI"),
                                     s("HESAPTURU"),
                                     s("FIRMAGRUP"),
                                     s("FIRMAALTGRUP"),
                                     s("FIRMAALTGRUPKODU1"),
                                     s("FIRMAALTGRUPKODU2"),
                                     s("MALKODU"),
                                     s("MALADI"),
                                     s("STOKGRUPKODU"),
                                     s("STOKGRUPKODU1"),
                                     s("STOKGRUPKODU2"),
                                     s("SOZLESMENO"),
                                     s("SOZLESMEADI"),
                                     s("ACIKLAMA"),
                                     s("ADET"),
                                     s("KASAMIKTARI"),
                                     s("TGKODU"),
                                     s("BURUT"),
                                     s("DARA"),
                                     s("NET"),
                                     s("FIREORANI"),
                                     s("FIREKG"),
                                     s("FIRESIZ"),
                                     s("FIYAT"),
                                     s("TUTAR")};
    return columns;
}

TicketWrite approveFruitSlip(db::Database& db, const QVariantMap& loaded, QVariantMap& edited,
                             const Approver& who, qlonglong mark) {
    return writeFruitSlip(db, loaded, edited, who, true, mark);
}

// Withdrawal also stores the ticket's edits, not only the cleared marks.
TicketWrite withdrawFruitSlip(db::Database& db, const QVariantMap& loaded, QVariantMap& edited,
                              const Approver& who, qlonglong mark) {
    return writeFruitSlip(db, loaded, edited, who, false, mark);
}

}  // namespace zitra::weighing
