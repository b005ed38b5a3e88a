/*
 * Sends names and prices of stock cards to the cash register's own database, table TDT_PLU, over a
 * separate short-lived connection. A single saved card is updated or inserted with its full set of
 * columns, while a batch of changed cards only updates rows the register already holds. Both ways
 * share the same price columns and look a row up by its trimmed key first. Statement failures
 * travel as db::DbError up to the two push functions, which tell the user instead of passing them
 * on.
 */
#include "stock/register_push.h"

#include <QSqlError>
#include <QSqlQuery>

#include "db/db_error.h"
#include "session/form_context.h"

namespace zitra::stock {

namespace {

const QString kUnreachable = QStringLiteral("BEKO VERİTABANINA ULAŞILAMADI.!!!!!");

// The column name is pasted into the SQL text while the value is bound, so names must come from
// this code and not from card data.
struct Assignment {
    QString column;
    QVariant value;
};

// Binds the values in list order and throws with the driver's text and the SQL when preparing or
// executing fails. Callers can therefore use the returned query without checking it.
QSqlQuery run(QSqlDatabase& registerDb, const QString& sql, const QVariantList& params) {
    QSqlQuery query(registerDb);
    if (!query.prepare(sql))
        throw db::DbError::fromServer(query.lastError().text(), query.lastError().nativeErrorCode(), sql);
    for (const QVariant& value : params) query.addBindValue(value);
    if (!query.exec())
        throw db::DbError::fromServer(query.lastError().text(), query.lastError().nativeErrorCode(), sql);
    return query;
}

// Columns every write of a key sets, the price push of changed cards included.
QList<Assignment> priceValues(const QString& plu, const QString& name, double price) {
    // The key goes into both PLU and STOK, so a push under a barcode writes the barcode to both.
    // NAME keeps at most 32 characters. The price is rounded to two decimals: 12.347 becomes 1235
    // / 100, or 12.35.
    return {{QStringLiteral("STR"), 0},
            {QStringLiteral("PLU"), plu},
            {QStringLiteral("STOK"), plu},
            {QStringLiteral("NAME"), name.left(32)},
            {QStringLiteral("ITYPE"), QStringLiteral("0")},
            {QStringLiteral("DTYPE"), 0},
            {QStringLiteral("SK"), 1},
            {QStringLiteral("RY"), 0},
            {QStringLiteral("PRICE1"), qRound64(price * 100) / 100.0},
            {QStringLiteral("FLAG_IN"), QStringLiteral("1")},
            {QStringLiteral("FLAG_OUT"), QStringLiteral("1")}};
}

// Columns the card's own push writes both on insert and on update.
QList<Assignment> commonValues(const RegisterItem& item) {
    QList<Assignment> values = priceValues(item.code.trimmed(), item.name, item.price);
    values.append({QStringLiteral("STOK_IN"), 0});
    values.append({QStringLiteral("STOK_OUT"), 0});
    // A rate or unit the register has no value for leaves its column out of the list. An update
    // then keeps what the row already holds instead of overwriting it with null.
    const QVariant group = registerVatGroup(item.vatRate);
    if (!group.isNull())
        values.append({QStringLiteral("VATGR"), group});
    const QVariant type = registerUnitType(item.unit);
    if (!type.isNull())
        values.append({QStringLiteral("TYPE"), type});
    return values;
}

void updateRows(QSqlDatabase& registerDb, const QString& plu, const QList<Assignment>& values) {
    // The register's table has no key to single out one row; should it hold the code twice, every row of
    // the code gets the new price rather than leaving a stale one behind.
    QStringList assignments;
    QVariantList params;
    for (const Assignment& value : values) {
        assignments.append(value.column + QStringLiteral(" = ?"));
        params.append(value.value);
    }
    // The key is bound last because its placeholder, in the WHERE clause, follows those of the SET
    // list.
    params.append(plu);
    run(registerDb,
        QStringLiteral("UPDATE TDT_PLU SET %1 WHERE PLU = ?").arg(assignments.join(QStringLiteral(", "))),
        params);
}

bool registerHolds(QSqlDatabase& registerDb, const QString& plu) {
    QSqlQuery found = run(registerDb, QStringLiteral("SELECT PLU FROM TDT_PLU WHERE PLU = ?"), {plu});
    const bool exists = found.next();
    // Ends the read before the caller sends its UPDATE or INSERT over the same connection; some
    // drivers allow just one active statement at a time.
    found.finish();
    return exists;
}

// The link to the register's back office for one push, closed and forgotten when the push ends.
class RegisterLink {
  public:
    RegisterLink(const QString& connectionText, const QString& driver) {
        // A connection left under this name is fetched without opening it; otherwise one is added.
        // The driver counts only in the second case.
        db_ = QSqlDatabase::contains(kName) ? QSqlDatabase::database(kName, false)
                                            : QSqlDatabase::addDatabase(driver, kName);
        // Connection settings take effect when a connection is opened, so it is closed before the
        // new text is set.
        db_.close();
        db_.setDatabaseName(connectionText);
        open_ = db_.isValid() && db_.open();
    }
    ~RegisterLink() {
        db_.close();
        // The member has to let go of the connection before removeDatabase, or Qt warns that it is
        // still in use. Queries run over the link must be gone by then too.
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(kName);
    }
    // A copy would close and remove the same named connection a second time.
    RegisterLink(const RegisterLink&) = delete;
    RegisterLink& operator=(const RegisterLink&) = delete;
    bool isOpen() const { return open_; }
    QSqlDatabase& db() { return db_; }

  private:
    // The fixed name means that two links alive at once would share one connection, so a push
    // opens one and lets it end before the next.
    static inline const QString kName = QStringLiteral("register-push");
    QSqlDatabase db_;
    bool open_ = false;
};

// Columns only a new row gets.
QList<Assignment> insertOnlyValues() {
    QList<Assignment> values;
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        values.append({QStringLiteral("PAYTYPE") + n, 0});
        values.append({QStringLiteral("VATINC") + n, QStringLiteral("1")});
        values.append({QStringLiteral("DRATE") + n, 0});
        values.append({QStringLiteral("DPRICE") + n, 0});
        values.append({QStringLiteral("INT") + n, 0});
        values.append({QStringLiteral("EXT") + n, 0});
        values.append({QStringLiteral("STR") + n, QString()});
        // PRICE1 is already in the list from priceValues, and an INSERT may not name a column
        // twice. The loop therefore adds just PRICE2 to PRICE4.
        if (i > 1)
            values.append({QStringLiteral("PRICE") + n, 0});
    }
    values.append({QStringLiteral("BPLUS"), 0});
    values.append({QStringLiteral("BMULT"), 1});
    values.append({QStringLiteral("STOK_MULT"), 1});
    // The number is padded to two digits, giving F01, F02 and so on up to F32.
    for (int i = 1; i <= 32; ++i)
        values.append({QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("0")});
    return values;
}

}  // namespace

// Compares the text exactly: "8" gives 3, while "8.0" or "20" gives null and the VAT column is
// left out. An empty rate counts as zero.
QVariant registerVatGroup(const QString& vatRate) {
    if (vatRate.isEmpty() || vatRate == QLatin1String("0"))
        return 1;
    if (vatRate == QLatin1String("1"))
        return 2;
    if (vatRate == QLatin1String("8"))
        return 3;
    if (vatRate == QLatin1String("18"))
        return 4;
    return {};
}

// Matches listed spellings only, case included: "Kg" gives "1", but "kG" gives null, and the card
// is then sent without a unit type.
QVariant registerUnitType(const QString& unit) {
    static const QStringList pieces{QStringLiteral("adet"), QStringLiteral("Adet"), QStringLiteral("ADET")};
    static const QStringList kilos{QStringLiteral("kg"), QStringLiteral("Kg"), QStringLiteral("KG")};
    static const QStringList metres{QStringLiteral("mt"),    QStringLiteral("Mt"),
                                    QStringLiteral("MT"),    QStringLiteral("METRE"),
                                    QStringLiteral("Metre"), QStringLiteral("metre")};
    static const QStringList litres{QStringLiteral("lt"), QStringLiteral("Lt"), QStringLiteral("LT"),
                                    QStringLiteral("LİTRE"), QStringLiteral("LITRE")};
    if (pieces.contains(unit))
        return QStringLiteral("0");
    if (kilos.contains(unit))
        return QStringLiteral("1");
    if (metres.contains(unit))
        return QStringLiteral("2");
    if (litres.contains(unit))
        return QStringLiteral("3");
    return {};
}

PushOutcome writeRegisterPrice(QSqlDatabase& registerDb, const RegisterItem& item) {
    const QString plu = item.code.trimmed();
    // Checked before the unit, so a card with neither price nor unit counts as nothing to send and
    // raises no warning.
    if (item.price <= 0 || plu.isEmpty())
        return PushOutcome::NothingToSend;
    // Only an empty unit stops the push; one the register does not know still goes out, without
    // its type.
    if (item.unit.isEmpty())
        return PushOutcome::MissingUnit;
    QList<Assignment> values = commonValues(item);
    if (registerHolds(registerDb, plu)) {
        updateRows(registerDb, plu, values);
        return PushOutcome::Sent;
    }
    // A new row needs the remaining columns as well. An existing row never gets them, so the
    // register's own settings there survive a push.
    values.append(insertOnlyValues());
    QStringList columns;
    QStringList marks;
    QVariantList params;
    // Names, marks and values grow in the same pass, which keeps each value at the position of its
    // column.
    for (const Assignment& value : values) {
        columns.append(value.column);
        marks.append(QStringLiteral("?"));
        params.append(value.value);
    }
    run(registerDb,
        QStringLiteral("INSERT INTO TDT_PLU (%1) VALUES (%2)")
            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        params);
    return PushOutcome::Sent;
}

}  // namespace zitra::stock

namespace zitra::stock {

void pushPriceToRegister(session::FormContext& ctx, const RegisterItem& item, const QString& driver) {
    // Leaves before a connection is made when the settings name another kind of register or none.
    if (ctx.serverSettings().KASASTOK != QLatin1String(kRegisterKind))
        return;
    RegisterLink link(ctx.serverSettings().sqlserver, driver);
    if (!link.isOpen()) {
        ctx.prompter().warning(kUnreachable);
        return;
    }
    // The link is declared outside the try block, so it is still open while an error is told and
    // closes on leaving the function.
    try {
        if (writeRegisterPrice(link.db(), item) == PushOutcome::MissingUnit)
            ctx.prompter().warning(item.code + QStringLiteral("_ ") + item.name +
                                   QStringLiteral(" Unit has not been entered( Birim Tanıtılmamış ) "));
    } catch (const db::DbError& error) {
        ctx.prompter().error(error.message());
    }
}

bool updateRegisterPrice(QSqlDatabase& registerDb, const QString& key, const QString& name, double price) {
    const QString plu = key.trimmed();
    // The lookup decides the result: an unknown key returns false and nothing is inserted, since a
    // bare price has no unit or VAT group for a new row.
    if (plu.isEmpty() || !registerHolds(registerDb, plu))
        return false;
    updateRows(registerDb, plu, priceValues(plu, name, price));
    return true;
}

ChangedPricesPush pushChangedPrices(session::FormContext& ctx, const std::vector<QVariantMap>& cards,
                                    const QString& priceColumn, const QString& driver) {
    ChangedPricesPush result;
    if (ctx.serverSettings().KASASTOK == QLatin1String(kRegisterKind) && !cards.empty()) {
        RegisterLink link(ctx.serverSettings().sqlserver, driver);
        if (!link.isOpen()) {
            ctx.prompter().warning(kUnreachable);
            result.unreachable = true;
            return result;
        }
        try {
            for (const QVariantMap& card : cards) {
                // A card without a first sale price is not ready for the till, whichever price is sent.
                if (card.value(QStringLiteral("SFIYAT1TEMP")).toDouble() <= 0)
                    continue;
                // Counts are per key, not per card. A card whose code and first barcode are in the
                // register and whose second barcode is not adds 2 to updated and 1 to unknown;
                // empty keys add nothing.
                for (const char* keyColumn : {"KODU", "BARKODU1", "BARKODU2", "BARKODU3", "BARKODU4"}) {
                    const QString key = card.value(QString::fromLatin1(keyColumn)).toString().trimmed();
                    if (key.isEmpty())
                        continue;
                    if (updateRegisterPrice(link.db(), key, card.value(QStringLiteral("ADI")).toString(),
                                            card.value(priceColumn).toDouble()))
                        ++result.updated;
                    else
                        ++result.unknown;
                }
            }
        } catch (const db::DbError& error) {
            // A failing statement ends the batch. Updates made before it are not undone here, and
            // the counts returned cover the keys handled up to that point.
            ctx.prompter().error(error.message());
            return result;
        }
    }
    ctx.prompter().information(
        QStringLiteral("STOKLAR AKTARILDI\nGüncellenen kasa kaydı: %1\nKasada olmayan kod: %2")
            .arg(result.updated)
            .arg(result.unknown));
    return result;
}

}  // namespace zitra::stock
