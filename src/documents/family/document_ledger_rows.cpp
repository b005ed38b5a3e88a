/*
 * Builds the keys and rows that carry a document into its ledger. A document is posted either as a
 * row for the header's account or as a row for each line, and both ways take their keys from
 * ledgerKeyOf, as removal does, so that what is posted can be found again. Line rows are replaced
 * as a whole: those of the former and present lines are removed, then the new set is posted in one
 * call. Rows that hold no document type can be given one, to agree with the keys that carry it.
 */
#include "documents/family/document_ledger_rows.h"

#include <QSet>

#include "db/column_widths.h"
#include "documents/family/line_ledger_amounts.h"
#include "documents/family/number_text.h"
#include "documents/family/quoted_names.h"
#include "documents/family/saved_marker.h"
#include "ledger/ledger_service.h"

namespace zitra::documents {

namespace {

// A column the account lacks gives an invalid QVariant, and so does every column of an empty map,
// so an account that was not found needs no case of its own.
QVariant accountValue(const QVariantMap& account, const char* column) {
    return account.value(QString::fromLatin1(column));
}

}  // namespace

// The profile's ledger decides how a row is recognised: by the document number as text, or by
// FISNO together with the document type. In the second case documentNumber stays unset here, and
// the posting functions fill it in afterwards.
ledger::LedgerKey ledgerKeyOf(const DocumentProfile& profile, const QString& company, double number,
                              double account, const QString& movement) {
    ledger::LedgerKey key;
    key.table = profile.ledgerTable;
    if (foundByDocumentText(profile.ledger)) {
        key.locate = ledger::Locate::Document;
        key.company = company;
        key.account = account;
        key.documentNumber = numberText(number);
        key.fisno = number;
        key.movementType = movement;
        return key;
    }
    key.locate = ledger::Locate::DocumentNumber;
    key.company = company;
    key.account = account;
    key.fisno = number;
    key.movementType = movement;
    // The posting document's type: two members posting one movement type under their own number series (a
    // FISNO each) keep their rows apart.
    key.sourceType = profile.type;
    return key;
}

// Gives the profile's type to the document's rows that have none, so that they match keys carrying
// sourceType. Rows with a type already are left alone, which keeps those of another member with
// the same FISNO out of it.
void adoptUntypedLedgerRows(db::Database& db, const DocumentProfile& profile, const QString& company,
                            double number, const QList<double>& accounts) {
    // Rows found by their document number never carried the type.
    if (foundByDocumentText(profile.ledger))
        return;
    QVariantList movements;
    // The cancel movement is included, so the rows of a cancelled document are covered as well. A
    // profile may leave either text empty, and an empty one is not searched for.
    for (const QString& movement : {profile.movementText, profile.cancelMovementText})
        if (!movement.isEmpty())
            movements << movement;
    QVariantList codes;
    for (const double account : accounts)
        if (!codes.contains(account))
            codes << account;
    // With either list empty there is no row to match, and the statement would be left with an IN
    // () holding no placeholder.
    if (movements.isEmpty() || codes.isEmpty())
        return;
    // The account ledger's rows of a document are found by their document index, named.
    const QString index = ledger::keyIndex(profile.ledgerTable, ledger::Locate::DocumentNumber);
    // The values must follow the order of the question marks: type, company, accounts, number,
    // movements. Two accounts and one movement make six marks and six values. The four texts go in
    // with one arg call, which replaces in a single pass, so a percent sign inside one of them is
    // not taken for a place marker.
    db.exec(QStringLiteral(
                "UPDATE %1%4 SET KAYNAKFISTUR = ? WHERE SIRKOD = ? AND FIRKOD IN (%2) AND FISNO = ? AND "
                "ISLEMTURU IN (%3) AND COALESCE(KAYNAKFISTUR, 0) = 0")
                .arg(q(profile.ledgerTable), QStringList(codes.size(), QStringLiteral("?")).join(u", "),
                     QStringList(movements.size(), QStringLiteral("?")).join(u", "), index),
            QVariantList{profile.type, company} + codes + QVariantList{number} + movements);
}

// Posts the row of the header's account. Without `amount` the row carries the document's stored
// totals; with it, that amount is posted and its currency value is worked out here.
void postLedgerRow(db::Database& db, const DocumentProfile& profile, const EditorLogin& who,
                   const DocRow& header, const QVariantMap& account, const QString& movement, bool debit,
                   const QString& description, std::optional<double> amount, const DocumentEditor* member,
                   bool fresh) {
    ledger::Posting posting;
    posting.fresh = fresh;
    const bool byDocument = foundByDocumentText(profile.ledger);
    // The number is read from the column that matches the way rows are found: the profile's own
    // number column for a search by document text, FISNO otherwise.
    posting.key = ledgerKeyOf(profile, header.text("SIRKOD"),
                              header.num(byDocument ? profile.tables.numberColumn : QStringLiteral("FISNO")),
                              header.num("FIRKOD"), movement);
    // Only for rows found by FISNO, where the printed number is extra information. In the other
    // case documentNumber is part of what finds the row and must stay as ledgerKeyOf set it.
    if (!byDocument)
        posting.key.documentNumber = numberText(header.value("FATNO"));
    posting.side = debit ? ledger::Side::Debit : ledger::Side::Credit;
    posting.amount = amount ? *amount : header.num("GENTUT");
    const double rate = header.num("DOVIZKUR");
    // A given amount of 200 at a rate of 4 is posted as 50 in currency. With an empty, zero or
    // negative rate it stays 200, which also avoids a division by zero.
    posting.currencyAmount = !amount ? header.num("DOVIZTUTAR") : rate > 0 ? *amount / rate : *amount;
    posting.columns = {
        {"FIRMAADI", header.value("FIRMAADI")},
        {"TARIH", header.value(saveDateColumn(profile))},
        {"TGKODU", header.value("TGKODU")},
        {"USER", header.value("USER")},
        {"VADETARIHI", header.value("VADETAR")},
        {"DOVIZTURU", header.value("DOVIZTURU")},
        {"SATICIKODU", accountValue(account, "SATICIKODU")},
        {"FIRMAGRUP", accountValue(account, "FGRUP")},
        {"FIRMAALTGRUP", accountValue(account, "FIRMAALTGRUP")},
        {"HESAPTURU", accountValue(account, "HESAPTURU")},
        {"MERKEZHESAP", accountValue(account, "MERKEZHESAP")},
        {"FIRMAALTGRUPKODU1", accountValue(account, "FIRMAALTGRUP1")},
        {"FIRMAALTGRUPKODU2", accountValue(account, "FIRMAALTGRUP2")},
        {"ACIKLAMA", description},
        {"BNO", debit ? QStringLiteral("B") : QStringLiteral("A")},
    };
    // The bank ledger keeps no period.
    if (!db::columnType(db, profile.ledgerTable, QStringLiteral("DONEM")).isEmpty()) {
        posting.columns.insert(QStringLiteral("DONEM"), who.period);
        posting.columns.insert(QStringLiteral("DONEMKODU"), who.periodCode);
    }
    // The ledger's own columns and then the member's come last, when the common ones are in place.
    // Inserting a key already present in the map replaces its value.
    addOwnRowColumns(profile.ledger, header, profile.saveTimeColumn, posting.columns);
    if (member)
        member->ledgerColumns(header, posting.columns);
    ledger::postLedgerRow(db, posting, who.userName);
}

namespace {

// The keys of every row of the document's movement on the accounts of `lines`, whatever their line numbers.
std::vector<ledger::LedgerKey> accountKeysOf(const DocumentProfile& profile, const DocumentKey& key,
                                             const std::vector<const DocRow*>& lines) {
    // Several lines on one account share a single key: lines on accounts 10, 10 and 20 give two
    // keys. Every key has the profile's movementText, so rows of the cancel movement are not
    // addressed.
    std::vector<ledger::LedgerKey> keys;
    QSet<double> accounts;
    for (const DocRow* line : lines) {
        const double account = line->num("FIRKOD");
        if (!accounts.contains(account)) {
            accounts.insert(account);
            keys.push_back(ledgerKeyOf(profile, key.company, key.number, account, profile.movementText));
        }
    }
    return keys;
}

}  // namespace

void removeLineLedgerRows(db::Database& db, const DocumentProfile& profile, const DocumentKey& key,
                          const std::vector<const DocRow*>& lines) {
    ledger::removeLedgerRows(db, accountKeysOf(profile, key, lines));
}

void postLineLedgerRows(db::Database& db, const DocumentProfile& profile, const EditorLogin& who,
                        const DocRow& header, const std::vector<DocRow>& lines,
                        const QHash<double, QVariantMap>& accounts, const std::vector<DocRow>& formerLines) {
    // The rows of the lines saved before go first: a line may have moved to another account or number.
    std::vector<const DocRow*> touched;
    // Both sets are needed. If a line moved from account 10 to 20, the former line supplies the
    // key for 10, without which its old row would stay beside the new one. The pointers refer to
    // the caller's vectors, which do not change during the call.
    for (const DocRow& line : formerLines) touched.push_back(&line);
    for (const DocRow& line : lines) touched.push_back(&line);
    // Removal has to come before posting, because its keys cover whole accounts and would take the
    // new rows too. It also runs when no lines are left, so a document emptied of lines loses its
    // rows.
    removeLineLedgerRows(db, profile, keyOf(header), touched);
    const bool debit = profile.ledgerDebit;
    std::vector<ledger::Posting> postings;
    postings.reserve(lines.size());
    // The amounts are worked out for all lines together, with the document total at hand, and are
    // matched to the lines by position; the two vectors must keep the same order.
    const std::vector<double> amounts = lineLedgerAmounts(profile, lines, header.num("GENTUT"));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DocRow& line = lines[i];
        const QVariantMap account = accounts.value(line.num("FIRKOD"));
        ledger::Posting posting;
        posting.key = ledgerKeyOf(profile, header.text("SIRKOD"), header.num("FISNO"), line.num("FIRKOD"),
                                  profile.movementText);
        const DocumentProfile::LineLedger& own = profile.lineLedger;
        // Replaces the way of finding set by ledgerKeyOf: the line's number joins the key, so two
        // lines on the same account keep separate rows.
        posting.key.locate = ledger::Locate::NumberedLine;
        posting.key.line = line.num(own.keyColumn);
        // A line's own document number goes before the header's. If the profile names no such
        // column, or the line leaves it empty, the row gets the printed number FATNO.
        const bool ownNumber = !own.documentNumberColumn.isEmpty() && !line.isEmpty(own.documentNumberColumn);
        posting.key.documentNumber =
            numberText(ownNumber ? line.value(own.documentNumberColumn) : header.value("FATNO"));
        posting.side = debit ? ledger::Side::Debit : ledger::Side::Credit;
        posting.amount = amounts[i];
        posting.currencyAmount = posting.amount;
        posting.columns = {
            {"FIRMAADI", line.text("FIRMAADI")},
            {"TARIH", header.value(saveDateColumn(profile))},
            {"USER", header.text("USER")},
            {"VADETARIHI", header.value("VADETAR")},
            {"DOVIZTURU", header.value("DOVIZTURU")},
            {"SATICIKODU", accountValue(account, "SATICIKODU")},
            {"HESAPTURU", accountValue(account, "HESAPTURU")},
            {"MERKEZHESAP", accountValue(account, "MERKEZHESAP")},
            {"FIRMAGRUP", accountValue(account, "FGRUP")},
            {"FIRMAALTGRUP", accountValue(account, "FIRMAALTGRUP")},
            {"FIRMAALTGRUPKODU1", accountValue(account, "FIRMAALTGRUP1")},
            {"FIRMAALTGRUPKODU2", accountValue(account, "FIRMAALTGRUP2")},
            {"ACIKLAMA", line.text("ACIKLAMA")},
            {"TGKODU", line.value("TGKODU")},
            {"BNO", debit ? QStringLiteral("B") : QStringLiteral("A")},
            {"DONEM", who.period},
            {"DONEMKODU", who.periodCode},
        };
        // The columns from here on depend on the profile: one whose setting is empty is not put in
        // the row at all, rather than written as blank.
        if (!own.mark.isEmpty())
            posting.columns.insert(QStringLiteral("DNO"), own.mark);
        // One plate value feeds two ledger columns, MAKNO and PLAKA.
        if (!own.plateColumn.isEmpty()) {
            posting.columns.insert(QStringLiteral("MAKNO"), line.text(own.plateColumn));
            posting.columns.insert(QStringLiteral("PLAKA"), line.text(own.plateColumn));
        }
        if (!own.driverColumn.isEmpty())
            posting.columns.insert(QStringLiteral("SOFOR"), line.text(own.driverColumn));
        postings.push_back(std::move(posting));
    }
    // Posted together after the loop, so the ledger service gets the document's full set of line
    // rows at once.
    ledger::postLedgerRows(db, postings, who.userName);
}

}  // namespace zitra::documents
