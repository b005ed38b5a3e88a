#include "documents/family/source_marks.h"

#include <QHash>
#include <algorithm>
#include <map>

#include "db/cluster_locks.h"
#include "db/column_widths.h"
#include "db/held_rows.h"
#include "db/values_table.h"
#include "documents/family/number_text.h"
#include "documents/family/stock_effect.h"
#include "format/date_text.h"

namespace zitra::documents {

namespace {

// What an invoice draws on one source: its items, each with the quantity of the invoice's lines.
using DrawnItems = std::map<QString, double>;
using DrawnSources = std::map<SourceRef, DrawnItems>;

constexpr double kSalesOrderType = 230;

bool marksOrderLines(double type) {
    return type == 231 || type == 233;
}

// A purchase dispatch note's line keeps what the invoice took of it, the whole of it: nothing is left.
constexpr double kPurchaseNoteType = 220;

// The type a line came from: the one it keeps, or for a line stored before it kept one, the first of the
// marking's types holding its document.
double sourceTypeOf(db::Database& db, const SourceMarking& marking, double kept, const DocRow& line,
                    QHash<QString, double>& legacy) {
    if (kept != 0)
        return std::find(marking.types.begin(), marking.types.end(), kept) != marking.types.end() ? kept
                                                                                                  : 0.0;
    const QString key = numberText(line.num("IRSNO")) + u'/' +
                        line.value("IRSTAR").toDate().toString(Qt::ISODate) + u'/' +
                        numberText(line.num("FIRKOD"));
    if (const auto found = legacy.constFind(key); found != legacy.cend())
        return found.value();
    double type = 0;
    for (double candidate : marking.types)
        if (!db.rows(QStringLiteral("SELECT 1 FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = ? AND IRSNO = ? "
                                    "AND IRSTAR = ? AND FIRKOD = ? LIMIT 1"),
                     {marking.company, candidate, line.value("IRSNO"), line.value("IRSTAR"),
                      line.value("FIRKOD")})
                 .empty()) {
            type = candidate;
            break;
        }
    legacy.insert(key, type);
    return type;
}

DrawnSources sourcesOf(db::Database& db, const SourceMarking& marking, const std::vector<DocRow>& lines) {
    DrawnSources drawn;
    QHash<QString, double> legacy;
    // The columns a line names its source and item by, found once for the lines of one layout.
    enum { kNumber, kCode, kType, kDate, kAccount, kQuantity };
    ColumnPlaces places(
        {"IRSNO", "MALKODU", QString::fromLatin1(kSourceTypeColumn), "IRSTAR", "FIRKOD", "MIKTAR"});
    for (const DocRow& line : lines) {
        const std::vector<int>& at = places.of(line);
        const QString code = line.textAt(at[kCode]);
        if (line.numAt(at[kNumber]) == 0 || code.isEmpty())
            continue;
        const double type = sourceTypeOf(db, marking, line.numAt(at[kType]), line, legacy);
        if (type == 0)
            continue;
        const SourceRef ref{type, line.numAt(at[kNumber]),
                            at[kDate] < 0 ? QDate() : line.at(at[kDate]).toDate(), line.numAt(at[kAccount])};
        drawn[ref][code] += line.numAt(at[kQuantity]);
    }
    return drawn;
}

QVariantList refParams(const QString& company, const SourceRef& ref) {
    return {company, ref.type, ref.number, ref.date, ref.account};
}

const QString kWhereSource =
    QStringLiteral("SIRKOD = ? AND FISTUR = ? AND IRSNO = ? AND IRSTAR = ? AND FIRKOD = ?");

// "IN (?, ?)" over the items, with their values appended to `params`.
QString itemList(const DrawnItems& items, QVariantList& params) {
    QStringList marks;
    for (const auto& [code, quantity] : items) {
        marks << QStringLiteral("?");
        params << code;
    }
    return QStringLiteral("MALKODU IN (") + marks.join(u", ") + u')';
}

// The open-order quantity on the cards moves by the records of a sales order's lines (FATNO `mark`).
void moveOrderedRecords(db::Database& db, const QString& company, const SourceRef& ref,
                        const DrawnItems& items, double mark, double sign) {
    QVariantList params = refParams(company, ref);
    const QString inItems = itemList(items, params);
    params << mark;
    std::map<QString, CardMove> moves;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT MALKODU, KARTMIKTAR FROM irsstkdet WHERE %1 AND %2 AND "
                                "COALESCE(FATNO, 0) = ? FOR UPDATE")
                     .arg(kWhereSource, inItems),
                 params))
        moves[row.value(QStringLiteral("MALKODU")).toString()].quantity +=
            sign * row.value(QStringLiteral("KARTMIKTAR")).toDouble();
    std::erase_if(moves, [](const auto& entry) { return entry.second.quantity == 0; });
    if (moves.empty())
        return;
    QStringList codes;
    for (const auto& [code, move] : moves) codes << code;
    lockCards(db, QStringLiteral("stok"), company, codes);
    applyCardMoves(db, QStringLiteral("stok"), company, StockSide::Ordered, moves);
}

// Opens the items' lines marked `mark` again, and with `wholeDocument` the header and its variant rows.
void reopenSource(db::Database& db, const QString& company, const SourceRef& ref, const DrawnItems& items,
                  double mark, bool wholeDocument = true) {
    if (ref.type == kSalesOrderType)
        moveOrderedRecords(db, company, ref, items, mark, +1);
    const QVariant noDate(QMetaType(QMetaType::QDate));
    if (wholeDocument)
        db.exec(
            QStringLiteral("UPDATE irsstkfis SET FISTAR = ?, FATNO = 0, ACIKLAMA = '', Kalan = 0 WHERE %1 "
                           "AND FATNO = ?")
                .arg(kWhereSource),
            QVariantList{noDate} + refParams(company, ref) + QVariantList{mark});
    QVariantList params{noDate};
    params += refParams(company, ref);
    const QString inItems = itemList(items, params);
    params << mark;
    const QString drawnReset = marksOrderLines(ref.type) ? QStringLiteral(", BMIKTAR = 0, FARK = MIKTAR")
                               : ref.type == kPurchaseNoteType ? QStringLiteral(", BMIKTAR = 0, FARK = 0")
                                                               : QString();
    db.exec(QStringLiteral("UPDATE irsstkdet SET FISTAR = ?, FATNO = 0%3 WHERE %1 AND %2 AND FATNO = ?")
                .arg(kWhereSource, inItems, drawnReset),
            params);
    if (wholeDocument)
        db.exec(
            QStringLiteral("UPDATE kirilimirsaliye SET FISTAR = ?, FATNO = 0 WHERE SIRKOD = ? AND FISTUR = ? "
                           "AND IRSNO = ? AND IRSTAR = ? AND FATNO = ?"),
            {noDate, company, ref.type, ref.number, ref.date, mark});
}

// Each order line keeps what this invoice draws from it, its lines of an item taking the invoice's quantity
// of the item in their order, the last of them whatever is left.
void markOrderLines(db::Database& db, const QString& company, const SourceRef& ref, const DrawnItems& items,
                    const QVariant& date, const QVariant& number) {
    QVariantList params = refParams(company, ref);
    const QString inItems = itemList(items, params);
    const auto rows = db.rows(QStringLiteral("SELECT FISNO, SIRA, MALKODU, MIKTAR FROM irsstkdet WHERE %1 "
                                             "AND %2 ORDER BY SIRA")
                                  .arg(kWhereSource, inItems),
                              params);
    std::map<QString, double> left(items.begin(), items.end());
    std::map<QString, int> remaining;
    for (const QVariantMap& row : rows) ++remaining[row.value(QStringLiteral("MALKODU")).toString()];
    for (const QVariantMap& row : rows) {
        const QString code = row.value(QStringLiteral("MALKODU")).toString();
        const double ordered = row.value(QStringLiteral("MIKTAR")).toDouble();
        const bool last = --remaining[code] == 0;
        const double drawn = last ? left[code] : std::min(left[code], ordered);
        left[code] -= drawn;
        db.exec(QStringLiteral("UPDATE irsstkdet SET FISTAR = ?, FATNO = ?, BMIKTAR = ?, FARK = ? WHERE "
                               "SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
                {date, number, drawn, ordered - drawn, company, ref.type, row.value(QStringLiteral("FISNO")),
                 row.value(QStringLiteral("SIRA"))});
    }
}

// " AND ((t.FISTUR = ? AND t.`number` IN (...)) OR ...)" over a slice whose rows begin with a document's type
// and its `number` (FISNO or IRSNO): the ranges of the key on the company, the type and that number the
// slice's documents stand in, which a join with the bound rows alone would not find (the key's first column,
// the company, is not among theirs).
QString narrowedToKeys(const char* alias, const char* number, const std::vector<QVariantList>& slice,
                       QVariantList& params) {
    std::map<double, QVariantList> numbersByType;
    for (const QVariantList& row : slice) {
        QVariantList& numbers = numbersByType[row[0].toDouble()];
        if (!numbers.contains(row[1]))
            numbers << row[1];
    }
    const QString a = QString::fromLatin1(alias);
    QStringList groups;
    for (const auto& [type, numbers] : numbersByType) {
        params << type;
        params += numbers;
        groups << QStringLiteral("(%1.FISTUR = ? AND %1.%2 IN (%3))")
                      .arg(a, QLatin1String(number),
                           QStringList(numbers.size(), QStringLiteral("?")).join(u", "));
    }
    return QStringLiteral(" AND (") + groups.join(QStringLiteral(" OR ")) + u')';
}

// The invoice's number and date on every drawn source: the headers locked for it with their variant rows, and
// the lines of the items drawn, one statement each for all the sources (an order's lines each keep their own
// share). Both find their rows by the headers' keys: a note's lines take its number, date and account from
// the header at every save, so the lines of a locked header are the lines of the source the invoice names.
void markSources(db::Database& db, const QString& company, const DrawnSources& drawn, const DocRow& invoice,
                 const std::map<SourceRef, std::vector<QVariantMap>>& locked) {
    const QVariant date = invoice.value("FISTAR");
    const QVariant number = invoice.value("FATNO");
    const QString text =
        db::fitToColumn(db, QStringLiteral("irsstkfis"), QStringLiteral("ACIKLAMA"),
                        format::formatDate(date.toDate()) + QStringLiteral(" Tarihli ") + numberText(number) +
                            QStringLiteral(" Nolu Fatura ile  Faturalaştırılmıştır."));
    std::vector<QVariantList> headers, items, noteItems;
    for (const auto& [ref, drawnItems] : drawn) {
        if (ref.type == kSalesOrderType)
            moveOrderedRecords(db, company, ref, drawnItems, 0, -1);
        const auto found = locked.find(ref);
        if (found == locked.end())
            continue;
        for (const QVariantMap& row : found->second)
            headers.push_back({ref.type, row.value(QStringLiteral("FISNO")),
                               row.value(QStringLiteral("zitra_variants")).toInt() == 1});
        if (marksOrderLines(ref.type)) {
            markOrderLines(db, company, ref, drawnItems, date, number);
            continue;
        }
        for (const QVariantMap& row : found->second) {
            const QVariant key = row.value(QStringLiteral("FISNO"));
            for (const auto& [code, quantity] : drawnItems)
                if (ref.type == kPurchaseNoteType)
                    noteItems.push_back({ref.type, key, code, quantity});
                else
                    items.push_back({ref.type, key, code});
        }
    }
    // The headers and every variant row of their documents in one statement: a header that has none is marked
    // all the same (the variant rows are joined to it, not it to them). Headers the lock found without
    // variant rows, which none can gain while they are locked, are marked alone.
    db::forEachSlice(headers, 3, [&](const std::vector<QVariantList>& slice) {
        const bool variants = std::any_of(slice.begin(), slice.end(),
                                          [](const QVariantList& header) { return header[2].toBool(); });
        QVariantList params{date, number, text};
        if (variants)
            params += QVariantList{date, number};
        params << company;
        const QString keys = narrowedToKeys("f", "FISNO", slice, params);
        db.exec(variants
                    ? QStringLiteral("UPDATE irsstkfis f LEFT JOIN kirilimirsaliye k ON k.SIRKOD = f.SIRKOD "
                                     "AND k.FISTUR = f.FISTUR AND k.FISNO = f.FISNO SET f.FISTAR = ?, "
                                     "f.FATNO = ?, f.ACIKLAMA = ?, f.Kalan = 1, k.FISTAR = ?, k.FATNO = ? "
                                     "WHERE f.SIRKOD = ?%1")
                          .arg(keys)
                    : QStringLiteral("UPDATE irsstkfis f FORCE INDEX (PRIMARY) SET f.FISTAR = ?, f.FATNO = "
                                     "?, f.ACIKLAMA = ?, f.Kalan = 1 WHERE f.SIRKOD = ?%1")
                          .arg(keys),
                params);
    });
    // The lines of the items drawn, each by its document's type and key and its item, read by the lines' key
    // alone: the server weighing the list of items against every index that holds the item cost it more than
    // the whole write, and joining them as a derived table a third more than the write. A slice leaves room
    // for the keys it names beside its items.
    db::forEachSlice(items, 4, [&](const std::vector<QVariantList>& slice) {
        QVariantList params{date, number, company};
        const QString keys = narrowedToKeys("d", "FISNO", slice, params);
        for (const QVariantList& item : slice) params += item;
        db.exec(QStringLiteral("UPDATE irsstkdet d FORCE INDEX (PRIMARY) SET d.FISTAR = ?, d.FATNO = ? WHERE "
                               "d.SIRKOD = ?%1 AND (d.FISTUR, d.FISNO, d.MALKODU) IN (%2)")
                    .arg(keys, QStringList(qsizetype(slice.size()), QStringLiteral("(?, ?, ?)")).join(u", ")),
                params);
    });
    // A purchase note's lines of the items drawn carry the quantity taken last.
    db::forEachSlice(noteItems, 4, [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable marked = db::valuesTable({"FISTUR", "FISNO", "MALKODU", "BMIKTAR"}, slice);
        QVariantList params = marked.params + QVariantList{date, number, company};
        const QString keys = narrowedToKeys("d", "FISNO", slice, params);
        db.exec(QStringLiteral("UPDATE irsstkdet d JOIN (%1) v ON d.FISTUR = v.FISTUR AND d.FISNO = v.FISNO "
                               "AND d.MALKODU = v.MALKODU SET d.FISTAR = ?, d.FATNO = ?, d.BMIKTAR = "
                               "v.BMIKTAR, d.FARK = 0 WHERE d.SIRKOD = ?%2")
                    .arg(marked.sql, keys),
                params);
    });
}

// The stored source headers of the references, locked, by reference. Read by their numbers' index: left to
// choose, the server walks the key in the order asked for, to spare itself a sort, and locks every document
// of the type on its way. The index holds no date nor account: the read locks every header of a type and
// number it reaches whatever its date and account, as a join with the references would, and keeps those of
// the references alone.
std::map<SourceRef, std::vector<QVariantMap>> lockSourceHeaders(db::Database& db, const QString& company,
                                                                const std::vector<SourceRef>& refs) {
    std::map<SourceRef, std::vector<QVariantMap>> found;
    for (const SourceRef& ref : refs) found[ref];
    std::vector<QVariantList> keys;
    for (const auto& [ref, rows] : found) keys.push_back({ref.type, ref.number, ref.date, ref.account});
    db::forEachSlice(keys, 4, [&](const std::vector<QVariantList>& slice) {
        QVariantList params{company};
        const QString narrowed = narrowedToKeys("f", "IRSNO", slice, params);
        QVariantList dates, accounts;
        for (const QVariantList& key : slice) {
            if (!dates.contains(key[2]))
                dates << key[2];
            if (!accounts.contains(key[3]))
                accounts << key[3];
        }
        params += dates;
        params += accounts;
        const auto marks = [](const QVariantList& values) {
            return QStringList(values.size(), QStringLiteral("?")).join(u", ");
        };
        for (const QVariantMap& row : db.rows(
                 QStringLiteral(
                     "SELECT f.FISTUR, f.IRSNO, f.IRSTAR, f.FIRKOD, f.FISNO, f.FATNO, f.Kalan, k.FISNO "
                     "IS NOT NULL AS zitra_variants FROM irsstkfis f FORCE INDEX (ix_sirkod_fistur_irsno) "
                     "LEFT JOIN kirilimirsaliye k ON k.SIRKOD = f.SIRKOD AND k.FISTUR = f.FISTUR AND "
                     "k.FISNO = f.FISNO WHERE f.SIRKOD = ?%1 AND f.IRSTAR IN (%2) AND f.FIRKOD IN (%3) "
                     "ORDER BY f.FISTUR, f.FISNO FOR UPDATE")
                     .arg(narrowed, marks(dates), marks(accounts)),
                 params)) {
            const SourceRef ref{
                row.value(QStringLiteral("FISTUR")).toDouble(), row.value(QStringLiteral("IRSNO")).toDouble(),
                row.value(QStringLiteral("IRSTAR")).toDate(), row.value(QStringLiteral("FIRKOD")).toDouble()};
            // The number of one reference with the date or account of another is none of them. A header
            // comes once for each of its variant rows, in a row after row.
            if (const auto wanted = found.find(ref);
                wanted != found.end() &&
                (wanted->second.empty() ||
                 wanted->second.back().value(QStringLiteral("FISNO")) != row.value(QStringLiteral("FISNO"))))
                wanted->second.push_back(row);
        }
    });
    return found;
}

bool heldByWindow(const SourceMarking& marking, double type, double key) {
    if (!marking.held)
        return false;
    for (const OrderReservations::Order& order : marking.held->held())
        if (order.company == marking.company && order.type == type && order.key == key)
            return true;
    return false;
}

}  // namespace

QString sourceTakenMessage(double number) {
    return numberText(number) +
           QStringLiteral(" Nolu Belge Başka Bir Faturaya Aktarılmış. Fatura Kaydedilmedi.");
}

QString sourcesKeepAccountMessage() {
    return QStringLiteral("Faturaya Aktarılmış İrsaliye/Sipariş Satırları Var. Cari Hesap Değiştirilemez.");
}

bool drawsOnSources(const std::vector<DocRow>& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const DocRow& line) { return line.num("IRSNO") != 0 && !line.isEmpty("MALKODU"); });
}

std::optional<QString> claimSources(db::Database& db, const SourceMarking& marking, const DocRow& invoice,
                                    const std::vector<DocRow>& lines, const std::vector<DocRow>& storedLines,
                                    double storedNumber) {
    const DrawnSources now = sourcesOf(db, marking, lines);
    const DrawnSources before = sourcesOf(db, marking, storedLines);
    if (now.empty() && before.empty())
        return std::nullopt;
    // Every header this save writes, locked in one order (the map's), so two invoices never wait in a circle.
    std::vector<SourceRef> refs;
    for (const auto& [ref, items] : now) refs.push_back(ref);
    for (const auto& [ref, items] : before) refs.push_back(ref);
    std::map<SourceRef, std::vector<QVariantMap>> headers = lockSourceHeaders(db, marking.company, refs);
    for (const auto& [ref, items] : now) {
        const std::vector<QVariantMap>& rows = headers[ref];
        if (rows.empty())
            return sourceTakenMessage(ref.number);
        const bool drawnBefore = before.count(ref) > 0;
        for (const QVariantMap& row : rows) {
            const double kalan = row.value(QStringLiteral("Kalan")).toDouble();
            if ((row.value(QStringLiteral("FATNO")).toDouble() != 0 || kalan == 1) && !drawnBefore)
                return sourceTakenMessage(ref.number);
            // Reserved by another window that is still open (its lock is held); one whose window is gone is
            // free to take. On a replicating cluster the holder's lock may live on another node: the
            // reservation stands unless every node finds it free.
            if (kalan == kOrderReserved &&
                !heldByWindow(marking, ref.type, row.value(QStringLiteral("FISNO")).toDouble())) {
                const QString lock =
                    OrderReservations::lockName(db.databaseName(), marking.company, ref.type, ref.number);
                if (!db.scalar(QStringLiteral("SELECT IS_USED_LOCK(?)"), {lock}).isNull())
                    return sourceTakenMessage(ref.number);
                const auto free = db::freeOnOtherNodes(db, {lock});
                if (!free || !free->front())
                    return sourceTakenMessage(ref.number);
            }
        }
    }
    for (const auto& [ref, items] : before) {
        if (storedNumber == 0)
            break;
        const auto drawn = now.find(ref);
        DrawnItems dropped;
        for (const auto& [code, quantity] : items)
            if (drawn == now.end() || !drawn->second.count(code))
                dropped[code] = quantity;
        if (drawn == now.end())
            reopenSource(db, marking.company, ref, items, storedNumber);
        else if (!dropped.empty())
            // The source stays invoiced; only the items no line draws on any more are open again.
            reopenSource(db, marking.company, ref, dropped, storedNumber, false);
    }
    markSources(db, marking.company, now, invoice, headers);
    return std::nullopt;
}

void releaseSources(db::Database& db, const SourceMarking& marking, const std::vector<DocRow>& storedLines,
                    double invoiceNumber) {
    if (invoiceNumber == 0)
        return;
    const DrawnSources before = sourcesOf(db, marking, storedLines);
    std::vector<SourceRef> refs;
    for (const auto& [ref, items] : before) refs.push_back(ref);
    lockSourceHeaders(db, marking.company, refs);
    for (const auto& [ref, items] : before) reopenSource(db, marking.company, ref, items, invoiceNumber);
}

}  // namespace zitra::documents
