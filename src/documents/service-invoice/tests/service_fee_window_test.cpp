// The service-fee invoice windows driven as a user does: lines typed into the grid, the footer, the save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/service-invoice/service_fee_invoice.h"
#include "documents/service-invoice/service_invoice.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::pressKey;
using zitra::testing::shownText;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

class FeeWindowRun : public EditorWindowRun {
  public:
    explicit FeeWindowRun(double type)
        : EditorWindowRun(QString::fromLatin1(type == kIssuedFeeInvoiceType ? kIssuedFeeInvoiceClass
                                                                            : kReceivedFeeInvoiceClass),
                          type, {"stkfishizmet", "stkdethizmet", "firma", "carihareket", "cop", "log"}) {
        registerServiceInvoices(run.context.forms());
        testDatabase().exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) "
                                           "VALUES (?, 120, 'DANIŞMAN', 'TL', 'Aktif')"),
                            {company()});
    }
};

double scalar(const char* sql) {
    return testDatabase().scalar(QString::fromUtf8(sql)).toDouble();
}

}  // namespace

TEST(ServiceFeeWindow, linesAreTypedAsTextRateAndAmountAndTheSavePostsTheTotal) {
    const struct {
        double type;
        const char* caption;
        const char* side;
        const char* movement;
    } cases[] = {{kIssuedFeeInvoiceType, "Kesilen Hizmet  Faturası Girişi", "BORC", "70"},
                 {kReceivedFeeInvoiceType, "Alınan Hizmet  Faturası Girişi", "ALACAK", "71"}};
    for (const auto& c : cases) {
        FeeWindowRun r(c.type);
        QPointer<DocumentEditorForm> window = r.open();
        ASSERT_FALSE(window.isNull());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        // Nothing is stored before the save.
        EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkfishizmet"), 0);
        enterAccount(window, "120");
        QApplication::processEvents();
        EXPECT_EQ(widget<QLineEdit>(window, "FIRMAADI")->text(), QString::fromUtf8("DANIŞMAN"));
        typeCell(window, 0, "ACIKLAMA", "DANIŞMANLIK");
        typeCell(window, 0, "KDV", "18");
        typeCell(window, 0, "TUTAR", "1000");
        const auto column = [&window](const char* field) { return window->linesModel()->columnOf(field); };
        EXPECT_EQ(shownText(window->grid(), 0, column("KDVTUT")), "180,00");
        EXPECT_EQ(shownText(window->grid(), 0, column("TOPLAMSATIRTUTARI")), "1.180,00");
        pressKey(window, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(testDatabase()
                             .scalar(QStringLiteral("SELECT %1 FROM firma WHERE FIRKOD = 120")
                                         .arg(QString::fromLatin1(c.side)))
                             .toDouble(),
                         1180)
            << c.movement;
        EXPECT_DOUBLE_EQ(testDatabase()
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM carihareket WHERE ISLEMTURU = ?"),
                                     {QString::fromLatin1(c.movement)})
                             .toDouble(),
                         1)
            << c.movement;
        EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM stkdethizmet"), 1);
        delete window.data();
    }
}
