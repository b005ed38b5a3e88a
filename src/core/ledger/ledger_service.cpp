#include "ledger/ledger_service.h"

#include <algorithm>
#include <map>

#include "db/column_widths.h"
#include "db/values_table.h"
#include "text/source_text.h"

namespace zitra::ledger {

namespace {

using text::s;

QString q(const QString& identifier) {
    return db::quoteIdentifier(identifier);
}

// The columns a key matches on, company first.
const QStringList& keyColumns(Locate locate) {
    static const QStringList line{s("SIRKOD"), s("FIRKOD"),    s("BELGENO"),
                                  s("SIRA"),   s("ISLEMTURU"), s("KAYNAKFISTUR")};
    static const QStringList document{s("SIRKOD"), s("FIRKOD"), s("BELGENO"), s("ISLEMTURU"),
                                      s("KAYNAKFISTUR")};
    static const QStringList number{s("SIRKOD"), s("FIRKOD"), s("FISNO"), s("ISLEMTURU"), s("KAYNAKFISTUR")};
    static const QStringList numberedLine{s("SIRKOD"), s("FIRKOD"),    s("FISNO"),
                                          s("SIRA"),   s("ISLEMTURU"), s("KAYNAKFISTUR")};
    static const QStringList anyAccount{s("SIRKOD"), s("BELGENO"), s("ISLEMTURU"), s("KAYNAKFISTUR")};
    static const QStringList slipLine{s("SIRKOD"), s("FIRKOD"),    s("BELGENO"),     s("FISNO"),
                                      s("SIRA"),   s("ISLEMTURU"), s("KAYNAKFISTUR")};
    switch (locate) {
        case Locate::Line:
            return line;
        case Locate::Document:
            return document;
        case Locate::DocumentNumber:
            return number;
        case Locate::NumberedLine:
            return numberedLine;
        case Locate::SlipLine:
            return slipLine;
        case Locate::AnyAccount:
            break;
    }
    return anyAccount;
}

QVariant keyValue(const LedgerKey& key, const QString& column) {
    if (column == QLatin1String("SIRKOD"))
        return key.company;
    if (column == QLatin1String("FIRKOD"))
        return key.account;
    if (column == QLatin1String("BELGENO"))
        return key.documentNumber;
    if (column == QLatin1String("FISNO"))
        return key.fisno;
    if (column == QLatin1String("SIRA"))
        return key.line;
    if (column == QLatin1String("ISLEMTURU"))
        return key.movementType;
    return key.sourceType;
}

QVariantList keyValues(const LedgerKey& key) {
    QVariantList values;
    for (const QString& column : keyColumns(key.locate)) values << keyValue(key, column);
    return values;
}

// `l.A = d.A AND l.B = d.B ...` over the columns.
QString joinOn(const QStringList& columns) {
    QStringList parts;
    for (const QString& column : columns) parts << QStringLiteral("l.%1 = d.%1").arg(q(column));
    return parts.join(QStringLiteral(" AND "));
}

// Copies of the account card and of the document header the reports filter ranges on: a row holding no
// number there would fall out of every range.
const QStringList& numericCopies() {
    static const QStringList columns{
        s("SATICIKODU"),        s("FIRMAGRUP"), s("FIRMAALTGRUP"), s("FIRMAALTGRUPKODU1"),
        s("FIRMAALTGRUPKODU2"), s("HESAPTURU"), s("MERKEZHESAP"),  s("TGKODU")};
    return columns;
}

// A description or a name (ACIKLAMA, FIRMAADI, KASAADI ...) is composed from free texts and may run past its
// column. A kind, a code or a number text (ISLEMTURU, BELGENO ...) is never cut: cut, it would name another
// kind or document, so one that does not fit fails the write.
bool cutsToWidth(const QString& column) {
    return column.startsWith(QLatin1String("ACIKLAMA")) || column.endsWith(QLatin1String("ADI"));
}

void cutTexts(db::Database& db, const QString& table, QVariantMap& row) {
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.value().typeId() == QMetaType::QString && cutsToWidth(it.key()))
            it.value() = db::fitToColumn(db, table, it.key(), it.value().toString());
}

// The whole row of a posting by column, its key included.
QVariantMap rowOf(db::Database& db, const Posting& posting) {
    QVariantMap row = posting.columns;
    const LedgerKey& key = posting.key;
    row.insert(QStringLiteral("SIRKOD"), key.company);
    row.insert(QStringLiteral("FIRKOD"), key.account);
    const bool numbered = key.locate == Locate::DocumentNumber || key.locate == Locate::NumberedLine;
    if (!numbered || !key.documentNumber.isEmpty())
        row.insert(QStringLiteral("BELGENO"), key.documentNumber);
    if (numbered || key.locate == Locate::SlipLine || key.fisno != 0)
        row.insert(QStringLiteral("FISNO"), key.fisno);
    if (key.locate == Locate::Line || key.locate == Locate::NumberedLine || key.locate == Locate::SlipLine)
        row.insert(QStringLiteral("SIRA"), key.line);
    row.insert(QStringLiteral("ISLEMTURU"), key.movementType);
    row.insert(QStringLiteral("KAYNAKFISTUR"), key.sourceType);
    const bool credit = posting.side == Side::Credit;
    row.insert(QStringLiteral("BORC"), credit ? 0.0 : posting.amount);
    row.insert(QStringLiteral("DOVIZBORC"), credit ? 0.0 : posting.currencyAmount);
    row.insert(QStringLiteral("ALACAK"), credit ? posting.amount : 0.0);
    row.insert(QStringLiteral("DOVIZALACAK"), credit ? posting.currencyAmount : 0.0);
    row.insert(QStringLiteral("TUTAR"), posting.amount);
    row.insert(QStringLiteral("DOVIZTUTAR"), posting.currencyAmount);
    for (const QString& column : numericCopies()) row.insert(column, row.value(column).toDouble());
    if (posting.audited)
        row.insert(QStringLiteral("ONAY"), 0.0);
    cutTexts(db, key.table, row);
    return row;
}

struct Batch {
    QString table;
    Locate locate = Locate::Line;
    QStringList key;
    bool audited = true;
    // The table, locate, audit and columns of its rows, as one text.
    QString shape;
    std::vector<QVariantMap> rows;
    std::vector<bool> fresh;
};

// The rows' values in the order of `derived`. Every row of a batch holds the same columns, so each entry's
// place is found once, off the first row, instead of every column being looked up in every row.
std::vector<QVariantList> batchValues(const QStringList& derived, const std::vector<QVariantMap>& rows) {
    std::vector<qsizetype> place;
    for (auto it = rows.front().keyBegin(); it != rows.front().keyEnd(); ++it)
        place.push_back(derived.indexOf(*it));
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const QVariantMap& row : rows) {
        QVariantList one(derived.size());
        std::size_t at = 0;
        for (auto it = row.cbegin(); it != row.cend(); ++it, ++at)
            if (place[at] >= 0)
                one[place[at]] = it.value();
        values.push_back(std::move(one));
    }
    return values;
}

// A batch's statements, the same for every batch of its shape: a document's posting named, quoted and joined
// some thirty columns in four statements at every save, and used one of them.
struct BatchTexts {
    QStringList derived;  // the key's columns, then the rows' others
    QString table, index, on, rowMarks, names, assignments, differences, insertUnlessPresent;
    QString insertOne;  // one row as plain values
};

const BatchTexts& batchTexts(const Batch& batch) {
    // Each thread keeps its own: workers of one program post at once.
    thread_local QHash<QString, std::shared_ptr<const BatchTexts>> kept;
    if (const auto found = kept.constFind(batch.shape); found != kept.cend())
        return **found;
    auto texts = std::make_shared<BatchTexts>();
    texts->derived = batch.key;
    for (const QString& column : batch.rows.front().keys())
        if (!texts->derived.contains(column))
            texts->derived << column;
    QStringList assignments, differences, names;
    for (const QString& column : texts->derived) {
        if (!batch.key.contains(column)) {
            assignments << QStringLiteral("l.%1 = d.%1").arg(q(column));
            differences << QStringLiteral("NOT (l.%1 <=> d.%1)").arg(q(column));
        }
        names << q(column);
    }
    if (batch.audited) {
        names << QStringLiteral("KKULLANICI");
    }
    texts->table = q(batch.table);
    texts->index = keyIndex(batch.table, batch.locate);
    texts->on = joinOn(batch.key);
    texts->rowMarks = u'(' + QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    texts->names = names.join(QStringLiteral(", "));
    texts->assignments = assignments.join(QStringLiteral(", "));
    texts->differences = differences.join(QStringLiteral(" OR "));
    QStringList keyMatch;
    for (const QString& column : batch.key) keyMatch << QStringLiteral("l.%1 = ?").arg(q(column));
    texts->insertUnlessPresent =
        QStringLiteral(
            "INSERT INTO %1 (%2) SELECT %3 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM %1 l%4 WHERE %5)")
            .arg(texts->table, texts->names,
                 QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")), texts->index,
                 keyMatch.join(QStringLiteral(" AND ")));
    texts->insertOne =
        QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(texts->table, texts->names, texts->rowMarks);
    return **kept.insert(batch.shape, std::move(texts));
}

void postBatch(db::Database& db, const Batch& batch, const QString& userName) {
    const BatchTexts& texts = batchTexts(batch);
    const QStringList& derived = texts.derived;
    const QVariantList user = batch.audited ? QVariantList{userName} : QVariantList{};
    const QString& table = texts.table;
    const QString& index = texts.index;
    const QString& on = texts.on;
    const QString& rowMarks = texts.rowMarks;
    // A row found present is brought to the posting: who changed it is named first where the posting changes
    // it (a document saved as it was leaves its rows as they stood, the last changer included), then its
    // columns are set.
    const auto update = [&](const std::vector<QVariantList>& present) {
        const db::ValuesTable values = db::valuesTable(derived, present);
        if (batch.audited && !texts.differences.isEmpty())
            db.exec(QStringLiteral("UPDATE %1 l%5 JOIN (%2) d ON %3 SET l.DKULLANICI = ? WHERE %4")
                        .arg(table, values.sql, on, texts.differences, index),
                    values.params + user);
        db.exec(QStringLiteral("UPDATE %1 l%5 JOIN (%2) d ON %3 SET %4")
                    .arg(table, values.sql, on, texts.assignments, index),
                values.params);
    };
    const QString& insertUnlessPresent = texts.insertUnlessPresent;
    std::size_t first = 0;  // the batch's place of the slice's first row
    db::forEachSlice(
        batchValues(derived, batch.rows), derived.size() + 1, [&](const std::vector<QVariantList>& slice) {
            // A single row (a document's own posting) is inserted by one statement that inserts only when
            // the key is not found. That statement takes a shared lock, until the transaction ends, on the
            // key's rows or on the gap where the missing key would go; a row it found is then updated (the
            // update makes the lock exclusive). A row the caller knows is new is inserted as plain bound
            // values instead: the look-first statement would lock the gap every other posting of the
            // account is inserted into, and hold the table's auto-increment lock while it waits for that gap.
            if (slice.size() == 1) {
                const QVariantList& row = slice.front();
                if (batch.fresh[first]) {
                    db.exec(texts.insertOne, row + user);
                    ++first;
                    return;
                }
                if (db.execAffected(insertUnlessPresent, row + user + row.mid(0, batch.key.size())) == 0)
                    update(slice);
                ++first;
                return;
            }
            // A locking read of the slice's keys: it locks the rows found, and the gaps where missing keys
            // would go, until the transaction ends. The server reports which of the slice's rows it found by
            // their place in the slice, comparing the key's columns as it does (the place is read back as a
            // fixed-width number: a bound value's column is only as wide as the value the statement was
            // first prepared with).
            std::vector<QVariantList> keys;
            keys.reserve(slice.size());
            for (std::size_t i = 0; i < slice.size(); ++i) {
                if (batch.fresh[first + i])
                    continue;
                QVariantList key = slice[i].mid(0, batch.key.size());
                key << qlonglong(i);
                keys.push_back(std::move(key));
            }
            std::vector<bool> found(slice.size(), false);
            first += slice.size();
            if (!keys.empty()) {
                QStringList located = batch.key;
                located << QStringLiteral("ZITRA_ROW");
                const db::ValuesTable keyTable = db::valuesTable(located, keys);
                for (const QVariantMap& row : db.rows(
                         QStringLiteral("SELECT CAST(d.ZITRA_ROW AS SIGNED) AS ZITRA_ROW FROM %1 l%4 JOIN "
                                        "(%2) d ON %3 FOR UPDATE")
                             .arg(table, keyTable.sql, on, index),
                         keyTable.params)) {
                    const qlonglong place = row.value(QStringLiteral("ZITRA_ROW")).toLongLong();
                    if (place >= 0 && std::size_t(place) < found.size())
                        found[std::size_t(place)] = true;
                }
            }
            std::vector<QVariantList> present;
            QVariantList inserted;
            QStringList marks;
            for (std::size_t i = 0; i < slice.size(); ++i) {
                if (found[i]) {
                    present.push_back(slice[i]);
                    continue;
                }
                inserted += slice[i];
                inserted += user;
                marks << rowMarks;
            }
            if (!present.empty())
                update(present);
            if (!marks.isEmpty())
                db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(table, texts.names, marks.join(QStringLiteral(", "))),
                        inserted);
        });
}

}  // namespace

// With the statistics of a young ledger (a new database's first thousands of rows) the server took the
// approval index and read every row of the company once per line posted.
QString keyIndex(const QString& table, Locate locate) {
    if (table != QLatin1String("carihareket"))
        return {};
    switch (locate) {
        case Locate::Line:
        case Locate::Document:
        case Locate::SlipLine:
            return s(" FORCE INDEX (by_line)");
        case Locate::DocumentNumber:
        case Locate::NumberedLine:
            return s(" FORCE INDEX (by_document)");
        case Locate::AnyAccount:
            break;
    }
    return s(" FORCE INDEX (by_belgeno)");
}

QString amountsIndex(const QString& table) {
    return table == QLatin1String("carihareket") ? s(" FORCE INDEX (by_account_amounts)") : QString();
}

void postLedgerRow(db::Database& db, const Posting& posting, const QString& userName) {
    postLedgerRows(db, std::vector<Posting>{posting}, userName);
}

void postLedgerRows(db::Database& db, const std::vector<Posting>& postings, const QString& userName) {
    // Rows of the same columns go together; a batch keeps the order its first row was met in.
    std::vector<Batch> batches;
    for (const Posting& posting : postings) {
        QVariantMap row = rowOf(db, posting);
        const auto sameShape = [&](const Batch& batch) {
            const QVariantMap& first = batch.rows.front();
            return batch.table == posting.key.table && batch.locate == posting.key.locate &&
                   batch.audited == posting.audited && first.size() == row.size() &&
                   std::equal(first.keyBegin(), first.keyEnd(), row.keyBegin());
        };
        auto batch = std::find_if(batches.begin(), batches.end(), sameShape);
        if (batch == batches.end()) {
            // The shape as one text names the batch's kept statements.
            QString shape = posting.key.table + u'|' + QString::number(int(posting.key.locate)) + u'|' +
                            (posting.audited ? u'a' : u'-') + u'|' + row.keys().join(u',');
            batch = batches.insert(batches.end(), {posting.key.table,
                                                   posting.key.locate,
                                                   keyColumns(posting.key.locate),
                                                   posting.audited,
                                                   std::move(shape),
                                                   {},
                                                   {}});
        }
        batch->rows.push_back(std::move(row));
        batch->fresh.push_back(posting.fresh);
    }
    for (const Batch& batch : batches) postBatch(db, batch, userName);
}

int removeLedgerRows(db::Database& db, const LedgerKey& key) {
    QStringList where;
    for (const QString& column : keyColumns(key.locate)) where << q(column) + QStringLiteral(" = ?");
    return db.execAffected(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(q(key.table), where.join(QStringLiteral(" AND "))),
        keyValues(key));
}

void removeLedgerRows(db::Database& db, const std::vector<LedgerKey>& keys) {
    std::map<std::pair<QString, int>, std::vector<QVariantList>> groups;
    for (const LedgerKey& key : keys) groups[{key.table, int(key.locate)}].push_back(keyValues(key));
    for (const auto& [shape, values] : groups) {
        const QStringList& columns = keyColumns(Locate(shape.second));
        db::forEachSlice(values, columns.size(), [&](const std::vector<QVariantList>& slice) {
            const db::ValuesTable table = db::valuesTable(columns, slice);
            db.exec(QStringLiteral("DELETE l FROM %1 l%4 JOIN (%2) d ON %3")
                        .arg(q(shape.first), table.sql, joinOn(columns),
                             keyIndex(shape.first, Locate(shape.second))),
                    table.params);
        });
    }
}

void archiveDeletedLine(db::Database& db, const QVariantMap& removed, const Archivist& who) {
    archiveDeletedLines(db, {removed}, who);
}

void archiveDeletedLines(db::Database& db, const std::vector<QVariantMap>& removed, const Archivist& who) {
    if (removed.empty())
        return;
    static const QStringList numbers{
        s("FIRKOD"),       s("BELGENO"),     s("SATICIKODU"),        s("FIRMAGRUP"),
        s("FIRMAALTGRUP"), s("TUTAR"),       s("DOVIZTUTAR"),        s("SIRA"),
        s("HESAPTURU"),    s("MERKEZHESAP"), s("FIRMAALTGRUPKODU1"), s("FIRMAALTGRUPKODU2")};
    std::vector<QVariantMap> rows;
    QStringList columns;
    for (QVariantMap row : removed) {
        for (const QString& column : numbers)
            if (row.contains(column))
                row.insert(column, row.value(column).toDouble());
        row.insert(s("KULLANICIADI"), who.userName);
        row.insert(s("SILTARIH"), who.now.date());
        row.insert(s("SAAT"), who.now.time().toString(s("HH:mm:ss")));
        cutTexts(db, s("cop"), row);
        for (const QString& column : row.keys())
            if (!columns.contains(column))
                columns << column;
        rows.push_back(std::move(row));
    }
    db::insertValues(db, s("cop"), columns, db::valuesOf(columns, rows));
}

}  // namespace zitra::ledger
