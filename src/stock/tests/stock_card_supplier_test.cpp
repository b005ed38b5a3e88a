// The stock card's supplier is a current account, chosen from the account list.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "stock/stock_card_form.h"
#include "stock_test_support.h"
#include "testing/widget_helpers.h"

namespace {

TEST(StockCardSupplier, f11InTheSupplierFieldTakesTheCodeOfTheChosenAccount) {
    auto run = zitra::stock::test::makeContext();
    zitra::stock::StockCardForm card(run->context);
    card.show();
    auto* supplier = zitra::testing::widget<QLineEdit>(&card, QStringLiteral("URETICIKODU"));
    run->pickers.expectPick(QStringLiteral("Tfirmag"), QVariantMap{{QStringLiteral("FIRKOD"), 42.0}});
    supplier->setFocus();
    zitra::testing::pressKey(supplier, Qt::Key_F11);
    EXPECT_EQ(supplier->text(), QStringLiteral("42"));
}

}  // namespace
