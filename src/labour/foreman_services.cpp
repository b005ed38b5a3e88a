/*
 * Writes and deletes foreman services in `cavusservis`, keeping one "403" credit row in the ledger
 * in step with each. A save first checks the entry without touching the database, then writes the
 * service row, drops the ledger rows of its number and posts a fresh one, all inside one
 * transaction. Deleting takes both sides away in the same manner. The company and service number
 * tie the two tables together, so both paths build their ledger key through one helper. The number
 * is settled before the ledger is touched, since a new service may not get the one it proposed.
 */
#include "labour/foreman_services.h"

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "documents/family/account_entry.h"
#include "documents/family/number_text.h"
#include "ledger/ledger_service.h"

namespace zitra::labour {

namespace {

// The numbering, width and locking helpers take this name, while the SQL texts below spell the
// table out; a rename has to reach both.
const QString kTable = QStringLiteral("cavusservis");
const QString kMovement = QStringLiteral("403");

// The columns a service window writes; SIRAKODU is the server's and the counter the write's own.
const QStringList& serviceColumns() {
    // The order here fixes the order of the bound values in both the INSERT and the UPDATE. Adding
    // a column needs only a new entry, because the placeholders are generated from the list.
    static const QStringList columns{"GIRISTARIHI",
                                     "GIRISKODU",
                                     "IRSALIYENO",
                                     "IRSALIYETARIHI",
                                     "PLAKA",
                                     "SOFORUNADI",
                                     "MALKODU",
                                     "MALADI",
                                     "FIRKOD",
                                     "FIRMAADI",
                                     "HESAPTURU",
                                     "FIRMAALTGRUP",
                                     "FIRMAALTGRUPKODU1",
                                     "FIRMAALTGRUPKODU2",
                                     "SATICIKODU",
                                     "BOLGE",
                                     "NETYUK",
                                     "NAKLIYEFIYATI",
                                     "NAKLIYETUTARI",
                                     "NAKKDV",
                                     "TOPLAMNAKLIYE",
                                     "ODENENNAKLIYE",
                                     "KALANNAKLIYE",
                                     "FATURATARIHI",
                                     "KONT",
                                     "FATNO",
                                     "ACIKLAMA",
                                     "TGKODU",
                                     "ODEMETARIHI"};
    return columns;
}

// Numbers run separately within each company, so FISNO alone could match another company's
// service.
QVariantMap serviceKey(const QString& company, double number) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("FISNO"), number}};
}

// Null, empty and whitespace-only values all count as blank. A numeric 0 does not, as its text is
// "0", which is why the total is tested as a number instead.
bool blank(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty();
}

// The service's row follows the service whatever foreman it names now: a service moved to another foreman
// leaves its one row under the new one.
ledger::LedgerKey movementKey(const QString& company, double number) {
    // The account is left unset on purpose. If service 12 moves from foreman 100 to 200, removal
    // by this key still finds the row under 100 before the new one is posted under 200.
    ledger::LedgerKey key;
    key.locate = ledger::Locate::AnyAccount;
    key.company = company;
    key.documentNumber = documents::numberText(number);
    key.fisno = number;
    key.movementType = kMovement;
    return key;
}

void postMovement(db::Database& db, const ServiceWriter& who, const QVariantMap& service, double number) {
    const auto v = [&service](const char* column) { return service.value(QString::fromLatin1(column)); };
    // The foreman's group columns and account type come from the account's own record, not from
    // the service. When no account is found they are posted as null and the credit is still
    // written.
    const auto account = documents::findAccount(db, who.company, v("FIRKOD").toDouble());
    const auto a = [&account](const char* column) {
        return account ? account->value(QString::fromLatin1(column)) : QVariant();
    };
    ledger::Posting posting;
    posting.key = movementKey(who.company, number);
    // Only the posting names an account; the removals work with the bare key.
    posting.key.account = v("FIRKOD").toDouble();
    posting.side = ledger::Side::Credit;
    posting.amount = v("TOPLAMNAKLIYE").toDouble();
    // The row is posted in TL, so the currency amount equals the amount.
    posting.currencyAmount = posting.amount;
    posting.columns = {
        {QStringLiteral("FIRMAADI"), v("FIRMAADI")},
        {QStringLiteral("TARIH"), v("GIRISTARIHI")},
        {QStringLiteral("VADETARIHI"), v("GIRISTARIHI")},
        {QStringLiteral("BNO"), QStringLiteral("A")},
        {QStringLiteral("DOVIZTURU"), QStringLiteral("TL")},
        {QStringLiteral("MUHASEBEKODU"), QStringLiteral("0")},
        {QStringLiteral("BOLGE"), v("BOLGE")},
        {QStringLiteral("PLAKA"), v("PLAKA")},
        {QStringLiteral("SOFOR"), v("SOFORUNADI")},
        {QStringLiteral("TGKODU"), v("TGKODU")},
        {QStringLiteral("MALKODU"), v("MALKODU")},
        {QStringLiteral("MALADI"), v("MALADI")},
        {QStringLiteral("ACIKLAMA"), v("ACIKLAMA")},
        {QStringLiteral("USER"), who.userCode},
        {QStringLiteral("FIRMAGRUP"), a("FGRUP")},
        {QStringLiteral("FIRMAALTGRUP"), a("FIRMAALTGRUP")},
        {QStringLiteral("FIRMAALTGRUPKODU1"), a("FIRMAALTGRUP1")},
        {QStringLiteral("FIRMAALTGRUPKODU2"), a("FIRMAALTGRUP2")},
        {QStringLiteral("HESAPTURU"), a("HESAPTURU")},
    };
    ledger::postLedgerRow(db, posting, who.userName);
}

}  // namespace

// This only proposes a number and reserves nothing: two windows can be offered the same one, and
// the insert settles who gets it.
double proposedServiceNumber(db::Database& db, const QString& company) {
    return db::nextNumber(db, {kTable, QStringLiteral("FISNO"), {{QStringLiteral("SIRKOD"), company}}});
}

std::optional<ServiceRefusal> saveForemanService(db::Database& db, const ServiceWriter& who,
                                                 ServiceEntry& entry) {
    // The checks run in order and the first failure is returned with the column to focus, before
    // any statement is executed.
    QVariantMap& row = entry.row;
    if (blank(row.value("GIRISTARIHI")))
        return ServiceRefusal{QStringLiteral("Tarih Girmediniz"), QStringLiteral("GIRISTARIHI")};
    if (blank(row.value("FIRMAADI")))
        return ServiceRefusal{QStringLiteral("Çavuş Cari Hesap Seçmelisiniz"), QStringLiteral("FIRMAADI")};
    // A missing total or text that is not a number also converts to 0 and is refused here.
    if (row.value("TOPLAMNAKLIYE").toDouble() == 0)
        return ServiceRefusal{QStringLiteral("Servis Bedelini Girmediniz"), QStringLiteral("TOPLAMNAKLIYE")};
    if (blank(row.value("BOLGE")))
        return ServiceRefusal{QStringLiteral("Bölge Girmediniz"), QStringLiteral("BOLGE")};

    QStringList columns;
    QVariantList values;
    // A column absent from `entry.row` yields an invalid value and is still written, so on an
    // update it replaces what was stored. The caller must hand over the full service, not just the
    // changed fields.
    for (const QString& column : serviceColumns()) {
        columns << column;
        const QVariant value = row.value(column);
        // Only text is fitted to the column's width; numbers and dates are bound as they are.
        values << (value.typeId() == QMetaType::QString
                       ? QVariant(db::fitToColumn(db, kTable, column, value.toString()))
                       : value);
    }
    // The whole body may run again after a conflict, so it changes nothing in `entry` and reads
    // the proposed number afresh on each attempt.
    const double saved = db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        double number = row.value("FISNO").toDouble();
        if (entry.stored) {
            // Only the service taken from the list is written over, and only while no other window changed
            // it.
            if (!db::lockUnchangedRow(db, kTable, serviceKey(who.company, number), entry.changeCounter))
                throw db::StaleWindow();
            QStringList sets;
            for (const QString& column : columns)
                sets << db::quoteIdentifier(column) + QStringLiteral(" = ?");
            db.exec(
                QStringLiteral(
                    "UPDATE cavusservis SET %1, DKULLANICI = ?, AONAY = 0, %2 WHERE SIRKOD = ? AND FISNO = ?")
                    .arg(sets.join(u", "), db::raisedChangeCounter()),
                values + QVariantList{db::fitToColumn(db, kTable, "DKULLANICI", who.userName), who.company,
                                      number});
        } else {
            QStringList quoted, marks;
            for (const QString& column : columns) {
                quoted << db::quoteIdentifier(column);
                marks << QStringLiteral("?");
            }
            // A new service never takes the number another user's service holds: the next free one instead.
            number = db::insertAtOrNext(
                db, {kTable, QStringLiteral("FISNO"), {{QStringLiteral("SIRKOD"), who.company}}}, number,
                [&](double free) {
                    // The values are the 29 listed columns followed by company, number and user,
                    // matching the three trailing marks. The number must be `free`, the candidate
                    // being tried, not the outer `number`, which is assigned only once the insert
                    // has succeeded.
                    db.exec(
                        QStringLiteral(
                            "INSERT INTO cavusservis (%1, SIRKOD, FISNO, KKULLANICI, SURUM) VALUES (%2, ?, "
                            "?, ?, 0)")
                            .arg(quoted.join(u", "), marks.join(u", ")),
                        values + QVariantList{who.company, free,
                                              db::fitToColumn(db, kTable, "KKULLANICI", who.userName)});
                });
        }
        // Removal comes before posting because the key matches on number and not on account; the
        // other way round it would take the new credit too. Both use the final number, so a
        // service proposed as 15 but stored as 16 gets its credit under 16.
        ledger::removeLedgerRows(db, movementKey(who.company, number));
        postMovement(db, who, row, number);
        transaction.commit();
        return number;
    });
    // Set only after the commit, so a failed save leaves the window with the number it proposed.
    row.insert(QStringLiteral("FISNO"), saved);
    return std::nullopt;
}

void deleteForemanService(db::Database& db, const QString& company, double number,
                          const QVariant& changeCounter) {
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        db::lockUnchangedRow(db, kTable, serviceKey(company, number), changeCounter);
        db.exec(QStringLiteral("DELETE FROM cavusservis WHERE SIRKOD = ? AND FISNO = ?"), {company, number});
        // No foreman has to be passed in, as the key finds the service's credit under whichever
        // account it was posted.
        ledger::removeLedgerRows(db, movementKey(company, number));
        transaction.commit();
    });
}

}  // namespace zitra::labour
