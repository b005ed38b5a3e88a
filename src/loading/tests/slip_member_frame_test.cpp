// The loading slip's member in the family's window as the slip's screen lays it out: the pallet slots on the
// line grid, the summary grid under it in sight with the rows, a price typed there worked out at once and
// saved with the one sale row.
#include <QApplication>
#include <QPointer>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include "documents/family/document_editor_form.h"
#include "documents/family/member_registration.h"
#include "loading/slip_member.h"
#include "loading/tests/loading_fixture.h"
#include "testing/test_context.h"
#include "testing/widget_helpers.h"

namespace zitra::loading::test {
namespace {

using zitra::testing::shownRows;
using zitra::testing::typeIntoCell;
using zitra::testing::widget;

class SlipMemberFrame : public LoadingWindowFixture {
  protected:
    void SetUp() override { LoadingWindowFixture::SetUp(); }
    // The stored slip in the family's plain window over the member of `perRow` slots.
    documents::DocumentEditorForm* openOnFrame(double number, int perRow) {
        const QString name = QStringLiteral("TSlipOnFrame%1").arg(perRow);
        documents::registerDocumentEditor(run.context.forms(), name, kSlipType,
                                          [perRow](db::Database& db, documents::EditorLogin who) {
                                              return std::make_unique<SlipEditor>(db, std::move(who), perRow);
                                          });
        session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISTUR = kSlipType;
        request.FISNO = number;
        request.FIRKOD = kBuyer;
        auto* window = dynamic_cast<documents::DocumentEditorForm*>(run.context.forms().open(name, request));
        EXPECT_NE(window, nullptr);
        if (window) {
            window->show();
            QApplication::setActiveWindow(window);
            (void)QTest::qWaitForWindowActive(window);
        }
        return window;
    }
    QVariant stored(const char* sql, double number) {
        return db().scalar(QString::fromLatin1(sql), {kCompany, QString::number(number)});
    }
};

TEST_F(SlipMemberFrame, theSlotsAndTheSummaryShowTogetherAndAPriceTypedInTheSummaryIsSavedWithTheSale) {
    for (const int perRow : {2, 3}) {
        SCOPED_TRACE(perRow);
        zitra::testing::clearTables({"yuklemeana", "yuklemedetay", "yuklemetoplam", "yuklenenpaletler",
                                     "kantargirispalet", "carihareket"});
        for (double n = 1; n <= 5; ++n) putPallet(n);
        SlipDocument slip = batchSlip(perRow);
        ASSERT_TRUE(storeSlip(slip));
        const double number = num(slip.header, "FISNO");
        documents::DocumentEditorForm* window = openOnFrame(number, perRow);
        ASSERT_NE(window, nullptr);

        auto* area = widget<QSplitter>(window, "lineArea");
        auto* summary = widget<QTableView>(window, "cxGrid1");
        ASSERT_EQ(area->count(), 2);
        EXPECT_EQ(area->widget(0), window->grid());
        EXPECT_EQ(area->widget(1), summary);
        EXPECT_TRUE(summary->isVisible());

        // Five pallets, perRow to a row, numbered along the rows; every slot shows its pallet number.
        const QList<QStringList> rows = shownRows(window->grid());
        ASSERT_EQ(rows.size(), perRow == 2 ? 3 : 2);
        QStringList numbers;
        for (const QStringList& row : rows)
            for (int c = 0; c < window->grid()->model()->columnCount(); ++c)
                if (window->grid()->model()->headerData(c, Qt::Horizontal).toString() ==
                    QStringLiteral("Palet No"))
                    numbers << row.value(c);
        numbers.removeAll(QString());
        EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4", "5"}));

        // One summary row: 5 pallets of 739.6 kg net, 2.5 a kilogram less 10 percent.
        ASSERT_EQ(shownRows(summary).size(), 1);
        const int price = columnOf(summary, "Satış Fiyatı");
        const int amount = columnOf(summary, "Satış Tutarı");
        EXPECT_EQ(shownRows(summary)[0].value(amount), QStringLiteral("8.320,50"));
        typeIntoCell(summary, 0, price, QStringLiteral("3"));
        QApplication::processEvents();
        EXPECT_EQ(shownRows(summary)[0].value(amount), QStringLiteral("9.984,60"));
        EXPECT_EQ(shownRows(summary)[0].value(columnOf(summary, "İndirim/ İskonto Tutar")),
                  QStringLiteral("1.109,40"));

        QPointer<QWidget> guard(window);
        zitra::testing::click(window, QStringLiteral("save"));
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(
            stored("SELECT SUM(SATISTUTARI) FROM yuklemetoplam WHERE SIRKOD = ? AND FISNO = ?", number)
                .toDouble(),
            9984.6);
        // The one sale row, found by the slip's number, follows: never a second one.
        EXPECT_EQ(stored("SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ? AND BELGENO = ? AND "
                         "ISLEMTURU = '400'",
                         number)
                      .toInt(),
                  1);
        EXPECT_DOUBLE_EQ(stored("SELECT BORC FROM carihareket WHERE SIRKOD = ? AND BELGENO = ? AND "
                                "ISLEMTURU = '400'",
                                number)
                             .toDouble(),
                         9984.6);
        if (guard)
            guard->close();
        zitra::testing::deleteOwnerlessWindows();
    }
}

}  // namespace
}  // namespace zitra::loading::test
