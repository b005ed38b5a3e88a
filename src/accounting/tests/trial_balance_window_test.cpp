// The trial balance windows, listed, filtered and printed as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QTableView>

#include "accounting/trial_balance_reports.h"
#include "accounting_windows.h"
#include "testing/screen_fit.h"
#include "ui/date_box.h"

using namespace zitra::accounting;
using namespace zitra::testing;
using zitra::report_form::ReportForm;
using zitra::text::s;

namespace {

using zitra::accounting::test::AccountingRun;

// The date passed to AccountingRun is the run's today: the windows take their first year, 2026,
// and first month, June, from it. The tests date their vouchers around that day.
struct TrialBalanceDesk : AccountingRun {
    TrialBalanceDesk() : AccountingRun({"100", "120", "120.01", "320", "600"}, QDate(2026, 6, 15)) {
        run.session.SirketBilgileri.CompanyName = s("NARENCİYE A.Ş.");
    }
    static void voucher(int kind, const QDate& date,
                        std::vector<std::tuple<const char*, double, double>> lines, double workplace = 1) {
        store({kind, date, std::move(lines), "TL", workplace});
    }
    ReportForm* open(const char* className) { return report(className); }
    static QStringList shown(ReportForm* window, int column) { return shownColumn(window->grid(), column); }
};

// Amounts of eleven digits before the decimals, listed: every amount column shows them whole and grouped.
TEST(TrialBalanceWindow, everyAmountColumnShowsItsLargestFigureWhole) {
    TrialBalanceDesk r;
    // Twelve thousand million with decimals, so the grouped text is far wider than a usual amount
    // and would be cut in a column of a fixed narrow width.
    r.voucher(40, QDate(2026, 2, 1), {{"100", 12345678901.23, 0}, {"320", 0, 12345678901.23}});
    ReportForm* window = r.open(kYearTrialBalanceClass);
    ASSERT_NE(window, nullptr);
    click(window, "Listele");
    // Pending events are handled first, so the column widths are measured after the grid has laid
    // itself out.
    QApplication::processEvents();
    const QList<QStringList> rows = shownRows(window->grid());
    ASSERT_EQ(rows.size(), 2);
    // Columns 2 to 4 hold debit, credit and balance; a side without lines reads 0,00 and not
    // blank.
    EXPECT_EQ(rows[0].mid(2, 3), (QStringList{"12.345.678.901,23", "0,00", "12.345.678.901,23"}));
    EXPECT_TRUE(cutCells(window->grid()).isEmpty()) << cutCells(window->grid()).join(u'\n').toStdString();
}

TEST(TrialBalanceWindow, theYearListsEachMainAccountWithItsBalanceAndSideAndTheBalanceChoiceListsAtOnce) {
    TrialBalanceDesk r;
    r.voucher(40, QDate(2026, 2, 1), {{"100", 500, 0}, {"320", 0, 500}});
    // Typed on 120.01 but expected under 120, since the listing goes by main account.
    r.voucher(40, QDate(2026, 5, 1), {{"100", 0, 200}, {"120.01", 200, 0}});
    r.voucher(40, QDate(2025, 5, 1), {{"600", 0, 77}, {"120", 77, 0}});  // another year
    ReportForm* window = r.open(kYearTrialBalanceClass);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), s("Genel Mizan "));
    EXPECT_EQ(widget<QLineEdit>(window, "yil")->text(), s("2026"));
    click(window, "Listele");
    EXPECT_EQ(r.run.prompter.messages().size(), 0);
    EXPECT_EQ(r.shown(window, 0), (QStringList{"100", "120", "320"}));
    const QList<QStringList> rows = shownRows(window->grid());
    ASSERT_EQ(rows.size(), 3);
    // Column 5 is the side mark: 500 - 200 = 300 leaves 100 on the debit side, while 320 shows its
    // 500 credit as a positive balance marked (A).
    EXPECT_EQ(rows[0].mid(2, 4), (QStringList{"500,00", "200,00", "300,00", "(B)"}));
    EXPECT_EQ(rows[2].mid(2, 4), (QStringList{"0,00", "500,00", "500,00", "(A)"}));
    // The empty bounds took their defaults where the user sees them.
    EXPECT_EQ(widget<QLineEdit>(window, "hesapFrom")->text(), s("100"));
    EXPECT_EQ(widget<QLineEdit>(window, "hesapTo")->text(), s("999"));
    EXPECT_EQ(widget<QLineEdit>(window, "isyeriTo")->text(), s("999999999"));
    EXPECT_EQ(window->summary().value(s("YIL")).toInt(), 2026);
    EXPECT_EQ(window->summary().value(s("SIRKET")).toString(), s("NARENCİYE A.Ş."));
    EXPECT_EQ(window->summary().value(s("DONEM")).toString(), s("AKTİF DÖNEM"));

    struct Case {
        const char* button;
        QStringList accounts;
    };
    // KR1 keeps the debit balances, KR2 the credit ones and KR0 brings all back. No click on
    // Listele follows, so the choice itself has to refresh the rows.
    for (const Case& c :
         {Case{"KR1", {"100", "120"}}, Case{"KR2", {"320"}}, Case{"KR0", {"100", "120", "320"}}}) {
        click(widget<QRadioButton>(window, s(c.button)));
        EXPECT_EQ(r.shown(window, 0), c.accounts) << c.button;
    }

    // The year of the first listing must not linger: 2025 has its own voucher, on 120 and 600, and
    // 100 and 320 have to go.
    replaceText(widget<QLineEdit>(window, "yil"), s("2025"));
    click(window, "Listele");
    EXPECT_EQ(r.shown(window, 0), (QStringList{"120", "600"}));
}

TEST(TrialBalanceWindow, rangesNarrowTheLinesAndHeadTheListingAndBadBoundsAreRefused) {
    TrialBalanceDesk r;
    // Just workplace 2 gets a name on file; the summary shows that name when both bounds of the
    // range are 2.
    testDatabase().exec(s("INSERT INTO isyeritanimi (SIRKOD, KODU, ADI) VALUES (?, 2, 'MERKEZ')"),
                        {QString::fromLatin1(kCompany)});
    r.voucher(40, QDate(2026, 3, 1), {{"100", 10, 0}, {"320", 0, 10}}, 1);
    r.voucher(40, QDate(2026, 3, 2), {{"100", 4, 0}, {"600", 0, 4}}, 2);
    ReportForm* window = r.open(kYearTrialBalanceClass);
    replaceText(widget<QLineEdit>(window, "isyeriFrom"), s("2"));
    replaceText(widget<QLineEdit>(window, "isyeriTo"), s("2"));
    click(window, "Listele");
    // The voucher of workplace 1 drops out, and 320 with it, since no line of workplace 2 uses
    // that account.
    EXPECT_EQ(r.shown(window, 0), (QStringList{"100", "600"}));
    EXPECT_EQ(window->summary().value(s("ISYERI")).toString(), s("MERKEZ"));
    EXPECT_EQ(window->summary().value(s("BOLUM")).toString(), QString());  // a range over several

    // No voucher is stored for workplace 3. An empty result has to clear the rows and the summary
    // of the listing before it, or they would pass for the answer.
    replaceText(widget<QLineEdit>(window, "isyeriFrom"), s("3"));
    replaceText(widget<QLineEdit>(window, "isyeriTo"), s("3"));
    click(window, "Listele");
    EXPECT_EQ(r.run.prompter.messages().back().text, s("Listelenecek Bilgi Yok"));
    EXPECT_EQ(shownRowCount(window->grid()), 0);
    EXPECT_TRUE(window->summary().isEmpty());

    // Emptied workplace bounds widen the range again; the lower one is filled in as 0 by the next
    // listing.
    replaceText(widget<QLineEdit>(window, "isyeriFrom"), QString());
    replaceText(widget<QLineEdit>(window, "isyeriTo"), QString());
    replaceText(widget<QLineEdit>(window, "hesapFrom"), s("100"));
    replaceText(widget<QLineEdit>(window, "hesapTo"), s("320.01.005"));  // a picked code: its main account
    click(window, "Listele");
    // 320.01.005 is read as main account 320, so 320 itself is still inside the range and 600 is
    // beyond it.
    EXPECT_EQ(r.shown(window, 0), (QStringList{"100", "320"}));
    EXPECT_EQ(widget<QLineEdit>(window, "isyeriFrom")->text(), s("0"));

    // Account bounds are whole numbers: a decimal and a word are each refused with one message
    // that quotes what was typed.
    for (const char* typed : {"12,5", "abc"}) {
        // The recorded messages are dropped in each pass, so the count of one belongs to this
        // bound alone.
        r.run.prompter.clearRecorded();
        replaceText(widget<QLineEdit>(window, "hesapTo"), s(typed));
        click(window, "Listele");
        ASSERT_EQ(r.run.prompter.messages().size(), 1) << typed;
        EXPECT_EQ(r.run.prompter.messages().front().text, s("'%1' geçerli bir tam sayı değil").arg(s(typed)));
    }
}

TEST(TrialBalanceWindow, theMonthAndTheTwoDatesChooseTheirLinesAndTheKindBoxes) {
    TrialBalanceDesk r;
    r.voucher(10, QDate(2026, 1, 1), {{"100", 50, 0}, {"320", 0, 50}});
    r.voucher(40, QDate(2026, 6, 3), {{"100", 7, 0}, {"600", 0, 7}});
    r.voucher(40, QDate(2025, 6, 3), {{"120", 3, 0}, {"600", 0, 3}});

    ReportForm* month = r.open(kMonthTrialBalanceClass);
    auto* months = widget<QComboBox>(month, "ay");
    EXPECT_EQ(months->count(), 12);
    EXPECT_EQ(months->currentText(), s("HAZİRAN"));
    click(month, "Listele");
    // The window starts on June 2026, which leaves out the opening voucher of January and the June
    // voucher of 2025.
    EXPECT_EQ(r.shown(month, 0), (QStringList{"100", "600"}));
    EXPECT_EQ(month->summary().value(s("AY")).toString(), s("HAZİRAN"));
    replaceText(widget<QLineEdit>(month, "yil"), s("0"));  // every year of the month
    click(month, "Listele");
    // Account 600 has lines in June of both years and is listed twice, once for each year,
    // although the currency is the same.
    EXPECT_EQ(r.shown(month, 0), (QStringList{"100", "120", "600", "600"}));
    // Index 0 is January, where the opening voucher alone is found; the combo's index is the month
    // number less one.
    months->setCurrentIndex(0);
    replaceText(widget<QLineEdit>(month, "yil"), s("2026"));
    click(month, "Listele");
    EXPECT_EQ(r.shown(month, 0), (QStringList{"100", "320"}));

    ReportForm* dates = r.open(kDatesTrialBalanceClass);
    widget<zitra::ui::DateBox>(dates, "fromDate")->setDate(QDate(2026, 1, 1));
    widget<zitra::ui::DateBox>(dates, "toDate")->setDate(QDate(2026, 12, 31));
    auto* opening = widget<QCheckBox>(dates, "fisTuru0");
    EXPECT_TRUE(opening->isChecked());
    EXPECT_EQ(opening->text(), s("Açılış  Fişi"));
    click(dates, "Listele");
    // Between the two dates lie the opening voucher (100, 320) and the June one of 2026 (100,
    // 600); 120 was used in 2025 and stays out.
    EXPECT_EQ(r.shown(dates, 0), (QStringList{"100", "320", "600"}));
    click(opening);
    click(dates, "Listele");
    // Account 320 appears in the opening voucher alone, so it goes when that kind is unticked,
    // while 100 stays through its June line.
    EXPECT_EQ(r.shown(dates, 0), (QStringList{"100", "600"}));
    EXPECT_EQ(dates->summary().value(s("BASLANGICTARIHI")).toDate(), QDate(2026, 1, 1));
    // The boxes are numbered 0 to 7 and box 0 is already off, so this leaves no kind ticked:
    // nothing is listed and the user is told.
    for (int i = 1; i < 8; ++i) click(widget<QCheckBox>(dates, s("fisTuru%1").arg(i)));
    r.run.prompter.clearRecorded();
    click(dates, "Listele");
    EXPECT_EQ(shownRowCount(dates->grid()), 0);
    ASSERT_EQ(r.run.prompter.messages().size(), 1);
    EXPECT_EQ(r.run.prompter.messages().front().text, s("Listelenecek Bilgi Yok"));
}

TEST(TrialBalanceWindow, aBalanceChoiceThatLeavesNothingSaysNothingAndPrintingThenRefuses) {
    TrialBalanceDesk r;
    r.voucher(40, QDate(2026, 2, 1), {{"100", 5, 0}, {"320", 0, 5}});
    ReportForm* window = r.open(kYearTrialBalanceClass);
    click(window, "Listele");
    ASSERT_EQ(shownRowCount(window->grid()), 2);
    // Up to 199 only account 100 is left, which has a debit balance, so the credit choice below
    // finds no row.
    replaceText(widget<QLineEdit>(window, "hesapTo"), s("199"));
    click(window, "Listele");
    // Cleared after the listing, so that silence on the balance choice and the single message of
    // the print are measured on their own.
    r.run.prompter.clearRecorded();
    click(widget<QRadioButton>(window, "KR2"));
    EXPECT_EQ(shownRowCount(window->grid()), 0);
    EXPECT_EQ(r.run.prompter.messages().size(), 0);
    click(window, "Yazdir");
    ASSERT_EQ(r.run.prompter.messages().size(), 1);
    EXPECT_EQ(r.run.prompter.messages().front().text, s("Yazdırılacak Bilgi Yok"));
}

TEST(TrialBalanceWindow, theYearAndMonthRowsAreBandedTheDatesRowsAreNotAndTheBalancesAreShaded) {
    TrialBalanceDesk r;
    // Both vouchers are of February 2026, so the year, the month and the date window can each list
    // the same four accounts.
    r.voucher(40, QDate(2026, 2, 1), {{"100", 500, 0}, {"320", 0, 500}});
    r.voucher(40, QDate(2026, 2, 2), {{"600", 0, 70}, {"120", 70, 0}});
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    const QColor grey(0xDB, 0xDB, 0xDB);
    struct Case {
        const char* className;
        bool banded;
    };
    for (const Case& c : {Case{kYearTrialBalanceClass, true}, Case{kMonthTrialBalanceClass, true},
                          Case{kDatesTrialBalanceClass, false}}) {
        SCOPED_TRACE(c.className);
        ReportForm* window = r.open(c.className);
        ASSERT_NE(window, nullptr);
        if (!c.banded) {
            // The date window is given the whole of 2026, so the test does not rest on the dates
            // it opens with.
            widget<zitra::ui::DateBox>(window, "fromDate")->setDate(QDate(2026, 1, 1));
            widget<zitra::ui::DateBox>(window, "toDate")->setDate(QDate(2026, 12, 31));
        } else if (auto* month = window->findChild<QComboBox*>(s("ay"))) {
            month->setCurrentIndex(1);  // "ŞUBAT"
        }
        click(window, "Listele");
        const QAbstractItemModel* model = window->grid()->model();
        ASSERT_EQ(model->rowCount(), 4);
        // Columns are found by their caption instead of a fixed number, so the check holds even if
        // the three windows order their columns differently.
        const QStringList captions = [&] {
            QStringList all;
            for (int column = 0; column < model->columnCount(); ++column)
                all << model->headerData(column, Qt::Horizontal).toString();
            return all;
        }();
        const int name = static_cast<int>(captions.indexOf(s("Hesap Adı")));
        const int balance = static_cast<int>(captions.indexOf(s("Bakiye")));
        const int currencyBalance = static_cast<int>(captions.indexOf(s("Döviz Bakiye")));
        for (int row = 0; row < 4; ++row) {
            const QVariant shade = model->index(row, name).data(Qt::BackgroundRole);
            // Bands alternate from the first row on: rows 0 and 2 take the palette's button
            // colour, rows 1 and 3 white. Without banding the model gives no background at all,
            // not a white one.
            if (c.banded)
                EXPECT_EQ(shade.value<QColor>(), row % 2 == 0 ? buttonFace : QColor(Qt::white)) << row;
            else
                EXPECT_FALSE(shade.isValid()) << row;
            // The two balance columns keep their grey in each row and each window, so the shade
            // has to win over the band of the row.
            EXPECT_EQ(model->index(row, balance).data(Qt::BackgroundRole).value<QColor>(), grey) << row;
            EXPECT_EQ(model->index(row, currencyBalance).data(Qt::BackgroundRole).value<QColor>(), grey)
                << row;
        }
    }
}

}  // namespace
