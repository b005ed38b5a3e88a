// The range whose empty lower bound sets no lower limit while its upper bound applies.
#include <gtest/gtest.h>

#include "report_form/range_condition.h"
#include "testing/test_database.h"

namespace zitra::report_form {
namespace {

TEST(OpenLowerRange, anEmptyLowerBoundLimitsOnlyFromAbove) {
    const struct {
        const char* from;
        const char* to;
        bool numeric;
        const char* sql;
        QVariantList params;
    } cases[] = {
        {"", "şşş", false, " AND MALKODU <= ?", {QStringLiteral("şşş")}},
        {"  ", "999999999", true, " AND COALESCE(MALKODU, 0) <= ?", {999999999.0}},
        {"A", "B", false, " AND MALKODU >= ? AND MALKODU <= ?", {QStringLiteral("A"), QStringLiteral("B")}},
        {"5", "", true, " AND COALESCE(MALKODU, 0) >= ?", {5.0}},
        {"", "", false, "", {}},
    };
    // The rows cover both bounds, either one alone, and none. The row with two blanks shows that a
    // blank numeric bound counts as empty, and the numeric rows show that the text is bound as a
    // number and that a NULL column is compared as 0.
    for (const auto& c : cases) {
        QString sql;
        QVariantList params;
        // The call appends to sql and params, so both start empty for each case and hold just what
        // this one range added. The bounds are read as UTF-8 because "şşş" would come out as six
        // characters if read as Latin-1.
        appendOpenLowerRange(sql, params, QStringLiteral("MALKODU"),
                             Range{QString::fromUtf8(c.from), QString::fromUtf8(c.to)}, c.numeric);
        EXPECT_EQ(sql, QString::fromLatin1(c.sql)) << c.from << ".." << c.to;
        EXPECT_EQ(params, c.params) << c.from << ".." << c.to;
    }
}

TEST(OpenLowerRange, aNumericBoundThatReadsAsNoNumberRefusesTheListingInsteadOfCountingAsZero) {
    // The third text is the bound the refusal must name. With "abc" and "y" both unreadable it is
    // the lower one; with "0" below "1.2.3,4" it is the upper.
    const struct {
        const char* from;
        const char* to;
        const char* refused;
    } cases[] = {{"x", "12", "x"}, {"1,2,3", "", "1,2,3"}, {"0", "1.2.3,4", "1.2.3,4"}, {"abc", "y", "abc"}};
    for (const auto& c : cases) {
        QString sql;
        QVariantList params;
        try {
            appendOpenLowerRange(sql, params, QStringLiteral("MALKODU"),
                                 Range{QString::fromLatin1(c.from), QString::fromLatin1(c.to)}, true);
            // Reached only when nothing was thrown. ADD_FAILURE records that and lets the
            // remaining cases run.
            ADD_FAILURE() << c.from << ".." << c.to << " listed with " << sql.toStdString();
        } catch (const ListRefused& refusal) {
            EXPECT_EQ(refusal.message, QStringLiteral("'%1' geçerli bir tam sayı değil").arg(c.refused))
                << c.from << ".." << c.to;
            // keepsResult tells the window to leave the earlier listing on the screen when it
            // shows this message.
            EXPECT_TRUE(refusal.keepsResult) << c.from << ".." << c.to;
        }
    }
}

TEST(OpenLowerRange, aNumericColumnWithoutValueComparesAsZero) {
    auto& db = zitra::testing::testDatabase();
    // A temporary table belongs to its connection, so the inserts, the queries and the drop at the
    // end all go through the same db.
    db.exec(QStringLiteral("CREATE TEMPORARY TABLE aralik (KOD DOUBLE NULL, ADI VARCHAR(5))"));
    db.exec(
        QStringLiteral("INSERT INTO aralik VALUES (NULL, 'bos'), (0, 'sifir'), (5, 'bes'), (-1, 'eksi')"));
    const struct {
        const char* from;
        const char* to;
        QStringList names;
    } cases[] = {
        {"0", "999999999", {"bes", "bos", "sifir"}},
        {"", "3", {"bos", "eksi", "sifir"}},
        {"1", "9", {"bes"}},
    };
    for (const auto& c : cases) {
        // The appended condition starts with AND, so the statement needs a WHERE clause to build
        // on.
        QString sql = QStringLiteral("SELECT ADI FROM aralik WHERE 1 = 1");
        QVariantList params;
        appendOpenLowerRange(sql, params, QStringLiteral("KOD"),
                             Range{QString::fromLatin1(c.from), QString::fromLatin1(c.to)}, true);
        QStringList names;
        // The row without a value counts as 0: "bos" is found by 0..999999999 and by an open range
        // up to 3, but not by 1..9. Sorting by ADI fixes the order the expected names are written
        // in.
        for (const QVariantMap& row : db.rows(sql + QStringLiteral(" ORDER BY ADI"), params))
            names << row.value(QStringLiteral("ADI")).toString();
        EXPECT_EQ(names, c.names) << c.from << ".." << c.to;
    }
    db.exec(QStringLiteral("DROP TEMPORARY TABLE aralik"));
}

TEST(WholeNumberBounds, onlyTheDeclaredRangesAreCheckedAndEqualBoundsWhenAskedSo) {
    ReportDeclaration d;
    CodeRangeFilter single;
    single.key = QStringLiteral("supplier");
    // WhenSingle checks a range only when both bounds are the same: 1.5 to 1.5 is refused, while
    // 1.5 to 2.5 passes.
    single.wholeNumbers = WholeNumbers::WhenSingle;
    CodeRangeFilter always;
    always.key = QStringLiteral("warehouse");
    // Always checks whatever the bounds are, so 0 to x is refused for x. Empty bounds still pass.
    always.wholeNumbers = WholeNumbers::Always;
    CodeRangeFilter free;
    free.key = QStringLiteral("stock");
    d.filters = {single, always, free};
    const struct {
        const char* supplierFrom;
        const char* supplierTo;
        const char* warehouseFrom;
        const char* warehouseTo;
        std::optional<QString> refused;
    } cases[] = {
        {"1.5", "1.5", "0", "9", QStringLiteral("1.5")},
        {"1.5", "2.5", "0", "9", std::nullopt},
        {" 7", " 7", "", "", std::nullopt},
        {"0", "9", "0", "x", QStringLiteral("x")},
        {"0", "9", "", "3", std::nullopt},
    };
    for (const auto& c : cases) {
        FilterValues values;
        values.ranges.insert(QStringLiteral("supplier"),
                             {QString::fromLatin1(c.supplierFrom), QString::fromLatin1(c.supplierTo)});
        values.ranges.insert(QStringLiteral("warehouse"),
                             {QString::fromLatin1(c.warehouseFrom), QString::fromLatin1(c.warehouseTo)});
        // This filter declares no whole-number rule. Its equal bounds are no number at all, so a
        // check that ignored the declaration would report "A.5" in the cases that expect no
        // refusal.
        values.ranges.insert(QStringLiteral("stock"), {QStringLiteral("A.5"), QStringLiteral("A.5")});
        EXPECT_EQ(firstNotWholeNumber(d, values), c.refused) << c.supplierFrom << " " << c.warehouseTo;
    }
}

}  // namespace
}  // namespace zitra::report_form
