/*
 * Supplies the database steps that a document's save, delete and cancel are put together from:
 * reading and locking its header and lines, posting and removing ledger rows, and writing audit
 * and archive texts. The locking reads hold their rows only until the transaction ends, so the
 * caller needs one open and must write inside it. The lines lockLoadedLines returns can go on to
 * deleteLockedLines; both choose their statement by the same test, linesByNumber. Ledger keys
 * start from ledgerKeyOf for posting and removing alike, so a change there touches both.
 */
#include "documents/family/document_commands.h"

#include <QSet>
#include <cmath>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/primary_key.h"
#include "db/row_probe.h"
#include "db/values_table.h"
#include "documents/family/line_ledger_amounts.h"
#include "documents/family/quoted_names.h"
#include "documents/family/saved_marker.h"
#include "documents/family/stock_effect.h"
#include "format/date_text.h"
#include "ledger/ledger_service.h"

namespace zitra::documents {

namespace {

QVariant accountValue(const QVariantMap& account, const char* column) {
    return account.value(QString::fromLatin1(column));
}

}  // namespace

CommandResult CommandResult::refused(QString message, QString field, int line) {
    CommandResult result;
    result.outcome = Outcome::Refused;
    result.message = std::move(message);
    result.field = std::move(field);
    result.line = line;
    return result;
}

CommandResult CommandResult::staleWindow() {
    CommandResult result = refused(db::staleWindowMessage());
    result.title = db::staleWindowTitle();
    return result;
}

CommandResult CommandResult::failed(QString message) {
    CommandResult result;
    result.outcome = Outcome::Failed;
    result.message = std::move(message);
    return result;
}

QString numberText(double value) {
    // Document numbers, account codes and most quantities are whole: written as the integer they are, which
    // is what fifteen significant digits give for any below 10^15, without the general conversion.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    // Fifteen digits drop the noise of binary fractions: 0.1 + 0.2 is written 0.3. From 10^15 up
    // the number takes the exponent form, 1e+15, and the bound above also keeps the cast to qint64
    // in range.
    return QString::number(value, 'g', 15);
}

// A null gives an empty text, not 0. A text goes through as it stands, so "007" keeps its zeros,
// and what is neither a text nor a QDate is read as a double.
QString numberText(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    if (value.typeId() == QMetaType::QDate)
        return format::formatDate(value.toDate());
    return numberText(value.toDouble());
}

// Labels and values follow each other without a blank: a FATNO of 125 starts the text as
// FATNO:125TARIH:. The record count, when asked for, is read from the header's Bankakodu.
QString headerAuditText(const DocRow& header, bool withRecordCount, const QString& dateColumn) {
    QString text = QStringLiteral("FATNO:") + numberText(header.value("FATNO")) + QStringLiteral("TARIH:") +
                   numberText(header.value(dateColumn)) + QStringLiteral("C.KODU:") +
                   numberText(header.value("FIRKOD")) + QStringLiteral("CARI ADI:") +
                   header.text("FIRMAADI") + QStringLiteral("TUTAR:") + numberText(header.value("GENTUT"));
    if (withRecordCount)
        text += QStringLiteral("Kayıt Sayısı") + numberText(header.value("Bankakodu"));
    return text;
}

// A NULL number, date or quantity leaves its label with nothing behind it, since numberText gives
// an empty text for it.
QString lineAuditText(const DocRow& line, const QString& dateColumn,
                      const DocumentProfile::LineAuditTexts& labels) {
    // Written into one text of its final size: a long document writes one for every line.
    const QString parts[] = {labels.numberLabel,   numberText(line.value("FATNO")),
                             labels.dateLabel,     numberText(line.value(dateColumn)),
                             labels.codeLabel,     line.text("MALKODU"),
                             labels.nameLabel,     line.text("MALADI"),
                             labels.quantityLabel, numberText(line.value("MIKTAR"))};
    qsizetype size = 0;
    for (const QString& part : parts) size += part.size();
    QString text;
    text.reserve(size);
    for (const QString& part : parts) text += part;
    return text;
}

// Located by document, the key holds the number twice, as text and as fisno, and no source type.
// Otherwise only fisno is filled, and a caller that wants the document's number in the key adds it
// afterwards, as both posting functions do.
ledger::LedgerKey ledgerKeyOf(const DocumentProfile& profile, const QString& company, double number,
                              double account, const QString& movement) {
    ledger::LedgerKey key;
    key.table = profile.ledgerTable;
    if (profile.ledgerByDocument) {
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

// Rows whose KAYNAKFISTUR is 0 or NULL take this document's type, the value ledgerKeyOf puts into
// sourceType. Rows that already carry a type are left alone, so a second run changes nothing more.
void adoptUntypedLedgerRows(db::Database& db, const DocumentProfile& profile, const QString& company,
                            double number, const QList<double>& accounts) {
    // Rows found by their document number never carried the type.
    if (profile.ledgerByDocument)
        return;
    QVariantList movements;
    for (const QString& movement : {profile.movementText, profile.cancelMovementText})
        if (!movement.isEmpty())
            movements << movement;
    // Each account is taken once, however many lines name it, because every code becomes a mark in
    // the IN list.
    QVariantList codes;
    for (const double account : accounts)
        if (!codes.contains(account))
            codes << account;
    // An empty IN () is not valid SQL, so a document without a movement text or an account ends
    // here.
    if (movements.isEmpty() || codes.isEmpty())
        return;
    // The account ledger's rows of a document are found by their document index, named.
    const QString index = ledger::keyIndex(profile.ledgerTable, ledger::Locate::DocumentNumber);
    // The values are bound in the order of their marks: type, company, accounts, number,
    // movements. Two accounts and two movements make seven marks and seven values.
    db.exec(QStringLiteral(
                "UPDATE %1%4 SET KAYNAKFISTUR = ? WHERE SIRKOD = ? AND FIRKOD IN (%2) AND FISNO = ? AND "
                "ISLEMTURU IN (%3) AND COALESCE(KAYNAKFISTUR, 0) = 0")
                .arg(q(profile.ledgerTable), QStringList(codes.size(), QStringLiteral("?")).join(u", "),
                     QStringList(movements.size(), QStringLiteral("?")).join(u", "), index),
            QVariantList{profile.type, company} + codes + QVariantList{number} + movements);
}

void postLedgerRow(db::Database& db, const DocumentProfile& profile, const EditorLogin& who,
                   const DocRow& header, const QVariantMap& account, const QString& movement, bool debit,
                   const QString& description, std::optional<double> amount, const DocumentEditor* member,
                   bool fresh) {
    ledger::Posting posting;
    posting.fresh = fresh;
    const bool byDocument = profile.ledgerByDocument;
    posting.key = ledgerKeyOf(profile, header.text("SIRKOD"),
                              header.num(byDocument ? profile.tables.numberColumn : QStringLiteral("FISNO")),
                              header.num("FIRKOD"), movement);
    // Located by its FISNO, the key has no number text yet; the header's FATNO fills it.
    if (!byDocument)
        posting.key.documentNumber = numberText(header.value("FATNO"));
    posting.side = debit ? ledger::Side::Debit : ledger::Side::Credit;
    posting.amount = amount ? *amount : header.num("GENTUT");
    const double rate = header.num("DOVIZKUR");
    // Without a given amount the stored DOVIZTUTAR is used. A given amount is divided by the rate:
    // 3400 at a rate of 34 gives 100. A NULL DOVIZKUR reads as 0, and a rate that is not above 0
    // leaves the amount undivided.
    posting.currencyAmount = !amount ? header.num("DOVIZTUTAR") : rate > 0 ? *amount / rate : *amount;
    // Some of the account's columns have another name in the ledger: FGRUP goes to FIRMAGRUP,
    // FIRMAALTGRUP1 to FIRMAALTGRUPKODU1 and FIRMAALTGRUP2 to FIRMAALTGRUPKODU2.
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
        // Only DONEM was looked up; a ledger that has it is taken to have DONEMKODU as well.
        posting.columns.insert(QStringLiteral("DONEM"), who.period);
        posting.columns.insert(QStringLiteral("DONEMKODU"), who.periodCode);
    }
    if (profile.ledgerCarriesPositionAndPlate) {
        posting.columns.insert(QStringLiteral("PARTINO"), header.text("POZNO"));
        posting.columns.insert(QStringLiteral("PLAKA"), header.text("PLAKA"));
    }
    // MAKNO holds the save time here, while postLineLedgerRows puts the plate into the same
    // column.
    if (profile.ledgerCarriesSaveTime && !profile.saveTimeColumn.isEmpty())
        posting.columns.insert(QStringLiteral("MAKNO"), header.text(profile.saveTimeColumn));
    // The member's turn comes after the common columns are filled, so nothing above overwrites
    // what it sets.
    if (member)
        member->ledgerColumns(header, posting.columns);
    ledger::postLedgerRow(db, posting, who.userName);
}

namespace {

// The keys of every row of the document's movement on the accounts of `lines`, whatever their line numbers.
std::vector<ledger::LedgerKey> accountKeysOf(const DocumentProfile& profile, const DocumentKey& key,
                                             const std::vector<const DocRow*>& lines) {
    std::vector<ledger::LedgerKey> keys;
    QSet<double> accounts;
    for (const DocRow* line : lines) {
        const double account = line->num("FIRKOD");
        // One key for each account is enough, as the key names no line: lines on accounts 120, 120
        // and 320 give two keys.
        if (!accounts.contains(account)) {
            accounts.insert(account);
            keys.push_back(ledgerKeyOf(profile, key.company, key.number, account, profile.movementText));
        }
    }
    return keys;
}

}  // namespace

// Works by account, not by line: handing it a single line also takes away the rows of the
// document's other lines on that account. A caller that keeps some lines has to post them again.
void removeLineLedgerRows(db::Database& db, const DocumentProfile& profile, const DocumentKey& key,
                          const std::vector<const DocRow*>& lines) {
    ledger::removeLedgerRows(db, accountKeysOf(profile, key, lines));
}

void postLineLedgerRows(db::Database& db, const DocumentProfile& profile, const EditorLogin& who,
                        const DocRow& header, const std::vector<DocRow>& lines,
                        const QHash<double, QVariantMap>& accounts, const std::vector<DocRow>& formerLines) {
    // The rows of the lines saved before go first: a line may have moved to another account or number.
    std::vector<const DocRow*> touched;
    // Former and new lines both count. A line moved from account 120 to 320 has its old row under
    // 120, an account the new lines may no longer name, and that row would stay behind.
    for (const DocRow& line : formerLines) touched.push_back(&line);
    for (const DocRow& line : lines) touched.push_back(&line);
    removeLineLedgerRows(db, profile, keyOf(header), touched);
    const bool debit = profile.ledgerDebit;
    std::vector<ledger::Posting> postings;
    postings.reserve(lines.size());
    // The amounts are worked out for all lines together against the header's total and then read
    // by the line's index, so the order of `lines` must not change between here and the loop.
    const std::vector<double> amounts = lineLedgerAmounts(profile, lines, header.num("GENTUT"));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DocRow& line = lines[i];
        // An account missing from `accounts` gives an empty map: the line is still posted, with
        // its seller and group columns unset.
        const QVariantMap account = accounts.value(line.num("FIRKOD"));
        ledger::Posting posting;
        posting.key = ledgerKeyOf(profile, header.text("SIRKOD"), header.num("FISNO"), line.num("FIRKOD"),
                                  profile.movementText);
        const DocumentProfile::LineLedger& own = profile.lineLedger;
        // Replaces the way of finding that ledgerKeyOf chose. The line's number, from the
        // profile's key column, keeps two lines on one account apart; it must therefore differ
        // between the lines of a document.
        posting.key.locate = ledger::Locate::NumberedLine;
        posting.key.line = line.num(own.keyColumn);
        // The line's own document number counts only when the profile names a column for it and
        // the line has it filled; otherwise the line is posted under the header's FATNO.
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
        if (!own.mark.isEmpty())
            posting.columns.insert(QStringLiteral("DNO"), own.mark);
        if (!own.plateColumn.isEmpty()) {
            posting.columns.insert(QStringLiteral("MAKNO"), line.text(own.plateColumn));
            posting.columns.insert(QStringLiteral("PLAKA"), line.text(own.plateColumn));
        }
        if (!own.driverColumn.isEmpty())
            posting.columns.insert(QStringLiteral("SOFOR"), line.text(own.driverColumn));
        postings.push_back(std::move(posting));
    }
    // When the document has no lines left, `postings` is empty here, but the rows of the former
    // lines have already been removed above.
    ledger::postLedgerRows(db, postings, who.userName);
}

void writeDeletedLines(db::Database& db, const DocumentProfile& profile, const EditorLogin& who,
                       const std::vector<const DocRow*>& lines, const QDateTime& now, const QString& text) {
    // Without lines the INSERT would end at VALUES, which is not valid SQL. Profiles that do not
    // archive deletions also leave here.
    if (lines.empty() || !profile.archivesDeletions)
        return;
    // An empty text stands for the profile's own line text. Both choices are existing strings, so
    // the reference stays valid for the whole function.
    const QString& islem = text.isEmpty() ? profile.auditLineText : text;
    QStringList marks;
    QVariantList values;
    const QString table = QStringLiteral("silinenurunler");
    // The texts come from other tables, whose columns may be wider than those of the archive, so
    // each is fitted to the column it goes into.
    const auto fit = [&](const char* column, const QString& text) {
        return db::fitToColumn(db, table, QString::fromLatin1(column), text);
    };
    for (const DocRow* line : lines) {
        // Fourteen marks for the fourteen columns the INSERT names, with the values below in the
        // same order; a new column has to be added in all three places. BELGENO gets an empty
        // text, and BIRIMI and FIYATI go into BIRIM and FIYAT.
        marks << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        values << who.company << line->value(saveDateColumn(profile))
               << numberText(line->num(profile.tables.numberColumn)) << QString()
               << fit("MALKODU", line->text("MALKODU")) << fit("MALADI", line->text("MALADI"))
               << fit("BIRIM", line->text("BIRIMI")) << line->num("MIKTAR") << line->num("FIYATI")
               << line->num("TUTAR") << fit("ISLEM", islem) << now.date()
               << format::formatTime(now.time()).left(10) << fit("KULLANICI", who.userName);
    }
    db.exec(
        QStringLiteral("INSERT INTO silinenurunler (SIRKOD, TARIH, FISNO, BELGENO, MALKODU, MALADI, BIRIM, "
                       "MIKTAR, FIYAT, TUTAR, ISLEM, SILTARIHI, SILSAAT, KULLANICI) VALUES ") +
            marks.join(QStringLiteral(", ")),
        values);
}

namespace {

std::optional<DocRow> selectHeader(db::Database& db, const DocumentTables& tables, const DocumentKey& key,
                                   bool locked) {
    // Both kinds of read share this statement, so they give the same columns. With FOR UPDATE the
    // server reads the newest committed row and holds it until the transaction ends; a plain read
    // may show the older state the transaction began with.
    std::vector<DocRow> rows = tableRows(db, tables.header,
                                         QStringLiteral("SELECT * FROM %1%3 WHERE %2%4")
                                             .arg(q(tables.header), keyCondition(tables),
                                                  db::primaryKeyHint(db, tables.header, keyColumns(tables)),
                                                  locked ? QStringLiteral(" FOR UPDATE") : QString()),
                                         keyValues(tables, key));
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

}  // namespace

std::optional<DocRow> lockHeader(db::Database& db, const DocumentTables& tables, const DocumentKey& key) {
    return selectHeader(db, tables, key, true);
}

// Takes no lock, so another session may change the header right after the read. A write that
// depends on the header's values needs lockHeader instead.
std::optional<DocRow> readHeader(db::Database& db, const DocumentTables& tables, const DocumentKey& key) {
    return selectHeader(db, tables, key, false);
}

std::optional<HeldHeader> lockHeldHeader(db::Database& db, const DocumentTables& tables,
                                         const DocumentKey& key, const QString& lockName) {
    // Ties the lines in the subquery to the header row by each key column, joined with AND, so
    // that EXISTS tells whether this very document has a line.
    QStringList sameKey;
    for (const QString& column : keyColumns(tables)) sameKey << QStringLiteral("l.%1 = h.%1").arg(q(column));
    std::vector<QVariantMap> asked;
    // One statement locks the header, tells who holds the named lock and whether lines exist. The
    // lock's name is bound first because its mark stands in the SELECT list, ahead of the key in
    // the WHERE. The two computed columns come back through `asked`.
    std::vector<DocRow> rows = tableRows(
        db, tables.header,
        QStringLiteral(
            "SELECT h.*, IS_USED_LOCK(?) = CONNECTION_ID() AS zitra_held, EXISTS (SELECT 1 FROM %4 l "
            "WHERE %5) AS zitra_lines FROM %1 h%3 WHERE %2 FOR UPDATE")
            .arg(q(tables.header), keyCondition(tables, QStringLiteral("h.")),
                 db::primaryKeyHint(db, tables.header, keyColumns(tables)), q(tables.lines),
                 sameKey.join(QStringLiteral(" AND "))),
        QVariantList{lockName} + keyValues(tables, key), &asked);
    if (rows.empty())
        return std::nullopt;
    HeldHeader header{std::move(rows.front()), std::nullopt,
                      asked.front().value(QStringLiteral("zitra_lines")).toInt() == 1};
    // IS_USED_LOCK gives NULL when nobody holds the lock, and the comparison is then NULL too, so
    // `held` stays unset. A 1 means this connection holds it, a 0 that another one does.
    const QVariant held = asked.front().value(QStringLiteral("zitra_held"));
    if (!held.isNull())
        header.held = held.toInt() == 1;
    return header;
}

// Asks by the document's key alone and so needs nothing of how the lines are numbered or keyed,
// which is why lockLoadedLines can fall back on it.
std::vector<DocRow> lockLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key) {
    return tableRows(db, tables.lines,
                     QStringLiteral("SELECT * FROM %1%4 WHERE %2%3 FOR UPDATE")
                         .arg(q(tables.lines), keyCondition(tables), lineOrder(db, tables),
                              db::primaryKeyHint(db, tables.lines, keyColumns(tables))),
                     keyValues(tables, key));
}

namespace {

// Whether `count` lines of the document are found by their whole keys in one statement: the lines' table is
// keyed by the document's key and the line's number.
bool linesByNumber(db::Database& db, const DocumentTables& tables, std::size_t count) {
    // The column lists are compared whole and in order: a primary key with one more column, or
    // with the same ones in another order, fails the test, and the callers then go by the
    // document's key.
    return linesNumbered(tables) && count > 0 && qsizetype(count) <= kCodesPerStatement &&
           db::primaryKeyColumns(db, tables.lines) ==
               keyColumns(tables) + QStringList{tables.lineNumberColumn};
}

// The lines' numbers as a table of one column, `n`, each found in the lines by its whole key when joined to
// them first: a condition on the numbers left the server to read every line under the document's key.
db::ValuesTable numbersTable(const DocumentTables& tables, const std::vector<DocRow>& lines) {
    // Both callers come here only after linesByNumber, which turns down an empty list, so the
    // table has at least one row.
    std::vector<QVariantList> numbers;
    numbers.reserve(lines.size());
    for (const DocRow& line : lines) numbers.push_back({line.value(tables.lineNumberColumn)});
    return db::valuesTable({QStringLiteral("n")}, numbers);
}

}  // namespace

std::vector<DocRow> lockLoadedLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key,
                                    const std::vector<DocRow>& loaded) {
    if (!linesByNumber(db, tables, loaded.size()))
        return lockLines(db, tables, key);
    const QString hint = db::primaryKeyHint(db, tables.lines, keyColumns(tables));
    const db::ValuesTable numbers = numbersTable(tables, loaded);
    // Along with the lines, the count of all lines under the key, read by a subquery without a lock.
    std::vector<QVariantMap> counted;
    // The key is bound twice, for the count and for the join, with the numbers between, as the
    // marks stand in the text. STRAIGHT_JOIN makes the server read the numbers first and then look
    // up each line.
    std::vector<DocRow> rows = tableRows(
        db, tables.lines,
        QStringLiteral("SELECT l.*, (SELECT COUNT(*) FROM %1 x%2 WHERE %3) AS zitra_lines FROM (%4) d "
                       "STRAIGHT_JOIN %1 l%2 ON %5 AND l.%6 = d.n ORDER BY l.%6 FOR UPDATE")
            .arg(q(tables.lines), hint, keyCondition(tables, QStringLiteral("x.")), numbers.sql,
                 keyCondition(tables, QStringLiteral("l.")), q(tables.lineNumberColumn)),
        keyValues(tables, key) + numbers.params + keyValues(tables, key), &counted);
    // A line another program added under the key, or none of the loaded ones left: every line under the key
    // is locked and read as stored instead.
    if (rows.empty() ||
        counted.front().value(QStringLiteral("zitra_lines")).toLongLong() != qlonglong(rows.size()))
        return lockLines(db, tables, key);
    return rows;
}

void deleteLockedLines(db::Database& db, const DocumentTables& tables, const DocumentKey& key,
                       const std::vector<DocRow>& locked) {
    // `locked` has to be the full set of lines under the key, because the two ways differ: this
    // one deletes everything under the key whatever the list holds, an empty list included, while
    // the join below deletes only the listed numbers.
    if (!linesByNumber(db, tables, locked.size())) {
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(q(tables.lines), keyCondition(tables)),
                keyValues(tables, key));
        return;
    }
    const db::ValuesTable numbers = numbersTable(tables, locked);
    // Here the numbers stand ahead of the key in the text, so they are bound first. DELETE l names
    // the lines as the only table to delete from; d merely supplies the numbers.
    db.exec(QStringLiteral("DELETE l FROM (%1) d STRAIGHT_JOIN %2 l%3 ON %4 AND l.%5 = d.n")
                .arg(numbers.sql, q(tables.lines), db::primaryKeyHint(db, tables.lines, keyColumns(tables)),
                     keyCondition(tables, QStringLiteral("l.")), q(tables.lineNumberColumn)),
            numbers.params + keyValues(tables, key));
}

}  // namespace zitra::documents
