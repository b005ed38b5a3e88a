/*
 * Reads, checks, saves and deletes orchard contracts in sozlesmebahce and keeps their ledger
 * movement in step with them. A save or delete runs in one transaction: it locks the stored row,
 * compares its change counter with the one the window read, changes the row, replaces or removes
 * the movement and commits. contractRefusal only looks at the typed fields and is not called by
 * saveContract, so the caller has to ask it first. The account and stock helpers translate card
 * columns into contract fields. One column list drives reading, inserting and updating.
 */
#include "orchard/contract_store.h"

#include <QSet>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/header_reservation.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "format/number_text.h"
#include "ledger/ledger_service.h"
#include "text/source_text.h"

namespace zitra::orchard {

namespace {

using text::s;

// The queries written out below spell the table name themselves, so a rename has to reach them as
// well.
const QString kTable = QStringLiteral("sozlesmebahce");
const QString kMovementType = QStringLiteral("404");

// Decides how storedValues writes a column: one listed here becomes a number, with 0 for blank,
// while one left out becomes text cut to its width, with null for blank.
const QSet<QString>& numberColumns() {
    static const QSet<QString> columns{"TGKODU",
                                       "SOZLESMENO",
                                       "BOLGEKODU",
                                       "FIRKOD",
                                       "FIRKODTEMP",
                                       "MIKTAR",
                                       "KABALAFIYAT",
                                       "FIYAT",
                                       "TUTAR",
                                       "HESAPTURU",
                                       "MERKEZHESAP",
                                       "FIRMAGRUPKODU",
                                       "FIRMAALTGRUPKODU",
                                       "FIRMAALTGRUPKODU1",
                                       "FIRMAALTGRUPKODU2",
                                       "SATICIKODU",
                                       "FIREORANI"};
    return columns;
}

// Null, empty and all-space values count as blank; a typed 0 does not, since its text is "0".
bool blank(const QVariant& value) {
    return value.isNull() || value.toString().trimmed().isEmpty();
}

double number(const QVariant& value) {
    return blank(value) ? 0.0 : value.toDouble();
}

// Goes through an integer because QString::number would write a large double with an exponent:
// 1234567.0 becomes "1234567" here and not "1.23457e+06". A fraction is dropped.
QString wholeNumberText(double value) {
    return QString::number(static_cast<qlonglong>(value));
}

// The lump-sum price per kilogram; a contract without an estimate has none.
double lumpSumPrice(double total, double quantity) {
    // A total of 50000 for 20000 kg gives 2.5. A zero quantity gives 0 instead of a division by
    // zero.
    return total > 0 && quantity != 0 ? total / quantity : 0.0;
}

// The values the row is written with: numbers as numbers, names copied from cards cut to their columns.
QVariantMap storedValues(db::Database& db, const QVariantMap& contract) {
    QVariantMap row;
    // Walking the column list and not the map means that extra keys are dropped, and a column
    // missing from the map is still written, as 0 or null.
    for (const QString& column : contractColumns()) {
        const QVariant value = contract.value(column);
        if (numberColumns().contains(column))
            row.insert(column, number(value));
        else if (column == QLatin1String("TARIH"))
            row.insert(column, value.toDate().isValid() ? QVariant(value.toDate()) : QVariant());
        else if (blank(value))
            row.insert(column, QVariant(QMetaType(QMetaType::QString)));
        else
            row.insert(column, db::fitToColumn(db, kTable, column, value.toString()));
    }
    return row;
}

// Both removal and posting build their key here, so a later save or delete looks for a movement
// under the same number text and type it was posted with.
ledger::LedgerKey contractMovementKey(const QString& company, double number, const QVariant& account) {
    ledger::LedgerKey key;
    key.locate = ledger::Locate::Document;
    key.company = company;
    key.account = account.toDouble();
    key.documentNumber = wholeNumberText(number);
    key.movementType = kMovementType;
    return key;
}

// Makes one key per account in the list. The list may repeat an account: saving a contract whose
// account did not change passes the same one three times.
void removeContractMovements(db::Database& db, const QString& company, double number,
                             const QVariantList& accounts) {
    std::vector<ledger::LedgerKey> keys;
    for (const QVariant& account : accounts) keys.push_back(contractMovementKey(company, number, account));
    ledger::removeLedgerRows(db, keys);
}

void writeContractMovement(db::Database& db, const ContractActor& actor, const QVariantMap& row,
                           const QString& text) {
    // The groups come from the account card as it is now, not from the copies held in the
    // contract.
    const auto cards = db.rows(
        QStringLiteral("SELECT FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, FIRMAALTGRUP2, HESAPTURU FROM firma "
                       "WHERE SIRKOD = ? AND FIRKOD = ?"),
        {actor.company, row.value(s("FIRKOD"))});
    // Without a card the map is empty, and the group columns and HESAPTURU are posted as invalid
    // values.
    const QVariantMap account = cards.empty() ? QVariantMap{} : cards.front();
    const bool byWeight = row.value(s("TURU")).toString() == QLatin1String("TONAJ");
    const double contractNumber = row.value(s("SOZLESMENO")).toDouble();
    ledger::Posting posting;
    posting.key = contractMovementKey(actor.company, contractNumber, row.value(s("FIRKOD")));
    posting.key.fisno = contractNumber;
    posting.side = ledger::Side::Credit;
    // A TONAJ contract has no agreed total, so its movement is posted with 0; any other kind
    // credits TUTAR, for example 50000 for a KABALA contract of 50000.
    posting.amount = byWeight ? 0.0 : row.value(s("TUTAR")).toDouble();
    posting.currencyAmount = posting.amount;
    posting.columns = {
        {s("FIRMAADI"), row.value(s("FIRMAADI")).toString()},
        {s("TARIH"), row.value(s("TARIH"))},
        {s("VADETARIHI"), row.value(s("TARIH"))},
        {s("MAKNO"), row.value(s("BELGENO")).toString()},
        {s("BNO"), s("A")},
        {s("DOVIZTURU"), s("TL")},
        {s("ACIKLAMA"), text},
        {s("MALKODU"), row.value(s("MALKODU")).toString()},
        {s("MALADI"), row.value(s("MALADI")).toString()},
        {s("BOLGE"), row.value(s("BOLGEADI")).toString()},
        {s("TGKODU"), row.value(s("TGKODU"))},
        {s("MUHASEBEKODU"), s("0")},
        {s("USER"), actor.userCode},
        {s("FIRMAGRUP"), account.value(s("FGRUP"))},
        {s("FIRMAALTGRUP"), account.value(s("FIRMAALTGRUP"))},
        {s("FIRMAALTGRUPKODU1"), account.value(s("FIRMAALTGRUP1"))},
        {s("FIRMAALTGRUPKODU2"), account.value(s("FIRMAALTGRUP2"))},
        {s("HESAPTURU"), account.value(s("HESAPTURU"))},
    };
    ledger::postLedgerRow(db, posting, actor.userName);
}

// The contract's columns and the change counter a window's save and delete are checked against.
QString readColumns() {
    // The counter is not part of contractColumns, so that the UPDATE and INSERT built from that
    // list do not write it as an ordinary field.
    return contractColumns().join(QStringLiteral(", ")) + QStringLiteral(", ") +
           QString::fromLatin1(db::kChangeCounterColumn);
}

// FOR UPDATE holds the row until the transaction ends, so call this only inside one. Otherwise
// another window could save between the counter check and the write.
std::optional<QVariantMap> lockedContract(db::Database& db, const QString& company, double number) {
    const auto rows =
        db.rows(QStringLiteral("SELECT %1 FROM sozlesmebahce WHERE SIRKOD = ? AND SOZLESMENO = ? "
                               "FOR UPDATE")
                    .arg(readColumns()),
                {company, number});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace

// The list is used for the SELECTs, storedValues, the UPDATE and the INSERT, so a new column is
// added here, and to numberColumns if it is numeric. Each piece of the literal but the last must
// end in a space.
const QStringList& contractColumns() {
    static const QStringList columns =
        QStringLiteral(
            "SIRKOD TURU TGKODU SOZLESMENO BELGENO ACIKLAMA DOSYALAR SOZLESMEADI "
            "BOLGEKODU BOLGEADI TARIH FIRKOD FIRKODTEMP FIRMAADI BAHCEADI MEVKI "
            "MALKODU MALADI BIRIM MIKTAR KABALAFIYAT FIYAT TUTAR KKULLANICI "
            "DKULLANICI HESAPTURU MERKEZHESAP FIRMAGRUPKODU FIRMAALTGRUPKODU "
            "FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 SATICIKODU FIREORANI")
            .split(QLatin1Char(' '));
    return columns;
}

// The number is only a proposal and is not reserved; saveContract settles the final one when it
// inserts the row.
double nextContractNumber(db::Database& db, const QString& company) {
    return db::nextNumber(db, {kTable, QStringLiteral("SOZLESMENO"), {{QStringLiteral("SIRKOD"), company}}});
}

std::vector<QVariantMap> companyContracts(db::Database& db, const QString& company) {
    return db.rows(QStringLiteral("SELECT %1 FROM sozlesmebahce WHERE SIRKOD = ? ORDER BY SOZLESMENO")
                       .arg(readColumns()),
                   {company});
}

// Reads without a lock, for display. Saving and deleting read the row again under a lock.
std::optional<QVariantMap> findContract(db::Database& db, const QString& company, double number) {
    const auto rows = db.rows(
        QStringLiteral("SELECT %1 FROM sozlesmebahce WHERE SIRKOD = ? AND SOZLESMENO = ?").arg(readColumns()),
        {company, number});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Works on the map alone, without the database. The first failed check ends the run, so the order
// of the tests decides which message the user sees.
std::optional<ContractRefusal> contractRefusal(const QVariantMap& contract) {
    const auto value = [&](const char* column) { return contract.value(s(column)); };
    const auto refuse = [](const char* column, const char* message) {
        return ContractRefusal{s(column), s(message)};
    };
    if (!value("TARIH").toDate().isValid())
        return refuse("TARIH", "Tarih Alanı Boş");
    const QString kind = value("TURU").toString();
    if (kind.trimmed().isEmpty())
        return refuse("TURU", "Sözleşme Türünü Girmediniz");
    if (blank(value("SOZLESMEADI")))
        return refuse("SOZLESMEADI", "Sözleşme Adını Girmediniz");
    if (blank(value("BAHCEADI")))
        return refuse("BAHCEADI", "Bahçe Adını Girmediniz");
    if (blank(value("FIRKOD")) || blank(value("FIRMAADI")))
        return refuse("FIRKOD", "Cari Hesap Adını Girmediniz");
    if (blank(value("MALKODU")) || blank(value("BIRIM")))
        return refuse("MALKODU", "Stok Adını Girmediniz");
    // Only a blank estimate is refused here; a typed 0 passes.
    if (blank(value("MIKTAR")))
        return refuse("MIKTAR", "Tahmini Tonaj Girmediniz");
    // A lump-sum contract must have no price per kilogram and a total of at least 1. A FIYAT of 5
    // is refused with no column to focus and with clearsPrice set, so after the price is cleared
    // the next attempt reaches the TUTAR test.
    if (kind == QLatin1String("KABALA")) {
        if (number(value("FIYAT")) > 0)
            return ContractRefusal{{}, s("KABALA Anlaşmada Kğ Fiyatı Giremezsiniz"), true};
        if (number(value("TUTAR")) < 1)
            return refuse("TUTAR", "KABALA Anlaşmada Toplam Anlaşma Bedeli Girmelisiniz");
    }
    // The reverse of the lump-sum rule: the price must not be 0 and the total must not be above 0.
    if (kind == QLatin1String("TONAJ")) {
        if (number(value("FIYAT")) == 0)
            return refuse("FIYAT", "TONAJ Anlaşmada Kğ Fiyatı Girmelisiniz");
        if (number(value("TUTAR")) > 0)
            return refuse("TUTAR", "TONAJ Anlaşmada Toplam Girilmez.");
    }
    return std::nullopt;
}

// Needs the fields as typed. A TONAJ contract with blank waste gives "  TÜRÜ:TONAJ", while a typed
// 0 still adds the " Fire%" part.
QString contractMovementText(const QVariantMap& contract) {
    QString text = s("  TÜRÜ:") + contract.value(s("TURU")).toString();
    const QVariant waste = contract.value(s("FIREORANI"));
    if (!blank(waste))
        text += s(" Fire%") + format::formatGeneral(waste.toDouble());
    return text;
}

// Takes the update path when the loaded row is still on file and the insert path otherwise. Both
// leave the final values in row, from which the movement is then written and which the caller gets
// back.
ContractSaved saveContract(db::Database& db, const ContractActor& actor, const ContractSave& save) {
    QVariantMap row = storedValues(db, save.contract);
    // These four fields are set here whatever the window sent. The company comes from the actor,
    // and FIRKODTEMP repeats the account.
    row.insert(s("SIRKOD"), actor.company);
    row.insert(s("MERKEZHESAP"), 0.0);
    row.insert(s("SATICIKODU"), 0.0);
    row.insert(s("FIRKODTEMP"), row.value(s("FIRKOD")));

    db::Transaction transaction(db);
    std::optional<QVariantMap> stored;
    // A loaded contract that has been deleted meanwhile leaves stored empty, and the save goes on
    // as an insert.
    if (save.loaded)
        stored = lockedContract(db, actor.company, save.loaded->value(s("SOZLESMENO")).toDouble());
    QVariantList accounts{row.value(s("FIRKOD"))};
    double saved = 0;
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    if (stored) {
        // Comes before the first write. When it throws, the function is left without reaching the
        // commit.
        db::requireUnchangedSince(stored->value(counter), save.loaded->value(counter));
        saved = stored->value(s("SOZLESMENO")).toDouble();
        // The estimate or the total changed: the price per kilogram follows them; else it stays as typed.
        const bool figuresChanged = number(stored->value(s("TUTAR"))) != row.value(s("TUTAR")).toDouble() ||
                                    number(stored->value(s("MIKTAR"))) != row.value(s("MIKTAR")).toDouble();
        // With 50000 for 20000 kg on file, raising the estimate to 25000 turns the price from 2.5
        // into 2.0. If both figures are unchanged, the typed KABALAFIYAT is kept.
        if (figuresChanged)
            row.insert(s("KABALAFIYAT"),
                       lumpSumPrice(row.value(s("TUTAR")).toDouble(), row.value(s("MIKTAR")).toDouble()));
        // The number, MEVKI and the creating user are taken from the stored row, so an edit cannot
        // change them; only DKULLANICI takes the current user.
        row.insert(s("SOZLESMENO"), saved);
        row.insert(s("MEVKI"), stored->value(s("MEVKI")));
        row.insert(s("KKULLANICI"), stored->value(s("KKULLANICI")));
        row.insert(s("DKULLANICI"), actor.userName);
        // Moving a contract from account 100 to 200 gives the list 200, 100, 100. Without the
        // stored accounts the old movement would stay and both accounts would be credited.
        accounts << stored->value(s("FIRKOD")) << stored->value(s("FIRKODTEMP"));
        QStringList assignments;
        QVariantList values;
        for (const QString& column : contractColumns()) {
            // These two identify the row in the WHERE clause and are not assigned.
            if (column == QLatin1String("SIRKOD") || column == QLatin1String("SOZLESMENO"))
                continue;
            // Name and value are appended in the same step, which keeps the placeholders and
            // values aligned.
            assignments << column + QStringLiteral(" = ?");
            values << row.value(column);
        }
        assignments << db::raisedChangeCounter();
        // The returned row has to carry the raised counter, or the window's next save would be
        // compared with an outdated one.
        row.insert(counter, db::nextChangeCounter(stored->value(counter)));
        db.exec(QStringLiteral("UPDATE sozlesmebahce SET %1 WHERE SIRKOD = ? AND SOZLESMENO = ?")
                    .arg(assignments.join(QStringLiteral(", "))),
                values + QVariantList{actor.company, saved});
    } else {
        // A new contract always gets the computed price; a typed KABALAFIYAT is overwritten.
        row.insert(s("KABALAFIYAT"),
                   lumpSumPrice(row.value(s("TUTAR")).toDouble(), row.value(s("MIKTAR")).toDouble()));
        row.insert(s("MEVKI"), QVariant(QMetaType(QMetaType::QString)));
        row.insert(s("KKULLANICI"), actor.userName);
        row.insert(s("DKULLANICI"), QVariant(QMetaType(QMetaType::QString)));
        // Meant for the returned row: contractColumns, passed to insertRow below, does not name
        // the counter.
        row.insert(counter, 0);
        // A contract deleted while it was open asks for its own old number again; a new one asks
        // for the number the editor showed.
        const double wanted = save.loaded ? save.loaded->value(s("SOZLESMENO")).toDouble() : save.shownNumber;
        const db::NumberSeries series{
            kTable, QStringLiteral("SOZLESMENO"), {{QStringLiteral("SIRKOD"), actor.company}}};
        // The lambda changes row by reference, so row ends up with the number it was inserted
        // under, which the movement reads later.
        saved = db::insertAtOrNext(db, series, wanted, [&](double number) {
            row.insert(s("SOZLESMENO"), number);
            db::insertRow(db, kTable, contractColumns(), row);
        });
        // If 12 was shown but taken and the contract became 13, the listed cks rows move from 12
        // to 13. The ids matter, because other rows under 12 may belong to the contract that took
        // the number, and the last condition skips rows that no longer carry it.
        if (saved != save.shownNumber && !save.cksRows.isEmpty()) {
            for (const qlonglong id : save.cksRows)
                db.exec(QStringLiteral("UPDATE cks SET SOZLESMENO = ?, %1 WHERE SIRKOD = ? AND IDNO = ? AND "
                                       "SOZLESMENO = ?")
                            .arg(db::raisedChangeCounter()),
                        {saved, actor.company, id, save.shownNumber});
        }
    }
    // Removal must come before writing: the new movement has the same key as the old one and would
    // be removed with it.
    removeContractMovements(db, actor.company, saved, accounts);
    // The text tells an empty waste field from a typed 0, which the stored row no longer does.
    writeContractMovement(db, actor, row, contractMovementText(save.contract));
    // Row, cks rows and movement become permanent together here.
    transaction.commit();
    return {saved, row};
}

// Removes the row and its movements together. The contract is locked and its counter compared
// before anything is deleted.
bool deleteContract(db::Database& db, const QString& company, double number, double account,
                    const QVariant& changeCounter) {
    // Contract numbers start at 1, so a smaller one, such as the 0 of an unset number, ends here
    // without a transaction.
    if (number < 1)
        return false;
    db::Transaction transaction(db);
    const auto stored = lockedContract(db, company, number);
    if (!stored)
        return false;
    db::requireUnchangedSince(stored->value(QString::fromLatin1(db::kChangeCounterColumn)), changeCounter);
    db.exec(QStringLiteral("DELETE FROM sozlesmebahce WHERE SIRKOD = ? AND SOZLESMENO = ?"),
            {company, number});
    // The stored accounts are used besides the given one, since the caller's account may differ
    // from the one the movement was posted under. They were read before the DELETE.
    removeContractMovements(db, company, number,
                            {account, stored->value(s("FIRKOD")), stored->value(s("FIRKODTEMP"))});
    transaction.commit();
    return true;
}

// The group columns have other names on the card, FGRUP becoming FIRMAGRUPKODU for example. The
// two zeros agree with what saveContract writes. A column missing from the card gives an invalid
// value.
QVariantMap contractAccountOf(const QVariantMap& card) {
    return {{s("FIRKOD"), card.value(s("FIRKOD"))},
            {s("FIRMAADI"), card.value(s("FIRMAADI"))},
            {s("HESAPTURU"), card.value(s("HESAPTURU"))},
            {s("FIRMAGRUPKODU"), card.value(s("FGRUP"))},
            {s("FIRMAALTGRUPKODU"), card.value(s("FIRMAALTGRUP"))},
            {s("FIRMAALTGRUPKODU1"), card.value(s("FIRMAALTGRUP1"))},
            {s("FIRMAALTGRUPKODU2"), card.value(s("FIRMAALTGRUP2"))},
            {s("MERKEZHESAP"), 0},
            {s("SATICIKODU"), 0}};
}

// Selects just the columns contractAccountOf reads, so the two must be extended together. No card
// gives an empty result.
std::optional<QVariantMap> contractAccount(db::Database& db, const QString& company, double code) {
    const auto rows =
        db.rows(QStringLiteral("SELECT FIRKOD, FIRMAADI, HESAPTURU, FGRUP, FIRMAALTGRUP, FIRMAALTGRUP1, "
                               "FIRMAALTGRUP2 FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                {company, code});
    if (rows.empty())
        return std::nullopt;
    return contractAccountOf(rows.front());
}

// Maps the stock card's KODU and ADI to the contract's MALKODU and MALADI; BIRIM keeps its name.
QVariantMap contractItemOf(const QVariantMap& card) {
    return {{s("MALKODU"), card.value(s("KODU"))},
            {s("MALADI"), card.value(s("ADI"))},
            {s("BIRIM"), card.value(s("BIRIM"))}};
}

std::optional<QVariantMap> contractItem(db::Database& db, const QString& company, const QString& code) {
    // An empty code is answered without a query.
    if (code.isEmpty())
        return std::nullopt;
    const auto rows = db.rows(
        QStringLiteral("SELECT KODU, ADI, BIRIM FROM stok WHERE SIRKOD = ? AND KODU = ?"), {company, code});
    if (rows.empty())
        return std::nullopt;
    return contractItemOf(rows.front());
}

}  // namespace zitra::orchard

namespace zitra::orchard {

// A ticket must match both the account and the contract number, so one written under the same
// number for another account is left out. No match gives an empty list.
std::vector<QVariantMap> contractTickets(db::Database& db, const QString& company, double account,
                                         double contractNumber) {
    return db.rows(
        QStringLiteral("SELECT * FROM kantargiris WHERE SIRKOD = ? AND FIRKOD = ? AND SOZLESMENO = ? "
                       "ORDER BY GIRISKODU"),
        {company, account, contractNumber});
}

}  // namespace zitra::orchard
