/*
 * Keeps price change documents, with a header in fiyatana and lines in fiyatdetay, and carries
 * their prices into the stok cards and back. A document is reserved or loaded, its lines are
 * filled from cards and repriced in memory, and then it is saved, applied or undone; apply and
 * undo write the cards and the document together. KAYIT on a line tells whether its prices stand
 * on the card. Writes to a stored document first lock its header and compare the change counter,
 * so a stale window is refused. After a commit in doubt, settleUnansweredPriceSave must run before
 * the next write.
 */
#include "stock/price_document.h"

#include <QHash>
#include <utility>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/held_rows.h"
#include "db/numbering.h"
#include "db/row_probe.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "stock/stock_card_prices.h"

namespace zitra::stock {

// upsert writes only names found in this list, so KDVD, which lines carry in memory for the VAT
// calculation, never reaches fiyatdetay. Each literal but the last ends in a space; without it two
// names would fuse into one.
const QStringList& priceDocumentLineColumns() {
    static const QStringList columns =
        QString::fromLatin1(
            "SIRKOD FISTUR FISNO MAKBUZNO SIRAARTAN SIRA FISTAR STOKIDNO MALKODU "
            "BARKODU MALADI BIRIM KDV EALISFIYATIKDVLI EALISFIYATIKDVSIZ ESFIYAT1 "
            "ESFIYAT1TEMP ESFIYAT2 ESFIYAT3 ESFIYAT2TEMP ESFIYAT3TEMP "
            "YALISFIYATIKDVLI YALISFIYATIKDVSIZ YSFIYAT1 YSFIYAT1TEMP YSFIYAT2 "
            "YSFIYAT3 YSFIYAT2TEMP YSFIYAT3TEMP ALISORAN SATISORANI ALISISKONTO "
            "SATISISKONTO URETICI ANAGRUP ALTGRUP DETAYGRUP KAYIT ACIKLAMA "
            "SATICIKODU SATICIADI")
            .split(QLatin1Char(' '));
    return columns;
}

// The change counter is not listed here; writeDocument adds it when it stores the header.
const QStringList& priceDocumentHeaderColumns() {
    static const QStringList columns =
        QString::fromLatin1(
            "SIRKOD FISTUR FISNO MAKBUZNO FISTAR ALISORAN SATISORANI ALISISKONTO "
            "SATISISKONTO SIRKETADI SATICINO SATICIADI ACIKLAMA DEPARTMAN KASAKODU")
            .split(QLatin1Char(' '));
    return columns;
}

namespace {

// The pairs a line writes into its card: new price column, old price column, card column.
struct PricePair {
    const char* fresh;
    const char* old;
    const char* card;
};
// Apply copies YSFIYAT1 to the card's SFIYAT1, undo copies ESFIYAT1 back to it, and fillPriceLine
// reads SFIYAT1 into ESFIYAT1. A pair added here takes part in all three. The second and third
// sale prices have no pair, so they stay in the document.
constexpr PricePair kPairs[] = {{"YALISFIYATIKDVLI", "EALISFIYATIKDVLI", "ALISFIYAT"},
                                {"YALISFIYATIKDVSIZ", "EALISFIYATIKDVSIZ", "USDALIS"},
                                {"YSFIYAT1", "ESFIYAT1", "SFIYAT1"},
                                {"YSFIYAT1TEMP", "ESFIYAT1TEMP", "SFIYAT1TEMP"}};

// The documents' headers as the program's held rows know them: a save always writes the company name, a
// reservation never does.
db::HeldTables heldTables() {
    return {QStringLiteral("fiyatana"), QStringLiteral("fiyatdetay"), QStringLiteral("SIRKETADI IS NULL")};
}

using db::number;

// Probes by the key columns, then updates or inserts. Columns missing from the row are left out of
// the statement, so an update keeps their stored values. Probe and write are two statements;
// writeDocument holds the header lock around them, which keeps other writers of the same document
// out.
void upsert(db::Database& db, const QString& table, const QStringList& columns, const QVariantMap& row,
            const QStringList& keyColumns) {
    QStringList where;
    QVariantList keys;
    for (const QString& key : keyColumns) {
        where << QStringLiteral("`%1` = ?").arg(key);
        keys << row.value(key);
    }
    const QString condition = where.join(QStringLiteral(" AND "));
    const bool stored = db::anyRow(db, QStringLiteral("`%1` WHERE %2").arg(table, condition), keys);
    QStringList names;
    QVariantList values;
    for (const QString& column : columns)
        if (row.contains(column)) {
            names << QStringLiteral("`%1`").arg(column);
            values << row.value(column);
        }
    if (stored) {
        QStringList assignments;
        for (const QString& name : names) assignments << name + QStringLiteral(" = ?");
        // The SET placeholders come before those of the condition, so the key values are appended
        // last.
        db.exec(QStringLiteral("UPDATE `%1` SET %2 WHERE %3").arg(table, assignments.join(", "), condition),
                values + keys);
    } else {
        db.exec(QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                    .arg(table, names.join(", "), QStringList(names.size(), QStringLiteral("?")).join(", ")),
                values);
    }
}

enum class Direction { Apply, Undo };

// Returns how many cards were written, which can be less than the number of lines marked. With one
// line carrying a new price, one whose four new prices are 0 and one whose card is gone, apply
// returns 1, sets KAYIT on the first two and leaves the third as it was.
int writeCards(db::Database& db, const QString& company, PriceDocument& document, Direction direction,
               const PriceChangeStamp& stamp) {
    int changed = 0;
    for (QVariantMap& line : document.lines) {
        // Undo touches only lines that stand as applied, otherwise it would put old prices on
        // cards this document never changed. Apply has no such test: applying again writes the
        // same new prices and leaves KAYIT at 1.
        if (direction == Direction::Undo && number(line, "KAYIT") != 1)
            continue;
        // The card row stays locked until the surrounding transaction ends, so the caller must
        // have opened one.
        const auto card =
            db.rows(QStringLiteral("SELECT SIRA FROM stok WHERE SIRKOD = ? AND SIRA = ? FOR UPDATE"),
                    {company, line.value(QStringLiteral("STOKIDNO"))});
        if (card.empty())
            continue;
        QStringList assignments;
        QVariantList values;
        for (const PricePair& pair : kPairs) {
            // A new price left 0 was never meant for the card: apply leaves that column, and undo too.
            if (number(line, pair.fresh) == 0)
                continue;
            assignments << QStringLiteral("`%1` = ?").arg(QLatin1String(pair.card));
            values << number(line, direction == Direction::Apply ? pair.fresh : pair.old);
        }
        if (!assignments.isEmpty()) {
            // Three assignments are added but only two values, because the counter's assignment
            // carries no placeholder.
            assignments << QStringLiteral("`FDTARIH` = ?") << QStringLiteral("`USER` = ?")
                        << db::raisedChangeCounter();
            values << stamp.today << stamp.user;
            db.exec(QStringLiteral("UPDATE stok SET %1 WHERE SIRKOD = ? AND SIRA = ?")
                        .arg(assignments.join(", ")),
                    values + QVariantList{company, line.value(QStringLiteral("STOKIDNO"))});
            ++changed;
        }
        line.insert(QStringLiteral("KAYIT"), direction == Direction::Apply ? 1.0 : 0.0);
    }
    return changed;
}

// Whether a line was applied is what the store says: another window may have applied or taken back the
// document since this one read it, and a save from here must neither hide nor invent an apply.
void takeStoredApplied(db::Database& db, const QString& company, PriceDocument& document) {
    // SIRA is the key, as a line's place in the document identifies it even when its stock code
    // has changed.
    QHash<double, QVariant> applied;
    for (const QVariantMap& stored :
         db.rows(QStringLiteral(
                     "SELECT SIRA, KAYIT FROM fiyatdetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? "
                     "FOR UPDATE"),
                 {company, kPriceDocumentType, document.header.value(QStringLiteral("FISNO"))}))
        applied.insert(stored.value(QStringLiteral("SIRA")).toDouble(),
                       stored.value(QStringLiteral("KAYIT")));
    for (QVariantMap& line : document.lines) {
        const auto found = applied.constFind(line.value(QStringLiteral("SIRA")).toDouble());
        // A line not stored yet counts as not applied, whatever the window held in KAYIT.
        line.insert(QStringLiteral("KAYIT"), found == applied.constEnd() ? QVariant(0.0) : *found);
    }
}

// Declared ahead because saveAndWriteCards calls it before its body appears.
std::optional<QString> writeDocument(db::Database& db, const QString& company, const QString& companyName,
                                     PriceDocument& document, const QDate& workDate, bool appliedFromStore,
                                     qlonglong mark);

const QString& priceCounter() {
    static const QString column = QString::fromLatin1(db::kChangeCounterColumn);
    return column;
}

QVariantMap documentKey(const QString& company, const QVariant& fisno) {
    return {{QStringLiteral("SIRKOD"), company},
            {QStringLiteral("FISTUR"), kPriceDocumentType},
            {QStringLiteral("FISNO"), fisno}};
}

// The document's header locked for a write of this window; false when another window changed or deleted it
// since this one loaded or reserved it.
bool lockOwnDocument(db::Database& db, const QString& company, const QVariantMap& header) {
    const std::optional<QVariant> stored = db::lockChangeCounter(
        db, QStringLiteral("fiyatana"), documentKey(company, header.value(QStringLiteral("FISNO"))));
    // A freshly reserved header carries no counter, so an empty value is compared with the stored
    // one in that case.
    return stored && db::unchangedSince(*stored, header.value(priceCounter()));
}

// A write whose commit may stand: the document keeps what it began with and what it wrote, for the window
// to look for before it writes again.
template <class Write>
auto keepingUnanswered(PriceDocument& document, Write write) {
    const PriceDocument began = document;
    const qlonglong mark = db::saveMark();
    PriceDocument written = document;
    try {
        auto result = write(written, mark);
        document = std::move(written);
        return result;
    } catch (const db::DbError& error) {
        if (db::isCommitInDoubt(error))
            document.unanswered = UnansweredPriceSave{mark, began.header, began.lines};
        throw;
    }
}

// The order matters. The stored KAYIT flags are taken first because undo chooses its lines by
// them, then the cards are written and the flags changed, and last the document is stored.
// writeDocument gets false so that it does not read the flags again: an undone line, just set to
// 0, would otherwise return to the stored 1.
int saveAndWriteCards(db::Database& db, const QString& company, const QString& companyName,
                      PriceDocument& document, const QDate& workDate, Direction direction,
                      const PriceChangeStamp& stamp) {
    return keepingUnanswered(document, [&](PriceDocument& written, qlonglong mark) {
        db::Transaction transaction(db);
        takeStoredApplied(db, company, written);
        const int changed = writeCards(db, company, written, direction, stamp);
        // A refusal is thrown so that the outer transaction is left without its commit and the
        // cards do not change without their document.
        if (const auto refused = writeDocument(db, company, companyName, written, workDate, false, mark))
            throw db::DbError(*refused);
        transaction.commit();
        return changed;
    });
}

}  // namespace

// Stores a bare header at once so that the number is taken while the user is still typing. The
// company name is left out of the insert, since its absence is how heldTables tells a reservation
// from a saved document.
QVariantMap reservePriceDocument(db::Database& db, const QString& company, const QDate& date, int owner) {
    auto& book = db::HeldRows::of(db);
    book.removeOrphans(db, heldTables(), company, kPriceDocumentType);
    const std::vector<std::pair<QString, QVariant>> scope{{QStringLiteral("SIRKOD"), company},
                                                          {QStringLiteral("FISTUR"), kPriceDocumentType}};
    double receipt = 0;
    // This local hides db::number for the rest of the function. The receipt number is drawn inside
    // the callback, together with the row that uses it, and passed out through the captured
    // variable.
    const double number =
        book.reserve(db, heldTables().header, company, kPriceDocumentType, 0, owner, [&](double fisno) {
            receipt = db::nextNumber(db, {QStringLiteral("fiyatana"), QStringLiteral("MAKBUZNO"), scope});
            db.exec(QStringLiteral("INSERT INTO fiyatana (SIRKOD, FISTUR, FISNO, MAKBUZNO, FISTAR) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {company, kPriceDocumentType, fisno, receipt, date});
        });
    return {{QStringLiteral("SIRKOD"), company},
            {QStringLiteral("FISTUR"), kPriceDocumentType},
            {QStringLiteral("FISNO"), number},
            {QStringLiteral("MAKBUZNO"), receipt},
            {QStringLiteral("FISTAR"), date}};
}

void notePriceDocumentOpened(db::Database& db, const QString& company, double fisno, int owner) {
    db::HeldRows::of(db).noteOpened(heldTables().header, {company, kPriceDocumentType, fisno}, owner);
}

bool releasePriceDocument(db::Database& db, int owner) {
    return db::HeldRows::of(db).release(db, heldTables(), owner);
}

// Only when both rates are below 1 is the call refused; an increase of 0.5 passes if the discount
// is 5. New prices are worked out from the old ones, never from earlier new ones, so running it
// twice does not compound.
std::optional<QString> applyRates(std::vector<QVariantMap>& lines, PriceSide side, double increase,
                                  double discount) {
    if (increase < 1 && discount < 1)
        return side == PriceSide::Sale ? QStringLiteral("Lütfen Satış Fiyatı Artış Oranını Giriniz")
                                       : QStringLiteral("Lütfen Alış Fiyatı Artış Oranını Giriniz");
    const bool sale = side == PriceSide::Sale;
    const QString withVat = sale ? QStringLiteral("YSFIYAT1TEMP") : QStringLiteral("YALISFIYATIKDVLI");
    const QString withoutVat = sale ? QStringLiteral("YSFIYAT1") : QStringLiteral("YALISFIYATIKDVSIZ");
    const char* oldWithVat = sale ? "ESFIYAT1TEMP" : "EALISFIYATIKDVLI";
    const char* oldWithoutVat = sale ? "ESFIYAT1" : "EALISFIYATIKDVSIZ";
    for (QVariantMap& line : lines) {
        // Whatever vatStatus gives other than Including is treated as Same, so the conversions
        // below meet just these two cases.
        const VatStatus status =
            vatStatus(line.value(QStringLiteral("KDVD")).toString()) == VatStatus::Including
                ? VatStatus::Including
                : VatStatus::Same;
        const double rate = number(line, "KDV");
        if (increase > 0) {
            // The increase works on the price with VAT: an old 120 raised by 10 gives 110 * 120 /
            // 100 = 132, and the price without VAT is derived from that.
            const double price = (increase + 100) * number(line, oldWithVat) / 100;
            line.insert(withVat, price);
            line.insert(withoutVat, priceWithoutVat(price, rate, status));
        }
        // When both are given, the discount is the one that stays.
        if (discount > 0) {
            // The discount works on the price without VAT: an old 100 less 10 gives 90, and the
            // price with VAT is derived from that.
            const double price = number(line, oldWithoutVat) - discount * number(line, oldWithoutVat) / 100;
            line.insert(withoutVat, price);
            line.insert(withVat, priceWithVat(price, rate, status));
        }
    }
    return std::nullopt;
}

std::optional<QString> savePriceDocument(db::Database& db, const QString& company, const QString& companyName,
                                         PriceDocument& document, const QDate& workDate) {
    // writeDocument drops lines and fills the header before it may refuse, and keepingUnanswered
    // passes those changes on. This second copy takes them, so the caller's document changes only
    // after a successful save.
    PriceDocument attempt = document;
    std::optional<QString> refused;
    try {
        refused = keepingUnanswered(attempt, [&](PriceDocument& written, qlonglong mark) {
            return writeDocument(db, company, companyName, written, workDate, true, mark);
        });
    } catch (const db::DbError&) {
        // Only the note about the doubtful commit is handed over; the lines and the header remain
        // as the user typed them.
        document.unanswered = std::move(attempt.unanswered);
        throw;
    }
    // A refusal leaves the document as the window holds it.
    if (!refused)
        document = std::move(attempt);
    return refused;
}

// Looks in the stored header for the mark of the doubtful save. NotStored means the save has to be
// made again, Stored that it is done, and StoredThenChanged that it is done but the document was
// edited since.
db::Unanswered settleUnansweredPriceSave(db::Database& db, const QString& company, PriceDocument& document) {
    if (!document.unanswered)
        return db::Unanswered::NotStored;
    const bool stands = db::markStands(db, QStringLiteral("fiyatana"),
                                       documentKey(company, document.header.value(QStringLiteral("FISNO"))),
                                       document.unanswered->mark);
    // The note is cleared whichever way the answer falls, so a second call reports NotStored.
    const UnansweredPriceSave save = *std::exchange(document.unanswered, std::nullopt);
    if (!stands)
        return db::Unanswered::NotStored;
    // Compared before the mark enters the header, because the new counter would itself count as a
    // change.
    const bool changed = document.header != save.headerBegan || document.lines != save.linesBegan;
    // The stored header now carries the mark as its counter. Without taking it over, the next save
    // would be refused as stale.
    document.header.insert(priceCounter(), save.mark);
    return changed ? db::Unanswered::StoredThenChanged : db::Unanswered::Stored;
}

namespace {

// Returns a message on refusal and nothing on success. The document is altered along the way even
// when refused, so callers pass a copy. The mark becomes the header's new change counter.
std::optional<QString> writeDocument(db::Database& db, const QString& company, const QString& companyName,
                                     PriceDocument& document, const QDate& workDate, bool appliedFromStore,
                                     qlonglong mark) {
    // Rows without a stock code are blank entry rows and go first, so that their missing names do
    // not cause a refusal.
    std::erase_if(document.lines, [](const QVariantMap& line) {
        return line.value(QStringLiteral("MALKODU")).toString().trimmed().isEmpty();
    });
    for (const QVariantMap& line : document.lines)
        if (line.value(QStringLiteral("MALADI")).toString().trimmed().isEmpty())
            return QStringLiteral("Stok Adı Boş !");
    QVariantMap& header = document.header;
    if (!header.value(QStringLiteral("FISTAR")).toDate().isValid())
        header.insert(QStringLiteral("FISTAR"), workDate);
    header.insert(QStringLiteral("SIRKOD"), company);
    header.insert(QStringLiteral("FISTUR"), kPriceDocumentType);
    header.insert(QStringLiteral("SIRKETADI"), companyName);

    db::Transaction transaction(db);
    // Checked before any row is written, so a stale window leaves the stored document as it is.
    if (!lockOwnDocument(db, company, header))
        return db::staleWindowMessage();
    if (appliedFromStore)
        takeStoredApplied(db, company, document);
    // The key and the rates are copied from the header, so the lines cannot disagree with it. SIRA
    // is not set here and must already be on the line.
    for (QVariantMap& line : document.lines) {
        line.insert(QStringLiteral("SIRKOD"), company);
        line.insert(QStringLiteral("FISTUR"), kPriceDocumentType);
        for (const char* copied :
             {"FISNO", "SATISORANI", "SATISISKONTO", "ALISORAN", "ALISISKONTO", "FISTAR", "MAKBUZNO"})
            line.insert(QString::fromLatin1(copied), header.value(QString::fromLatin1(copied)));
        // Found by its place in the document alone, so a line whose stock code was changed is updated.
        upsert(db, QStringLiteral("fiyatdetay"), priceDocumentLineColumns(), line,
               {QStringLiteral("SIRKOD"), QStringLiteral("FISTUR"), QStringLiteral("FISNO"),
                QStringLiteral("SIRA")});
    }
    header.insert(priceCounter(), mark);
    // upsert skips columns that are not named, so without this addition the mark would never be
    // stored.
    QStringList written = priceDocumentHeaderColumns();
    written << priceCounter();
    upsert(db, QStringLiteral("fiyatana"), written, header,
           {QStringLiteral("SIRKOD"), QStringLiteral("FISTUR"), QStringLiteral("FISNO")});
    transaction.commit();
    return std::nullopt;
}

}  // namespace

// A refusal arrives here as a thrown DbError, not as a returned message as in savePriceDocument.
// The result is the number of cards written.
int applyPriceDocument(db::Database& db, const QString& company, const QString& companyName,
                       PriceDocument& document, const QDate& workDate, const PriceChangeStamp& stamp) {
    return saveAndWriteCards(db, company, companyName, document, workDate, Direction::Apply, stamp);
}

// A second undo finds the lines stored with KAYIT 0, changes no card and returns 0, though the
// document is still saved.
int undoPriceDocument(db::Database& db, const QString& company, const QString& companyName,
                      PriceDocument& document, const QDate& workDate, const PriceChangeStamp& stamp) {
    return saveAndWriteCards(db, company, companyName, document, workDate, Direction::Undo, stamp);
}

std::optional<QString> deletePriceDocument(db::Database& db, const QString& company, double fisno,
                                           const QVariant& loadedCounter) {
    db::Transaction transaction(db);
    if (!lockOwnDocument(db, company, {{QStringLiteral("FISNO"), fisno}, {priceCounter(), loadedCounter}}))
        return db::staleWindowMessage();
    // Tested under the header lock, which writeDocument also needs before it can store a KAYIT of
    // 1. An applied document must be undone first, since its lines hold the old prices that undo
    // puts back.
    if (db::anyRow(db,
                   QStringLiteral("fiyatdetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND KAYIT = 1"),
                   {company, kPriceDocumentType, fisno}, true))
        return QStringLiteral("Stoklara Fiyat Değişimi uygulanmış belge silinemez");
    const QVariantList key{company, kPriceDocumentType, fisno};
    db.exec(QStringLiteral("DELETE FROM fiyatdetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"), key);
    db.exec(QStringLiteral("DELETE FROM fiyatana WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"), key);
    transaction.commit();
    return std::nullopt;
}

std::optional<PriceDocument> loadPriceDocument(db::Database& db, const QString& company, double fisno) {
    const auto header =
        db.rows(QStringLiteral("SELECT * FROM fiyatana WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                {company, kPriceDocumentType, fisno});
    if (header.empty())
        return std::nullopt;
    PriceDocument document{header.front(), {}};
    // The left join keeps lines whose card no longer exists; their KDVD is then null.
    document.lines = db.rows(
        QStringLiteral(
            "SELECT d.*, s.KDVD FROM fiyatdetay d LEFT JOIN stok s ON s.SIRKOD = d.SIRKOD AND "
            "s.SIRA = d.STOKIDNO WHERE d.SIRKOD = ? AND d.FISTUR = ? AND d.FISNO = ? ORDER BY d.SIRA"),
        {company, kPriceDocumentType, fisno});
    return document;
}

// Columns are tried one after another: KODU, BARKODU, then BARKODU1 to BARKODU10. If "123" is the
// code of one card and a barcode of another, the card with the code is found. Within one column
// the lowest SIRA wins.
std::optional<QVariantMap> findPriceCard(db::Database& db, const QString& company, const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QStringList columns{QStringLiteral("KODU"), QStringLiteral("BARKODU")};
    for (int i = 1; i <= 10; ++i) columns << QStringLiteral("BARKODU%1").arg(i);
    for (const QString& column : columns) {
        const auto cards =
            db.rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND `%1` = ? ORDER BY SIRA LIMIT 1")
                        .arg(column),
                    {company, text});
        if (!cards.empty())
            return cards.front();
    }
    return std::nullopt;
}

// STOKIDNO receives the card's SIRA, by which writeCards later finds the card.
void fillPriceLine(QVariantMap& line, const QVariantMap& card) {
    const std::pair<const char*, const char*> copied[] = {
        {"STOKIDNO", "SIRA"},       {"MALKODU", "KODU"},     {"BARKODU", "BARKODU"},
        {"MALADI", "ADI"},          {"BIRIM", "BIRIM"},      {"KDV", "KDV"},
        {"URETICI", "URETICIKODU"}, {"ANAGRUP", "GRUPKODU"}, {"ALTGRUP", "GRUPKODU1"},
        {"DETAYGRUP", "GRUPKODU2"}, {"KDVD", "KDVD"}};
    for (const auto& [to, from] : copied)
        line.insert(QString::fromLatin1(to), card.value(QString::fromLatin1(from)));
    // An applied line keeps its old prices, because the card already holds the new ones. With an
    // old price of 100 and 120 applied, refilling would record 120 as old and undo could no longer
    // bring back 100.
    if (number(line, "KAYIT") == 1)
        return;
    for (const PricePair& pair : kPairs)
        line.insert(QString::fromLatin1(pair.old), card.value(QString::fromLatin1(pair.card)).toDouble());
}

// Removes the stored row only and leaves document.lines alone. A line that was never saved matches
// no row, yet the counter still moves.
std::optional<QString> deletePriceLine(db::Database& db, const QString& company, PriceDocument& document,
                                       double sira) {
    const double fisno = document.header.value(QStringLiteral("FISNO")).toDouble();
    db::Transaction transaction(db);
    if (!lockOwnDocument(db, company, document.header))
        return db::staleWindowMessage();
    const QVariantList key{company, kPriceDocumentType, fisno, sira};
    if (db::anyRow(db,
                   QStringLiteral(
                       "fiyatdetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ? AND KAYIT = 1"),
                   key, true))
        return QStringLiteral("Stoklara Fiyat Değişimi uygulanmış belge silinemez");
    db.exec(
        QStringLiteral("DELETE FROM fiyatdetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
        key);
    // Another window holding the document would write the line back with its save: the line's deletion
    // moves the document's change counter.
    const QVariant raised = db::nextChangeCounter(document.header.value(priceCounter()));
    db.exec(QStringLiteral("UPDATE fiyatana SET %1 = ? WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?")
                .arg(db::quoteIdentifier(priceCounter())),
            {raised, company, kPriceDocumentType, fisno});
    transaction.commit();
    // Taken over only after the commit, so a failed deletion leaves the window with the counter
    // that still matches the store.
    document.header.insert(priceCounter(), raised);
    return std::nullopt;
}

// Reads the lines as stored, without the card's KDVD that loadPriceDocument adds.
std::vector<QVariantMap> storedPriceLines(db::Database& db, const QString& company, double fisno) {
    return db.rows(
        QStringLiteral(
            "SELECT * FROM fiyatdetay WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? ORDER BY SIRA"),
        {company, kPriceDocumentType, fisno});
}

}  // namespace zitra::stock
