#include "production/order_store.h"

#include <QDate>
#include <QSet>
#include <QTime>
#include <algorithm>

#include "db/change_counter.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "production/detail_rows.h"
#include "text/source_text.h"

namespace zitra::production {

using text::s;

namespace {

QVariantMap orderKey(const QString& company, double batch) {
    return {{QStringLiteral("SIRKOD"), company},
            {QStringLiteral("DONEM"), 1.0},
            {QStringLiteral("DONEMKODU"), 1.0},
            {QStringLiteral("PARTINO"), batch}};
}

QVariantMap orderKeyOf(const QVariantMap& header) {
    QVariantMap key;
    for (const QString& column : orderTables().key) key.insert(column, header.value(column));
    return key;
}

// The columns only the creation and the start of production write: a save of the window leaves them.
const QSet<QString>& startColumns() {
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
    const QStringList source = tableColumns(db, from);
    QStringList shared;
    for (const QString& column : tableColumns(db, to))
        if (column != QLatin1String("PARTINO") && source.contains(column))
            shared << db::quoteIdentifier(column);
    const QString columns = shared.join(QStringLiteral(", "));
    QVariantList values{batch};
    values += recipeKey;
    db.exec(QStringLiteral("INSERT INTO %1 (`PARTINO`, %2) SELECT ?, %2 FROM %3 WHERE %4 ORDER BY `SIRA`%5")
                .arg(db::quoteIdentifier(to), columns, db::quoteIdentifier(from),
                     keyCondition(recipeTables().key), firstOnly ? QStringLiteral(" LIMIT 1") : QString()),
            values);
}

double insertOrder(db::Database& db, const QString& company, const QString& code, const QString& name,
                   const QDateTime& now) {
    db::Transaction transaction(db);
    const RecipeTables& recipe = recipeTables();
    const QVariantList recipeKey{company, code, name, 1.0, 1.0};
    const auto headers =
        db.rows(QStringLiteral("SELECT `MIKTAR` FROM %1 WHERE %2 ORDER BY `MALZEME_KODU` LIMIT 1")
                    .arg(db::quoteIdentifier(recipe.header), keyCondition(recipe.key)),
                recipeKey);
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
    const QStringList source = tableColumns(db, recipe.header);
    QStringList shared;
    for (const QString& column : tableColumns(db, orderTables().header))
        if (source.contains(column) && !startColumns().contains(column) &&
            column != QLatin1String("CARPAN") && column != QLatin1String("CARPAN_TEMP"))
            shared << db::quoteIdentifier(column);
    const QString columns = shared.join(QStringLiteral(", "));
    QVariantList values{batch, s(kNotStarted), now.date(), now.time()};
    values += recipeKey;
    db.exec(QStringLiteral(
                "INSERT INTO %1 (`PARTINO`, `DURUM`, `CARPAN`, `CARPAN_TEMP`, `MIKTAR_TEMP`, "
                "`BASLANGIC_TARIHI`, `BASLANGIC_SAATI`, `SURUM`, %2) SELECT ?, ?, 1, 1, `MIKTAR`, ?, ?, "
                "0, %2 FROM %3 WHERE %4 ORDER BY `MALZEME_KODU` LIMIT 1")
                .arg(db::quoteIdentifier(orderTables().header), columns, db::quoteIdentifier(recipe.header),
                     keyCondition(recipe.key)),
            values);
    const RecipeTables& order = orderTables();
    copyRows(db, recipe.mainProduct, order.mainProduct, recipeKey, batch, true);
    copyRows(db, recipe.byProducts, order.byProducts, recipeKey, batch, false);
    copyRows(db, recipe.inputs, order.inputs, recipeKey, batch, false);
    copyRows(db, recipe.costItems, order.costItems, recipeKey, batch, false);
    transaction.commit();
    return batch;
}

void stampOrderRows(std::vector<QVariantMap>& rows, const QVariantMap& header) {
    double line = 0;
    for (const QVariantMap& row : rows) line = std::max(line, db::number(row, "SIRA"));
    for (QVariantMap& row : rows) {
        for (const QString& column : orderTables().key) row.insert(column, header.value(column));
        if (db::number(row, "SIRA") == 0)
            db::put(row, "SIRA", ++line);
    }
}

void removeOrderRows(db::Database& db, const QVariantMap& key) {
    const RecipeTables& t = orderTables();
    for (const QString& table : {t.costItems, t.inputs, t.byProducts, t.mainProduct, t.header})
        deleteUnder(db, table, t.key, key);
}

// The stored header locked for the transaction; refused when another window saved or deleted it since.
QVariantMap lockedOrderHeader(db::Database& db, const RecipeDocument& order) {
    const RecipeTables& t = orderTables();
    const auto rows = db.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 FOR UPDATE")
                                  .arg(db::quoteIdentifier(t.header), keyCondition(t.key)),
                              keyValues(t.key, order.loaded));
    if (rows.empty())
        throw db::StaleWindow();
    return rows.front();
}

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
QString missingDeliveryDateMessage() {
    return s("Üretim Emrinin Teslim Tarihi Belirtilmemiş!");
}
QString byProductQuantityMessage() {
    return s("Girilen Variant miktarı üretilecek ürün miktarı ile aynı sayıda değil!");
}

double createOrder(db::Database& db, const QString& company, const QString& recipeCode,
                   const QString& recipeName, const QDateTime& now) {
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
    const RecipeTables& t = orderTables();
    const QVariantMap key = orderKey(company, batch);
    auto headers = rowsUnder(db, t.header, t.key, key);
    if (headers.empty())
        return std::nullopt;
    const QVariantMap& header = headers.front();
    if ((!recipeCode.isEmpty() && header.value(QStringLiteral("RECETE_KODU")).toString() != recipeCode) ||
        (!recipeName.isEmpty() && header.value(QStringLiteral("RECETE_ADI")).toString() != recipeName))
        return std::nullopt;
    RecipeDocument order;
    order.header = header;
    order.loaded = header;
    const auto mains = rowsUnder(db, t.mainProduct, t.key, key);
    if (!mains.empty())
        order.mainProduct = mains.front();
    order.byProducts = rowsUnder(db, t.byProducts, t.key, key);
    order.inputs = rowsUnder(db, t.inputs, t.key, key);
    order.costItems = rowsUnder(db, t.costItems, t.key, key);
    return order;
}

void saveOrder(db::Database& db, RecipeDocument& order) {
    const RecipeTables& t = orderTables();
    RecipeDocument written = db::retryOnConflict(db, [&] {
        RecipeDocument copy = order;
        db::Transaction transaction(db);
        const QVariantMap stored = lockedOrderHeader(db, copy);
        if (finishedOrder(stored))
            throw ProductionRefusal(finishedOrderMessage());
        db::requireUnchangedSince(stored.value(QString::fromLatin1(db::kChangeCounterColumn)),
                                  copy.loaded.value(QString::fromLatin1(db::kChangeCounterColumn)));
        QVariantMap header = stored;
        for (auto it = copy.header.cbegin(); it != copy.header.cend(); ++it)
            if (stored.contains(it.key()) && !startColumns().contains(it.key()) && !t.key.contains(it.key()))
                header.insert(it.key(), it.value());
        header.insert(QString::fromLatin1(db::kChangeCounterColumn),
                      db::nextChangeCounter(stored.value(QString::fromLatin1(db::kChangeCounterColumn))));
        const QVariantMap key = orderKeyOf(stored);
        removeOrderRows(db, key);
        insertRows(db, t.header, {header});
        if (!copy.mainProduct.isEmpty()) {
            for (const QString& column : t.key) copy.mainProduct.insert(column, header.value(column));
            insertRows(db, t.mainProduct, {copy.mainProduct});
        }
        stampOrderRows(copy.byProducts, header);
        stampOrderRows(copy.inputs, header);
        stampOrderRows(copy.costItems, header);
        insertRows(db, t.byProducts, copy.byProducts);
        insertRows(db, t.inputs, copy.inputs);
        insertRows(db, t.costItems, copy.costItems);
        transaction.commit();
        copy.header = header;
        copy.loaded = header;
        return copy;
    });
    order = std::move(written);
}

bool deleteOrder(db::Database& db, const RecipeDocument& order) {
    if (order.loaded.isEmpty())
        return false;
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        const auto rows =
            db.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 FOR UPDATE")
                        .arg(db::quoteIdentifier(orderTables().header), keyCondition(orderTables().key)),
                    keyValues(orderTables().key, order.loaded));
        if (rows.empty())
            return false;
        if (finishedOrder(rows.front()))
            throw ProductionRefusal(finishedOrderDeleteMessage());
        db::requireUnchangedSince(rows.front().value(QString::fromLatin1(db::kChangeCounterColumn)),
                                  order.loaded.value(QString::fromLatin1(db::kChangeCounterColumn)));
        removeOrderRows(db, orderKeyOf(order.loaded));
        transaction.commit();
        return true;
    });
}

RecipeDocument startProduction(db::Database& db, const QString& company, double batch, const QDateTime& now) {
    return db::retryOnConflict(db, [&] {
        db::Transaction transaction(db);
        RecipeDocument probe;
        probe.loaded = orderKey(company, batch);
        const QVariantMap stored = lockedOrderHeader(db, probe);
        const QDate delivery = stored.value(QStringLiteral("TESLIM_TARIHI")).toDate();
        if (!delivery.isValid())
            throw ProductionRefusal(missingDeliveryDateMessage());
        if (finishedOrder(stored))
            throw ProductionRefusal(finishedOrderMessage());
        const auto byProducts = rowsUnder(db, orderTables().byProducts, orderTables().key, probe.loaded);
        double produced = 0;
        bool counted = false;
        for (const QVariantMap& row : byProducts) {
            produced += db::number(row, "MIKTAR");
            counted = counted || db::number(row, "MIKTAR") != 0;
        }
        if (counted && produced != db::number(stored, "MIKTAR"))
            throw ProductionRefusal(byProductQuantityMessage());
        const bool noDate = delivery == QDate(1899, 12, 30);
        db.exec(QStringLiteral(
                    "UPDATE %1 SET `DURUM` = ?, `BITIS_TARIHI` = ?, `BITIS_SAATI` = ?, `ACIKLAMA` = '', "
                    "`TESLIM_TARIHI` = ?, %2 WHERE %3")
                    .arg(db::quoteIdentifier(orderTables().header), db::raisedChangeCounter(),
                         keyCondition(orderTables().key)),
                QVariantList{s(kFinished), now.date(), now.time(), noDate ? now.date() : delivery} +
                    keyValues(orderTables().key, probe.loaded));
        RecipeDocument started = *loadOrder(db, company, batch);
        transaction.commit();
        return started;
    });
}

}  // namespace zitra::production
