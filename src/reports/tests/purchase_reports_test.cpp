// The purchase side's account reports: dispatch notes by invoicing, the evaluation of purchases and the
// accounts that received no purchase invoice.
#include "reports/purchase_idle_accounts.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "reports/account_sales.h"
#include "reports/reports_forms.h"
#include "reports/uninvoiced_sales.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownColumn;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

// Covers three purchase reports over shared accounts: the dispatch note list, the evaluation and
// the idle accounts. A test writes rows with note() or document(), runs a listing through the
// window or a direct call, and compares the grid, the summary values or the VAT rows. Document
// numbers rise with every call, so the order in which a test writes its notes decides the numbers
// it expects to see.
class PurchaseReportsTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/irsaliyelistesi.prt", "WRAPOR/caridegerlendirmeraporu.prt",
                 "WRAPOR/hareketgormeyencariler.prt"},
                {"irsstkfis", "stkfis", "firma", "satici", "hesapturu"});
        registerReportsForms(run.context.forms());
        // Accounts 100 and 200 share type 2, while 300 alone has type 3 and group 7, so a range on
        // either can single it out. Account 200 carries representative 6, for whom satici gets no
        // row.
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, SATICIKODU, HESAPTURU, FGRUP) VALUES "
            "(?, 100, 'TOPTANCI A', 5, 2, 0), (?, 200, 'TOPTANCI B', 6, 2, 0), (?, 300, 'TOPTANCI C', 5, 3, "
            "7)",
            {company(), company(), company()});
        db.exec("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 5, 'AHMET')", {company()});
    }
    // A dispatch note with its VAT slots: (rate, VAT) pairs, the base twice the VAT.
    void note(int type, double invoiceNumber, std::vector<std::pair<double, double>> vat,
              const QDate& date = kToday, double account = 100) {
        // The one number serves as both slip and dispatch note number, and the one date as both
        // dates. An invoiceNumber of 0 stands for a note that is not invoiced yet.
        ++number;
        QString sql = QStringLiteral(
            "INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FISTAR, FATNO, FIRKOD, FIRMAADI, "
            "GENTUT");
        QVariantList params{company(), type, number, number, date, date, invoiceNumber, account, "BELGE", 10};
        // Pair i fills the columns numbered i + 1, such as KDV1, KDV1TOP and KDV1KDVSIZMATRAH. The
        // values are appended in that same order, since they are bound by position.
        for (std::size_t i = 0; i < vat.size(); ++i) {
            sql += QStringLiteral(", KDV%1, KDV%1TOP, KDV%1KDVSIZMATRAH").arg(i + 1);
            params << vat[i].first << vat[i].second << vat[i].second * 2;
        }
        // One placeholder is in the literal and the rest are repeated: a single VAT pair makes 10
        // + 3 = 13 values, so one plus twelve. Counting from params keeps the two in step for any
        // number of pairs.
        sql += QStringLiteral(") VALUES (?") + QStringLiteral(", ?").repeated(int(params.size()) - 1) + ")";
        db.exec(sql, params);
    }
    void document(int type, double account, double total, const QDate& date = kToday,
                  const QString& owner = company()) {
        // The name stored on the document differs from every card's name, so a listing shows which
        // of the two it took.
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FISTAR, FIRKOD, FIRMAADI, FISTUT, NETFISTUT, GENTUT, "
            "MASRAF1) VALUES (?, ?, ?, ?, ?, 'BELGEDEKİ AD', ?, ?, ?, 1)",
            {owner, type, ++number, date, account, total, total, total});
    }
    // The template's `kdv` rows as "rate/base/VAT".
    QStringList vatRows() const {
        // A missing `kdv` dataset gives an empty list rather than a crash. The data sources stay
        // in a local because the dataset pointer is taken from them.
        QStringList rows;
        const report::DataSources data = form->datasets();
        const report::ReportDataset* kdv = data.find("kdv");
        for (int row = 0; kdv && row < kdv->rowCount(); ++row) {
            QStringList cells;
            // The order of the fields fixes the text: a rate of 18 with base 36 and VAT 18 reads
            // "18/36/18".
            for (const char* field : {"KDV", "KDVMAT", "KDVTUT"})
                cells << QString::number(kdv->value(row, kdv->fieldIndex(field)).toDouble());
            rows << cells.join('/');
        }
        return rows;
    }
};

TEST_F(PurchaseReportsTest, theNoteListChoosesByInvoiceNumberAndKind) {
    // These become notes 1 to 4: an uninvoiced purchase, one on invoice 44, an uninvoiced return,
    // and a purchase dated tomorrow that no listing below may show.
    note(220, 0, {{18, 9}});
    note(220, 44, {{18, 9}});
    note(221, 0, {{18, 9}});
    note(220, 0, {{18, 9}}, kToday.addDays(1));
    open(kUninvoicedPurchasesClass);
    EXPECT_EQ(form->windowTitle(), "Faturalaşmamış Alımlar-İrsaliyeler");
    click(form, "Listele");
    EXPECT_EQ(shownColumn(form->grid(), 0), QStringList{"1"});
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "SATINALMA İRSALİYELERİ");
    EXPECT_EQ(form->summary()["RAPORKRITERI"].toString(), "FATURALAŞMAMIŞ İRSALİYELER");
    // Choosing an option lists at once.
    click(form, "invoiced1");
    EXPECT_EQ(shownColumn(form->grid(), 0), QStringList{"2"});
    click(form, "invoiced2");
    EXPECT_EQ(shownColumn(form->grid(), 0), (QStringList{"1", "2"}));
    EXPECT_EQ(form->summary()["RAPORKRITERI"].toString(), "TÜMÜ");
    // The invoice choice still stands at all notes, so only the kind changes and the return, note
    // 3, is left.
    click(form, "kind1");
    EXPECT_EQ(shownColumn(form->grid(), 0), QStringList{"3"});
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "SATINALMA İADE İRSALİYELERİ");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());
}

TEST_F(PurchaseReportsTest, theNoteListsVatSummaryOpensUntaxedRatesOnlyAfterItsFirstNote) {
    const struct {
        // Each note carries 18 % with VAT 9 and base 18, plus the rates 8, 1 and 0 without VAT.
        // With one note only the taxed rate has a row. The second note doubles that row to 36 and
        // 18 and adds empty rows for 8 and 1, while rate 0 gets none in either case.
        int notes;
        QStringList rows;
    } cases[] = {{1, {"18/18/9"}}, {2, {"18/36/18", "8/0/0", "1/0/0"}}};
    for (const auto& c : cases) {
        // Notes of the case before would otherwise be added to this case's sums and change which
        // note is the first.
        zitra::testing::clearTables({"irsstkfis"});
        for (int i = 0; i < c.notes; ++i) note(220, 0, {{18, 9}, {8, 0}, {1, 0}, {0, 0}});
        open(kUninvoicedPurchasesClass);
        click(form, "Listele");
        EXPECT_EQ(vatRows(), c.rows) << c.notes;
        delete form.data();
    }
}

TEST_F(PurchaseReportsTest, theNoteListNamesAnUnknownSingleCodeAllAndSaysWhenNothingIsFound) {
    note(220, 0, {{18, 9}});
    open(kUninvoicedPurchasesClass);
    // No account type 9 exists in the fixture, so there is no name to show for the single code and
    // the heading falls back to "TÜMÜ".
    widget<QLineEdit>(form, "hesapTuruFrom")->setText("9");
    widget<QLineEdit>(form, "hesapTuruTo")->setText("9");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
    EXPECT_EQ(form->summary()["HESAPTURU"].toString(), "TÜMÜ");
    // The account bound was not typed by the test; the window holds the widest upper bound in it.
    EXPECT_EQ(widget<QLineEdit>(form, "cariTo")->text(), "999999999");
}

TEST_F(PurchaseReportsTest, theEvaluationSumsPurchasesAndSlipsOrReturnsAlonePerAccount) {
    // Three invoices of 10 and a slip of 5 make the 35,00 expected below. The return of 7 is not
    // subtracted, and kind 20 is not a purchase.
    for (int i = 0; i < 3; ++i) document(10, 100, 10);
    document(224, 100, 5);
    document(11, 100, 7);
    document(20, 100, 999);
    document(10, 200, 50, kToday.addDays(-1));  // before the period
    document(10, 200, 60, kToday, "002");       // another company's
    open(kPurchaseEvaluationClass);
    EXPECT_EQ(form->windowTitle(), "Cari Değerlendirme Raporu");
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 1), "TOPTANCI A");  // the card's name
    EXPECT_EQ(shownText(form->grid(), 0, 6), "35,00");
    EXPECT_EQ(form->summary()["FiltreTuru"].toString(), "ALIŞ ");
    // Kind 11 is now summed alone, so the same account shows 7,00 in place of 35,00.
    click(form, "kind1");
    click(form, "Listele");
    EXPECT_EQ(shownText(form->grid(), 0, 6), "7,00");
    EXPECT_EQ(form->summary()["FiltreTuru"].toString(), "ALIŞ İADE ");
    // Account 200 has a card and documents, but one is dated before the period and the other
    // belongs to another company, so nothing is left to list.
    widget<QLineEdit>(form, "cariFrom")->setText("200");
    widget<QLineEdit>(form, "cariTo")->setText("200");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
}

TEST_F(PurchaseReportsTest, anAccountIsIdleWithoutAPurchaseInvoiceInThePeriod) {
    document(10, 100, 1);                     // an invoice: not idle
    document(224, 200, 1);                    // a slip only: idle
    document(11, 200, 1);                     // a return only: idle
    document(10, 300, 1, kToday.addDays(1));  // a day after the end: idle
    PurchaseIdleRequest r;
    r.company = company();
    r.from = kToday;
    r.to = kToday;
    // All seven ranges start wide open, so only the period and the invoices decide who is idle.
    r.ranges.assign(7, {0, 999999999});
    const PurchaseIdleAccounts found = purchaseIdleAccounts(db, r);
    ASSERT_EQ(found.rows.size(), 2u);
    EXPECT_EQ(found.rows[0]["FIRKOD"].toLongLong(), 200);
    EXPECT_EQ(found.rows[0]["SATICIADI"].toString(), "Tanımsız");
    EXPECT_EQ(found.rows[0]["DURUM"].toString(), "0");
    EXPECT_EQ(found.rows[1]["FIRKOD"].toLongLong(), 300);
    EXPECT_EQ(found.rows[1]["SATICIADI"].toString(), "AHMET");
    EXPECT_EQ(found.rows[1]["DURUM"].toString(), "1");

    // The cards are narrowed on their own type and group; the invoices on the copies they carry.
    const struct {
        std::size_t range;
        AccountBounds bounds;
        QList<qint64> listed;
    } cases[] = {{0, {3, 3}, {300}}, {1, {7, 7}, {300}}, {6, {6, 6}, {200}}, {5, {100, 100}, {}}};
    for (const auto& c : cases) {
        // A fresh copy per case keeps the bounds of one case out of the next.
        PurchaseIdleRequest narrowed = r;
        narrowed.ranges[c.range] = c.bounds;
        QList<qint64> listed;
        for (const QVariantMap& row : purchaseIdleAccounts(db, narrowed).rows)
            listed << row["FIRKOD"].toLongLong();
        EXPECT_EQ(listed, c.listed) << c.range;
    }
}

TEST_F(PurchaseReportsTest, theIdleWindowCountsItsRowsAndIsQuietWhenEveryAccountBought) {
    document(10, 100, 1);
    open(kPurchaseIdleAccountsClass);
    click(form, "Listele");
    EXPECT_EQ(shownColumn(form->grid(), 0), (QStringList{"200", "300"}));
    EXPECT_EQ(shownText(form->grid(), 1, 3), "AHMET");
    // The footer under the account code is a count of rows, not a sum of the codes.
    EXPECT_EQ(widget<QLabel>(form, "footer_FIRKOD")->text(), "2");
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    // Now all three accounts have an invoice in the period. The grid empties without a message,
    // because accounts were found and none of them is idle.
    document(10, 200, 1);
    document(10, 300, 1);
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(shownRowCount(form->grid()), 0);

    // No account has type 9, so here not even an account is found, and that does bring a message.
    // The heading stays empty for the unknown code, unlike the note list, which writes "TÜMÜ".
    widget<QLineEdit>(form, "hesapTuruFrom")->setText("9");
    widget<QLineEdit>(form, "hesapTuruTo")->setText("9");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Belirtilen Kriterlere Uygun Kayıt Bulunamadı!"});
    EXPECT_EQ(form->summary()["HESAPTURU"].toString(), "");
}

}  // namespace
}  // namespace zitra::reports
