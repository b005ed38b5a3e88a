// "Kasa Hesap Ekstresi" driven as a user would.
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include "cash/cash_statement_form.h"
#include "cash_window_support.h"
#include "report/preview_window.h"
#include "testing/program_home.h"
#include "ui/date_box.h"

namespace zitra::cash::test {
namespace {

// Gives every test one collection of 250 TL in box 1, dated 10 December 2026. Listing that box
// yields five rows, with the collection at index 1.
class StatementWindow : public CashWindowTest {
  protected:
    void SetUp() override {
        CashWindowTest::SetUp();
        db.exec(
            "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, MAKBUZNO, FISTAR, KASAKODU, DOVIZTURU, "
            "TUTAR, DOVIZTUTAR, FIRADI) VALUES (?, 22, 1, 1, 9, '2026-12-10', 1, 'TL', 250, 250, 'ALICI')",
            {company()});
    }
    CashStatementForm* statement() {
        auto* window = open<CashStatementForm>("Tkasahesapeks");
        // Only the start date is set. The end stays as the window opens with it, which the print
        // test below expects to be 17 December 2026, so the collection of 10 December lies inside
        // the period.
        widget<zitra::ui::DateBox>(window, "DateTimePicker1")->setDate(QDate(2026, 12, 1));
        return window;
    }
};

// Enter in the code field looks up the name, and the button lists the statement. The second half
// checks that a refused listing leaves the earlier five rows in place and puts the focus back on
// the code field.
TEST_F(StatementWindow, aTypedBoxIsNamedAndListedAndAnEmptyCodeIsRefusedKeepingTheStatement) {
    CashStatementForm* window = statement();
    typeText(widget<QLineEdit>(window, "Edit3"), "1");
    pressKey(widget<QLineEdit>(window, "Edit3"), Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(window, "Edit4")->text(), "MERKEZ");
    click(window, "dxButton1");
    ASSERT_EQ(window->rows().size(), 5u);
    EXPECT_EQ(window->rows()[1].value("ISLEM").toString(), "Nakit Tahsilat");

    // "0" is not an empty text, but `cashBoxCode` yields no code for it, so the window answers as
    // if nothing had been typed.
    replaceText(widget<QLineEdit>(window, "Edit3"), "0");
    click(window, "dxButton1");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Kasa Kodu Boş Kasa Seçmelisiniz"));
    EXPECT_EQ(window->rows().size(), 5u);
    EXPECT_EQ(window->focusWidget(), widget<QLineEdit>(window, "Edit3"));
}

TEST_F(StatementWindow, theGridShowsDayMonthYearAndTheWholeLabelOfEveryTotalRow) {
    CashStatementForm* window = statement();
    typeText(widget<QLineEdit>(window, "Edit3"), "1");
    click(window, "dxButton1");
    auto* grid = widget<QTableView>(window, "cxGrid1");
    QAbstractItemModel* model = grid->model();
    ASSERT_EQ(model->rowCount(), 5);
    // Ties the fixed column number 4 to the label column, so the width check below cannot silently
    // measure another column after a reordering.
    ASSERT_EQ(model->headerData(4, Qt::Horizontal).toString(), u("İşlem Tipi"));
    EXPECT_EQ(model->index(1, 0).data().toString(), "10.12.2026");
    EXPECT_EQ(model->index(1, 5).data().toString(), "250,00");
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex label = model->index(row, 4);
        // The size hint is the width the whole text needs. A wider hint than the column would mean
        // that the label is cut off.
        EXPECT_LE(grid->sizeHintForIndex(label).width(), grid->columnWidth(4))
            << label.data().toString().toStdString();
    }
}

TEST_F(StatementWindow, theCashBoxPickerFillsCodeAndNameAndAnEmptyStatementPrintsNothing) {
    CashStatementForm* window = statement();
    // The answer has to be registered before F11 opens the picker. The code arrives as the double
    // 1.0 and must appear in the field as "1".
    run.pickers.expectPick("TKasalistesi", QVariantMap{{"KODU", 1.0}, {"ADI", "MERKEZ"}});
    pressKey(widget<QLineEdit>(window, "Edit3"), Qt::Key_F11);
    EXPECT_EQ(widget<QLineEdit>(window, "Edit3")->text(), "1");
    EXPECT_EQ(widget<QLineEdit>(window, "Edit4")->text(), "MERKEZ");
    // The box is filled in but the button was never clicked, so there are no rows to print and a
    // message appears.
    window->print();
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Çıktı alınacak bilgi mevcut değil!"));
}

// F4 on the listed statement previews it through the delivered template: its rows, and the box and dates of
// the listing shown.
TEST_F(StatementWindow, f4PrintsTheListedRowsWithTheirBoxAndDatesThroughTheDeliveredTemplate) {
    QTemporaryDir home;
    // The program home is an environment setting of the whole process, so it is put back with
    // `restoreProgramHome` once the printing is done. The folder has to exist before the copy,
    // because `QFile::copy` does not create it.
    qputenv("ZITRA_HOME", home.path().toUtf8());
    QDir(home.path()).mkpath("WRAPOR");
    ASSERT_TRUE(QFile::copy(
        QDir(qEnvironmentVariable("ZITRA_SOURCE_DIR")).filePath("share/WRAPOR/KasaHesapEkstresi.fr3"),
        home.filePath("WRAPOR/KasaHesapEkstresi.fr3")));
    CashStatementForm* window = statement();
    typeText(widget<QLineEdit>(window, "Edit3"), "1");
    pressKey(widget<QLineEdit>(window, "Edit3"), Qt::Key_Return);
    click(window, "dxButton1");
    ASSERT_EQ(window->rows().size(), 5u);
    QStringList printed;
    // The handler is registered before F4 and plays the user's part in the preview. It collects
    // the texts of all pages while the dialog exists, then closes it as accepted.
    run.dialogs.expect("zitra::report::ReportPreview", [&printed](QDialog& dialog) {
        const auto& preview = static_cast<report::ReportPreview&>(dialog);
        for (int page = 0; page < preview.pageCount(); ++page) printed += preview.prepared().texts(page);
        return int(QDialog::Accepted);
    });
    pressKey(widget<QTableView>(window, "cxGrid1"), Qt::Key_F4);
    zitra::testing::restoreProgramHome();
    const QString page = printed.join(u'|');
    // The first and last of the two dates are the bounds of the period, not the date of the row,
    // so they show that the listing's dates reach the template.
    for (const char* expected : {"MERKEZ", "Nakit Tahsilat", "ALICI", "250,00", "01.12.2026", "17.12.2026"})
        EXPECT_TRUE(page.contains(u(expected))) << expected << "\n" << page.toStdString();
    EXPECT_TRUE(run.prompter.messages().isEmpty()) << run.prompter.messageTexts().join('\n').toStdString();
}

}  // namespace
}  // namespace zitra::cash::test
