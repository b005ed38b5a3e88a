/*
 * Creates production orders from recipes and carries them through their states to the finish.
 * createOrder copies a recipe's rows into the order tables under a new batch number,
 * startProduction marks the order started and records an open slip for each one prepared,
 * claimProductionSlip records a slip as saved, and endProductionSlip closes a slip still open and
 * finishes the order once none is open. The order's header row serves as the shared lock: start,
 * claim and end lock it before they touch the slip records, so two windows on one order take
 * turns. Refusals are thrown as ProductionRefusal, except that claimProductionSlip returns its
 * text.
 */
#include "production/order_store.h"

#include <QDate>
#include <QSet>
#include <QTime>
#include <algorithm>

#include "db/change_counter.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "production/detail_rows.h"
#include "production/recipe_member.h"
#include "text/source_text.h"

namespace zitra::production {

using text::s;

namespace {

// The key values are held by column name, so keyValues can pick them in the order of the table's
// key. DONEM and DONEMKODU are fixed at 1, the same pair under which insertOrder looks for the
// highest batch number.
QVariantMap orderKey(const QString& company, double batch) {
    return {{QStringLiteral("SIRKOD"), company},
            {QStringLiteral("DONEM"), 1.0},
            {QStringLiteral("DONEMKODU"), 1.0},
            {QStringLiteral("PARTINO"), batch}};
}

// The columns only the creation and the start of production write: a save of the window leaves them.
const QSet<QString>& startColumns() {
    // insertOrder also leaves these out when it copies the recipe's header. It writes the status,
    // start and MIKTAR_TEMP itself, while the two end columns stay unset until finishOrder fills
    // them.
    static const QSet<QString> columns{QStringLiteral("DURUM"),
                                       QStringLiteral("BITIS_TARIHI"),
                                       QStringLiteral("BITIS_SAATI"),
                                       QStringLiteral("BASLANGIC_TARIHI"),
                                       QStringLiteral("BASLANGIC_SAATI"),
                                       QStringLiteral("MIKTAR_TEMP"),
                                       QString::fromLatin1(db::kChangeCounterColumn)};
    return columns;
}

// Copies the rows of a recipe table under the recipe's key into the order table, under the batch number.
void copyRows(db::Database& db, const QString& from, const QString& to, const QVariantList& recipeKey,
              double batch, bool firstOnly) {
    // The column list is worked out from the two tables as they are now, so a column added to both
    // is copied without a change here, and one that only the order table has keeps its default.
    const QStringList source = tableColumns(db, from);
    QStringList shared;
    for (const QString& column : tableColumns(db, to))
        if (column != QLatin1String("PARTINO") && source.contains(column))
            shared << db::quoteIdentifier(column);
    const QString columns = shared.join(QStringLiteral(", "));
    // The batch number comes first because its placeholder stands in the SELECT list, ahead of the
    // key's placeholders in the WHERE.
    QVariantList values{batch};
    values += recipeKey;
    // With SIRA and MIKTAR shared, the statement reads INSERT INTO the order table (PARTINO, SIRA,
    // MIKTAR) SELECT ?, SIRA, MIKTAR FROM the recipe table. A recipe without rows in this table
    // simply inserts none.
    db.exec(QStringLiteral("INSERT INTO %1 (`PARTINO`, %2) SELECT ?, %2 FROM %3 WHERE %4 ORDER BY `SIRA`%5")
                .arg(db::quoteIdentifier(to), columns, db::quoteIdentifier(from),
                     keyCondition(recipeTables().key), firstOnly ? QStringLiteral(" LIMIT 1") : QString()),
            values);
}

double insertOrder(db::Database& db, const QString& company, const QString& code, const QString& name,
                   const QDateTime& now) {
    // The header and all detail rows belong to one transaction: an exception on the way leaves no
    // commit, and the lock on the batch numbers lasts until the order is complete.
    db::Transaction transaction(db);
    const RecipeTables& recipe = recipeTables();
    // The values are bound by position, so they have to follow the order of the columns in
    // recipeTables().key.
    const QVariantList recipeKey{company, code, name, 1.0, 1.0};
    const auto headers =
        db.rows(QStringLiteral("SELECT `MIKTAR` FROM %1 WHERE %2 ORDER BY `MALZEME_KODU` LIMIT 1")
                    .arg(db::quoteIdentifier(recipe.header), keyCondition(recipe.key)),
                recipeKey);
    // Without this check a missing recipe would go unnoticed: the INSERT ... SELECT below would
    // match no row and the caller would get a batch number with no order behind it.
    if (headers.empty())
        throw ProductionRefusal(recipeMissingMessage());
    // The highest batch number is read with its index range locked, so a second user's order waits for
    // this one and takes the next number.
    const double batch =
        db.scalar(QStringLiteral("SELECT COALESCE(MAX(`PARTINO`), 0) FROM %1 WHERE `SIRKOD` = ? "
                                 "AND `DONEM` = 1 AND `DONEMKODU` = 1 FOR UPDATE")
                      .arg(db::quoteIdentifier(orderTables().header)),
                  {company})
            .toDouble() +
        1;
    // The header needs its own copy instead of copyRows because several of its columns get fixed
    // or starting values. Those are kept out of the shared list, since an INSERT may not name a
    // column twice.
    const QStringList source = tableColumns(db, recipe.header);
    QStringList shared;
    for (const QString& column : tableColumns(db, orderTables().header))
        if (source.contains(column) && !startColumns().contains(column) &&
            column != QLatin1String("CARPAN") && column != QLatin1String("CARPAN_TEMP"))
            shared << db::quoteIdentifier(column);
    const QString columns = shared.join(QStringLiteral(", "));
    // Batch, status, start date and start time match the four placeholders of the SELECT list in
    // that order; the recipe key follows for the WHERE.
    QVariantList values{batch, s(kNotStarted), now.date(), now.time()};
    values += recipeKey;
    // MIKTAR_TEMP takes the recipe's MIKTAR. The ordering and LIMIT 1 pick the same header row as
    // the check above when the recipe has several, one per MALZEME_KODU.
    db.exec(QStringLiteral(
                "INSERT INTO %1 (`PARTINO`, `DURUM`, `CARPAN`, `CARPAN_TEMP`, `MIKTAR_TEMP`, "
                "`BASLANGIC_TARIHI`, `BASLANGIC_SAATI`, `SURUM`, %2) SELECT ?, ?, 1, 1, `MIKTAR`, ?, ?, "
                "0, %2 FROM %3 WHERE %4 ORDER BY `MALZEME_KODU` LIMIT 1")
                .arg(db::quoteIdentifier(orderTables().header), columns, db::quoteIdentifier(recipe.header),
                     keyCondition(recipe.key)),
            values);
    const RecipeTables& order = orderTables();
    // Only the first main product by SIRA is taken over, whereas by-products, inputs and cost
    // items are copied in full.
    copyRows(db, recipe.mainProduct, order.mainProduct, recipeKey, batch, true);
    copyRows(db, recipe.byProducts, order.byProducts, recipeKey, batch, false);
    copyRows(db, recipe.inputs, order.inputs, recipeKey, batch, false);
    copyRows(db, recipe.costItems, order.costItems, recipeKey, batch, false);
    transaction.commit();
    return batch;
}

// The stored header locked for the transaction; refused when another window saved or deleted it since.
QVariantMap lockedOrderHeader(db::Database& db, const RecipeDocument& order) {
    const RecipeTables& t = orderTables();
    const auto rows = db.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 FOR UPDATE")
                                  .arg(db::quoteIdentifier(t.header), keyCondition(t.key)),
                              keyValues(t.key, order.loaded));
    // No row under the loaded key means the order is gone, which is reported as a stale window and
    // not as an empty header.
    if (rows.empty())
        throw db::StaleWindow();
    return rows.front();
}

// The status is compared as stored text, so kFinished has to stay the exact text that finishOrder
// writes.
bool finishedOrder(const QVariantMap& header) {
    return header.value(QStringLiteral("DURUM")).toString() == s(kFinished);
}

}  // namespace

QString recipeMissingMessage() {
    return s("Reçete Bulunamadı!");
}
QString finishedOrderMessage() {
    return s("Bu Üretim Emrinin Tüm Süreçleri İşletilmiştir!");
}
QString finishedOrderDeleteMessage() {
    return s("Bu Üretim Emrinin Tüm Süreçleri İşletilmiş, Silemezsiniz!");
}
QString startedOrderChangeMessage() {
    return s("Bu Üretim Emrinin Üretimi Başlamış, Fişlerine Giren Bilgileri Değiştiremezsiniz!");
}
QString startedOrderDeleteMessage() {
    return s("Bu Üretim Emrinin Üretimi Başlamış, Silemezsiniz!");
}
QString missingDeliveryDateMessage() {
    return s("Üretim Emrinin Teslim Tarihi Belirtilmemiş!");
}
QString byProductQuantityMessage() {
    return s("Girilen Variant miktarı üretilecek ürün miktarı ile aynı sayıda değil!");
}
// claimProductionSlip returns this text instead of throwing it, so the save that called it decides
// how to stop.
QString slipSavedBeforeMessage() {
    return s("Bu Üretim Fişi Daha Önce Kaydedilmiştir!");
}

double createOrder(db::Database& db, const QString& company, const QString& recipeCode,
                   const QString& recipeName, const QDateTime& now) {
    // Two kinds of collision are handled apart: retryOnConflict repeats insertOrder on a conflict,
    // and this loop repeats it on a duplicate key, reading the highest number afresh each time. If
    // a transaction is still open in the handler it is the caller's, so the error goes on to the
    // caller, as it does once the attempts are used up.
    for (int attempt = 1;; ++attempt) {
        try {
            return db::retryOnConflict(db,
                                       [&] { return insertOrder(db, company, recipeCode, recipeName, now); });
        } catch (const db::DbError& error) {
            // Another program took the number between the read and the insert: the next free one is taken.
            if (!error.isDuplicateKey() || db.inTransaction() || attempt >= db::kConflictAttempts)
                throw;
        }
    }
}

std::optional<RecipeDocument> loadOrder(db::Database& db, const QString& company, double batch,
                                        const QString& recipeCode, const QString& recipeName) {
    OrderEditor editor(db, productionLogin(company));
    if (!editor.openExisting(batch, 0))
        return std::nullopt;
    // The document is copied out before the editor is closed, so the result does not depend on the
    // editor.
    const RecipeDocument order = editor.recipe();
    editor.close();
    // An empty code or name is not compared. A given one that differs yields the same empty result
    // as a missing order, so callers cannot tell the two apart.
    if ((!recipeCode.isEmpty() &&
         order.header.value(QStringLiteral("RECETE_KODU")).toString() != recipeCode) ||
        (!recipeName.isEmpty() && order.header.value(QStringLiteral("RECETE_ADI")).toString() != recipeName))
        return std::nullopt;
    return order;
}

namespace {

const QString& slipsTable() {
    static const QString table = QStringLiteral("isemri_uretimfisleri");
    return table;
}

// The states of a handed-over slip's record.
enum SlipRecord { kSlipOpen = 0, kSlipSaved = 1, kSlipClosed = 2 };

// Only the loaded key of the probe is filled, because lockedOrderHeader reads nothing else from
// it. The lock lasts as long as the caller's transaction.
QVariantMap lockedOrder(db::Database& db, const QString& company, double batch) {
    RecipeDocument probe;
    probe.loaded = orderKey(company, batch);
    return lockedOrderHeader(db, probe);
}

// The order finished: "Bitti", the moment as its end, the description emptied, a delivery date of
// 30.12.1899 made the day.
void finishOrder(db::Database& db, const QString& company, double batch, const QVariantMap& stored,
                 const QDateTime& now) {
    // The delivery date comes from the row the caller read under its lock, so it cannot have
    // changed before the update below. A real date is written back as it was.
    const QDate delivery = stored.value(QStringLiteral("TESLIM_TARIHI")).toDate();
    const bool noDate = !delivery.isValid() || delivery == QDate(1899, 12, 30);
    db.exec(
        QStringLiteral("UPDATE %1 SET `DURUM` = ?, `BITIS_TARIHI` = ?, `BITIS_SAATI` = ?, `ACIKLAMA` = '', "
                       "`TESLIM_TARIHI` = ?, %2 WHERE %3")
            .arg(db::quoteIdentifier(orderTables().header), db::raisedChangeCounter(),
                 keyCondition(orderTables().key)),
        QVariantList{s(kFinished), now.date(), now.time(), noDate ? now.date() : delivery} +
            keyValues(orderTables().key, orderKey(company, batch)));
}

// Saved and closed slips both count as ended; only open ones keep an order from finishing.
int slipsNotEnded(db::Database& db, const QString& company, double batch) {
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE `SIRKOD` = ? AND `PARTINO` = ? AND `DURUM` = ?")
                    .arg(db::quoteIdentifier(slipsTable())),
                {company, batch, int(kSlipOpen)})
        .toInt();
}

}  // namespace

ProductionStart startProduction(db::Database& db, const HandOverContext& context, double batch,
                                const QDateTime& now) {
    const QString& company = context.company;
    // The whole start is repeated on a conflict. Everything it builds is local to the lambda, so a
    // failed attempt leaves nothing in the next one's result.
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        const QVariantMap stored = lockedOrder(db, company, batch);
        const QDate delivery = stored.value(QStringLiteral("TESLIM_TARIHI")).toDate();
        // Only an absent date is refused here. 30.12.1899 is a valid QDate and passes, which is
        // why finishOrder still has to replace it.
        if (!delivery.isValid())
            throw ProductionRefusal(missingDeliveryDateMessage());
        if (finishedOrder(stored))
            throw ProductionRefusal(finishedOrderMessage());
        RecipeDocument probe;
        probe.loaded = orderKey(company, batch);
        // The by-product rows are read after the header is locked, within the same transaction as
        // the comparison.
        const auto byProducts = rowsUnder(db, orderTables().byProducts, orderTables().key, probe.loaded);
        double produced = 0;
        bool counted = false;
        for (const QVariantMap& row : byProducts) {
            produced += db::number(row, "MIKTAR");
            counted = counted || db::number(row, "MIKTAR") != 0;
        }
        // The sum counts only when some by-product has a quantity. For an order of 100, rows of 60
        // and 40 pass, 60 and 30 are refused, and rows that are all 0 pass as not filled in.
        if (counted && produced != db::number(stored, "MIKTAR"))
            throw ProductionRefusal(byProductQuantityMessage());
        // The status is taken from the row read before the update, so it tells a first start from
        // a repeated one.
        const bool resumed = stored.value(QStringLiteral("DURUM")).toString() == s(kStarted);
        if (!resumed)
            db.exec(QStringLiteral("UPDATE %1 SET `DURUM` = ?, %2 WHERE %3")
                        .arg(db::quoteIdentifier(orderTables().header), db::raisedChangeCounter(),
                             keyCondition(orderTables().key)),
                    QVariantList{s(kStarted)} + keyValues(orderTables().key, probe.loaded));
        ProductionStart start;
        // Loaded after the status update and on the same connection, so the order handed over and
        // the slips prepared from it already show it as started.
        start.order = *loadOrder(db, company, batch);
        std::vector<ProductionSlip> prepared = prepareSlips(db, context, start.order);
        const QString table = db::quoteIdentifier(slipsTable());
        if (!resumed) {
            // Records of an earlier order of the number, deleted since, are none of this one's.
            db.exec(QStringLiteral("DELETE FROM %1 WHERE `SIRKOD` = ? AND `PARTINO` = ?").arg(table),
                    {company, batch});
            std::vector<QVariantMap> rows;
            for (const ProductionSlip& slip : prepared)
                rows.push_back({{QStringLiteral("SIRKOD"), company},
                                {QStringLiteral("PARTINO"), batch},
                                {QStringLiteral("HAZIRLIK"), slip.preparation},
                                {QStringLiteral("FISTUR"), slip.type},
                                {QStringLiteral("FISNO"), 0.0},
                                {QStringLiteral("DURUM"), int(kSlipOpen)}});
            insertRows(db, slipsTable(), rows);
            start.slips = std::move(prepared);
        } else {
            // On a repeated start the stored records decide which slips come back: of preparations
            // 1, 2 and 3 with only 2 still open, just 2 is handed over again.
            QSet<int> open;
            for (const QVariantMap& row :
                 db.rows(QStringLiteral("SELECT `HAZIRLIK` FROM %1 WHERE `SIRKOD` = ? AND `PARTINO` = ? AND "
                                        "`DURUM` = ?")
                             .arg(table),
                         {company, batch, int(kSlipOpen)}))
                open.insert(row.value(QStringLiteral("HAZIRLIK")).toInt());
            // remove() is true only for a number still in the set, so the set shrinks to the
            // records without a prepared slip, and the slips keep the order in which they were
            // prepared.
            for (ProductionSlip& slip : prepared)
                if (open.remove(slip.preparation))
                    start.slips.push_back(std::move(slip));
            // A slip recorded open that the order no longer prepares has nothing left to post.
            for (const int gone : open)
                db.exec(QStringLiteral("UPDATE %1 SET `DURUM` = ?, %2 WHERE `SIRKOD` = ? AND `PARTINO` = ? "
                                       "AND `HAZIRLIK` = ?")
                            .arg(table, db::raisedChangeCounter()),
                        {int(kSlipClosed), company, batch, gone});
        }
        // This happens when nothing was prepared or all slips had ended before. No
        // endProductionSlip would follow to finish the order, so it is finished here and loaded
        // again to return its final state.
        if (start.slips.empty()) {
            finishOrder(db, company, batch, stored, now);
            start.order = *loadOrder(db, company, batch);
        }
        transaction.commit();
        return start;
    });
}

void endProductionSlip(db::Database& db, const QString& company, double batch, int preparation,
                       const QDateTime& now) {
    db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        RecipeDocument probe;
        probe.loaded = orderKey(company, batch);
        // The row is read directly and not through lockedOrder, because that throws for a missing
        // order, which is an ordinary outcome here.
        const auto rows =
            db.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 FOR UPDATE")
                        .arg(db::quoteIdentifier(orderTables().header), keyCondition(orderTables().key)),
                    keyValues(orderTables().key, probe.loaded));
        // An order deleted meanwhile, or finished by another window, has nothing left to record.
        if (rows.empty() || rows.front().value(QStringLiteral("DURUM")).toString() != s(kStarted)) {
            transaction.commit();
            return;
        }
        // The condition on the open status keeps a slip that claimProductionSlip has recorded as
        // saved, with its number, from being turned into a closed one.
        db.exec(QStringLiteral(
                    "UPDATE %1 SET `DURUM` = ?, %2 WHERE `SIRKOD` = ? AND `PARTINO` = ? AND `HAZIRLIK` = ? "
                    "AND `DURUM` = ?")
                    .arg(db::quoteIdentifier(slipsTable()), db::raisedChangeCounter()),
                {int(kSlipClosed), company, batch, preparation, int(kSlipOpen)});
        // Counted after the update and under the order's lock. Of two open slips, the first to end
        // finds 1 left and the second finds 0 and finishes the order; without the lock each could
        // still see the other as open.
        if (slipsNotEnded(db, company, batch) == 0)
            finishOrder(db, company, batch, rows.front(), now);
        transaction.commit();
    });
}

std::optional<QString> claimProductionSlip(db::Database& db, const QString& company, double batch,
                                           int preparation, double slipNumber) {
    // No transaction is opened here: the locks and the record belong to the caller's transaction,
    // so a save that is rolled back also takes back its claim.
    RecipeDocument probe;
    probe.loaded = orderKey(company, batch);
    // The order's row first, as its start and the ends of its slips take it.
    db.rows(QStringLiteral("SELECT `PARTINO` FROM %1 WHERE %2 FOR UPDATE")
                .arg(db::quoteIdentifier(orderTables().header), keyCondition(orderTables().key)),
            keyValues(orderTables().key, probe.loaded));
    const auto records =
        db.rows(QStringLiteral("SELECT `DURUM`, `FISNO` FROM %1 WHERE `SIRKOD` = ? AND `PARTINO` = ? AND "
                               "`HAZIRLIK` = ? FOR UPDATE")
                    .arg(db::quoteIdentifier(slipsTable())),
                {company, batch, preparation});
    if (records.empty())
        return std::nullopt;
    const QVariantMap& record = records.front();
    // Saving the same slip again under its own number is let through; another number means a
    // second copy. With 57 recorded, 57 passes and 58 is refused.
    if (record.value(QStringLiteral("DURUM")).toInt() == kSlipSaved) {
        if (record.value(QStringLiteral("FISNO")).toDouble() == slipNumber)
            return std::nullopt;
        return slipSavedBeforeMessage();
    }
    // A record that is open or already closed unsaved becomes saved here, so a slip can still be
    // claimed after its end was recorded.
    db.exec(QStringLiteral("UPDATE %1 SET `DURUM` = ?, `FISNO` = ?, %2 WHERE `SIRKOD` = ? AND `PARTINO` = ? "
                           "AND `HAZIRLIK` = ?")
                .arg(db::quoteIdentifier(slipsTable()), db::raisedChangeCounter()),
            {int(kSlipSaved), slipNumber, company, batch, preparation});
    return std::nullopt;
}

}  // namespace zitra::production
