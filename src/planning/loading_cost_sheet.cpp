/*
 * Works out what a loading cost, on a header and lines held in memory; the database is only read
 * here. A recall finds the loading by company, buyer and batch, takes over its header, then
 * appends fruit lines, a heading, pallet and crate lines and labour lines, each priced from a
 * contract or a stock card. The spread then adds up the amounts and divides them by the counts the
 * recall put in the header, so it depends on those being filled. The remaining functions serve
 * single entries typed in a line.
 */
#include "planning/loading_cost_sheet.h"

#include <algorithm>

#include "db/db_error.h"
#include "db/row_values.h"
#include "text/source_text.h"

namespace zitra::planning {

namespace {

using text::s;

// The header columns the loading's header gives the sheet unchanged.
const char* const kLoadingColumns[] = {"HESAPTURU",
                                       "FIRMAGRUPKODU",
                                       "FIRMAALTGRUPKODU1",
                                       "FIRMAALTGRUPKODU2",
                                       "FIRMAALTGRUPKODU3",
                                       "FIRKODTEMP",
                                       "FIRMAADITEMP",
                                       "FIRKOD",
                                       "FIRMAADI",
                                       "AFIRKOD",
                                       "AFIRMAADI",
                                       "AFIRKODTEMP",
                                       "AFIRMAADITEMP",
                                       "PALET",
                                       "BURUTKG",
                                       "KASA",
                                       "PALETDARA",
                                       "KASADARASI",
                                       "TOPLAMDARA",
                                       "NETKG",
                                       "PLAKA",
                                       "NAKLIYECI",
                                       "SOFOR",
                                       "SOFORTELEFON"};

double sheetNum(const SheetRow& row, const char* column) {
    return db::number(row, column);
}

SheetOutcome sheetRefusal(const char* message, const char* field = "") {
    return {s(message), s(field)};
}

// The stock card's columns of the company's code; none when the card is not on file.
std::optional<QVariantMap> sheetCard(db::Database& db, const QString& company, const QString& code) {
    // Spaces alone count as no code, but the code is otherwise looked up just as passed; a caller
    // that wants it trimmed does so itself, as stockCodeEntered does.
    if (code.trimmed().isEmpty())
        return std::nullopt;
    const auto rows = db.rows(
        QStringLiteral("SELECT ADI, ORTALISFIYATI, ALISFIYAT, SONSATISFIYATI FROM stok WHERE SIRKOD = ? AND "
                       "KODU = ? LIMIT 1"),
        {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// A missing card gives a price of 0, so its line still appears in the sheet, with an amount of 0.
double cardFigure(const std::optional<QVariantMap>& card, const char* column) {
    return card ? card->value(s(column)).toDouble() : 0.0;
}

// The price of the producer's orchard contract for the product (the latest contract of the two); none
// without one.
std::optional<double> contractPrice(db::Database& db, const QString& company, const QString& product,
                                    double producer) {
    // The highest SOZLESMENO counts as the latest contract, and only that one is read.
    const auto rows =
        db.rows(QStringLiteral("SELECT FIYAT, KABALAFIYAT FROM sozlesmebahce WHERE SIRKOD = ? "
                               "AND MALKODU = ? AND FIRKOD = ? ORDER BY SOZLESMENO DESC LIMIT 1"),
                {company, product, producer});
    if (rows.empty())
        return std::nullopt;
    const double price = rows.front().value(QStringLiteral("FIYAT")).toDouble();
    // FIYAT wins when it is above 0, otherwise KABALAFIYAT is taken: 0 and 1.8 give 1.8. The
    // result is a price even when it is 0, which differs from having no contract at all.
    return price > 0 ? price : rows.front().value(QStringLiteral("KABALAFIYAT")).toDouble();
}

// The values are laid over the stamped new line, so a column present in both takes the passed
// value. Each line is pushed before the next is made, which lets the numbering count on.
void appendSheetLine(CostSheet& sheet, const SheetRow& values) {
    SheetRow line = newLine(sheet);
    line.insert(values);
    sheet.lines.push_back(line);
}

// One line per producer, product, crate type and tare weights, so the same fruit of one producer
// in crates of 0.5 and 0.8 tare gives two lines. Crate tare is per crate and is multiplied by the
// count: 40 crates at 0.5 make 20.
void fruitLines(db::Database& db, const QString& company, CostSheet& sheet, const QVariantList& scope) {
    const auto groups =
        db.rows(QStringLiteral(
                    "SELECT UFIRKOD, UFIRMAADI, MALKODU, MALADI, COUNT(PMALKODU) AS PALETLER, "
                    "SUM(PALETDARA) AS PALETDARALARI, SUM(KASADARA * ADET) AS KASADARALARI, "
                    "SUM(ADET) AS KASALAR, SUM(BURUT) AS BURUTLAR, SUM(DARA) AS DARALAR, SUM(NET) AS NETLER "
                    "FROM kantargirispalet WHERE SIRKOD = ? AND FIRKOD = ? AND PARTNO = ? "
                    "GROUP BY UFIRKOD, UFIRMAADI, KMALKODU, KMALADI, MALKODU, MALADI, KASADARA, PALETDARA "
                    "ORDER BY UFIRKOD, MALKODU, KMALKODU, KASADARA, PALETDARA"),
                scope);
    for (const QVariantMap& group : groups) {
        const auto g = [&group](const char* column) { return group.value(s(column)); };
        const QString product = g("MALKODU").toString();
        const double net = g("NETLER").toDouble();
        const auto card = sheetCard(db, company, product);
        // The card's average sales price is the fallback for fruit bought without a contract.
        double price = cardFigure(card, "ORTALISFIYATI");
        // The fruit is priced from its own producer's contract where there is one.
        if (const auto contract = contractPrice(db, company, product, g("UFIRKOD").toDouble()))
            price = *contract;
        // The amount is net weight times price, so 1000 kg at 2.5 gives 2500; gross and tare are
        // carried for display and do not enter it.
        appendSheetLine(sheet, {{"AMBADI", g("UFIRMAADI")},
                                {"MALKODU", product},
                                {"MALADI", g("MALADI")},
                                {"PALETSAYISI", g("PALETLER")},
                                {"BURUTKG", g("BURUTLAR")},
                                {"PARACASAYISI", g("KASALAR")},
                                {"PALETDARASI", g("PALETDARALARI")},
                                {"KASADARASI", g("KASADARALARI")},
                                {"TOPLAMDARA", g("DARALAR")},
                                {"NETMIKTAR", net},
                                {"SATISFIYATI", price},
                                {"SATISTUTARI", net * price}});
    }
}

// Lines of a count priced at the card's `priceColumn`; `nameSuffix` follows the name, `keepsCode` whether the
// line keeps the card's code.
void countedLines(db::Database& db, const QString& company, CostSheet& sheet, const QString& sql,
                  const QVariantList& scope, const char* priceColumn, const QString& nameSuffix,
                  bool keepsCode) {
    // The query must name its columns KOD, AD and SAYI, and take company, buyer and batch in that
    // order, as `scope` holds them.
    for (const QVariantMap& row : db.rows(sql, scope)) {
        const QString code = row.value(QStringLiteral("KOD")).toString();
        const double count = row.value(QStringLiteral("SAYI")).toDouble();
        const double price = cardFigure(sheetCard(db, company, code), priceColumn);
        // The code has already served to find the price, even where the line does not keep it. A
        // count of 20 at 150 gives an amount of 3000.
        appendSheetLine(sheet, {{"MALKODU", keepsCode ? QVariant(code) : QVariant()},
                                {"MALADI", row.value(QStringLiteral("AD")).toString() + nameSuffix},
                                {"NETMIKTAR", count},
                                {"SATISFIYATI", price},
                                {"SATISTUTARI", count * price}});
    }
}

}  // namespace

SheetRow newLine(const CostSheet& sheet) {
    double highest = 0;
    // Counting from the highest number rather than the number of lines avoids duplicates where
    // there are gaps: after 1, 2 and 4 comes 5.
    for (const SheetRow& line : sheet.lines) highest = std::max(highest, sheetNum(line, "SIRA"));
    const SheetRow& h = sheet.header;
    return {{"SIRKOD", h.value("SIRKOD")},
            {"FISNO", h.value("FISNO")},
            {"SIRA", highest + 1},
            {"TARIH", h.value("TARIH")},
            {"ALICIFIRKOD", h.value("FIRKOD")},
            {"ALT_ALICIFIRKOD", h.value("AFIRKOD")},
            {"PARTINO", h.value("PARTINO")}};
}

// A name alone is enough to keep a line, which is how the heading without code or quantity
// survives. Without a name, a line needs both a code and a quantity other than 0.
bool idleLine(const SheetRow& line) {
    return db::blank(line, "MALADI") && (sheetNum(line, "NETMIKTAR") == 0 || db::blank(line, "MALKODU"));
}

// Fills the sheet from the first loading, by FISNO, of the header's buyer and batch. The pallet
// and labour queries go by buyer and batch alone, so they cover the whole batch even if it has
// several loadings.
SheetOutcome loadingRecall(db::Database& db, const QString& company, CostSheet& sheet) {
    SheetRow& header = sheet.header;
    if (db::blank(header, "PARTINO"))
        return sheetRefusal("Parti No Belirtmelisiniz", "PARTINO");
    if (sheetNum(header, "FIRKOD") == 0)
        return sheetRefusal("Önce Alıcı Belirtmelisiniz", "FIRKOD");
    // One line is still allowed and is kept ahead of the recalled ones, unless it turns out idle
    // in the clean-up at the end.
    if (sheet.lines.size() >= 2)
        return sheetRefusal("Ekranda İşlem Bekleyen Maliyet Var");
    const QVariantList scope{company, header.value("FIRKOD"), header.value("PARTINO").toString()};
    try {
        const auto loadings =
            db.rows(QStringLiteral("SELECT * FROM yuklemeana WHERE SIRKOD = ? AND FIRKOD = ? "
                                   "AND PARTINO = ? ORDER BY FISNO LIMIT 1"),
                    scope);
        if (loadings.empty())
            return sheetRefusal("Yükleme Bilgisi Bulunamadı", "PARTINO");
        // Everything is built on a copy that replaces the sheet only at the end; a query failing
        // halfway would otherwise leave a new header over incomplete lines.
        CostSheet work = sheet;
        for (const char* column : kLoadingColumns)
            work.header.insert(s(column), loadings.front().value(s(column)));
        // Comes after the header columns, because newLine stamps the buyers from the header and
        // the second buyer, AFIRKOD, is brought in by the loading.
        fruitLines(db, company, work, scope);
        // A heading that parts the fruit from the materials and labour below it.
        appendSheetLine(work, {{"MALADI", s("KULLANILAN MALZEMELER")}});
        countedLines(db, company, work,
                     QStringLiteral("SELECT PMALKODU AS KOD, PMALADI AS AD, COUNT(PMALKODU) AS SAYI FROM "
                                    "kantargirispalet WHERE SIRKOD = ? AND FIRKOD = ? AND PARTNO = ? "
                                    "GROUP BY PMALKODU, PMALADI ORDER BY PMALKODU"),
                     scope, "ALISFIYAT", {}, true);
        countedLines(db, company, work,
                     QStringLiteral("SELECT KMALKODU AS KOD, KMALADI AS AD, SUM(ADET) AS SAYI FROM "
                                    "kantargirispalet WHERE SIRKOD = ? AND FIRKOD = ? AND PARTNO = ? "
                                    "GROUP BY KMALKODU, KMALADI ORDER BY KMALKODU"),
                     scope, "ALISFIYAT", {}, true);
        countedLines(db, company, work,
                     QStringLiteral("SELECT MALKODU AS KOD, MALADI AS AD, SUM(NETMIKTAR) AS SAYI FROM "
                                    "yuklemetoplam WHERE SIRKOD = ? AND ALICIFIRKOD = ? AND PARTINO = ? "
                                    "GROUP BY MALKODU, MALADI ORDER BY MALKODU"),
                     scope, "SONSATISFIYATI", s("_ İŞÇİLİK"), false);
        // Dropping lines here can leave gaps in SIRA; takeSheet gives the rows the editor's own
        // numbers.
        work.lines.erase(std::remove_if(work.lines.begin(), work.lines.end(), idleLine), work.lines.end());
        sheet = std::move(work);
    } catch (const db::DbError& error) {
        // The database's message is handed on with the third field set, which tells this outcome
        // from the refusals above.
        return {error.message(), {}, true};
    }
    return {};
}

// Reads the pallet, crate and net weight counts from the header, not from the lines, so editing a
// line's quantity changes the total through its amount but not the divisors.
void costSpread(CostSheet& sheet) {
    if (sheet.lines.size() < 2)
        return;
    double total = 0;
    for (const SheetRow& line : sheet.lines) total += sheetNum(line, "SATISTUTARI");
    SheetRow& h = sheet.header;
    // With a total of 12000, 20 pallets cost 600 each; a count of 0 gives 0 instead of a division
    // by zero.
    const auto per = [total](double count) { return count == 0 ? 0.0 : total / count; };
    h.insert(QStringLiteral("SATISTUTARI"), total);
    h.insert(QStringLiteral("PALETMALYET"), per(sheetNum(h, "PALET")));
    h.insert(QStringLiteral("KASAMALIYET"), per(sheetNum(h, "KASA")));
    h.insert(QStringLiteral("KGMALYET"), per(sheetNum(h, "NETKG")));
}

bool stockCodeEntered(db::Database& db, const QString& company, SheetRow& line) {
    const auto card = sheetCard(db, company, line.value(QStringLiteral("MALKODU")).toString().trimmed());
    if (!card)
        return false;
    const QString name = card->value(QStringLiteral("ADI")).toString();
    // The item is recognised by its card name, not by its code, so entering the code of the same
    // item again keeps the quantity.
    if (line.value(QStringLiteral("MALADI")).toString() != name) {
        db::put(line, "NETMIKTAR", 0);
        db::put(line, "SATISFIYATI", 0);
        db::put(line, "SATISTUTARI", 0);
    }
    // Set after the clearing above, so that the card's purchase price replaces the 0 just put
    // there.
    line.insert(QStringLiteral("MALADI"), name);
    line.insert(QStringLiteral("SATISFIYATI"), cardFigure(card, "ALISFIYAT"));
    return true;
}

bool stockCardOnFile(db::Database& db, const QString& company, const QString& code) {
    return sheetCard(db, company, code).has_value();
}

// Net 500 at a price of 2.4 gives 1200. An entered 0 leaves the amount standing, which lets a line
// carry an amount typed without a quantity or price.
void lineFigureEntered(SheetRow& line, const QString& column) {
    if (line.value(column).toDouble() != 0)
        db::put(line, "SATISTUTARI", sheetNum(line, "NETMIKTAR") * sheetNum(line, "SATISFIYATI"));
}

}  // namespace zitra::planning
