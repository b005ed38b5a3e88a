// The invoice list and its VAT and special tax summaries by rate.
#include "reports/invoice_list.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <bit>

#include "db/transaction.h"
#include "reports/reports_forms.h"
#include "reports/tax_summary.h"
#include "stock-reports/tests/report_window_fixture.h"
#include "ui/date_box.h"

namespace zitra::reports {
namespace {

using zitra::testing::click;
using zitra::testing::shownRowCount;
using zitra::testing::shownRows;
using zitra::testing::shownText;
using zitra::testing::widget;

class InvoiceListTest : public stock_reports::ReportWindowTest {
  public:
    void SetUp() override {
        prepare({"WRAPOR/faturalistesi.prt"}, {"stkfis", "firma"});
        registerReportsForms(run.context.forms());
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES (?, 200, 'ALICI A'), (?, 350, 'ALICI B')",
            {company(), company()});
        db.exec("INSERT IGNORE INTO `user` (SIRKOD, KODU, ADI) VALUES (?, '5', 'KASİYER')", {company()});
    }
    // A document whose VAT slots hold these rates, each tax the rate on a base of 100.
    void invoice(int type, double account, std::initializer_list<double> rates, const QDate& date = kToday) {
        QString columns =
            QStringLiteral("SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, GENTUT, USER");
        QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, '5'");
        ++number;
        QVariantList params{company(),
                            type,
                            number,
                            number,
                            date,
                            account,
                            QString::fromUtf8(account == 200 ? "ALICI A" : "ALICI B"),
                            100.0 * number};
        int slot = 0;
        for (double rate : rates) {
            ++slot;
            columns += QStringLiteral(", KDV%1, KDV%1TOP, KDV%1KDVSIZMATRAH").arg(slot);
            marks += QStringLiteral(", ?, ?, 100");
            params << rate << rate;
        }
        db.exec(QStringLiteral("INSERT INTO stkfis (%1) VALUES (%2)").arg(columns, marks), params);
    }
    InvoiceListRequest request(int type = 20) const {
        InvoiceListRequest r;
        r.company = company();
        r.from = kToday;
        r.to = kToday;
        r.type = type;
        return r;
    }
};

TEST_F(InvoiceListTest, everyVatRateGetsItsRowHighestFirst) {
    invoice(20, 200, {18, 8});
    invoice(20, 200, {1, 10, 20});
    invoice(20, 350, {5});
    const InvoiceList listed = invoiceList(db, request());
    ASSERT_EQ(listed.rows.size(), 3u);
    const std::vector<QVariantMap>& kdv = listed.vat;
    QList<double> rates;
    for (const QVariantMap& row : kdv) {
        rates << row["KDV"].toDouble();
        EXPECT_DOUBLE_EQ(row["KDVMAT"].toDouble(), 100);
        EXPECT_DOUBLE_EQ(row["KDVTUT"].toDouble(), row["KDV"].toDouble());
        EXPECT_EQ(row["ACIKLAMA"].toString(), "KDV MATRAHI");
    }
    EXPECT_EQ(rates, (QList<double>{20, 18, 10, 8, 5, 1}));
}

// The list reads each document's slots as it reads the document: a rate first met without tax adds
// nothing until a document taxes it, from then on every base of it counts.
TEST_F(InvoiceListTest, theListsSummaryFollowsItsDocumentsInTheirOrder) {
    const struct {
        int day;
        double rate, tax, base;
    } documents[] = {{0, 8, 0, 50}, {1, 8, 8.00005, 100}, {2, 8, 0, 30.00015}, {2, 18, 0, 40}};
    for (const auto& d : documents)
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, KDV1, KDV1TOP, "
            "KDV1KDVSIZMATRAH) VALUES (?, 20, ?, ?, ?, 200, ?, ?, ?)",
            {company(), ++number, number, kToday.addDays(d.day), d.rate, d.tax, d.base});
    InvoiceListRequest r = request();
    r.to = kToday.addDays(2);
    const InvoiceList listed = invoiceList(db, r);
    ASSERT_EQ(listed.rows.size(), 4u);
    EXPECT_FALSE(listed.rows[0].contains("KDV1"));  // the slots are summed, not carried
    ASSERT_EQ(listed.vat.size(), 1u);
    EXPECT_DOUBLE_EQ(listed.vat[0]["KDV"].toDouble(), 8);
    EXPECT_DOUBLE_EQ(listed.vat[0]["KDVTUT"].toDouble(), 8);  // to ten-thousandths, half to even
    EXPECT_DOUBLE_EQ(listed.vat[0]["KDVMAT"].toDouble(), 130.0002);
    EXPECT_TRUE(listed.specialTax.empty());
    // The same documents as rows give the same summary.
    std::vector<QVariantMap> asRows;
    for (const auto& d : documents)
        asRows.push_back({{"KDV1", d.rate}, {"KDV1TOP", d.tax}, {"KDV1KDVSIZMATRAH", d.base}});
    EXPECT_EQ(listed.vat,
              taxSummary(asRows, vatSlots(), "KDV MATRAHI", "ACIKLAMA", "KDV", "KDVMAT", "KDVTUT"));
}

// The list reads its number columns its own way: every field of a row holds what the column stores, a
// column without value stays without, and figures no short decimal shows come back to the last bit.
TEST_F(InvoiceListTest, aRowHoldsEveryColumnAsStored) {
    const QVariant none(QMetaType::fromType<double>());
    const struct {
        QVariant amount, discount, net, specialTax, tax, total, group, type, representative;
    } cases[] = {{0.1 + 0.2, 1.0 / 3, 123456789.123456789, -1e-7, none, 1e20, none, 12.0, 0.0},
                 {none, -0.0, 5e-324, 2.5e15 + 0.5, 8.00005, -1234.5678, 7.0, none, 99.0},
                 {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, none}};
    for (const auto& c : cases)
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, VADETAR, FIRKOD, FIRMAADI, ACIKLAMA, "
            "USER, FISTUT, ISKTUT, NETFISTUT, OTVTOPLAMI, KDVTUT, GENTUT, FIRMAGRUPKODU, HESAPTURU, "
            "SATICIKODU) VALUES (?, 20, ?, ?, ?, NULL, 200, 'ALICI A', NULL, '5', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {company(), ++number, number, kToday, c.amount, c.discount, c.net, c.specialTax, c.tax, c.total,
             c.group, c.type, c.representative});
    const InvoiceList listed = invoiceList(db, request());
    const std::vector<QVariantMap> stored = db.rows(
        "SELECT f.*, (SELECT u.ADI FROM `user` u WHERE u.SIRKOD = f.SIRKOD AND u.KODU = f.USER) AS KULADI, "
        "IF(f.IPTAL = 1, 'İPTAL', '') AS IPTALDURUMU FROM stkfis f WHERE f.SIRKOD = ? ORDER BY f.FATNO",
        {company()});
    ASSERT_EQ(listed.rows.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const QVariantMap& row = listed.rows[i];
        EXPECT_EQ(row.size(), invoiceListDeclaration().fields.size());
        for (auto field = row.cbegin(); field != row.cend(); ++field) {
            const QVariant& kept = stored[i][field.key()];
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(i).arg(field.key()).toStdString());
            EXPECT_EQ(field->isNull(), kept.isNull());
            EXPECT_EQ(field->metaType(), kept.metaType());
            if (kept.metaType() == QMetaType::fromType<double>())
                EXPECT_EQ(std::bit_cast<quint64>(field->toDouble()), std::bit_cast<quint64>(kept.toDouble()));
            else
                EXPECT_EQ(*field, kept);
        }
    }
    EXPECT_EQ(listed.rows[0]["KULADI"].toString(), "KASİYER");
    EXPECT_DOUBLE_EQ(listed.rows[1]["KDVTUT"].toDouble(), 8.00005);
}

// The list sums the slots as it reads them; the documents read whole and summed as rows give the same
// summaries, whatever the slots hold: a rate of 0 with a tax, slots without value, a rate first met without
// tax, figures on a tie at the fourth decimal.
TEST_F(InvoiceListTest, theSummariesAreThoseOfTheDocumentsReadWhole) {
    const QVariant none(QMetaType::fromType<double>());
    const struct {
        QVariant kdv1, kdv1Tax, kdv1Base, kdv3, kdv3Tax, kdv3Base, otv2, otv2Tax, otv4, otv4Tax;
    } documents[] = {{0.0, 5.0, 50.0, 18.0, 0.0, 100.0, 0.0, 3.0, 5.0, 0.0},
                     {18.0, 18.00005, 100.00015, none, 7.0, 70.0, 10.0, 2.00005, 5.0, 0.5},
                     {none, none, none, 8.0, 0.8, 10.00025, 10.0, none, 0.0, 9.0},
                     {18.0, 0.0, 40.0, 0.00004, 3.0, 30.0, -2.0, 1.0, 5.0, 1e-5},
                     {0.0, 0.0, 0.0, 8.0, 1.0 / 3, 0.1 + 0.2, none, none, none, none}};
    for (const auto& d : documents)
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, KDV1, KDV1TOP, "
            "KDV1KDVSIZMATRAH, KDV3, KDV3TOP, KDV3KDVSIZMATRAH, OTV2, OTV2TOPLAM, OTV2MATRAH, OTV4, "
            "OTV4TOPLAMI, OTV4MATRAH) VALUES (?, 20, ?, ?, ?, 200, ?, ?, ?, ?, ?, ?, ?, ?, 20, ?, ?, 40)",
            {company(), ++number, number, kToday, d.kdv1, d.kdv1Tax, d.kdv1Base, d.kdv3, d.kdv3Tax,
             d.kdv3Base, d.otv2, d.otv2Tax, d.otv4, d.otv4Tax});
    const InvoiceList listed = invoiceList(db, request());
    const std::vector<QVariantMap> whole =
        db.rows("SELECT * FROM stkfis WHERE SIRKOD = ? ORDER BY FISTAR, FATNO", {company()});
    ASSERT_EQ(listed.rows.size(), whole.size());
    const std::vector<QVariantMap> vat =
        taxSummary(whole, vatSlots(), "KDV MATRAHI", "ACIKLAMA", "KDV", "KDVMAT", "KDVTUT");
    EXPECT_EQ(listed.vat, vat);
    ASSERT_EQ(vat.size(), 2u);  // 18 and 8; the rate 0 and the rate that rounds to 0 never show
    EXPECT_DOUBLE_EQ(vat[0]["KDVTUT"].toDouble(), 18);
    EXPECT_DOUBLE_EQ(vat[0]["KDVMAT"].toDouble(), 140.0002);  // the first 18 had no tax
    EXPECT_EQ(listed.specialTax, taxSummary(whole, specialTaxSlots(), "OTV MATRAHI", "ACIKLAMA", "OTV",
                                            "OTVMATRAHI", "OTVTUTARI"));
    EXPECT_EQ(listed.specialTax.size(), 3u);  // 10, 5 and -2
}

// Documents of every awkward kind in one period: amounts on a tie at the fourth decimal (true binary
// ties among them), without value, negative, too large for a short decimal; several currencies; cancelled
// documents (listed and marked, left out of every figure); slots whose rate is first met without tax, a rate
// of 0 with a tax, a rate that rounds to 0, more than five rates; and documents of another kind, day or
// company that the list leaves out. Its rows, both summaries and the footer stay exactly these.
class InvoiceListFiguresTest : public InvoiceListTest {
  public:
    struct Slot {
        int slot;
        QVariant rate, tax, base;
    };
    struct Document {
        const char* company;
        int type;
        int day;  // from the first day of the period
        QVariant fatno;
        double account;
        const char* currency;
        int cancelled;
        QVariant user;
        QVariant amount, discount, net, specialTax, tax, total;
        QVariant accountType, group, subgroup, representative;
        const char* description;
        std::vector<Slot> vat, special;
    };
    static inline const QDate kFirst = kToday.addDays(-2);

    void SetUp() override {
        InvoiceListTest::SetUp();
        db.exec("INSERT IGNORE INTO `user` (SIRKOD, KODU, ADI) VALUES (?, '5', 'KASİYER')", {company()});
        const QVariant none(QMetaType::fromType<double>());
        const QVariant noUser(QMetaType::fromType<QString>());
        const QString own = company();
        const std::vector<Document> documents{
            {"",
             20,
             0,
             10.0,
             200,
             "TL",
             0,
             "5",
             1234.56785,
             0.03125,
             1234.5366,
             2.5,
             8.00005,
             1245.03665,
             1.0,
             7.0,
             none,
             3.0,
             "İLK, VİRGÜLLÜ",
             {{1, 18.0, 0.0, 50.0},
              {2, 8.0, 8.00005, 100.00005},
              {3, 0.0, 5.0, 50.0},
              {4, 12.0, 0.0, 7.0},
              {5, 12.0, 1.2, 10.0}},
             {{1, 10.0, 2.5, 25.0}, {4, 3.0, 0.0, 10.0}}},
            {"",
             20,
             0,
             11.0,
             350,
             "USD",
             1,
             "YOK9",
             -500.0,
             none,
             -500.0,
             none,
             -90.00015,
             -590.00015,
             2.0,
             none,
             4.0,
             none,
             nullptr,
             {{1, 18.0, 18.00015, 100.00015},
              {2, 8.0, 0.0, 30.03125},
              {4, 1.0, 0.03125, 3.125},
              {5, none, 7.0, 70.0}},
             {{2, 10.0, 1.09375, 10.9375}, {4, 3.0, 0.3, 10.0}}},
            {"",
             20,
             1,
             none,
             200,
             "EUR",
             0,
             noUser,
             none,
             -0.0,
             0.1 + 0.2,
             1.0 / 3,
             5e-324,
             987654321012.3456,
             none,
             0.0,
             12.0,
             -1.0,
             "",
             {{1, 20.0, -4.0, -20.0}, {2, 0.00004, 1.0, 1.0}, {3, 18.0, none, 40.0}},
             {{1, -2.0, 1.0, -50.0}}},
            {"",
             20,
             1,
             5.0,
             350,
             "TL",
             0,
             "5",
             950000000000.0005,
             123456789.123456789,
             2.5e14 + 0.5,
             1e-7,
             95000000000.0001,
             1045000000000.0006,
             9.0,
             9.0,
             9.0,
             9.0,
             "BÜYÜK",
             {{1, 10.0, 95000000000.0001, 950000000000.0005},
              {2, 5.0, 0.00005, 0.001},
              {3, 8.0, 1.0 / 3, 0.1 + 0.2},
              {4, 26.0, 2.6, 10.0},
              {5, 4.0, 0.4, 10.0}},
             {}},
            {"",
             20,
             2,
             1.0,
             200,
             "USD",
             0,
             "5",
             100.0,
             0.0,
             100.0,
             0.0,
             8.8,
             108.8,
             1.0,
             7.0,
             none,
             3.0,
             "SON",
             {{1, 8.0, 0.8, 10.0}, {2, 5.0, 0.0, 100.0}, {3, 1.0, 1e-5, 1.00005}, {4, 12.0, 0.0, 3.0}},
             {{1, 10.0, 0.0, 5.0}, {3, 7.0, 0.0, 70.0}}},
            {"",  20,  2,   2.0, 350, "TL", 1,   "5",     0.0, 0.0, 0.0,
             0.0, 0.0, 0.0, 0.0, 0.0, 0.0,  0.0, "İPTAL", {},  {}},
            {"",  20,   2,    3.0,  350,   "TL", 0,
             "5", 10.0, 0.0,  10.0, 0.7,   0.0,  10.7,
             2.0, 7.0,  12.0, 4.0,  "ÖTV", {},   {{3, 7.0, 0.7, 10.0}}},
            // Left out: the day after the period, a return, a purchase, another company.
            {"",
             20,
             3,
             4.0,
             200,
             "TL",
             0,
             "5",
             99.0,
             0.0,
             99.0,
             0.0,
             9.9,
             108.9,
             1.0,
             7.0,
             none,
             3.0,
             "SONRA",
             {{1, 99.0, 9.9, 10.0}},
             {{1, 99.0, 9.9, 10.0}}},
            {"",   21,  1,   6.0,  200, "TL", 0,    "5", 50.0,   0.0,
             50.0, 0.0, 5.0, 55.0, 1.0, 7.0,  none, 3.0, "İADE", {{1, 50.0, 5.0, 10.0}},
             {}},
            {"",   10,  1,   7.0,  200, "TL", 0,    "5", 40.0,   0.0,
             40.0, 0.0, 4.0, 44.0, 1.0, 7.0,  none, 3.0, "ALIŞ", {{2, 40.0, 4.0, 10.0}},
             {}},
            {"ZZ",
             20,
             1,
             8.0,
             200,
             "TL",
             0,
             "5",
             60.0,
             0.0,
             60.0,
             0.0,
             6.0,
             66.0,
             1.0,
             7.0,
             none,
             3.0,
             "BAŞKA",
             {{1, 60.0, 6.0, 10.0}},
             {{2, 60.0, 6.0, 10.0}}}};
        for (const Document& d : documents) {
            QStringList columns{"SIRKOD",     "FISTUR",        "FISNO",
                                "FATNO",      "FISTAR",        "VADETAR",
                                "FIRKOD",     "FIRMAADI",      "DOVIZTURU",
                                "DOVIZTUTAR", "IPTAL",         "USER",
                                "FISTUT",     "ISKTUT",        "NETFISTUT",
                                "OTVTOPLAMI", "KDVTUT",        "GENTUT",
                                "HESAPTURU",  "FIRMAGRUPKODU", "FIRMAALTGRUPKODU1",
                                "SATICIKODU", "ACIKLAMA"};
            QVariantList params{*d.company ? QString::fromLatin1(d.company) : own,
                                d.type,
                                ++number,
                                d.fatno,
                                kFirst.addDays(d.day),
                                kFirst.addDays(d.day + 30),
                                d.account,
                                QString::fromUtf8(d.account == 200 ? "ALICI A" : "ALICI B"),
                                QString::fromLatin1(d.currency),
                                d.amount,
                                d.cancelled,
                                d.user,
                                d.amount,
                                d.discount,
                                d.net,
                                d.specialTax,
                                d.tax,
                                d.total,
                                d.accountType,
                                d.group,
                                d.subgroup,
                                d.representative,
                                d.description ? QVariant(QString::fromUtf8(d.description))
                                              : QVariant(QMetaType::fromType<QString>())};
            for (const Slot& slot : d.vat) {
                columns << QStringLiteral("KDV%1").arg(slot.slot) << QStringLiteral("KDV%1TOP").arg(slot.slot)
                        << QStringLiteral("KDV%1KDVSIZMATRAH").arg(slot.slot);
                params << slot.rate << slot.tax << slot.base;
            }
            for (const Slot& slot : d.special) {
                const TaxSlot& named = specialTaxSlots()[std::size_t(slot.slot - 1)];
                columns << named.rate << named.tax << named.base;
                params << slot.rate << slot.tax << slot.base;
            }
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
            db.exec(QStringLiteral("INSERT INTO stkfis (`%1`) VALUES (%2)")
                        .arg(columns.join(QStringLiteral("`, `")), marks.join(QStringLiteral(", "))),
                    params);
        }
    }
    InvoiceListRequest period() const {
        InvoiceListRequest r = request();
        r.from = kFirst;
        r.to = kToday;
        return r;
    }
    // The summary's rows as {rate, base, tax}.
    static QList<QList<double>> figures(const std::vector<QVariantMap>& rows, const char* rate,
                                        const char* base, const char* tax) {
        QList<QList<double>> figures;
        for (const QVariantMap& row : rows)
            figures << QList<double>{row[rate].toDouble(), row[base].toDouble(), row[tax].toDouble()};
        return figures;
    }
};

TEST_F(InvoiceListFiguresTest, theRowsAreTheStoredDocumentsOfTheKindAndPeriodInTheirOrder) {
    const InvoiceList listed = invoiceList(db, period());
    const std::vector<QVariantMap> stored = db.rows(
        "SELECT f.*, (SELECT u.ADI FROM `user` u WHERE u.SIRKOD = f.SIRKOD AND u.KODU = f.USER) AS KULADI, "
        "IF(f.IPTAL = 1, 'İPTAL', '') AS IPTALDURUMU FROM stkfis f WHERE f.SIRKOD = ? AND f.FISTUR = 20 AND "
        "f.FISTAR BETWEEN ? AND ? ORDER BY f.FISTAR, f.FATNO",
        {company(), kFirst, kToday});
    ASSERT_EQ(listed.rows.size(), 7u);
    ASSERT_EQ(stored.size(), 7u);
    QList<QVariant> numbers;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const QVariantMap& row = listed.rows[i];
        numbers << row["FATNO"];
        EXPECT_EQ(row.size(), invoiceListDeclaration().fields.size());
        for (const QString& field : invoiceListDeclaration().fields) {
            ASSERT_TRUE(row.contains(field)) << field.toStdString();
            const QVariant& value = row[field];
            const QVariant& kept = stored[i][field];
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(i).arg(field).toStdString());
            EXPECT_EQ(value.isNull(), kept.isNull());
            EXPECT_EQ(value.metaType(), kept.metaType());
            if (kept.metaType() == QMetaType::fromType<double>())
                EXPECT_EQ(std::bit_cast<quint64>(value.toDouble()), std::bit_cast<quint64>(kept.toDouble()));
            else
                EXPECT_EQ(value, kept);
        }
    }
    // The document without a number comes first on its day; the cancelled ones are listed and marked.
    EXPECT_EQ(numbers,
              (QList<QVariant>{10.0, 11.0, QVariant(QMetaType::fromType<double>()), 5.0, 1.0, 2.0, 3.0}));
    QStringList marks;
    for (const QVariantMap& row : listed.rows) marks << row["IPTALDURUMU"].toString();
    EXPECT_EQ(marks, (QStringList{"", "İPTAL", "", "", "", "İPTAL", ""}));
    EXPECT_EQ(listed.rows[0]["KULADI"].toString(), "KASİYER");
    EXPECT_TRUE(listed.rows[1]["KULADI"].isNull());
    EXPECT_TRUE(listed.rows[2]["USER"].isNull());
    EXPECT_EQ(listed.rows[0]["ACIKLAMA"].toString(), "İLK, VİRGÜLLÜ");
}

TEST_F(InvoiceListFiguresTest, theSummariesAreThoseOfTheDocumentsWalkedInListOrder) {
    const InvoiceList listed = invoiceList(db, period());
    // Rate, base, tax: each slot in ten-thousandths half to even, ties taken as the decimals show them
    // (8.00005 is 8, 1.00005 is 1, 0.03125 is 0.0312; a base of 950000000000.0005 is too large for its
    // last digit to be trusted), a rate first met without tax counting only from the document that taxes
    // it on; the 5 of a tax that rounds to nothing never opens its row. The cancelled document 11 adds
    // nothing: the 18 and the 1 only it taxed open no row, and the later bases of those rates count nowhere.
    EXPECT_EQ(figures(listed.vat, "KDV", "KDVMAT", "KDVTUT"),
              (QList<QList<double>>{{26, 10, 2.6},
                                    {20, -20, -4},
                                    {12, 13, 1.2},
                                    {10, 950000000000.0004, 95000000000.0001},
                                    {8, 110.3, 9.1333},
                                    {4, 10, 0.4}}));
    EXPECT_EQ(figures(listed.specialTax, "OTV", "OTVMATRAHI", "OTVTUTARI"),
              (QList<QList<double>>{{10, 30, 2.5}, {7, 10, 0.7}, {-2, -50, 1}}));
    for (const QVariantMap& row : listed.vat) EXPECT_EQ(row["ACIKLAMA"].toString(), "KDV MATRAHI");
    for (const QVariantMap& row : listed.specialTax) EXPECT_EQ(row["ACIKLAMA"].toString(), "OTV MATRAHI");
    // The same as the documents read whole and summed row by row.
    const std::vector<QVariantMap> whole = db.rows(
        "SELECT * FROM stkfis WHERE SIRKOD = ? AND FISTUR = 20 AND FISTAR BETWEEN ? AND ? ORDER BY FISTAR, "
        "FATNO",
        {company(), kFirst, kToday});
    EXPECT_EQ(listed.vat,
              taxSummary(whole, vatSlots(), "KDV MATRAHI", "ACIKLAMA", "KDV", "KDVMAT", "KDVTUT"));
    EXPECT_EQ(listed.specialTax, taxSummary(whole, specialTaxSlots(), "OTV MATRAHI", "ACIKLAMA", "OTV",
                                            "OTVMATRAHI", "OTVTUTARI"));
}

// A long list is read in parts at once, each on a connection of its own, and put in order: whatever the
// parts, it is the list read at once, row for row and bit for bit, with the same summaries.
TEST_F(InvoiceListFiguresTest, aListReadInPartsIsTheListReadAtOnce) {
    std::vector<std::pair<qsizetype, qsizetype>> steps;
    const InvoiceList whole = invoiceList(
        db, period(), [&](qsizetype at, qsizetype count) { steps.emplace_back(at, count); }, {1, 1});
    ASSERT_EQ(whole.rows.size(), 7u);
    EXPECT_EQ(steps.size(), 7u);  // read at once: the gauge moves row by row
    for (const int parts : {2, 3, 4, 7}) {
        SCOPED_TRACE(parts);
        steps.clear();
        const InvoiceList split = invoiceList(
            db, period(), [&](qsizetype at, qsizetype count) { steps.emplace_back(at, count); }, {1, parts});
        // The gauge moves part by part: the list was read in parts.
        std::vector<std::pair<qsizetype, qsizetype>> byPart;
        for (int part = 1; part <= parts; ++part) byPart.emplace_back(part, parts);
        EXPECT_EQ(steps, byPart);
        ASSERT_EQ(split.rows.size(), whole.rows.size());
        for (std::size_t i = 0; i < whole.rows.size(); ++i) {
            ASSERT_EQ(split.rows[i].keys(), whole.rows[i].keys());
            for (auto at = whole.rows[i].cbegin(); at != whole.rows[i].cend(); ++at) {
                const QVariant& value = split.rows[i][at.key()];
                SCOPED_TRACE(QStringLiteral("row %1, %2").arg(i).arg(at.key()).toStdString());
                EXPECT_EQ(value.metaType(), at.value().metaType());
                EXPECT_EQ(value.isNull(), at.value().isNull());
                if (value.metaType() == QMetaType::fromType<double>())
                    EXPECT_EQ(std::bit_cast<quint64>(value.toDouble()),
                              std::bit_cast<quint64>(at.value().toDouble()));
                else
                    EXPECT_EQ(value, at.value());
            }
        }
        EXPECT_EQ(split.vat, whole.vat);
        EXPECT_EQ(split.specialTax, whole.specialTax);
    }
}

// Inside a transaction the list is read on its own connection, at once: only that connection sees the
// transaction's documents.
TEST_F(InvoiceListFiguresTest, aListReadInsideATransactionSeesItsUncommittedDocuments) {
    db::Transaction open(db);
    db.exec(
        "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI) VALUES (?, 20, 900, "
        "900, ?, 200, 'YENİ')",
        {company(), kToday});
    std::vector<qsizetype> counts;
    const InvoiceList listed =
        invoiceList(db, period(), [&](qsizetype, qsizetype count) { counts.push_back(count); }, {1, 4});
    ASSERT_EQ(listed.rows.size(), 8u);
    EXPECT_EQ(listed.rows.back()["FIRMAADI"].toString(), "YENİ");
    EXPECT_EQ(counts, std::vector<qsizetype>(8, 8));
}

TEST_F(InvoiceListFiguresTest, theWindowShowsTheRowsTheFooterAndBothSummaries) {
    open(kInvoiceListClass);
    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(kFirst);
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(shownRowCount(form->grid()), 7);
    EXPECT_EQ(shownText(form->grid(), 0, 4), "1.234,57");
    EXPECT_EQ(shownText(form->grid(), 2, 9), "987.654.321.012,35");
    QStringList footer;
    for (const char* field : {"FISTUT", "ISKTUT", "NETFISTUT", "OTVTOPLAMI", "KDVTUT", "GENTUT"})
        footer << widget<QLabel>(form, QStringLiteral("footer_%1").arg(QString::fromLatin1(field)))->text();
    // The cancelled documents are shown marked, and left out of the footer: the -500 and -90,00 of the
    // one with figures count nowhere.
    EXPECT_EQ(shownText(form->grid(), 1, 13), "İPTAL");
    EXPECT_EQ(shownText(form->grid(), 1, 4), "-500,00");
    EXPECT_EQ(shownText(form->grid(), 0, 13), "");
    // The nets add up to 250.000.000.001.345,3366: past fourteen digits a double keeps only what its shortest
    // form shows, and no digit its binary rounding would make up.
    EXPECT_EQ(footer, (QStringList{"950.000.001.344,57", "123.456.789,15", "250.000.000.001.345,34", "3,53",
                                   "95.000.000.016,80", "2.032.654.322.376,88"}));
    const QString kdv = QStringLiteral("KDV MATRAHI");
    EXPECT_EQ(shownRows(form->totalsGrid()),
              (QList<QStringList>{{kdv, "26", "10,00", "2,60"},
                                  {kdv, "20", "-20,00", "-4,00"},
                                  {kdv, "12", "13,00", "1,20"},
                                  {kdv, "10", "950.000.000.000,00", "95.000.000.000,00"},
                                  {kdv, "8", "110,30", "9,13"},
                                  {kdv, "4", "10,00", "0,40"}}));
    const QString otv = QStringLiteral("OTV MATRAHI");
    EXPECT_EQ(shownRows(form->secondTotalsGrid()),
              (QList<QStringList>{
                  {otv, "10", "30,00", "2,50"}, {otv, "7", "10,00", "0,70"}, {otv, "-2", "-50,00", "1,00"}}));
}

// Documents of one day and number are listed by their own numbers, whatever order they were stored in, and
// summed in that order: the rate the later one taxes counts the earlier one's base only when it comes first.
TEST_F(InvoiceListTest, documentsOfOneDayAndNumberComeByTheirOwnNumbers) {
    const struct {
        int fisno;
        double tax, base;
        const char* name;
    } documents[] = {{7, 0, 50, "YEDİ"}, {3, 8, 100, "ÜÇ"}, {12, 0, 30, "ONİKİ"}, {5, 0, 20, "BEŞ"}};
    for (const auto& d : documents)
        db.exec(
            "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, FATNO, FISTAR, FIRKOD, FIRMAADI, KDV1, KDV1TOP, "
            "KDV1KDVSIZMATRAH) VALUES (?, 20, ?, 40, ?, 200, ?, 8, ?, ?)",
            {company(), d.fisno, kToday, QString::fromUtf8(d.name), d.tax, d.base});
    // Read at once, again, and in three parts (3 and 5, 7, 12) put in order afterwards.
    for (const InvoiceReadSplit& split : {InvoiceReadSplit{}, InvoiceReadSplit{}, InvoiceReadSplit{1, 3}}) {
        const InvoiceList listed = invoiceList(db, request(), {}, split);
        QStringList names;
        for (const QVariantMap& row : listed.rows) names << row["FIRMAADI"].toString();
        EXPECT_EQ(names, (QStringList{"ÜÇ", "BEŞ", "YEDİ", "ONİKİ"}));
        ASSERT_EQ(listed.vat.size(), 1u);
        EXPECT_DOUBLE_EQ(listed.vat[0]["KDVTUT"].toDouble(), 8);
        EXPECT_DOUBLE_EQ(listed.vat[0]["KDVMAT"].toDouble(), 200);
    }
}

// A month with one cancelled invoice: the VAT the firm owes is that of the two it kept. The cancelled one
// is listed and marked; its rate, taxed by no kept invoice, opens no row; the same rows summed by
// taxSummary leave it out too.
TEST_F(InvoiceListTest, aCancelledInvoiceIsListedMarkedAndLeftOutOfTheVat) {
    invoice(20, 200, {18});  // 100 at 18: 18
    invoice(20, 350, {8});   // 100 at 8: 8
    invoice(20, 200, {8, 1});
    db.exec("UPDATE stkfis SET IPTAL = 1, KDV1TOP = 110, KDV1KDVSIZMATRAH = 1375 WHERE FISNO = ?", {number});
    const InvoiceList listed = invoiceList(db, request());
    ASSERT_EQ(listed.rows.size(), 3u);
    EXPECT_EQ(listed.rows[2]["IPTALDURUMU"].toString(), "İPTAL");
    EXPECT_EQ(listed.rows[0]["IPTALDURUMU"].toString(), "");
    const auto shown = [](const std::vector<QVariantMap>& rows) {
        QStringList texts;
        for (const QVariantMap& row : rows)
            texts << QStringLiteral("%1:%2/%3")
                         .arg(row["KDV"].toDouble())
                         .arg(row["KDVMAT"].toDouble())
                         .arg(row["KDVTUT"].toDouble());
        return texts;
    };
    EXPECT_EQ(shown(listed.vat), (QStringList{"18:100/18", "8:100/8"}));
    const std::vector<QVariantMap> whole = db.rows("SELECT * FROM stkfis WHERE SIRKOD = ?", {company()});
    EXPECT_EQ(shown(taxSummary(whole, vatSlots(), "KDV MATRAHI", "ACIKLAMA", "KDV", "KDVMAT", "KDVTUT")),
              shown(listed.vat));
    // Taken back from cancellation, it counts again.
    db.exec("UPDATE stkfis SET IPTAL = 0 WHERE FISNO = ?", {number});
    EXPECT_EQ(shown(invoiceList(db, request()).vat), (QStringList{"18:100/18", "8:1475/118", "1:100/1"}));
}

TEST_F(InvoiceListTest, aRateAddsUpAcrossDocumentsAndATaxOfNothingOpensNoRow) {
    const std::vector<QVariantMap> documents{
        {{"OTV1", 10}, {"OTV1TOPLAM", 10.00004}, {"OTV1MATRAH", 100}, {"OTV4", 3}, {"OTV4TOPLAMI", 0}},
        {{"OTV2", 10}, {"OTV2TOPLAM", 5}, {"OTV2MATRAH", 50}, {"OTV3", 0}, {"OTV3TOPLAM", 7}},
        {{"OTV4", 3}, {"OTV4TOPLAMI", 0.3}, {"OTV4MATRAH", 10}}};
    const std::vector<QVariantMap> otv =
        taxSummary(documents, specialTaxSlots(), "OTV MATRAHI", "ACIKLAMA", "OTV", "OTVMATRAHI", "OTVTUTARI");
    ASSERT_EQ(otv.size(), 2u);  // the rate 0 with a tax never shows
    EXPECT_DOUBLE_EQ(otv[0]["OTV"].toDouble(), 10);
    EXPECT_DOUBLE_EQ(otv[0]["OTVTUTARI"].toDouble(), 15);
    EXPECT_DOUBLE_EQ(otv[0]["OTVMATRAHI"].toDouble(), 150);
    EXPECT_DOUBLE_EQ(otv[1]["OTV"].toDouble(), 3);
    EXPECT_DOUBLE_EQ(otv[1]["OTVTUTARI"].toDouble(), 0.3);
}

TEST_F(InvoiceListTest, aPairNarrowsOnlyWithItsFromCodeAndAFromCodeAloneListsItAndAbove) {
    invoice(20, 200, {18});
    invoice(20, 350, {18});
    invoice(21, 200, {18});
    invoice(20, 200, {18}, kToday.addDays(1));
    const struct {
        report_form::Range account;
        QList<double> listed;
    } cases[] = {{{}, {200, 350}},     {{"200", ""}, {200, 350}}, {{"", "200"}, {200, 350}},
                 {{"201", ""}, {350}}, {{"200", "300"}, {200}},   {{"300", "200"}, {}}};
    for (const auto& c : cases) {
        InvoiceListRequest r = request();
        r.account = c.account;
        QList<double> listed;
        for (const QVariantMap& row : invoiceList(db, r).rows) listed << row["FIRKOD"].toDouble();
        EXPECT_EQ(listed, c.listed) << c.account.from.toStdString() << "-" << c.account.to.toStdString();
    }
}

TEST_F(InvoiceListTest, theWindowListsByKindWithBothSummariesAndLabelsTheFromAccount) {
    invoice(20, 200, {18, 8});
    invoice(20, 350, {8});
    invoice(21, 350, {1});
    open(kInvoiceListClass);
    EXPECT_EQ(form->windowTitle(), "Fatura  Listesi / KDV Raporu");
    EXPECT_FALSE(form->findChild<QAction*>("exportAction"));
    widget<QLineEdit>(form, "cariFrom")->setText("200");
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(widget<QLineEdit>(form, "cariTo")->text(), "");  // no default is written
    ASSERT_EQ(shownRowCount(form->grid()), 2);
    EXPECT_EQ(shownText(form->grid(), 0, 3), "ALICI A");
    EXPECT_EQ(shownText(form->grid(), 1, 3), "ALICI B");
    EXPECT_EQ(shownText(form->grid(), 0, 12), "KASİYER");
    EXPECT_EQ(shownRows(form->totalsGrid()), (QList<QStringList>{{"KDV MATRAHI", "18", "100,00", "18,00"},
                                                                 {"KDV MATRAHI", "8", "200,00", "16,00"}}));
    ASSERT_TRUE(form->secondTotalsGrid());
    EXPECT_EQ(shownRowCount(form->secondTotalsGrid()), 0);
    EXPECT_EQ(form->summary()["CARIHESAPADI"].toString(), "ALICI A");
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "SATIŞ FATURALARI");
    EXPECT_FALSE(form->summary().contains("HESAPTURU"));
    click(form, "Yazdir");
    EXPECT_TRUE(form->preview());

    click(form, "kind2");  // the returns, with the filters as they stand
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    EXPECT_EQ(shownText(form->grid(), 0, 3), "ALICI B");
    EXPECT_EQ(shownRows(form->totalsGrid()), (QList<QStringList>{{"KDV MATRAHI", "1", "100,00", "1,00"}}));
    EXPECT_EQ(form->summary()["RAPORTURU"].toString(), "SATIŞ İADE FATURALARI");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());

    widget<QLineEdit>(form, "cariFrom")->setText("999");
    click(form, "kind0");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
    EXPECT_EQ(shownRowCount(form->grid()), 0);
    EXPECT_EQ(shownRowCount(form->totalsGrid()), 0);
    EXPECT_EQ(form->summary()["CARIHESAPADI"].toString(), "TÜMÜ");
}

// Each summary grid's own footer sums its base and tax under it: the figures read there, not added by hand.
TEST_F(InvoiceListTest, eachSummaryGridSumsItsBaseAndTaxInItsFooter) {
    invoice(20, 200, {20, 18});
    invoice(20, 350, {10, 8});
    invoice(20, 200, {5, 1});
    // Two special-tax rates on the first invoice: base 100 at 10, base 200 at 20.
    db.exec(
        "UPDATE stkfis SET OTV1 = 10, OTV1TOPLAM = 10, OTV1MATRAH = 100, OTV2 = 20, OTV2TOPLAM = 40, "
        "OTV2MATRAH = 200 WHERE SIRKOD = ? AND FISNO = 1",
        {company()});
    open(kInvoiceListClass);
    click(form, "Listele");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty());
    ASSERT_EQ(shownRowCount(form->grid()), 3);
    ASSERT_EQ(shownRowCount(form->totalsGrid()), 6);
    ASSERT_EQ(shownRowCount(form->secondTotalsGrid()), 2);
    const auto footerOf = [this](const char* footer, const char* field) {
        QWidget* sums = widget<QWidget>(form, QString::fromLatin1(footer));
        QLabel* figure = widget<QLabel>(sums, QStringLiteral("footer_%1").arg(QString::fromLatin1(field)));
        return figure->isVisibleTo(form) ? figure->text() : QStringLiteral("(hidden)");
    };
    const struct {
        const char* footer;
        const char* field;
        const char* shown;
    } cases[] = {{"totalsFooter", "KDVMAT", "600,00"},
                 {"totalsFooter", "KDVTUT", "62,00"},
                 {"secondTotalsFooter", "OTVMATRAHI", "300,00"},
                 {"secondTotalsFooter", "OTVTUTARI", "50,00"}};
    for (const auto& c : cases) EXPECT_EQ(footerOf(c.footer, c.field), c.shown) << c.field;
    // Each footer stands under its own grid.
    for (const auto& [grid, footer] : {std::pair{form->totalsGrid(), "totalsFooter"},
                                       std::pair{form->secondTotalsGrid(), "secondTotalsFooter"}}) {
        QWidget* sums = widget<QWidget>(form, QString::fromLatin1(footer));
        EXPECT_EQ(sums->parentWidget(), grid->parentWidget()) << footer;
        EXPECT_GE(sums->mapTo(form, QPoint()).y(), grid->mapTo(form, QPoint(0, grid->height())).y())
            << footer;
    }

    widget<zitra::ui::DateBox>(form, "fromDate")->setDate(kToday.addDays(1));
    widget<zitra::ui::DateBox>(form, "toDate")->setDate(kToday.addDays(1));
    click(form, "Listele");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"İstenilen Kayıtlar Bulunamadı !"});
    EXPECT_EQ(shownRowCount(form->totalsGrid()), 0);
    for (const auto& c : cases) EXPECT_EQ(footerOf(c.footer, c.field), "") << c.field;
}

// Invoices without special tax leave the special-tax summary without rows; its footer still shows the
// sums of the listing, 0,00, as the VAT footer shows its own.
TEST_F(InvoiceListTest, aListingWithoutSpecialTaxShowsItsSpecialTaxTotalsAsNought) {
    invoice(20, 200, {18});
    open(kInvoiceListClass);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    ASSERT_EQ(shownRowCount(form->secondTotalsGrid()), 0);
    QWidget* sums = widget<QWidget>(form, QStringLiteral("secondTotalsFooter"));
    for (const char* field : {"OTVMATRAHI", "OTVTUTARI"}) {
        QLabel* figure = widget<QLabel>(sums, QStringLiteral("footer_%1").arg(QString::fromLatin1(field)));
        EXPECT_TRUE(figure->isVisibleTo(form)) << field;
        EXPECT_EQ(figure->text(), "0,00") << field;
    }
}

TEST_F(InvoiceListTest, aBoundThatIsNoWholeNumberIsRefusedAndTheListStays) {
    invoice(20, 200, {18});
    open(kInvoiceListClass);
    click(form, "Listele");
    ASSERT_EQ(shownRowCount(form->grid()), 1);
    for (const char* typed : {"12.5", "9999999999"}) {
        run.prompter.clearRecorded();
        widget<QLineEdit>(form, "hesapTuruFrom")->setText(QString::fromLatin1(typed));
        click(form, "Listele");
        EXPECT_EQ(
            run.prompter.messageTexts(),
            QStringList{QStringLiteral("'%1' geçerli bir tam sayı değil").arg(QString::fromLatin1(typed))});
        EXPECT_EQ(shownRowCount(form->grid()), 1);
        EXPECT_EQ(shownRowCount(form->totalsGrid()), 1);
    }
}

}  // namespace
}  // namespace zitra::reports
