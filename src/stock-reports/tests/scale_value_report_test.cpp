// The stock value report with the scales' text file: the values and their totals against the database, the
// file's fixed-width lines, and the window (cell changes going into the file, the row colours, the refusal).
#include "stock-reports/scale_value_report.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include "files/whole_file.h"
#include "format/code_page.h"
#include "stock-reports/tests/report_window_fixture.h"

namespace zitra::stock_reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownText;
using zitra::testing::widget;

class ScaleValueTest : public ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/stokdegerraporu.prt"}, {"stok", "grup"});
        db.exec(
            "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, GIRMIK, CIKMIK, MEVCUT, ALISFIYAT, SFIYAT1, "
            "GRUPKODU) "
            "VALUES (?, 'A1', 'ARMUT', 'KG', 100, 40, 60, 2.5, 4, 1), "
            "(?, 'B1', 'BİBER', 'KG', 10, 10, 0, 3, 5, 1), "
            "(?, 'C1', 'ÇİLEK', 'KASA', 5, 7, -2, 9, 12, 2), "
            "(?, 'D1', 'DUT', 'KG', 8, 0, 8, 0, 6, 2)",
            {company(), company(), company(), company()});
    }
    static QVariantMap byCode(const std::vector<QVariantMap>& rows, const char* code) {
        for (const QVariantMap& row : rows)
            if (row.value("KODU").toString() == code)
                return row;
        return {};
    }
};

TEST_F(ScaleValueTest, onlyStockOnHandIsValuedAtThePricesTheCardHasAndTheTotalsRowComesLast) {
    const std::vector<QVariantMap> rows = scaleValueRows(db, {company(), {}, {}, {}, {}});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].value("ADI").toString(), "ARMUT");  // in name order
    EXPECT_DOUBLE_EQ(byCode(rows, "A1").value("ALISTUTAR").toDouble(), 150);
    EXPECT_DOUBLE_EQ(byCode(rows, "A1").value("SATISTUTAR").toDouble(), 240);
    for (const char* code : {"B1", "C1"}) {  // nothing on hand, below zero
        EXPECT_FALSE(byCode(rows, code).value("ALISTUTAR").isValid()) << code;
        EXPECT_FALSE(byCode(rows, code).value("SATISTUTAR").isValid()) << code;
    }
    EXPECT_FALSE(byCode(rows, "D1").value("ALISTUTAR").isValid());  // no purchase price
    EXPECT_DOUBLE_EQ(byCode(rows, "D1").value("SATISTUTAR").toDouble(), 48);
    EXPECT_EQ(rows.back().value("ADI").toString(), "TOPLAMLAR");
    EXPECT_DOUBLE_EQ(rows.back().value("ALISTUTAR").toDouble(), 150);
    EXPECT_DOUBLE_EQ(rows.back().value("SATISTUTAR").toDouble(), 288);

    ScaleValueRequest group{company(), {}, {QStringLiteral("2"), QStringLiteral("2")}, {}, {}};
    EXPECT_EQ(scaleValueRows(db, group).size(), 3u);  // two cards and the totals
    group.mainGroup.to.clear();                       // one bound only: no condition
    EXPECT_EQ(scaleValueRows(db, group).size(), 5u);
}

TEST_F(ScaleValueTest, eachCardIsOneFixedWidthLineInTheTurkishCodePageAndTheTotalsRowIsNone) {
    const std::vector<QVariantMap> rows{
        {{"KODU", "ÇİLEK-KODU-UZUN-1234567"}, {"BIRIM", "KASA"}, {"GIRMIK", 123456.5}, {"CIKMIK", 7.0}},
        {{"KODU", "A1"}, {"BIRIM", QVariant()}, {"GIRMIK", 12.0}, {"CIKMIK", QVariant()}},
        {{"ADI", "TOPLAMLAR"}, {"ALISTUTAR", 1.0}}};
    const QByteArray text = scaleFileText(rows);
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 3);  // two lines and what follows the last line feed
    EXPECT_TRUE(lines[2].isEmpty());
    const QString first = format::fromCodePage(lines[0], format::CodePage::Windows1254);
    EXPECT_EQ(lines[0].size(), 89);  // 88 characters and the carriage return
    EXPECT_EQ(first.mid(0, 20), "ÇİLEK-KODU-UZUN-1234");
    EXPECT_EQ(first.mid(20, 2), "  ");
    EXPECT_EQ(first.mid(22, 40), QString("KASA").leftJustified(40));
    EXPECT_EQ(first.mid(64, 5), "12345");  // cut on the right
    EXPECT_EQ(first.mid(71, 3), "123");
    EXPECT_EQ(first.mid(76, 10), QString("7").leftJustified(10));
    EXPECT_EQ(first.right(3), "  \r");
    EXPECT_EQ(QString::fromLatin1(lines[1]).mid(64, 5), "12   ");
    EXPECT_EQ(QString::fromLatin1(lines[1]).mid(76, 10), QString(10, ' '));
    EXPECT_EQ(uchar(lines[0].at(0)), 0xC7);  // "Ç" as code page 1254 writes it
}

TEST_F(ScaleValueTest, theWindowWritesTheDesignedColumnsWithTheUsersChangesAndRefusesAnEmptyListing) {
    open(kScaleValueClass);
    click(form, "Listele");
    QTableView* grid = form->grid();
    ASSERT_EQ(shownRowCount(grid), 5);
    // Below zero and the totals in maroon bold, the others as the grid draws them.
    const auto colour = [grid](int row) { return grid->model()->index(row, 0).data(Qt::ForegroundRole); };
    EXPECT_EQ(colour(2).value<QColor>(), QColor(0x80, 0, 0));  // ÇİLEK, -2
    EXPECT_EQ(colour(4).value<QColor>(), QColor(0x80, 0, 0));  // TOPLAMLAR
    EXPECT_FALSE(colour(0).isValid());

    grid->horizontalHeader()->moveSection(0, 6);     // the user moves the code column
    zitra::testing::typeIntoCell(grid, 0, 3, "77");  // "Giriş" of ARMUT, kept only in the listed rows
    const QString file = home.filePath("terazi");
    run.fileDialogs.queueSaveName(file);
    QAction* command = form->findChild<QAction*>("textFileAction");
    ASSERT_TRUE(command);
    command->trigger();
    EXPECT_EQ(run.prompter.messageTexts().last(), "Aktarma İşlemi Tamamlandı.");
    QFile written(file + ".plu");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);  // four cards, no totals line
    EXPECT_TRUE(lines[0].startsWith("A1"));
    EXPECT_EQ(lines[0].mid(64, 5), "77   ");

    // A file the disk does not take whole: the one written before stays, the file is named, no success.
    const QByteArray before = [&] {
        QFile stored(file + ".plu");
        return stored.open(QIODevice::ReadOnly) ? stored.readAll() : QByteArray();
    }();
    for (const files::WriteFault fault : {files::WriteFault{files::WriteFault::Kind::SilentCut, 60},
                                          files::WriteFault{files::WriteFault::Kind::FailingRename, 0}}) {
        run.prompter.clearRecorded();
        run.fileDialogs.queueSaveName(file);
        files::setWriteFaultForTests(fault);
        command->trigger();
        files::setWriteFaultForTests({});
        ASSERT_EQ(run.prompter.messageTexts().size(), 1)
            << run.prompter.messageTexts().join(";").toStdString();
        EXPECT_TRUE(run.prompter.messageTexts()[0].startsWith(
            QStringLiteral("'%1' dosyası yazılamadı: ").arg(file + ".plu")))
            << run.prompter.messageTexts()[0].toStdString();
        QFile kept(file + ".plu");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), before);
    }

    widget<QLineEdit>(form, "stockFrom")->setText("X");
    widget<QLineEdit>(form, "stockTo")->setText("Y");
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts().last(), "İstenilen Kayıtlar Bulunamadı !");
    EXPECT_EQ(shownRowCount(grid), 5);  // the previous result stays
}

}  // namespace
}  // namespace zitra::stock_reports
