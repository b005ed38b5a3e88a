/*
 * Writes a slip's rows, its ledger postings, its archive copies and its account card totals to the
 * database, steered by a profile. The generic part builds inserts and updates from column lists
 * and value maps, grouping rows that fill the same columns. The ledger part derives a key from a
 * line and its posting; posting and removal share that derivation, which is how a later save or
 * deletion finds the row an earlier one wrote. Removal and archiving work from the lines as
 * stored, posting from the lines being saved. The functions begin no transaction themselves, so a
 * caller that needs the steps to succeed or fail together must hold one around them.
 */
#include "receipt_slip/receipt_postings.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

#include "db/header_reservation.h"
#include "db/values_table.h"
#include "ledger/account_card_totals.h"
#include "ledger/ledger_service.h"
#include "receipt_slip/slip_text.h"

namespace zitra::receipt_slip {

namespace {

// The two side codes count only when the profile has sides and the posting has a debit code;
// otherwise the single code serves both. Only the debit code is tested, so a posting with a credit
// code must have a debit code too.
QString movementType(const ReceiptProfile& profile, const LedgerPosting& posting, LedgerSide side) {
    if (!profile.sides.enabled || posting.debitMovementType.isEmpty())
        return posting.movementType;
    return side == LedgerSide::Debit ? posting.debitMovementType : posting.creditMovementType;
}

QString q(const QString& identifier) {
    return db::quoteIdentifier(identifier);
}

// Posting and removal both build their keys here. A change in how a part is derived would leave
// rows already written under the old key out of reach.
ledger::LedgerKey ledgerKey(const ReceiptProfile& profile, const LedgerPosting& posting,
                            const QString& company, const QVariantMap& line, const QString& type) {
    ledger::LedgerKey key;
    key.table = posting.table;
    key.company = company;
    key.account = line.value(posting.accountColumn).toDouble();
    // A slip-keyed posting takes the document column's text as it is; the others write it as a
    // whole number, so 1250.0 becomes "1250".
    key.documentNumber = posting.keyedBySlip ? line.value(posting.documentColumn).toString()
                                             : numberText(line.value(posting.documentColumn));
    // Only a slip-keyed posting is located by slip number and line, so only its key carries FISNO
    // at this point.
    if (posting.keyedBySlip) {
        key.locate = ledger::Locate::NumberedLine;
        key.fisno = line.value(QStringLiteral("FISNO")).toDouble();
    }
    key.line = line.value(QStringLiteral("SIRA")).toDouble();
    key.movementType = type;
    // The document type keeps slips of different types apart even when their numbers are equal.
    key.sourceType = profile.documentType;
    return key;
}

// `l.A = d.A AND l.B = d.B ...` over the columns.
QString joinOn(const QStringList& columns) {
    QStringList parts;
    for (const QString& column : columns) parts << QStringLiteral("l.%1 = d.%1").arg(q(column));
    return parts.join(QStringLiteral(" AND "));
}

// Rows with the same written columns (in `columns` order, the empty ones left out), each with its written
// values, in the order met: found in one walk over each row's own columns instead of a look-up of every
// column in every row, twice.
struct WrittenRows {
    QStringList columns;
    // One flag for each requested column; rows with equal flags belong to the same group.
    std::vector<bool> present;
    std::vector<QVariantList> values;
};

// For columns A, B, C the rows {A=1, C=3}, {A=2, B=5}, {A=8, C=9} give two groups: A, C with (1,
// 3) and (8, 9), and A, B with (2, 5). The third row is thus written before the second, so callers
// must not count on the given order across groups.
std::vector<WrittenRows> writtenValues(const QStringList& columns, const std::vector<QVariantMap>& rows) {
    QHash<QString, qsizetype> place;
    place.reserve(columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i) place.insert(columns[i], i);
    std::vector<WrittenRows> groups;
    std::vector<const QVariant*> at(std::size_t(columns.size()));
    std::vector<bool> present(std::size_t(columns.size()));
    for (const QVariantMap& row : rows) {
        // Cleared for each row, or a column this row leaves out would keep the value of the row
        // before.
        std::fill(at.begin(), at.end(), nullptr);
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            const auto found = place.constFind(it.key());
            // A null value counts as not written, and a map entry outside the requested columns is
            // dropped.
            if (found != place.cend() && !it.value().isNull())
                at[std::size_t(*found)] = &it.value();
        }
        qsizetype written = 0;
        for (std::size_t i = 0; i < at.size(); ++i) {
            present[i] = at[i] != nullptr;
            written += present[i] ? 1 : 0;
        }
        // A linear search over the patterns met so far; the cost grows with the number of
        // different patterns, not with the number of rows alone.
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&present](const WrittenRows& g) { return g.present == present; });
        if (group == groups.end()) {
            // The insertion may move the groups in memory, so the iterator it returns replaces the
            // old one.
            group = groups.insert(groups.end(), {{}, present, {}});
            for (std::size_t i = 0; i < at.size(); ++i)
                if (present[i])
                    group->columns << columns[qsizetype(i)];
        }
        QVariantList values;
        values.reserve(written);
        for (const QVariant* value : at)
            if (value)
                values << *value;
        group->values.push_back(std::move(values));
    }
    return groups;
}

}  // namespace

// Without sides every line takes the profile's fixed side. With them TIPI decides, and any text
// other than BORC or ALACAK, an empty one included, gives no side; such a line is not posted.
std::optional<LedgerSide> lineSide(const ReceiptProfile& profile, const QVariantMap& line) {
    if (!profile.sides.enabled)
        return profile.ledger.side;
    const QString side = line.value(s("TIPI")).toString();
    if (side == QLatin1String("BORC"))
        return LedgerSide::Debit;
    if (side == QLatin1String("ALACAK"))
        return LedgerSide::Credit;
    return std::nullopt;
}

// The main posting comes first, and is left out when it names no table. The pointers lead into the
// profile, which must outlive them; postLedgerRows also compares them with the address of
// profile.ledger to recognise the main posting.
std::vector<const LedgerPosting*> postingsOf(const ReceiptProfile& profile) {
    std::vector<const LedgerPosting*> all;
    if (!profile.ledger.table.isEmpty())
        all.push_back(&profile.ledger);
    for (const LedgerPosting& also : profile.alsoPosts) all.push_back(&also);
    return all;
}

// The fraction is cut, not rounded: 1250.0 gives "1250" and 12.9 gives "12". A null value gives
// "0".
QString numberText(const QVariant& value) {
    return QString::number(static_cast<qlonglong>(value.toDouble()));
}

// Null columns are left out of the statement, so the database fills them with their defaults
// instead of receiving NULL.
void insertPresent(db::Database& db, const QString& table, const QStringList& columns,
                   const QVariantMap& row) {
    QStringList present;
    for (const QString& column : columns) {
        if (!row.value(column).isNull())
            present << column;
    }
    db::insertRow(db, table, present, row);
}

const QStringList& headerKeyColumns() {
    static const QStringList key{s("SIRKOD"), s("FISTUR"), s("FISNO")};
    return key;
}

// The header's key plus SIRA, which tells the lines of one slip apart.
const QStringList& lineKeyColumns() {
    static const QStringList key{s("SIRKOD"), s("FISTUR"), s("FISNO"), s("SIRA")};
    return key;
}

void updateKeyed(db::Database& db, const QString& table, const QStringList& columns, const QVariantMap& row,
                 const QStringList& keyColumns) {
    updateKeyedWhere(db, table, columns, row, keyColumns, {}, {});
}

// Null values are skipped, so a column missing from the row keeps what is stored; this call cannot
// empty a column. With key SIRKOD and a row of SIRKOD=1, ACIKLAMA="x", TUTAR=null, the statement
// sets ACIKLAMA alone where SIRKOD is 1. The row must carry a value in at least one column outside
// the key, as SET needs an assignment. The returned count lets the caller see whether the extra
// condition let the update through.
int updateKeyedWhere(db::Database& db, const QString& table, const QStringList& columns,
                     const QVariantMap& row, const QStringList& keyColumns, const QString& condition,
                     const QVariantList& conditionValues) {
    QStringList assignments;
    QVariantList values;
    for (const QString& column : columns) {
        if (row.value(column).isNull() || keyColumns.contains(column))
            continue;
        assignments << db::quoteIdentifier(column) + QStringLiteral(" = ?");
        values << row.value(column);
    }
    // The values are bound by position, so they are gathered in the order of the statement:
    // assignments, then keys, then the condition's own.
    QStringList where;
    for (const QString& key : keyColumns) {
        where << db::quoteIdentifier(key) + QStringLiteral(" = ?");
        values << row.value(key);
    }
    if (!condition.isEmpty()) {
        where << condition;
        values << conditionValues;
    }
    return db.execAffected(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                               .arg(db::quoteIdentifier(table), assignments.join(QStringLiteral(", ")),
                                    where.join(QStringLiteral(" AND "))),
                           values);
}

// With Skipped, rows are grouped by the columns they fill and a group's statement names only
// those. Otherwise all rows form one group over all the columns, and their empty values are
// written as well.
void insertRows(db::Database& db, const QString& table, const QStringList& columns,
                const std::vector<QVariantMap>& rows, EmptyValues empty) {
    const std::vector<WrittenRows> groups =
        empty == EmptyValues::Skipped ? writtenValues(columns, rows)
                                      : std::vector<WrittenRows>{{columns, {}, db::valuesOf(columns, rows)}};
    for (const WrittenRows& group : groups) db::insertValues(db, table, group.columns, group.values);
}

// Updates many rows at once by joining the table with a derived table of new values. As in
// updateKeyedWhere, an empty value leaves the stored one alone, which is why each group has its
// own SET list.
void updateRows(db::Database& db, const QString& table, const QStringList& columns,
                const std::vector<QVariantMap>& rows, const QStringList& keyColumns) {
    for (const WrittenRows& group : writtenValues(columns, rows)) {
        const QStringList& written = group.columns;
        QStringList assignments;
        for (const QString& column : written)
            if (!keyColumns.contains(column))
                assignments << QStringLiteral("l.%1 = d.%1").arg(q(column));
        // Rows that fill nothing but key columns have nothing to change.
        if (assignments.isEmpty())
            continue;
        // The keys come first, then the other written columns. With keys SIRKOD, SIRA and written
        // columns TUTAR, SIRA, SIRKOD the order becomes SIRKOD, SIRA, TUTAR, and the positions
        // taken from each row's values are 2, 1, 0.
        QStringList derived = keyColumns;
        for (const QString& column : written)
            if (!keyColumns.contains(column))
                derived << column;
        // The group's values in the order of `derived`; a key column a row leaves empty is bound as NULL.
        std::vector<qsizetype> from;
        for (const QString& column : derived) from.push_back(written.indexOf(column));
        std::vector<QVariantList> ordered;
        ordered.reserve(group.values.size());
        for (const QVariantList& values : group.values) {
            QVariantList row;
            row.reserve(derived.size());
            // A position of -1 marks a key column the group does not fill. Its NULL equals nothing
            // in the join, so such a row updates no line.
            for (const qsizetype at : from) row << (at >= 0 ? values[at] : QVariant());
            ordered.push_back(std::move(row));
        }
        db::forEachSlice(ordered, derived.size(), [&](const std::vector<QVariantList>& slice) {
            const db::ValuesTable values = db::valuesTable(derived, slice);
            // All four parts go in through a single arg call, so a percent sign inside one of them
            // is not taken for another's place marker.
            db.exec(
                QStringLiteral("UPDATE %1 l JOIN (%2) d ON %3 SET %4")
                    .arg(q(table), values.sql, joinOn(keyColumns), assignments.join(QStringLiteral(", "))),
                values.params);
        });
    }
}

// Deletes rows of the line table alone. The ledger rows of these lines are removed separately, and
// need the stored lines to build their keys.
void deleteLines(db::Database& db, const ReceiptProfile& profile, const QString& company, double fisno,
                 const std::vector<double>& lineNumbers) {
    std::vector<QVariantList> numbers;
    for (double number : lineNumbers) numbers.push_back({number});
    db::forEachSlice(numbers, 1, [&](const std::vector<QVariantList>& slice) {
        QStringList marks;
        // Each slice is a statement of its own, so the slip's key is bound again before its line
        // numbers.
        QVariantList params{company, profile.documentType, fisno};
        for (const QVariantList& number : slice) {
            marks << QStringLiteral("?");
            params << number.front();
        }
        db.exec(
            QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA IN (%2)")
                .arg(q(profile.lineTable), marks.join(QStringLiteral(", "))),
            params);
    });
}

namespace {

// The posting of a line: its key, side and amounts, and the columns the member's rows carry.
ledger::Posting ledgerPosting(const ReceiptProfile& profile, const LedgerPosting& posting,
                              const SlipActor& actor, const QVariantMap& header, const QVariantMap& line,
                              LedgerSide side) {
    ledger::Posting row;
    row.key = ledgerKey(profile, posting, actor.company, line, movementType(profile, posting, side));
    row.side = side == LedgerSide::Credit ? ledger::Side::Credit : ledger::Side::Debit;
    row.amount = line.value(QStringLiteral("TUTAR")).toDouble();
    row.currencyAmount = line.value(QStringLiteral("DOVIZTUTAR")).toDouble();
    row.audited = posting.audited;
    // The ledger names some columns differently from the line: FIRMAGRUP takes FIRMAGRUPKODU,
    // TARIH takes FISTAR.
    row.columns = {
        {QStringLiteral("FIRMAADI"), line.value(posting.nameColumn).toString()},
        {QStringLiteral("TARIH"), line.value(QStringLiteral("FISTAR"))},
        {QStringLiteral("VADETARIHI"), line.value(posting.dueDateColumn)},
        {QStringLiteral("DOVIZTURU"), line.value(QStringLiteral("DOVIZTURU")).toString()},
        {QStringLiteral("USER"), line.value(QStringLiteral("USER")).toString()},
        {QStringLiteral("SATICIKODU"), line.value(QStringLiteral("SATICIKODU"))},
        {QStringLiteral("FIRMAGRUP"), line.value(QStringLiteral("FIRMAGRUPKODU"))},
        {QStringLiteral("FIRMAALTGRUP"), line.value(QStringLiteral("FIRMAALTGRUPKODU"))},
        {QStringLiteral("FIRMAALTGRUPKODU1"), line.value(QStringLiteral("FIRMAALTGRUPKODU1"))},
        {QStringLiteral("FIRMAALTGRUPKODU2"), line.value(QStringLiteral("FIRMAALTGRUPKODU2"))},
        {QStringLiteral("HESAPTURU"), line.value(QStringLiteral("HESAPTURU"))},
        {QStringLiteral("MERKEZHESAP"), line.value(QStringLiteral("MERKEZHESAP"))},
    };
    if (!posting.sideMarker.isEmpty())
        row.columns.insert(QStringLiteral("BNO"), posting.sideMarker);
    // The description is built in steps. With FIRADI "Ada", a titled part " - " and ACIKLAMA
    // "Mart" it reads "Ada - Mart". A describe function replaces that result entirely, and a short
    // row then adds its number at the end: for 15, "Ada - MartBordro No:=15".
    QString description = line.value(QStringLiteral("ACIKLAMA")).toString();
    if (!posting.titledDescription.isEmpty())
        description =
            line.value(QStringLiteral("FIRADI")).toString() + posting.titledDescription + description;
    if (posting.describe)
        description = posting.describe(line);
    if (posting.shortRow) {
        description += s("Bordro No:=") + numberText(line.value(posting.documentColumn));
        // A short row is never audited, whatever its posting says, and carries no cash box, TGKODU
        // or stock columns.
        row.audited = false;
    } else {
        // The slip number comes from the header here, for slip-keyed and other postings alike.
        row.key.fisno = header.value(QStringLiteral("FISNO")).toDouble();
        if (posting.cashBoxColumn)
            row.columns.insert(QStringLiteral("KASAKODU"),
                               header.value(QStringLiteral("KASAKODU")).toDouble());
        row.columns.insert(QStringLiteral("TGKODU"), header.value(QStringLiteral("TGKODU")));
        if (posting.stockColumns) {
            row.columns.insert(QStringLiteral("MALKODU"), line.value(QStringLiteral("MALKODU")).toString());
            row.columns.insert(QStringLiteral("MALADI"), line.value(QStringLiteral("MALADI")).toString());
        }
    }
    // Added last, once all the steps above have had their say in the text.
    row.columns.insert(QStringLiteral("ACIKLAMA"), description);
    return row;
}

// A row found by the slip's number or by the receipt's printed one (each the slip's alone within its type,
// which the key names too) and by the line: a line new in this save has none yet.
bool foundByOwnNumber(const LedgerPosting& posting) {
    return posting.keyedBySlip || posting.documentColumn == QLatin1String("MAKBUZNO");
}

}  // namespace

// Gathers the postings of all lines first and sends them to the ledger in one call, then clears
// the rows left under the opposite side.
void postLedgerRows(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                    const QVariantMap& header, const std::vector<QVariantMap>& lines,
                    const std::set<double>& newLines) {
    std::vector<ledger::Posting> postings;
    std::vector<ledger::LedgerKey> otherSide;
    for (const LedgerPosting* posting : postingsOf(profile)) {
        for (const QVariantMap& line : lines) {
            std::optional<LedgerSide> side = lineSide(profile, line);
            // A line without a side is skipped for the additional postings too, not just for the
            // main one.
            if (!side)
                continue;
            // The line's side steers the main posting alone; an additional posting keeps its own
            // fixed side. A BORC line is a debit in the main ledger and may still be a credit in
            // another.
            if (posting != &profile.ledger)
                side = posting->side;
            postings.push_back(ledgerPosting(profile, *posting, actor, header, line, *side));
            // Marked fresh only when the key is the slip's own and the line is among newLines. A
            // posting under another document number stays unmarked even for a new line, since that
            // number may not belong to this slip alone.
            postings.back().fresh = foundByOwnNumber(*posting) &&
                                    newLines.contains(line.value(QStringLiteral("SIRA")).toDouble());
            // A line switched to the other side leaves no row under the side it had.
            if (profile.sides.enabled && posting == &profile.ledger)
                otherSide.push_back(ledgerKey(
                    profile, *posting, actor.company, line,
                    movementType(profile, *posting,
                                 *side == LedgerSide::Credit ? LedgerSide::Debit : LedgerSide::Credit)));
        }
    }
    if (!postings.empty())
        ledger::postLedgerRows(db, postings, actor.userName);
    // A line changed from BORC to ALACAK has just been posted under the credit code; the key
    // removed here is the same one with the debit code. The two codes must differ, because they
    // are what tells the two rows apart.
    if (!otherSide.empty())
        ledger::removeLedgerRows(db, otherSide);
}

// The lines must be passed as stored, not as edited: account and document number are part of the
// key, and a changed one would miss the row written before.
void removePostedRows(db::Database& db, const ReceiptProfile& profile, const LedgerPosting& posting,
                      const QString& company, const std::vector<QVariantMap>& storedLines) {
    if (posting.table.isEmpty() || storedLines.empty())
        return;
    std::vector<ledger::LedgerKey> keys;
    for (const QVariantMap& line : storedLines) {
        if (!profile.sides.enabled || posting.debitMovementType.isEmpty()) {
            keys.push_back(ledgerKey(profile, posting, company, line, posting.movementType));
            continue;
        }
        // Whatever side the stored line had, its row goes under either code.
        for (LedgerSide side : {LedgerSide::Debit, LedgerSide::Credit})
            keys.push_back(ledgerKey(profile, posting, company, line, movementType(profile, posting, side)));
    }
    ledger::removeLedgerRows(db, keys);
}

// Covers the main posting and the additional ones, so no ledger named by the profile keeps a row
// of these lines.
void removeLedgerRows(db::Database& db, const ReceiptProfile& profile, const QString& company,
                      const std::vector<QVariantMap>& storedLines) {
    for (const LedgerPosting* posting : postingsOf(profile))
        removePostedRows(db, profile, *posting, company, storedLines);
}

// Only writes the archive rows; taking the lines and their ledger rows away is left to the other
// functions.
void copyToBin(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
               const std::vector<QVariantMap>& storedLines, bool lineDeletion) {
    // The stored line is what its ledger row was posted from: the archive copies the saved account and
    // amounts, whatever the screen holds since.
    std::vector<QVariantMap> rows;
    for (const QVariantMap& storedLine : storedLines) {
        // With sides the type follows the stored line's side, and a line without one is archived
        // with an empty type.
        QString binType = profile.binMovementType;
        if (profile.sides.enabled) {
            const std::optional<LedgerSide> side = lineSide(profile, storedLine);
            binType = !side                        ? QString()
                      : *side == LedgerSide::Debit ? profile.sides.binDebitType
                                                   : profile.sides.binCreditType;
        }
        // ACIKLAMA "Mart" with receipt number 42 becomes "MartMakbuz No:=42". When a single line
        // is deleted and the profile has a prefix, the text is the prefix and ACIKLAMA, without
        // the number.
        QString description = storedLine.value(s("ACIKLAMA")).toString() + s("Makbuz No:=") +
                              numberText(storedLine.value(s("MAKBUZNO")));
        if (lineDeletion && !profile.binLinePrefix.isEmpty())
            description = profile.binLinePrefix + storedLine.value(s("ACIKLAMA")).toString();
        rows.push_back({
            {s("SIRKOD"), actor.company},
            {s("FIRKOD"), storedLine.value(s("FIRKOD"))},
            {s("FIRMAADI"), storedLine.value(s("FIRADI")).toString()},
            {s("TARIH"), storedLine.value(s("FISTAR"))},
            {s("BELGENO"), storedLine.value(s("FISNO"))},
            {s("USER"), storedLine.value(s("USER")).toString()},
            {s("SATICIKODU"), storedLine.value(s("SATICIKODU"))},
            {s("FIRMAGRUP"), storedLine.value(s("FIRMAGRUPKODU"))},
            {s("FIRMAALTGRUP"), storedLine.value(s("FIRMAALTGRUPKODU"))},
            {s("HESAPTURU"), storedLine.value(s("HESAPTURU"))},
            {s("MERKEZHESAP"), profile.binCentralAccount ? storedLine.value(s("MERKEZHESAP")) : QVariant(0)},
            {s("FIRMAALTGRUPKODU1"), storedLine.value(s("FIRMAALTGRUPKODU1"))},
            {s("FIRMAALTGRUPKODU2"), storedLine.value(s("FIRMAALTGRUPKODU2"))},
            {s("DOVIZTURU"), storedLine.value(s("DOVIZTURU")).toString()},
            {s("ACIKLAMA"), description},
            {s("ISLEMTURU"), binType},
            {s("TUTAR"), storedLine.value(s("TUTAR"))},
            {s("DOVIZTUTAR"), storedLine.value(s("DOVIZTUTAR"))},
        });
    }
    ledger::archiveDeletedLines(db, rows, {actor.userName, actor.now});
}

// Adds the moves to the credit totals of the account cards. The row locks taken here last until
// the surrounding transaction ends, so the call belongs inside one.
void moveCardTotals(db::Database& db, const ReceiptProfile& profile, const QString& company,
                    const std::vector<CardTotalsMove>& moves) {
    if (profile.cardEffect != CardEffect::CreditTotals || moves.empty())
        return;
    // One sum a card; the cards locked in account order, so two saves never wait on each other in a circle.
    std::map<double, std::pair<double, double>> sums;
    for (const CardTotalsMove& move : moves) {
        // A new entry starts at zero, and moves of the same account are netted: -100 and 150 on
        // one card leave a single move of 50. The map keeps the accounts in ascending order.
        auto& [amount, currencyAmount] = sums[move.account];
        amount += move.amount;
        currencyAmount += move.currencyAmount;
    }
    QStringList marks;
    QVariantList accounts;
    for (const auto& [account, sum] : sums) {
        marks << QStringLiteral("?");
        accounts << account;
    }
    // Holds the cards that exist; an account missing from it has no card in this company.
    QSet<double> found;
    for (const QVariantMap& row : db.rows(
             QStringLiteral("SELECT FIRKOD FROM firma WHERE SIRKOD = ? AND FIRKOD IN (%1) ORDER BY FIRKOD "
                            "FOR UPDATE")
                 .arg(marks.join(QStringLiteral(", "))),
             QVariantList{company} + accounts))
        found.insert(row.value(s("FIRKOD")).toDouble());
    // Walks the moves, not the sums, because the title and error code belong to the move. A
    // missing card refuses the save when its move has an error code and is otherwise passed over.
    // The check runs before any total is changed.
    for (const CardTotalsMove& move : moves) {
        if (found.contains(move.account) || move.errorCode.isEmpty())
            continue;
        throw SlipRefusal(SlipOutcome::refused(
            move.title +
                s(" Adlı Carinin Dosyasına Yazamadım! Lütfen Yetkili Satıcınızdan Destek İsteyiniz. "
                  "[Hata Kodu:") +
                move.errorCode + s("]"),
            s("FIRKOD")));
    }
    // Only cards that were found, and are therefore locked, are moved, and only on the credit
    // side.
    std::vector<ledger::AccountCardMove> cards;
    for (const auto& [account, sum] : sums)
        if (found.contains(account))
            cards.push_back({.account = account, .credit = sum.first, .currencyCredit = sum.second});
    ledger::moveAccountCards(db, company, cards);
}

}  // namespace zitra::receipt_slip
