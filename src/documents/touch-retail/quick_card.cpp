/*
 * Looks up, numbers, saves and deletes stock cards in the table stok, within one company (SIRKOD).
 * A card that was found carries the SURUM of its row, and the caller hands that value back on save
 * or delete so that a row changed in between is not overwritten. The rule read by stockCodeRule
 * steers both the proposed code and the column a save copies the code to. Save and delete run
 * their deciding reads and their writes in one transaction inside retryOnConflict. A refusal
 * returns before the commit with a message and a field; nullopt means the work was done.
 */
#include "documents/touch-retail/quick_card.h"

#include "db/change_counter.h"
#include "db/one_row_save.h"
#include "db/transaction.h"
#include "format/number_text.h"
#include "stock/short_stock_card.h"
#include "text/ean_check_digit.h"

namespace zitra::documents {

namespace {

const QString kInUseMessage = QStringLiteral(
    "Stok Kaydını Silmezsiniz Bağlı Hareketler Var  Silmek İçin Önce Hareketleri Silmelisiniz");

// NULL columns turn into an empty text or 0. The VAT stays a QVariant so that a missing rate can
// be told from a rate of 0, and SURUM is kept exactly as read because the save compares it with
// the row.
QuickCard cardOf(const QVariantMap& row) {
    const auto v = [&row](const char* column) { return row.value(QString::fromLatin1(column)); };
    QuickCard card;
    card.code = v("KODU").toString();
    card.name = v("ADI").toString();
    card.purchasePrice = v("ALISFIYAT").toDouble();
    card.salePrice = v("SFIYAT1TEMP").toDouble();
    card.vat = v("KDV");
    card.unit = v("BIRIM").toString();
    card.unit2 = v("2BIRIM").toString();
    card.unit2Factor = v("2BIRIMMIKTAR").toDouble();
    card.unit3 = v("3BIRIM").toString();
    card.unit3Factor = v("3BIRIMMIKTAR").toDouble();
    card.margin = v("REZERV").toDouble();
    card.currency = v("DOVIZTURU").toString();
    card.kind = v("STOKTIP_ADI").toString();
    card.SURUM = v("SURUM");
    return card;
}

bool usesBarcodes(const QString& rule) {
    return rule == QLatin1String("BARKOD");
}

// "KOD-BARKOD" belongs here and not to the barcode rule, so the two checks never hold together.
bool usesSpecialCodes(const QString& rule) {
    return rule == QLatin1String("KOD") || rule == QLatin1String("KOD-BARKOD");
}

}  // namespace

// The text is trimmed because the rules are compared exactly; a NULL setting becomes an empty
// text, which matches no rule.
QString stockCodeRule(db::Database& db, const QString& company) {
    return db.scalar(QStringLiteral("SELECT STOKKODUKONTROL FROM sirket WHERE SIRKOD = ?"), {company})
        .toString()
        .trimmed();
}

QString proposedStockCode(db::Database& db, const QString& company, const QString& rule) {
    if (usesSpecialCodes(rule)) {
        // MAX gives NULL when no card has a special code, and numbering then starts at 1; a
        // highest code of 41 proposes 42.
        const QVariant highest =
            db.scalar(QStringLiteral("SELECT MAX(OZELKODU) FROM stok WHERE SIRKOD = ?"), {company});
        return format::formatGeneral(highest.isNull() ? 1.0 : highest.toDouble() + 1);
    }
    if (!usesBarcodes(rule))
        return {};
    const QVariant highest = db.scalar(
        QStringLiteral("SELECT BARKODU FROM stok WHERE SIRKOD = ? ORDER BY BARKODU DESC LIMIT 1"), {company});
    if (highest.isNull())
        return text::AppendEanCheckDigit(QStringLiteral("961234543123"));
    // The check digit has to go before counting, as adding 1 to all 13 digits would change that
    // digit and not the number. From 9612345431237 the first twelve digits, 961234543123, become
    // 961234543124, and the new check digit makes 9612345431244. A double holds 13 digits exactly.
    const QString digits = QString::number(qlonglong(highest.toDouble())).left(12);
    return text::AppendEanCheckDigit(QString::number(digits.toLongLong() + 1));
}

// Runs one query per column, twelve at most, and stops at the first hit, so the order of the
// column list is the order of precedence: a text that is one card's code and another card's
// barcode finds the card with the code.
std::optional<FoundQuickCard> findQuickCard(db::Database& db, const QString& company, const QString& typed) {
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    QStringList columns{QStringLiteral("KODU"), QStringLiteral("BARKODU")};
    for (int i = 1; i <= 10; ++i) columns << QStringLiteral("BARKODU%1").arg(i);
    for (const QString& column : columns) {
        // The main barcode is a number; the others and the code are texts.
        const QString condition = column == QLatin1String("BARKODU")
                                      ? QStringLiteral("BARKODU = ? AND BARKODU <> 0")
                                      : column + QStringLiteral(" = ?");
        // The typed text is compared as text except with BARKODU, where "0012" is looked up as 12.
        // A text that is no number skips that column only. Zero is excluded in the condition
        // because saveQuickCard stores 0 as the barcode of a code that is not numeric, and a typed
        // "0" would otherwise match such cards.
        QVariant value = code;
        if (column == QLatin1String("BARKODU")) {
            bool number = false;
            const double barcode = code.toDouble(&number);
            if (!number)
                continue;
            value = barcode;
        }
        // Only column names built above go into the SQL text; the typed value is bound. When
        // several cards share a barcode, which of them LIMIT 1 returns is left to the database.
        const auto rows =
            db.rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND %1 LIMIT 1").arg(condition),
                    {company, value});
        if (rows.empty())
            continue;
        const QVariantMap& row = rows.front();
        return FoundQuickCard{cardOf(row), row.value(QStringLiteral("GIRMIK")).toDouble() != 0 ||
                                               row.value(QStringLiteral("CIKMIK")).toDouble() != 0};
    }
    return std::nullopt;
}

// Any margin below 1 counts as not set, so 0.5 is worked out anew too. A purchase price of 100 and
// a sale price of 125 give 125 / 100 * 100 - 100 = 25. The test for a purchase price of 0 also
// keeps the division valid.
double quickCardMargin(const QuickCard& card) {
    if (card.margin < 1 && card.purchasePrice != 0 && card.salePrice != 0 &&
        card.purchasePrice < card.salePrice)
        return double((long double)(card.salePrice) / card.purchasePrice * 100 - 100);
    return card.margin;
}

// Currency, kind and SURUM are not in the map, so a difference in those alone does not show as a
// change.
QVariantMap quickCardValues(const QuickCard& card) {
    return {{QStringLiteral("KODU"), card.code},
            {QStringLiteral("ADI"), card.name},
            {QStringLiteral("ALISFIYAT"), card.purchasePrice},
            {QStringLiteral("SFIYAT1TEMP"), card.salePrice},
            {QStringLiteral("KDV"), card.vat},
            {QStringLiteral("BIRIM"), card.unit},
            {QStringLiteral("2BIRIM"), card.unit2},
            {QStringLiteral("2BIRIMMIKTAR"), card.unit2Factor},
            {QStringLiteral("3BIRIM"), card.unit3},
            {QStringLiteral("3BIRIMMIKTAR"), card.unit3Factor},
            {QStringLiteral("REZERV"), card.margin}};
}

// The checks run in order and the first failure is returned. The card is taken by value: the
// trimmed code and the defaults filled in below stay in this call and do not reach the caller's
// copy.
std::optional<QuickCardRefusal> saveQuickCard(db::Database& db, const QString& company,
                                              const QString& localCurrency, const QString& rule,
                                              const QString& sskno, QuickCard card, bool isNew,
                                              qlonglong mark) {
    card.code = card.code.trimmed();
    if (card.code.isEmpty())
        return QuickCardRefusal{QStringLiteral("Ekranda Kayıtedilecek Bilgi Yok"), QStringLiteral("KODU")};
    if (card.name.trimmed().isEmpty())
        return QuickCardRefusal{QStringLiteral("Stok Adı Boş !"), QStringLiteral("ADI")};
    // The rate is compulsory only when sskno is "EVET"; otherwise an empty one passes and is
    // stored as 0 below.
    if (sskno.trimmed() == QLatin1String("EVET") &&
        (card.vat.isNull() || card.vat.toString().trimmed().isEmpty()))
        return QuickCardRefusal{QStringLiteral("KDV oranı girmediniz"), QStringLiteral("KDV")};
    if (card.currency.isEmpty())
        card.currency = localCurrency;
    if (card.kind.isEmpty())
        card.kind = QStringLiteral("MAMUL");
    if (card.unit.isEmpty())
        card.unit = QStringLiteral("ADET");
    // The same map serves insert and update, so it holds only what this card may overwrite; an
    // update leaves columns not named here alone. The sale price goes to both SFIYAT1TEMP and
    // SFIYAT1, and each save sets RENK_KODU to "Aktif", for stored cards too.
    QVariantMap own{
        {QStringLiteral("ADI"), card.name},
        {QStringLiteral("ALISFIYAT"), card.purchasePrice},
        {QStringLiteral("SFIYAT1TEMP"), card.salePrice},
        {QStringLiteral("SFIYAT1"), card.salePrice},
        {QStringLiteral("KDV"),
         card.vat.isNull() || card.vat.toString().isEmpty() ? QVariant(0.0) : card.vat},
        {QStringLiteral("BIRIM"), card.unit},
        {QStringLiteral("2BIRIM"), card.unit2},
        {QStringLiteral("2BIRIMMIKTAR"), card.unit2Factor},
        {QStringLiteral("3BIRIM"), card.unit3},
        {QStringLiteral("3BIRIMMIKTAR"), card.unit3Factor},
        {QStringLiteral("REZERV"), card.margin},
        {QStringLiteral("DOVIZTURU"), card.currency},
        {QStringLiteral("STOKTIP_ADI"), card.kind},
        {QStringLiteral("RENK_KODU"), QStringLiteral("Aktif")},
    };
    // The code is the card's barcode or special code as the company numbers its cards.
    bool numeric = false;
    // The whole code must read as a number: "A12" stores 0. Under a rule that is neither kind,
    // both columns are left out of the write.
    const double number = card.code.toDouble(&numeric);
    if (usesBarcodes(rule))
        own.insert(QStringLiteral("BARKODU"), numeric ? number : 0.0);
    else if (usesSpecialCodes(rule))
        own.insert(QStringLiteral("OZELKODU"), numeric ? number : 0.0);
    const QVariantMap key{{QStringLiteral("SIRKOD"), company}, {QStringLiteral("KODU"), card.code}};
    // The lambda may run again after a conflict, so it reads the row afresh each time and leaves
    // the captured values unchanged.
    return db::retryOnConflict(db, [&]() -> std::optional<QuickCardRefusal> {
        db::Transaction transaction(db);
        // FOR UPDATE keeps a row that was found locked until the transaction ends, so the choice
        // made from it below still holds when the card is written.
        const auto stored =
            db.rows(QStringLiteral("SELECT KODU, ADI FROM stok WHERE SIRKOD = ? AND KODU = ? FOR UPDATE"),
                    {company, card.code});
        // With no stored row the card is inserted whatever isNew says. The key is added to a copy,
        // so own is still as it was if the lambda runs again.
        if (stored.empty()) {
            QVariantMap row = own;
            row.insert(key);
            db::insertMarkedRow(db, QStringLiteral("stok"), row, mark);
        } else if (isNew) {
            // Another till stored the proposed code meanwhile: its card is not this one.
            return QuickCardRefusal{stored.front().value(QStringLiteral("KODU")).toString() +
                                        QStringLiteral("ve ") +
                                        stored.front().value(QStringLiteral("ADI")).toString() +
                                        QStringLiteral(" Stok Kodu Daha Önce Kullanılmıştır "),
                                    QStringLiteral("KODU")};
        } else {
            // The stock card window, open on the card since before, would put back what it read: the card is
            // written only as this window read it, and that window is told in turn.
            db::updateLoadedRow(db, QStringLiteral("stok"), key, card.SURUM, own, mark);
        }
        transaction.commit();
        return std::nullopt;
    });
}

std::optional<QuickCardRefusal> quickCardDeleteRefusal(db::Database& db, const QString& company,
                                                       const QString& code) {
    if (code.trimmed().isEmpty())
        return QuickCardRefusal{QStringLiteral("Ekranda Silinecek Bilgi Yok"), QStringLiteral("KODU")};
    // The message sends the focus to ADI and not to KODU, since here a code was given.
    if (stock::stockCodeInUse(db, company, code.trimmed()))
        return QuickCardRefusal{kInUseMessage, QStringLiteral("ADI")};
    return std::nullopt;
}

std::optional<QuickCardRefusal> deleteQuickCard(db::Database& db, const QString& company, const QString& code,
                                                const QVariant& loaded) {
    const QVariantMap key{{QStringLiteral("SIRKOD"), company}, {QStringLiteral("KODU"), code.trimmed()}};
    return db::retryOnConflict(db, [&]() -> std::optional<QuickCardRefusal> {
        db::Transaction transaction(db);
        // The order matters: the row is first locked and compared with loaded, then checked for
        // use, then deleted, so the card cannot change between the check and the delete.
        db::lockUnchangedRow(db, QStringLiteral("stok"), key, loaded);
        // A document may have named the card since the window ran this check ahead of its
        // question. Returning here leaves the transaction uncommitted, with nothing deleted.
        if (const auto refusal = quickCardDeleteRefusal(db, company, code))
            return refusal;
        db::deleteUnchangedRow(db, QStringLiteral("stok"), key, loaded);
        transaction.commit();
        return std::nullopt;
    });
}

}  // namespace zitra::documents
