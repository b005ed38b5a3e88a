/*
 * Books a company's stock into the new year's database as slips: one opening slip for the central
 * warehouse, then transfers out of it. Quantities come from two places: the opening lines use
 * MEVCUT of the new database's cards, the transfers use warehouseBalances over the ending year's
 * lines. SlipWriter writes headers at once and hands lines to a RowBatch, which needs a flush
 * before the transaction ends. Refusals are settled before the transaction starts; warnings about
 * unknown warehouses and items without cards are gathered inside it.
 */
#include "tools/year-end/stock_carry_over.h"

#include <QHash>

#include "db/column_widths.h"
#include "db/row_probe.h"
#include "tools/year-end/row_batch.h"
#include "tools/year-end/stock_balances.h"

namespace zitra::year_end {

namespace {

// A card as read from the new database, with onHand at ten-thousandths. Barcode and groups stay
// QVariant, so a null is passed on as null and not as an empty text.
struct Card {
    QString code;
    QString name;
    QString unit;
    QVariant barcode;
    double onHand = 0;
    double price = 0;
    QVariant group, group1, group2;
};

// The card's price: its purchase price, else its first sales price, else nothing.
double cardPrice(const QVariantMap& row) {
    const double purchase = row.value("ALISFIYAT").toDouble();
    if (purchase != 0)
        return purchase;
    return row.value("SFIYAT1").toDouble();
}

// The order must match the value list in SlipWriter::line. RowBatch compares the counts alone, so
// two swapped columns would go through unnoticed.
const QStringList kLineColumns = {"SIRKOD",       "FISTUR",        "FISNO",
                                  "SIRA",         "FISTAR",        "FIRKOD",
                                  "MALKODU",      "MALKODUTEMP",   "MALADI",
                                  "MALADITEMP",   "BIRIMI",        "BARKODU",
                                  "BARKODUTEMP",  "MIKTAR",        "MIKTARTEMP",
                                  "FIYATI",       "DOVIZFIYATI",   "DOVIZFIYATITEMP",
                                  "ALISFIYATI",   "TUTAR",         "KDVSIZISKDUSTUTAR",
                                  "DOVIZTUTAR",   "BMIKTAR",       "BIRIMMIKTARTEMP",
                                  "DEPOKODU",     "GIRISDEPOKODU", "DOVIZTURU",
                                  "DOVIZKURU",    "STOKGRUPKODU",  "STOKGRUPKODU1",
                                  "STOKGRUPKODU2"};

// Writes the slips of one carry-over. It keeps references to the names and the request, so it must
// not outlive them, and it belongs inside the transaction that holds headers and lines together.
class SlipWriter {
  public:
    SlipWriter(db::Database& db, const YearDatabases& dbs, const CarryOverRequest& request)
        : db_(db),
          dbs_(dbs),
          request_(request),
          lines_(db, dbs.nextTable(QStringLiteral("stkdet")), kLineColumns) {}

    // The number is one above the highest of this company and type: 1 in an empty table, 8 when 7
    // exists. As the header is inserted at once, the next call for the same type already counts
    // it.
    double header(int type, double fromWarehouse, double toWarehouse) {
        const double number =
            db_.scalar(QStringLiteral(
                           "SELECT COALESCE(MAX(FISNO), 0) + 1 FROM %1 WHERE SIRKOD = ? AND FISTUR = ?")
                           .arg(dbs_.nextTable(QStringLiteral("stkfis"))),
                       {request_.company, type})
                .toDouble();
        db_.exec(QStringLiteral(
                     "INSERT INTO %1 (SIRKOD, FISTUR, FISNO, FISTAR, FIRKOD, DEPOKODU, GIRISDEPOKODU, "
                     "DOVIZTURU, DOVIZKUR, ACIKLAMA, USER) VALUES (?, ?, ?, ?, 0, ?, ?, 'TL', 1, ?, '1')")
                     .arg(dbs_.nextTable(QStringLiteral("stkfis"))),
                 {request_.company, type, number, request_.today, fromWarehouse, toWarehouse,
                  yearSlipDescription(request_.year)});
        return number;
    }

    // Amounts are in TL at rate 1, so the DOVIZ columns take the same figures: 12 pieces at 2.5
    // give 30 in TUTAR and in DOVIZTUTAR. BIRIMMIKTARTEMP is 1 because the quantity is already in
    // the card's main unit. The caller counts position from 1 within a slip.
    void line(int type, double number, int position, const Card& card, double quantity, double fromWarehouse,
              double toWarehouse) {
        const QString name =
            db::fitToColumn(db_, QStringLiteral("stkdet"), QStringLiteral("MALADI"), card.name);
        const QString unit =
            db::fitToColumn(db_, QStringLiteral("stkdet"), QStringLiteral("BIRIMI"), card.unit);
        const double amount = quantity * card.price;
        lines_.add({request_.company,
                    type,
                    number,
                    position,
                    request_.today,
                    0,
                    card.code,
                    card.code,
                    name,
                    name,
                    unit,
                    card.barcode,
                    card.barcode,
                    quantity,
                    quantity,
                    card.price,
                    card.price,
                    card.price,
                    card.price,
                    amount,
                    amount,
                    amount,
                    1,
                    1,
                    fromWarehouse,
                    toWarehouse,
                    QStringLiteral("TL"),
                    1,
                    card.group,
                    card.group1,
                    card.group2});
    }

    void flush() { lines_.flush(); }

  private:
    db::Database& db_;
    const YearDatabases& dbs_;
    const CarryOverRequest& request_;
    RowBatch lines_;
};

QString cardlessWarning(const QString& code, const QString& name) {
    return QStringLiteral(
               "Stok kartına sahip olmayan malzeme hareketi tespit edildi!\n"
               "Aşşağıda belirtilen kartsız malzeme devir işlemine dahil edilmeyecektir!\n"
               "MALZEME KODU:%1 MALZEME ADI:%2")
        .arg(code, name);
}

}  // namespace

StepResult carryOverStock(db::Database& db, const YearDatabases& dbs, const CarryOverRequest& request,
                          const StepProgress& progress) {
    StepResult result;
    const QString description = yearSlipDescription(request.year);
    // The opening slip is recognised by type 219 and the year's description, so a change to the
    // text of yearSlipDescription would let a second run through.
    if (db::anyRow(db,
                   QStringLiteral("%1 WHERE SIRKOD = ? AND FISTUR = 219 AND ACIKLAMA = ?")
                       .arg(dbs.nextTable(QStringLiteral("stkfis"))),
                   {request.company, description})) {
        result.refused = true;
        result.message =
            QStringLiteral("Bu şirketin stok devri yapılmış: %1 yeni yılın veritabanında mevcut!")
                .arg(description);
        return result;
    }

    std::vector<Card> cards;
    // The index holds positions and not pointers, because cards still grows and may move its
    // elements. The pointers in onHand are taken after the vector is complete.
    QHash<QString, qsizetype> cardIndex;
    for (const QVariantMap& row :
         db.rows(QStringLiteral(
                     "SELECT KODU, ADI, BIRIM, BARKODU, MEVCUT, ALISFIYAT, SFIYAT1, GRUPKODU, GRUPKODU1, "
                     "GRUPKODU2 FROM %1 WHERE SIRKOD = ? ORDER BY KODU")
                     .arg(dbs.nextTable(QStringLiteral("stok"))),
                 {request.company})) {
        // Rounding MEVCUT turns a remainder such as 0.00004 into zero, which keeps the card out of
        // the opening slip.
        Card card{row.value("KODU").toString(),
                  row.value("ADI").toString(),
                  row.value("BIRIM").toString(),
                  row.value("BARKODU"),
                  money::Money::fromDouble(row.value("MEVCUT").toDouble()).toDouble(),
                  cardPrice(row),
                  row.value("GRUPKODU"),
                  row.value("GRUPKODU1"),
                  row.value("GRUPKODU2")};
        cardIndex.insert(card.code, qsizetype(cards.size()));
        cards.push_back(std::move(card));
    }
    std::vector<const Card*> onHand;
    for (const Card& card : cards)
        if (card.onHand > 0)
            onHand.push_back(&card);
    if (onHand.empty()) {
        result.refused = true;
        result.message = QStringLiteral("Devri yapılabilecek mevcutlu stok bulunamadı!");
        return result;
    }

    inCarryOverTransaction(db, [&] {
        SlipWriter slips(db, dbs, request);
        progress.phase(QStringLiteral("Merkez Depo Devrediliyor..."));
        progress.percent(0);
        // The opening stock goes into the central warehouse, out of which the transfers below move it: a
        // company whose lowest warehouse code is 1 keeps its stock there, not in a warehouse 0 it never made.
        const double central = centralWarehouse(db, dbs, request.company);
        const double opening = slips.header(219, central, 0);
        for (qsizetype i = 0; i < qsizetype(onHand.size()); ++i) {
            slips.line(219, opening, int(i + 1), *onHand[size_t(i)], onHand[size_t(i)]->onHand, central, 0);
            // With 450 cards the gauge moves at 200, 400 and 450.
            if ((i + 1) % 200 == 0 || i + 1 == qsizetype(onHand.size()))
                progress.percent(gaugePercent(i + 1, qsizetype(onHand.size())));
        }
        // Needed here and not just at the end: with a single warehouse the lambda returns below
        // without another flush, and the waiting lines would be lost.
        slips.flush();

        progress.phase(QStringLiteral("Depo Bazında Malzemeler Ayrıştırılıyor..."));
        progress.percent(0);
        WarehouseBalances balances = warehouseBalances(db, dbs, request.company);
        result.warnings = balances.warnings;
        // The return leaves the lambda and not carryOverStock, so the gauge is still reset and the
        // result handed back.
        if (balances.warehouses.size() <= 1) {
            result.message = QStringLiteral("Depo Devir İşlemi Tamamlandı.");
            return;
        }

        progress.phase(QStringLiteral("Depolar düzenleniyor..."));
        progress.percent(100);
        progress.phase(QStringLiteral("Mevcut Malzemeler Depolar Üzerinden Giriş Kayıtları Yapılıyor..."));
        progress.percent(0);
        QStringList cardless;
        const qsizetype transferWarehouses = qsizetype(balances.warehouses.size()) - 1;
        // Starts at 1, as [0] is the central warehouse.
        for (qsizetype w = 1; w <= transferWarehouses; ++w) {
            const double code = balances.warehouses[size_t(w)].code;
            const auto& items = balances.left[code];
            double number = 0;
            int position = 0;
            for (const auto& [item, left] : items) {
                const auto found = cardIndex.constFind(item);
                // The match is exact, so a code differing in letter case counts as having no card.
                // An item is listed once even when several warehouses hold it.
                if (found == cardIndex.constEnd()) {
                    if (!cardless.contains(item))
                        cardless << item;
                    continue;
                }
                // The header waits for the first item with a card, so a warehouse with nothing to
                // move gets no empty slip. A transfer of 30 out of an opening 100 leaves 70 in the
                // central warehouse.
                if (position == 0)
                    number = slips.header(233, central, code);
                slips.line(233, number, ++position, cards[size_t(*found)], left.toDouble(), central, code);
            }
            slips.flush();
            progress.percent(gaugePercent(w, transferWarehouses));
        }
        for (const QString& item : cardless) {
            // COALESCE matches the grouping in warehouseBalances, where a null MALKODU becomes an
            // empty text; a plain comparison would miss those lines.
            const QString name =
                db.scalar(
                      QStringLiteral("SELECT MALADI FROM %1 WHERE SIRKOD = ? AND COALESCE(MALKODU, '') = ? "
                                     "ORDER BY FISTUR, FISNO, SIRA LIMIT 1")
                          .arg(dbs.currentTable(QStringLiteral("stkdet"))),
                      {request.company, item})
                    .toString();
            result.warnings << cardlessWarning(item, name);
        }
        progress.phase(QStringLiteral("Stok devri tamamlandı."));
        result.message = QStringLiteral("Stok devri tamamlandı.");
    });
    progress.percent(0);
    return result;
}

}  // namespace zitra::year_end
