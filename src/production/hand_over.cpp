/*
 * Turns a production order into stock slips in memory; it reads warehouse names and stock cards
 * but writes nothing. prepareSlips takes the order's rows, brings each to a common set of figures
 * and lets one line builder produce the stock columns, so input and output lines are filled alike.
 * Every slip starts from the same warehouse request and gets its own description. The comparison
 * at the end tells whether two such preparations agree, down to each column of each line.
 */
#include "production/hand_over.h"

#include <algorithm>

#include "card_form/card_editor_form.h"
#include "db/row_values.h"
#include "format/number_text.h"
#include "text/source_text.h"

namespace zitra::production {

using db::number;
using text::s;

namespace {

// The figures a hand-over line takes from its source row.
struct LineSource {
    // inputSource and outputSource fill these fields by position, so a change of their order here
    // must be made in both lists too.
    QVariant code;
    QVariant name;
    double barcode = 0;
    QVariant unit;
    double vat = 0;
    double quantity = 0;
    double price = 0;
    double amount = 0;
};

// Gives 0 instead of dividing by a zero quantity; an amount of 250 for 4 units gives 62.5.
double perUnit(double amount, double quantity) {
    return quantity == 0 ? 0 : amount / quantity;
}

// Holds what the lines of one order share: company, day, currency and batch number. The database
// and the context are kept by reference, so both must outlive the builder.
class LineBuilder {
  public:
    LineBuilder(db::Database& db, const HandOverContext& context, double batch)
        : db_(db), context_(context), batch_(batch) {}

    // Builds one stock line as column and value pairs. The sequence is the line's number within
    // its own slip, and each call looks up the stock card again.
    QVariantMap line(double type, int sequence, const LineSource& source, bool receiptOfMain) {
        QVariantMap row;
        const auto set = [&row](const char* column, const QVariant& value) {
            row.insert(QString::fromLatin1(column), value);
        };
        set("KAYIT", 2.0);
        set("SIRKOD", context_.company);
        set("FISTUR", type);
        set("FISTAR", context_.workDate);
        set("MALKODU", source.code);
        set("MALADI", source.name);
        set("BARKODU", source.barcode);
        set("BIRIMI", source.unit);
        set("KDV", source.vat);
        set("MIKTAR", source.quantity);
        set("FIYATI", source.price);
        set("TUTAR", source.amount);
        set("POZISYON", batch_);
        set("SIRA", double(sequence));
        set("DOVIZTURU", context_.currency);
        for (const char* column : {"FIRKOD", "SATICIKODU", "HESAPTURU", "MERKEZHESAP", "FIRMAGRUPKODU",
                                   "FIRMAALTGRUPKODU", "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2"})
            set(column, 0.0);
        const QVariantMap card = stockCard(source.code.toString());
        set("STOKGRUPKODU", number(card, "GRUPKODU"));
        set("STOKGRUPKODU1", number(card, "GRUPKODU1"));
        // Without a stock card this column is left out of the line altogether, whereas the other
        // group columns are set either way.
        if (!card.isEmpty())
            set("STOKGRUPKODU2", number(card, "GRUPKODU2"));
        set("Uretici", number(card, "URETICIKODU"));
        // The lines are in the company's own currency: its rate is 1.
        set("DOVIZFIYATI", source.price);
        set("DOVIZTUTAR", source.amount);
        set("DOVIZKURU", 1.0);
        // The tax is added on top of the amount: a rate of 20 on 150 gives 30 and a line total of
        // 180. With a zero amount KDVTUT is not set at all, while the total is still written as 0.
        const double tax = source.amount != 0 ? source.vat * source.amount / 100 : 0;
        if (source.amount != 0)
            set("KDVTUT", tax);
        set("KDVSIZISKDUSTUTAR", source.amount);
        set("TOPLAMSATIRTUTARI", tax + source.amount);
        if (receiptOfMain) {
            set("BMIKTAR", source.quantity);
            set("FARK", 0.0);
        }
        return row;
    }

  private:
    // Returns an empty map when the company has no card for the code, which the caller uses to
    // tell the two cases apart.
    QVariantMap stockCard(const QString& code) {
        const auto rows =
            db_.rows(QStringLiteral("SELECT `GRUPKODU`, `GRUPKODU1`, `GRUPKODU2`, `URETICIKODU` FROM "
                                    "`stok` WHERE `SIRKOD` = ? AND `KODU` = ?"),
                     {context_.company, code});
        return rows.empty() ? QVariantMap() : rows.front();
    }

    db::Database& db_;
    const HandOverContext& context_;
    double batch_;
};

// Quantity and amount are passed in because one input row serves two slips: its consumed figures
// for the consumption, its waste figures for the waste. The unit price is the row's own in both
// cases.
LineSource inputSource(const QVariantMap& row, double quantity, double amount) {
    return {row.value(QStringLiteral("MALZEME_KODU")),
            row.value(QStringLiteral("MALZEME_ADI")),
            number(row, "BARKODU"),
            row.value(QStringLiteral("BIRIM")),
            number(row, "KDV"),
            quantity,
            number(row, "BIRIM_FIYAT"),
            amount};
}

// Barcode and price come from the caller, since they differ by slip: the receipt of the main
// product uses that row's barcode, the by-products and the main product's waste use the one in the
// order's header. The price is worked out from amount and quantity.
LineSource outputSource(const QVariantMap& row, double barcode, double quantity, double price,
                        double amount) {
    return {row.value(QStringLiteral("MALZEME_KODU")),
            row.value(QStringLiteral("MALZEME_ADI")),
            barcode,
            row.value(QStringLiteral("BIRIM")),
            number(row, "KDV"),
            quantity,
            price,
            amount};
}

}  // namespace

std::vector<ProductionSlip> prepareSlips(db::Database& db, const HandOverContext& context,
                                         const RecipeDocument& order) {
    const double batch = number(order.header, "PARTINO");
    const QString batchText = format::formatGeneral(batch);
    LineBuilder builder(db, context, batch);
    session::UGUretimAmbarTransfer_ warehouses;
    // back() needs at least one row. Without inputs the warehouse fields keep the values the
    // request type starts with.
    if (!order.inputs.empty()) {
        const QVariantMap& last = order.inputs.back();
        warehouses.DEPOKODU = number(last, "DEPO_KODU");
        // The same warehouse stands on both sides of the request, by code and by name.
        warehouses.GIRISDEPOKODU = warehouses.DEPOKODU;
        const auto name =
            db.scalar(QStringLiteral("SELECT `ADI` FROM `ambar` WHERE `SIRKOD` = ? AND `KODU` = ?"),
                      {context.company, warehouses.DEPOKODU});
        warehouses.DepoAdi = name.toString();
        warehouses.GirisDepoAdi = warehouses.DepoAdi;
    }
    // Copies the warehouses into a new request each time, so setting one slip's description does
    // not touch another's. The words begin with a space because the batch number is put in front
    // of them.
    const auto slip = [&](int preparation, double type, const char* words) {
        ProductionSlip prepared{type, preparation, warehouses, {}};
        prepared.request.ACIKLAMA = batchText + s(words);
        return prepared;
    };
    const char* receiptWords = " Parti Numaralı Üretim Girişi";
    const char* wasteWords = " Parti Numaralı Üretim Fire Çıkışı";
    const QVariantMap& main = order.mainProduct;
    const double headerBarcode = number(order.header, "BARKODU");
    std::vector<ProductionSlip> slips;

    ProductionSlip receipt = slip(1, kProductionReceipt, receiptWords);
    const double made = number(main, "MIKTAR");
    const double cost = number(main, "TOPLAM_MALIYET");
    // The receipt has a single line whose price is the total cost spread over the quantity made: a
    // cost of 500 for 20 pieces gives 25 each. Only this line passes true, which adds BMIKTAR and
    // FARK.
    receipt.lines.push_back(
        builder.line(kProductionReceipt, 1,
                     outputSource(main, number(main, "BARKODU"), made, perUnit(cost, made), cost), true));
    slips.push_back(receipt);

    ProductionSlip consumption = slip(2, kConsumption, " Parti Numaralı Üretim Sarf Çıkışı");
    for (const QVariantMap& input : order.inputs)
        consumption.lines.push_back(
            builder.line(kConsumption, int(consumption.lines.size()) + 1,
                         inputSource(input, number(input, "MIKTAR"), number(input, "TUTAR")), false));
    slips.push_back(consumption);

    ProductionSlip inputWaste = slip(3, kWaste, wasteWords);
    for (const QVariantMap& input : order.inputs)
        if (number(input, "FIREMIKTARI") != 0)
            inputWaste.lines.push_back(builder.line(
                kWaste, int(inputWaste.lines.size()) + 1,
                inputSource(input, number(input, "FIREMIKTARI"), number(input, "FIRETUTARI")), false));
    if (!inputWaste.lines.isEmpty())
        slips.push_back(inputWaste);

    ProductionSlip byProducts = slip(4, kProductionReceipt, receiptWords);
    for (const QVariantMap& row : order.byProducts) {
        const double quantity = number(row, "FIRE_MIKTARI");
        // Rows without a quantity are skipped before any line is built, so a slip of such rows
        // alone stays empty and is not added.
        if (quantity == 0)
            continue;
        const double amount = number(row, "FIRE_TUTARI");
        byProducts.lines.push_back(builder.line(
            kProductionReceipt, int(byProducts.lines.size()) + 1,
            outputSource(row, headerBarcode, quantity, perUnit(amount, quantity), amount), false));
    }
    if (!byProducts.lines.isEmpty())
        slips.push_back(byProducts);

    const double mainWaste = number(main, "FIRE_MIKTARI");
    if (mainWaste != 0) {
        // The preparation number stays 5 even when earlier slips were left out, so it names the
        // kind of slip and not its index in the result.
        ProductionSlip waste = slip(5, kWaste, wasteWords);
        const double amount = number(main, "FIRE_TUTARI");
        waste.lines.push_back(builder.line(
            kWaste, 1, outputSource(main, headerBarcode, mainWaste, perUnit(amount, mainWaste), amount),
            false));
        slips.push_back(waste);
    }
    return slips;
}

namespace {

// Goes through the columns of both lines, so one that only the second line has is compared as
// well; value() gives an invalid QVariant for the side that lacks it. Shared columns are checked
// twice, which does not change the result.
bool sameLine(const QVariantMap& a, const QVariantMap& b) {
    QStringList columns = a.keys();
    columns += b.keys();
    return std::all_of(columns.cbegin(), columns.cend(), [&](const QString& column) {
        return card_form::sameValue(a.value(column), b.value(column));
    });
}

// The sizes must be compared before the lines, because this form of std::equal reads as many
// elements from the second list as the first one holds.
bool sameSlip(const ProductionSlip& a, const ProductionSlip& b) {
    const session::UGUretimAmbarTransfer_& x = a.request;
    const session::UGUretimAmbarTransfer_& y = b.request;
    if (a.type != b.type || a.preparation != b.preparation || x.DEPOKODU != y.DEPOKODU ||
        x.GIRISDEPOKODU != y.GIRISDEPOKODU || x.DepoAdi != y.DepoAdi || x.GirisDepoAdi != y.GirisDepoAdi ||
        x.ACIKLAMA != y.ACIKLAMA || a.lines.size() != b.lines.size())
        return false;
    return std::equal(a.lines.cbegin(), a.lines.cend(), b.lines.cbegin(), sameLine);
}

}  // namespace

bool sameSlips(const std::vector<ProductionSlip>& a, const std::vector<ProductionSlip>& b) {
    // Given both end iterators, std::equal also returns false when the numbers of slips differ.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), sameSlip);
}

}  // namespace zitra::production
