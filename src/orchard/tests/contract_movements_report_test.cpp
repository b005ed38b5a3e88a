// "Sözleşme Bazında Stok Hareketleri": intake lines or weighbridge tickets within the ranges, an empty lower
// bound setting no lower limit and an empty upper one its default.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include "contract_test_support.h"
#include "orchard/contract_movements_report.h"
#include "report_form/report_form.h"
#include "testing/widget_helpers.h"

namespace zitra::orchard::test {
namespace {

// An upper bound for stock codes that sorts above both ÜZÜM and armut. The code of its letter,
// 0x015F, is larger than that of Ü or of a lower-case Latin letter, which a bound made of Z is
// not.
const QString kHighCode = QString(13, QChar(0x015F));

// Tests the query on its own through contractMovements and then the same report through its
// window. The stored rows differ in code, account, contract and date, so each range can be seen to
// leave out particular lines.
class ContractMovementsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run = makeContractContext();
        // Three intake lines of 17.12.2026 and one of the year before; one weighbridge ticket.
        const struct {
            int number;
            const char* code;
            const char* name;
            double account;
            double contract;
            double group;
            const char* date;
        } lines[] = {{1, "ÜZÜM", "ÜZÜM SULTANİ", 1, 1, 5, "2026-12-17"},
                     {2, "LIMON", "LİMON", 2, 2, 6, "2026-12-17"},
                     {3, "armut", "ARMUT", 3, 3, 7, "2026-12-17"},
                     {4, "ÜZÜM", "ÜZÜM SULTANİ", 1, 1, 5, "2025-12-17"}};
        for (const auto& l : lines)
            database().exec(
                QStringLiteral("INSERT INTO stkdet (SIRKOD, FISTUR, FISNO, SIRA, FATNO, FISTAR, FIRKOD, "
                               "FIRMAADI, MALKODU, MALADI, MIKTAR, BMIKTAR, FARK, ISK2, TUTAR, "
                               "SOZLESMENO, STOKGRUPKODU, FIRMAGRUPKODU) VALUES (?, 200, ?, 1, ?, ?, ?, "
                               "'ÜRETİCİ', ?, ?, 970, 1000, 30, 3, 1940, ?, ?, ?)"),
                {company(), l.number, QString::number(l.number), QDate::fromString(l.date, Qt::ISODate),
                 l.account, QString::fromUtf8(l.code), QString::fromUtf8(l.name), l.contract, l.group,
                 l.account * 10});
        database().exec(
            QStringLiteral("INSERT INTO kantargiris (SIRKOD, FISTUR, GIRISKODU, GIRISTARIHI, FIRKOD, "
                           "FIRMAADI, MALKODU, MALADI, BIRIM, NET, BURUT, FIREKG, FIREORANI, FIYAT, TUTAR, "
                           "KASAMIKTARI, PLAKA, SATICIADI, ACIKLAMA, SOZLESMENO, STOKGRUPKODU, FIRMAGRUP) "
                           "VALUES (?, 10, 57, '2026-12-17', 1, 'ALİ ÇİFTÇİ', 'ÜZÜM', 'ÜZÜM SULTANİ', "
                           "'KG', 900, 1000, 100, 10, 2, 1800, 40, '07 AB 12', 'HASAN', 'SABAH', 1, 5, "
                           "10)"),
            {company()});
    }

    std::vector<QVariantMap> list(ContractMovementFilter filter) {
        // A date the test leaves unset becomes the first or last day of 2026. The line of 2025
        // therefore stays out unless a test asks for it.
        filter.from = filter.from.isValid() ? filter.from : QDate(2026, 1, 1);
        filter.to = filter.to.isValid() ? filter.to : QDate(2026, 12, 31);
        return contractMovements(database(), company(), filter);
    }
    // Keeps the order of the rows, so a comparison with these codes checks the sorting as well as
    // the selection.
    static QStringList codes(const std::vector<QVariantMap>& rows) {
        QStringList found;
        for (const QVariantMap& row : rows) found << row.value("MALKODU").toString();
        return found;
    }

    std::unique_ptr<zitra::testing::TestContext> run;
};

TEST_F(ContractMovementsTest, rangesWithEmptyLowerBoundsSetNoLowerLimitAndTheirUpperOnesApply) {
    const report_form::Range open{{}, QStringLiteral("999999999")};
    const report_form::Range anyCode{{}, kHighCode};
    const struct {
        const char* name;
        report_form::Range stock;
        report_form::Range account;
        report_form::Range contract;
        // With ZZZZZZZZZ as the upper bound just LIMON remains, because Ü and the lower-case a of
        // armut sort above Z. Bounds given the wrong way round, Z to A, find nothing; they are not
        // swapped. Account and contract bounds are inclusive, as 2 to 2 still finds account 2.
        QStringList codes;
    } cases[] = {
        {"all bounds empty", anyCode, open, open, {"ÜZÜM", "LIMON", "armut"}},
        {"the old upper default", {{}, "ZZZZZZZZZ"}, open, open, {"LIMON"}},
        {"lower above upper", {"Z", "A"}, open, open, {}},
        {"one account", anyCode, {"2", "2"}, open, {"LIMON"}},
        {"accounts from 2", anyCode, {"2", "999999999"}, open, {"LIMON", "armut"}},
        {"contracts up to 1", anyCode, open, {{}, "1"}, {"ÜZÜM"}},
    };
    for (const auto& c : cases) {
        ContractMovementFilter filter;
        filter.stock = c.stock;
        // The group ranges are left open in each case, so a missing code is due to the one range
        // the case narrows.
        filter.stockGroup = open;
        filter.account = c.account;
        filter.accountGroup = open;
        filter.contract = c.contract;
        QStringList expected;
        for (const QString& code : c.codes) expected << code;
        EXPECT_EQ(codes(list(filter)), expected) << c.name;
    }
}

TEST_F(ContractMovementsTest, weighbridgeTicketsShowTheirNumberTwiceAndTheirRemarkAfterTheVehicleMark) {
    ContractMovementFilter filter;
    // Just the kind is set. The ranges stay as the filter starts them, and the ticket must still
    // come through.
    filter.weighbridge = true;
    const auto rows = list(filter);
    ASSERT_EQ(rows.size(), 1u);
    const QVariantMap& ticket = rows.front();
    EXPECT_EQ(ticket.value("SIRKOD").toString(), company());
    EXPECT_EQ(ticket.value("FISTUR").toDouble(), 10);
    EXPECT_EQ(ticket.value("FISNO").toDouble(), 57);
    // A ticket has one number, GIRISKODU, and it fills both the slip number and the invoice number
    // so that its row has the same columns as an intake line.
    EXPECT_EQ(ticket.value("FATNO").toDouble(), 57);
    EXPECT_EQ(ticket.value("FISTAR").toDate(), QDate(2026, 12, 17));
    EXPECT_EQ(ticket.value("MIKTAR").toDouble(), 900);
    EXPECT_EQ(ticket.value("BMIKTAR").toDouble(), 1000);
    // The difference comes from the waste weight of the ticket, 100, which is also 1000 gross less
    // 900 net.
    EXPECT_EQ(ticket.value("FARK").toDouble(), 100);
    EXPECT_EQ(ticket.value("ISK2").toDouble(), 10);
    EXPECT_EQ(ticket.value("FIYATI").toDouble(), 2);
    // The ticket has a single amount, 900 × 2 = 1800, and the three amount columns of the report
    // repeat it.
    for (const char* column : {"TUTAR", "TOPLAMSATIRTUTARI", "KDVSIZISKDUSTUTAR"})
        EXPECT_EQ(ticket.value(column).toDouble(), 1800) << column;
    EXPECT_EQ(ticket.value("PARCASAYIS").toDouble(), 40);
    EXPECT_EQ(ticket.value("MUHKODU").toString(), "07 AB 12");
    EXPECT_EQ(ticket.value("MUSTADI").toString(), "HASAN");
    EXPECT_EQ(ticket.value("BIRIMI").toString(), "KG");
    // The remark gets a fixed text in front. The vehicle mark itself is in MUHKODU and the seller
    // in MUSTADI, so neither is repeated here.
    EXPECT_EQ(ticket.value("ACIKLAMA").toString(), "Araç Girişi //SABAH");
}

TEST_F(ContractMovementsTest, theWindowListsGrapesWithEveryRangeLeftEmptyAndSwitchingKindsReplacesTheRows) {
    // The clock is set before the window is built, because the window takes its starting dates
    // from it; BASTARIH below is this same day.
    run->clock.setToday(QDate(2026, 12, 17));
    report_form::ReportForm window(run->context, contractMovementsDeclaration());
    window.show();
    window.list();
    EXPECT_EQ(codes(window.rows()), (QStringList{"ÜZÜM", "LIMON", "armut"}));
    // The empty upper bound is filled in with its default and shown, while the empty lower one
    // stays empty and means no lower limit.
    EXPECT_EQ(zitra::testing::widget<QLineEdit>(&window, "malzemeTo")->text(), kHighCode);
    EXPECT_TRUE(zitra::testing::widget<QLineEdit>(&window, "malzemeFrom")->text().isEmpty());
    EXPECT_EQ(window.summary().value("TURU").toString(), QStringLiteral("BAHÇEDEN GİRİŞ"));

    zitra::testing::widget<QRadioButton>(&window, "kriter1")->setChecked(true);
    // Switching the kind needs a new list(). The single row afterwards shows that the three intake
    // lines were replaced and not added to, and TURU in the summary follows the kind.
    window.list();
    ASSERT_EQ(window.rows().size(), 1u);
    EXPECT_EQ(window.rows().front().value("FISNO").toDouble(), 57);
    EXPECT_EQ(window.summary().value("TURU").toString(), QStringLiteral("KANTAR GİRİŞ FİŞLERİ"));
    EXPECT_EQ(window.summary().value("BASTARIH").toDate(), QDate(2026, 12, 17));
}

}  // namespace
}  // namespace zitra::orchard::test
