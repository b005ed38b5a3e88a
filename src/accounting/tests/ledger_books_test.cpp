// The books that preview at once: the rows they build and the pages the user sees.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <vector>

#include "accounting/cash_book.h"
#include "accounting/ledger_books.h"
#include "accounting_windows.h"
#include "report/prepared.h"
#include "report/preview_window.h"
#include "report/text_measure.h"
#include "ui/date_box.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::report_form::ReportForm;
using zitra::text::s;

namespace {

// Stores vouchers, opens a report window on a span of dates, presses "Listele" and looks at the
// result from two sides: the rows the window built and the texts placed on its preview pages.
// column() reads the rows and pages() the preview, so both need the click first. Several tests
// list again in the same window after changing its fields, and close the earlier preview before
// doing so.
struct LedgerDesk : zitra::accounting::test::AccountingRun {
    LedgerDesk() : AccountingRun({"100", "100.01", "320", "600"}, QDate(2026, 5, 31)) {}
    // Each tuple is an account code, its debit and its credit.
    static void voucher(int kind, const QDate& date,
                        std::vector<std::tuple<const char*, double, double>> lines) {
        store({kind, date, std::move(lines)});
    }
    ReportForm* open(const char* className, const QDate& from, const QDate& to) {
        ReportForm* window = report(className);
        EXPECT_NE(window, nullptr);
        widget<zitra::ui::DateBox>(window, "fromDate")->setDate(from);
        widget<zitra::ui::DateBox>(window, "toDate")->setDate(to);
        return window;
    }
    // The texts of all pages come as one flat list, so counting matches counts them over the whole
    // report. Without a preview the list is empty, and a check for a text fails instead of reading
    // through a null pointer.
    static QStringList pages(ReportForm* window) {
        QStringList texts;
        if (!window->preview())
            return texts;
        const auto& prepared = window->preview()->prepared();
        for (int page = 0; page < int(prepared.pages.size()); ++page) texts += prepared.texts(page);
        return texts;
    }
    // A null or missing field becomes an empty string, which is how the expected lists write an
    // empty side.
    static QStringList column(ReportForm* window, const char* field) {
        QStringList values;
        for (const QVariantMap& row : window->rows()) values << row.value(s(field)).toString();
        return values;
    }
};

TEST(LedgerBooks, theSubsidiaryLedgerRunsEachMainAccountsBalanceFromZeroAndPreviewsAtOnce) {
    LedgerDesk r;
    r.voucher(40, QDate(2026, 5, 2), {{"100.01", 100, 0}, {"320", 0, 100}});
    r.voucher(40, QDate(2026, 5, 3), {{"100", 0, 30}, {"600", 30, 0}});
    r.voucher(40, QDate(2026, 4, 3), {{"100", 500, 0}, {"600", 0, 500}});  // before the dates
    ReportForm* window = r.open(kSubsidiaryLedgerClass, QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_FALSE(widget<QTableView>(window, "resultGrid")->isVisible());
    click(window, "Listele");
    EXPECT_EQ(r.column(window, "ANAHESAPKODU"), (QStringList{"100", "100", "320", "600"}));
    // The balance is debit less credit and restarts with each main account. Account 100.01 counts
    // under 100: 100 in debit, then 30 in credit, gives 70. Then 320 starts afresh at -100 and 600
    // at 30. The 500 of April is not carried in.
    EXPECT_EQ(r.column(window, "BAKIYE"), (QStringList{"100", "70", "-100", "30"}));
    ASSERT_NE(window->preview(), nullptr);
    const QStringList texts = r.pages(window);
    EXPECT_TRUE(texts.contains(s("MUAVİN DEFTERİ"))) << texts.join(s("|")).toStdString();
    EXPECT_TRUE(texts.contains(s("HESAP KODU  100     HESAP ADI  HESAP 100")));
    EXPECT_TRUE(texts.contains(s("MUAVİN DEFTERİ TOPLAMI")));
    EXPECT_TRUE(texts.contains(s("130,00")));  // the debits of every account
    EXPECT_EQ(window->summary().value(s("ISYERI")).toString(), s("TÜMÜ"));
    window->preview()->close();
    delete window->preview();

    // Both ends of the range include their own account, so 320 to 320 still lists 320.
    replaceText(widget<QLineEdit>(window, "hesapFrom"), s("320"));
    replaceText(widget<QLineEdit>(window, "hesapTo"), s("320"));
    click(window, "Listele");
    EXPECT_EQ(r.column(window, "ANAHESAPKODU"), QStringList{"320"});
}

TEST(LedgerBooks, theGeneralLedgerGivesALineOfBothSidesTwoRowsAndALineOfNeitherNone) {
    LedgerDesk r;
    r.voucher(40, QDate(2026, 5, 2), {{"100", 100, 0}, {"320", 0, 100}});
    // Voucher 99 is written straight into the detail table, with no row in muhasebefis, to get one
    // line with both sides filled and one with neither. The book has to list it from its lines
    // alone.
    testDatabase().exec(
        s("INSERT INTO muhasebefisdetay (SIRKOD, FISTUR, FISNO, DONEM, DONEMKODU, SIRA, BOLUM, "
          "ISYERI, TARIH, HESAPKODU, ANAHESAPKODU, BORC, ALACAK) VALUES "
          "(?, 40, 99, 1, 1, 1, 1, 1, '2026-05-03', '600', 600, 5, 7), "
          "(?, 40, 99, 1, 1, 2, 1, 1, '2026-05-03', '600', 600, 0, 0)"),
        {QString::fromLatin1(kCompany), QString::fromLatin1(kCompany)});
    ReportForm* window = r.open(kGeneralLedgerClass, QDate(2026, 5, 1), QDate(2026, 5, 31));
    click(window, "Listele");
    // Two rows come from the saved voucher and two from the line with 5 in debit and 7 in credit;
    // the line of zeros adds none. Each row fills one side and leaves the other empty.
    ASSERT_EQ(window->rows().size(), 4u);
    EXPECT_EQ(r.column(window, "BORC"), (QStringList{"100", "", "5", ""}));
    EXPECT_EQ(r.column(window, "ALACAK"), (QStringList{"", "100", "", "7"}));
    EXPECT_EQ(window->rows()[3].value(s("FISNO1")).toInt(), 99);
    EXPECT_TRUE(r.pages(window).contains(s("DEFTER-İ KEBİR TOPLAMI")));

    // The column heads of the two halves, left to right: each holds its caption in its own letters, clear of
    // the next one.
    ASSERT_NE(window->preview(), nullptr);
    const zitra::report::PreparedReport& prepared = window->preview()->prepared();
    const zitra::report::PlacedObject* first = nullptr;
    // The first "Yevmiye No" on the page serves as the anchor: its top edge tells which row holds
    // the column heads. The caption stands in both halves, and either would do.
    for (const zitra::report::PlacedObject& placed : prepared.pages.at(0).objects)
        if (placed.text == s("Yevmiye No")) {
            first = &placed;
            break;
        }
    ASSERT_NE(first, nullptr);
    std::vector<const zitra::report::PlacedObject*> heads;
    // The tops are compared for exact equality, so a head moved even slightly up or down drops out
    // of the list and the caption check below fails.
    for (const zitra::report::PlacedObject& placed : prepared.pages.at(0).objects)
        if (placed.kind == zitra::report::ObjectKind::Text && placed.rect.top() == first->rect.top())
            heads.push_back(&placed);
    // The order of the objects on the page is not relied on; the captions and the neighbour check
    // both need them from left to right.
    std::sort(heads.begin(), heads.end(), [](auto* a, auto* b) { return a->rect.left() < b->rect.left(); });
    QStringList captions;
    for (const zitra::report::PlacedObject* head : heads) captions << head->text;
    EXPECT_EQ(captions, (QStringList{"Tarih", "Fiş Türü", "Fiş No", "Yevmiye No", "Açıklama", "Borç", "Tarih",
                                     "Fiş Türü", "Fiş No", "Yevmiye No", "Açıklama", "Alacak"}));
    for (size_t i = 0; i < heads.size(); ++i) {
        SCOPED_TRACE(heads[i]->text.toStdString());
        // Measured in the font of the object that the text was placed from, so a larger font or a
        // longer caption fails here when the column stays as wide.
        EXPECT_LE(zitra::report::textWidth(prepared.source(*heads[i]).font, heads[i]->text),
                  heads[i]->rect.width());
        // The last head has no neighbour. The comparison is strict, so edges that merely meet fail
        // too.
        if (i + 1 < heads.size()) {
            EXPECT_LT(heads[i]->rect.right(), heads[i + 1]->rect.left());
        }
    }
}

TEST(LedgerBooks, theJournalAndTheDetailedListGoVoucherByVoucherAndSayWhenNothingIsFound) {
    LedgerDesk r;
    r.voucher(40, QDate(2026, 5, 2), {{"100", 10, 0}, {"320", 0, 10}});
    r.voucher(20, QDate(2026, 5, 2), {{"100", 4, 0}, {"600", 0, 4}});
    ReportForm* journal = r.open(kJournalClass, QDate(2026, 5, 1), QDate(2026, 5, 31));
    click(journal, "Listele");
    // The voucher of kind 20 was stored last but comes first: within a day the kind decides, not
    // the order of entry.
    EXPECT_EQ(r.column(journal, "FISTUR"), (QStringList{"20", "20", "40", "40"}));
    // Two for four rows, as the heading is printed once per voucher and not once per line.
    EXPECT_EQ(r.pages(journal).filter(s("Yevmiye No :")).size(), 2);
    journal->preview()->close();
    widget<zitra::ui::DateBox>(journal, "fromDate")->setDate(QDate(2026, 6, 1));
    widget<zitra::ui::DateBox>(journal, "toDate")->setDate(QDate(2026, 6, 30));
    // Drops what was recorded so far, so the count below covers this click alone.
    r.run.prompter.clearRecorded();
    click(journal, "Listele");
    // Must be an ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(r.run.prompter.messages().size(), 1);
    EXPECT_EQ(r.run.prompter.messages().front().text, s("Belirtilen Aralıkta Kayıt Bulunamadı."));

    ReportForm* detailed = r.open(kDetailedVoucherListClass, QDate(2026, 5, 1), QDate(2026, 5, 31));
    click(widget<QCheckBox>(detailed, "fisTuru1"));  // the collections left out
    click(detailed, "Listele");
    EXPECT_EQ(r.column(detailed, "FISTUR"), (QStringList{"40", "40"}));
    const QStringList texts = r.pages(detailed);
    // One voucher is left, so its total is printed once although it has two lines.
    EXPECT_EQ(texts.filter(s("Fiş Toplamı")).size(), 1);
    EXPECT_TRUE(texts.contains(s("Fiş  No : 1     Fiş Türü: MAHSUP FİŞİ     Tarih : 02.05.2026")))
        << texts.join(s("|")).toStdString();
}

TEST(CashBook, eachListedDayOpensWithTheTotalsOfAllEarlierDaysAndTheBalanceRunsOn) {
    LedgerDesk r;
    r.voucher(20, QDate(2026, 5, 1), {{"100", 50, 0}, {"600", 0, 50}});  // the first movement of all
    r.voucher(30, QDate(2026, 5, 3), {{"100", 0, 20}, {"320", 20, 0}});
    r.voucher(20, QDate(2026, 5, 3), {{"100.01", 5, 0}, {"600", 0, 5}});
    r.voucher(20, QDate(2026, 5, 9), {{"100", 8, 0}, {"600", 0, 8}});
    r.voucher(20, QDate(2026, 6, 9), {{"100", 99, 0}, {"600", 0, 99}});  // after the dates
    ReportForm* window = r.open(kCashBookClass, QDate(2026, 5, 1), QDate(2026, 5, 31));
    EXPECT_EQ(widget<QLineEdit>(window, "kasa")->text(), s("100"));
    click(window, "Listele");
    QStringList book;
    for (const QVariantMap& row : window->rows())
        book << (QStringList{row.value(s("TARIH")).toDate().toString(s("dd.MM")),
                             row.value(s("ACIKLAMA")).toString(), row.value(s("BORC")).toString(),
                             row.value(s("ALACAK")).toString(), row.value(s("BAKIYE")).toString()})
                    .join(s("|"));
    // A day's opening row carries the totals of all earlier days and names the last day with a
    // movement, not the day before. 1 May has nothing earlier and so no such row. 3 May opens at
    // 50, then 20 out and 5 in give 30 and 35. 9 May opens with 50 + 5 = 55 in and 20 out, again
    // 35, and ends at 43. Account 100.01 counts in the cash of 100.
    EXPECT_EQ(book, (QStringList{
                        s("01.05|SATIR 100|50|0|50"),
                        s("03.05|01.05.2026  Tarihinden Devreden|50|0|50"),
                        s("03.05|SATIR 100|0|20|30"),
                        s("03.05|SATIR 100.01|5|0|35"),
                        s("09.05|03.05.2026  Tarihinden Devreden|55|20|35"),
                        s("09.05|SATIR 100|8|0|43"),
                    }));
    // One total for each day that has movements, not for each day of the range.
    EXPECT_EQ(r.pages(window).filter(s("Gün Toplamı")).size(), 3);
    window->preview()->close();

    // A range that starts after earlier movements opens with their totals.
    widget<zitra::ui::DateBox>(window, "fromDate")->setDate(QDate(2026, 5, 4));
    click(window, "Listele");
    // Only 9 May is left, with its opening row and one movement. The opening balance is the same
    // 35 as in the full listing, although the movements behind it now lie before the range.
    ASSERT_EQ(window->rows().size(), 2u);
    EXPECT_EQ(window->rows()[0].value(s("BAKIYE")).toDouble(), 35);

    replaceText(widget<QLineEdit>(window, "kasa"), s("102"));
    r.run.prompter.clearRecorded();
    click(window, "Listele");
    ASSERT_EQ(r.run.prompter.messages().size(), 1);
    EXPECT_EQ(r.run.prompter.messages().front().text, s("Kasa Kodu 100 olmalıdır"));
}

}  // namespace
