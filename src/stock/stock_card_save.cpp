#include "stock/stock_card_save.h"

#include "db/change_counter.h"
#include "db/transaction.h"
#include "format/number_text.h"
#include "session/delete_question.h"
#include "stock/audit_log.h"
#include "stock/register_push.h"
#include "stock/stock_card_codes.h"
#include "stock/stock_card_prices.h"
#include "stock/stock_card_units.h"

namespace zitra::stock {

namespace {

const QString kScreen = QStringLiteral("STOK KARTI");

bool isEmpty(const StockCard& card, const char* column) {
    const QVariant value = card.value(QString::fromLatin1(column));
    return value.isNull() || value.toString().isEmpty();
}

void set(StockCard& card, const char* column, const QVariant& value) {
    card.insert(QString::fromLatin1(column), value);
}

// Text where a number belongs ("18%"): the store would read it as 0.
bool holdsNonNumber(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString typed = value.toString().trimmed();
    return !typed.isEmpty() && !format::parseNumber(typed);
}

// The stored card locked for the save: its change counter, the units its movements may fix and the totals its
// opening lines move, read once; nothing when the row is gone.
std::optional<StockCard> lockStoredCard(db::Database& db, const QString& company, double sira) {
    const auto rows = db.rows(QStringLiteral("SELECT SURUM, KODU, BIRIM, `2BIRIM`, `2BIRIMMIKTAR`, `3BIRIM`, "
                                             "`3BIRIMMIKTAR`, GIRMIK, CIKMIK, GIRISLERINTUTARI, "
                                             "GIRISLERINTUTARIDVZ, ORTALISFIYATI, ORTALISFIYATIDVZ FROM stok "
                                             "WHERE SIRKOD = ? AND SIRA = ? FOR UPDATE"),
                              {company, sira});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// A card with movements keeps the units its stored quantities are counted in; the window locks them, and a
// save that changes them anyway (a window opened before the first movement) is refused here.
std::optional<CardCheck> checkLockedUnits(db::Database& db, const QString& company, const StockCard& stored,
                                          const StockCard& card) {
    const QString changed = changedLockedUnit(stored, card);
    if (changed.isEmpty() || !cardHasMovements(db, company, text(stored, "KODU"), stored))
        return std::nullopt;
    return CardCheck{QStringLiteral("Hareket Gören Stok Kartının Birimleri Değiştirilemez"), changed, {}};
}

QVariantMap cardKey(const QString& company, double sira) {
    return {{QStringLiteral("SIRKOD"), company}, {QStringLiteral("SIRA"), sira}};
}

QString auditText(const QString& code, const QString& name, const char* what) {
    return QStringLiteral("KODU") + code + QStringLiteral(" ADI ") + name + QString::fromUtf8(what);
}

// A value for the store: empty numbers are 0, empty texts empty.
QVariant storedValue(const QString& column, const QVariant& value) {
    if (isNumberColumn(column))
        return value.isNull() ? QVariant(0.0) : QVariant(value.toDouble());
    if (column == QLatin1String("FDTARIH"))
        return value.toDate().isValid() ? value : QVariant(QMetaType::fromType<QDate>());
    return value.isNull() ? QVariant(QString()) : value;
}

// The card's own columns, which the window's copy writes: every column but the row number, the picture, the
// change counter and the running totals.
const QStringList& writtenColumns() {
    static const QStringList columns = [] {
        QStringList own;
        for (const QString& column : stockCardColumns()) {
            if (column != QLatin1String("SIRA") && column != QLatin1String("RESIM") &&
                column != QLatin1String(db::kChangeCounterColumn) &&
                !stockCardTotalColumns().contains(column))
                own.append(column);
        }
        return own;
    }();
    return columns;
}

QVariantList writtenValues(const StockCard& card) {
    QVariantList params;
    params.reserve(writtenColumns().size());
    for (const QString& column : writtenColumns()) params.append(storedValue(column, card.value(column)));
    return params;
}

// The row carries the save's own mark as its change counter, so a save whose commit went unanswered can tell
// by reading it back whether its write landed.
void updateCardRow(db::Database& db, const StockCard& card, double sira, qlonglong mark) {
    static const QString sql = [] {
        QStringList assignments;
        for (const QString& column : writtenColumns())
            assignments.append(db::quoteIdentifier(column) + QStringLiteral(" = ?"));
        assignments.append(db::quoteIdentifier(QString::fromLatin1(db::kChangeCounterColumn)) +
                           QStringLiteral(" = ?"));
        return QStringLiteral("UPDATE stok SET %1 WHERE SIRKOD = ? AND SIRA = ?")
            .arg(assignments.join(QStringLiteral(", ")));
    }();
    QVariantList params = writtenValues(card);
    params.append({mark, card.value(QStringLiteral("SIRKOD")), sira});
    db.exec(sql, params);
}

// A new card's row, its running totals at 0 until its opening lines move them; returns its row number.
double insertCardRow(db::Database& db, const StockCard& card, qlonglong mark) {
    static const QStringList totalColumns{
        "GIRMIK",        "GIRISLERINTUTARI", "GIRISLERINTUTARIDVZ", "MEVCUT",
        "ORTALISFIYATI", "ORTALISFIYATIDVZ", "STOKBAKIYESITUTARI",  "STOKBAKIYESITUTARIDVZ"};
    static const QString sql = [] {
        const QStringList columns =
            writtenColumns() + totalColumns + QStringList{QString::fromLatin1(db::kChangeCounterColumn)};
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i) marks.append(QStringLiteral("?"));
        return QStringLiteral("INSERT INTO stok (%1) VALUES (%2)")
            .arg(quotedColumnList(columns), marks.join(QStringLiteral(", ")));
    }();
    QVariantList params = writtenValues(card);
    for (qsizetype i = 0; i < totalColumns.size(); ++i) params.append(0.0);
    params.append(mark);
    return db.exec(sql, params).lastInsertId().toDouble();
}

// Steps that turn the code into the card's numbers; false (with the message shown) for a code that is not a
// number where the mode needs one.
bool applyCodeNumbers(session::FormContext& ctx, StockCard& card, const QString& code, const QString& mode,
                      bool scaleItem) {
    if (const auto refusal = stockCodeRefusal(code, mode, scaleItem)) {
        ctx.prompter().error(*refusal);
        return false;
    }
    if (mode == QLatin1String("BARKOD"))
        set(card, "BARKODU", code.toDouble());
    if (scaleItem)
        set(card, "BOY", static_cast<double>(code.toLongLong()));
    if (mode == QLatin1String("KOD") || mode == QLatin1String("KOD-BARKOD"))
        set(card, "OZELKODU", code.toDouble());
    return true;
}

}  // namespace

QString vatRateText(const QVariant& rate) {
    if (rate.isNull() || rate.toString().isEmpty())
        return {};
    const double value = rate.toDouble();
    if (value == static_cast<double>(static_cast<qlonglong>(value)))
        return wholeNumberText(value);
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<CardCheck> checkStockCard(const StockCard& card, const QString& code, const QString& sskno) {
    const QString unit = text(card, "BIRIM");
    const QString unit2 = text(card, "2BIRIM");
    const QString unit3 = text(card, "3BIRIM");
    if (isEmpty(card, "ADI"))
        return CardCheck{QStringLiteral("Ekranda Kayıtedilecek Bilgi Yok"), QStringLiteral("ADI"), {}};
    if (code.isEmpty())
        return CardCheck{QStringLiteral("Malzeme Kodu Boş Olamaz !"), QStringLiteral("KODU"), {}};
    if (unit.isEmpty())
        return CardCheck{QStringLiteral("Ana Birim Boş Olamaz !"), QStringLiteral("BIRIM"), {}};
    const QStringList third{QStringLiteral("3BIRIM"), QStringLiteral("3BIRIMMIKTAR")};
    if (!unit3.isEmpty() && unit3 == unit2)
        return CardCheck{QStringLiteral("3. birim 2. birimle aynı olamaz"), QStringLiteral("3BIRIM"), third};
    if (!unit3.isEmpty() && unit3 == unit)
        return CardCheck{QStringLiteral("3. birim ana birimle aynı olamaz"), QStringLiteral("3BIRIM"), third};
    if (!unit2.isEmpty() && unit2 == unit)
        return CardCheck{QStringLiteral("2. birim ana birimle aynı olamaz"),
                         QStringLiteral("2BIRIM"),
                         {QStringLiteral("2BIRIM"), QStringLiteral("2BIRIMMIKTAR")}};
    if (num(card, "SFIYAT1") == 0 && num(card, "SFIYAT1TEMP") == 0)
        return CardCheck{QStringLiteral("Satış Fiyatı Girmediniz"), QStringLiteral("SFIYAT1TEMP"), {}};
    if (holdsNonNumber(card.value(QStringLiteral("KDV"))))
        return CardCheck{QStringLiteral("Geçersiz KDV Biçimi"), QStringLiteral("KDV"), {}};
    if (sskno == QLatin1String("EVET")) {
        const QString rate = vatRateText(card.value(QStringLiteral("KDV")));
        if (rate.isEmpty())
            return CardCheck{QStringLiteral("KDV oranı girmediniz"), QStringLiteral("KDV"), {}};
        static const QStringList allowed{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("8"),
                                         QStringLiteral("18")};
        if (!allowed.contains(rate))
            return CardCheck{QStringLiteral("Geçersiz KDV Biçimi"), QStringLiteral("KDV"), {}};
    }
    return std::nullopt;
}

SaveResult saveStockCard(session::FormContext& ctx, StockCard card, QList<OpeningLine>& lines,
                         const QString& code, bool scaleItem, qlonglong mark) {
    SaveResult result;
    db::Database& db = *ctx.database();
    const auto& login = ctx.sirketBilgileri();
    const QString company = login.SIRKOD;
    if (auto failed = checkStockCard(card, code, login.SSKNO)) {
        ctx.prompter().information(failed->message);
        result.refused = failed;
        return result;
    }
    if (num(card, "SIRA") < 1)
        set(card, "SIRA", 0.0);
    if (isEmpty(card, "DOVIZTURU"))
        set(card, "DOVIZTURU", login.PARA);
    set(card, "SIRKOD", company);
    if (isEmpty(card, "KRITIKSTOK"))
        set(card, "KRITIKSTOK", 10.0);
    if (isEmpty(card, "STOKTIP_ADI"))
        set(card, "STOKTIP_ADI", QStringLiteral("MAMUL"));
    if (isEmpty(card, "RENK_KODU"))
        set(card, "RENK_KODU", QStringLiteral("Aktif"));
    set(card, "KODU", code);
    // The price lists and pickers find a card by the period keys, which every program writes as the login's.
    if (num(card, "DONEM") == 0)
        set(card, "DONEM", static_cast<double>(login.DONEM));
    if (num(card, "DONEMKODU") == 0)
        set(card, "DONEMKODU", static_cast<double>(login.DONEMKODU));
    const VatStatus status = vatStatus(text(card, "KDVD"));
    if (status == VatStatus::Invalid) {
        const CardCheck failed{
            QStringLiteral("KDV Durumu bölümünde geçersiz parametre !"), QStringLiteral("KDVD"), {}};
        ctx.prompter().information(failed.message);
        result.refused = failed;
        return result;
    }
    const double rate = num(card, "KDV");
    const SalePricesWithoutVat sale = salePricesWithoutVat(num(card, "SFIYAT1TEMP"), num(card, "SFIYAT2TEMP"),
                                                           num(card, "SFIYAT3TEMP"), rate, status);
    set(card, "SFIYAT1", sale.first);
    set(card, "SFIYAT2", sale.second);
    set(card, "SFIYAT3", sale.third);
    set(card, "USER", login.UserName);

    const QDate today = ctx.clock().today();
    // A new card (no row number yet) has no stored row: row numbers start at 1, and a code another card holds
    // is refused by the card's key when the row goes in. A stored card is read by its row number, to be
    // locked in the transaction, and stands for the stored card of its code unless the code was retyped.
    const auto storedBySira =
        num(card, "SIRA") >= 1 ? findStockCardBySira(db, company, num(card, "SIRA")) : std::nullopt;
    const StockCard stored = num(card, "SIRA") < 1
                                 ? StockCard{}
                                 : (storedBySira && text(*storedBySira, "KODU") == code
                                        ? *storedBySira
                                        : findStockCardByCode(db, company, code).value_or(StockCard{}));
    if (num(card, "ALISFIYAT") != num(stored, "ALISFIYAT"))
        set(card, "FDTARIH", today);
    const QDate shownStamp = card.value(QStringLiteral("FDTARIH")).toDate();
    if (!shownStamp.isValid() || today > shownStamp)
        set(card, "FDTARIH", today);
    const bool salePriceChanged = num(card, "SFIYAT1TEMP") != num(stored, "SFIYAT1TEMP");

    const QString mode = stockCodeMode(db, company);
    if (!applyCodeNumbers(ctx, card, code, mode, scaleItem)) {
        result.refused = CardCheck{QString(), QStringLiteral("KODU"), {}};
        return result;
    }
    if (mode == QLatin1String("KOD-BARKOD") && num(card, "BARKODU") == 0 &&
        ctx.prompter().question(QStringLiteral("Ürün için Barkod oluşturulsunmu ? "),
                                session::Answer::Yes | session::Answer::No, session::Answer::Yes,
                                QStringLiteral("Dikkat")) == session::Answer::Yes)
        generateBarcode(ctx, card, code, mode);
    // A card coded "0" is a placeholder, never stored.
    if (num(card, "SIRA") == 0 && code == QLatin1String("0"))
        return result;

    const QString name = text(card, "ADI");
    if (mark == 0)
        mark = db::saveMark();
    // A collision with another user's transaction rolls this one back: it runs again whole, from the card as
    // checked.
    const StockCard checked = card;
    const QList<OpeningLine> checkedLines = lines;
    double sira = 0;
    bool written = false;
    try {
        written = db::retryOnConflict(db, [&] {
            card = checked;
            lines = checkedLines;
            db::Transaction transaction(db);
            sira = 0;
            if (storedBySira) {
                sira = num(*storedBySira, "SIRA");
                // The row stays locked to the commit: no other save writes the card between the check of its
                // counter and the move of its totals.
                const std::optional<StockCard> locked = lockStoredCard(db, company, sira);
                if (locked) {
                    db::requireUnchangedSince(locked->value(QString::fromLatin1(db::kChangeCounterColumn)),
                                              card.value(QString::fromLatin1(db::kChangeCounterColumn)));
                    if (auto failed = checkLockedUnits(db, company, *locked, card)) {
                        ctx.prompter().information(failed->message);
                        result.refused = failed;
                        return false;
                    }
                }
                appendAuditRow(
                    db, {company, ctx.clock().now(), QStringLiteral("DÜZELTİLDİ"), kScreen, login.UserName,
                         auditText(code, name, " İsimli Stokta Düzenleme Yapıldı")});
                updateCardRow(db, card, sira, mark);
                set(card, "SIRA", sira);
                const EntryDelta delta = writeOpeningLines(db, company, card, lines);
                if (locked)
                    applyEntryDelta(db, company, sira, delta);
            } else {
                // The opening lines go first, so their numbers are taken before the card is; the new row then
                // moves by what they give, by the rule every card moves by.
                const EntryDelta delta = writeOpeningLines(db, company, card, lines);
                sira = insertCardRow(db, card, mark);
                applyEntryDelta(db, company, sira, delta);
                set(card, "SIRA", sira);
                appendAuditRow(db, {company, ctx.clock().now(), QStringLiteral("EKLENDİ"), kScreen,
                                    login.UserName, auditText(code, name, " İsimli Stok Eklendi")});
            }
            transaction.commit();
            return true;
        });
    } catch (...) {
        // A save that failed leaves the window's lines as they were before it: a line it took as saved may
        // not be stored, and the next save would drop it. Lines a save whose commit went unanswered did
        // store are taken over when the card is read back (adoptOpeningLinesSavedWith).
        lines = checkedLines;
        throw;
    }
    if (!written)
        return result;
    result.saved = true;
    result.sira = sira;

    if (salePriceChanged)
        pushPriceToRegister(ctx, {code, name, vatRateText(card.value(QStringLiteral("KDV"))),
                                  text(card, "BIRIM"), num(card, "SFIYAT1TEMP")});
    return result;
}

bool deleteStockCard(session::FormContext& ctx, const StockCard& card, const QString& code) {
    const auto& login = ctx.sirketBilgileri();
    if (!session::mayDeleteRecords(login.YETKI)) {
        ctx.prompter().information(QStringLiteral("Kayıt Silme Yetkiniz Yok"));
        return false;
    }
    if (code.isEmpty()) {
        ctx.prompter().information(QStringLiteral("Ekranda Silinecek Bilgi Yok"));
        return false;
    }
    db::Database& db = *ctx.database();
    const QString company = login.SIRKOD;
    const auto hasMovements = [&] {
        return db
            .scalar(QStringLiteral("SELECT 1 FROM stkdet WHERE SIRKOD = ? AND MALKODU = ? LIMIT 1"),
                    {company, code})
            .isValid();
    };
    const QString refusal = QStringLiteral(
        "Malzeme Kaydını Silmezsiniz Bağlı Hareketler Var  Silmek İçin Önce Hareketleri Silmelisiniz");
    if (hasMovements()) {
        ctx.prompter().information(refusal);
        return false;
    }
    if (!session::confirmDelete(ctx.prompter()))
        return false;
    QString name = text(card, "ADI");
    if (name.isEmpty())
        name = QStringLiteral(" ");
    db::Transaction transaction(db);
    // A document saved while the question was open must still keep its card; a card another window saved
    // since this one loaded it is not deleted from under that window's work.
    db::lockUnchangedRow(db, QStringLiteral("stok"), cardKey(company, num(card, "SIRA")),
                         card.value(QString::fromLatin1(db::kChangeCounterColumn)));
    if (hasMovements()) {
        ctx.prompter().information(refusal);
        return false;
    }
    appendAuditRow(db, {company, ctx.clock().now(), QStringLiteral("STOK SİLİNDİ"), kScreen, login.UserName,
                        auditText(code, name, " İsimli Stok Silindi")});
    db.exec(QStringLiteral("DELETE FROM stok WHERE SIRKOD = ? AND SIRA = ?"), {company, num(card, "SIRA")});
    transaction.commit();
    return true;
}

}  // namespace zitra::stock
