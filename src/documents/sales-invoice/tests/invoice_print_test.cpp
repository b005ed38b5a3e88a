/*
 * Checks the printing of a sales invoice, from the company setting that picks the template,
 * through the figures slipPrint writes into the header, to the page or text job prepareInvoice
 * builds. The fixture gives each of its tests a new editor, a temporary program folder holding
 * both templates, and a customer with a balance of 500. Tests add lines, call slipPrint and then
 * prepareInvoice; the order matters, since the template shows totals, words and balances that
 * slipPrint put in the header. The database is shared between tests, so the fixture empties the
 * tables it relies on before each one.
 */
#include "documents/family/invoice_print.h"
#include "documents/family/document_figures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "documents/family/line_calc.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/sales-invoice/sales_invoice.h"
#include "format/code_page.h"
#include "report/text_measure.h"
#include "testing/program_home.h"
#include "testing/scripted_prompter.h"
#include "testing/test_database.h"
#include "text/source_text.h"

using namespace zitra::documents;
using zitra::session::Answer;
using zitra::testing::testDatabase;

using zitra::documents::test::company;

using zitra::text::s;

namespace {

// The login behind the fixture's editor. The company name given here is the one expected in
// SIRKETADI and at the top of both printed forms, so a change to it must be repeated in those
// expectations.
EditorLogin who() {
    return {company(), s("1"), s("TL"), QDate(2026, 3, 10), s("Yönetici"), s("A"), s("DENEME LTD"), 1, 1};
}

// The program folder with the delivered invoice templates.
class InvoicePrint : public ::testing::Test {
  protected:
    // Runs after the members are built, so the editor already exists when the tables are emptied.
    // The firma table stays empty: the header carries the customer's name and address itself, and
    // without a firma row no e-invoice question comes up. QFile::copy creates no folders and
    // overwrites nothing, which is why mkpath comes first and the target is a new temporary
    // folder.
    void SetUp() override {
        zitra::testing::clearTables({"stkfis", "stkdet", "stok", "firma", "carihareket"});
        qputenv("ZITRA_HOME", home.path().toUtf8());
        for (const char* folder : {"WINRAPOR", "RAPOR"}) {
            QDir(home.path()).mkpath(folder);
            const QString name = QString::fromLatin1(folder) + QStringLiteral("/SatisFaturasi.prt");
            ASSERT_TRUE(QFile::copy(QDir(zitra::testing::sourceDir()).filePath("share/" + name),
                                    home.filePath(name)));
        }
        // These values come back on the page in their printed form: SERI and FATNO as "A 1234",
        // the dates as "10.03.2026" and "10.04.2026". The byte-exact test counts spaces around
        // them, so a longer or shorter value here shifts its columns.
        editor.header().set("FISNO", 7.0);
        editor.header().set("FATNO", 1234.0);
        editor.header().set("SERI", s("A"));
        editor.header().set("FISTAR", QDate(2026, 3, 10));
        editor.header().set("VADETAR", QDate(2026, 4, 10));
        editor.header().set("FIRKOD", 120.0);
        editor.header().set("FIRMAADI", s("LİMON TİCARET"));
        editor.header().set("FIRMAADRESI", s("ÇARŞI CAD. 5"));
        editor.header().set("SEHIR", s("MERSİN"));
        editor.header().set("VERGIDAIRESI", s("URAY"));
        editor.header().set("VERGINUMARASI", s("1234567890"));
        editor.header().set("DOVIZKUR", 1.0);
        // The opening balance: a debit of 500, which the tests expect as ESKIBAKIYE.
        ledger(500, 0);
    }
    // The program home was pointed at this test's temporary folder, which disappears with the
    // fixture, so it must be put back for the tests that follow.
    void TearDown() override { zitra::testing::restoreProgramHome(); }

    // Adds a line as if it had been typed and calculated. TUTAR is set to the gross amount, before
    // discount; lineCalc then works out the discount, net and VAT columns from the values set
    // above it, so it has to come after them, and mirrorLineSync last, once the row is final.
    void line(const char* code, const char* name, double quantity, double price, double vat,
              double discount = 0) {
        const int row = editor.appendLine();
        DocRow& l = editor.lines()[std::size_t(row)];
        l.set("MALKODU", s(code));
        l.set("MALADI", s(name));
        l.set("BIRIMI", s("KG"));
        l.set("MIKTAR", quantity);
        l.set("FIYATI", price);
        l.set("TUTAR", quantity * price);
        l.set("KDV", vat);
        l.set("ISK1", discount);
        lineCalc(l, std::nullopt, 1);
        editor.mirrorLineSync(row);
    }
    // 100 kg at 8 less 10 % with VAT 18, 25.5 kg at 4 with VAT 1: 952.62 in all.
    void twoLines() {
        // P1 is 800 gross, 80 discount, 720 net and 129.60 VAT; L1 is 102 net and 1.02 VAT. That
        // makes 902 gross, 822 net and 130.62 VAT, the figures the header, graphic and text tests
        // all look for.
        line("P1", "PORTAKAL", 100, 8, 18, 10);
        line("L1", "LİMON", 25.5, 4, 1);
    }
    // Posts a movement straight into the ledger of customer 120, past the editor, the way another
    // document would change the balance.
    static void ledger(double debit, double credit) {
        testDatabase().exec(
            QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BORC, ALACAK) VALUES (?, 120, ?, ?)"),
            {company(), debit, credit});
    }
    double h(const char* column) const { return editor.header().num(column); }

    // Declared as a member so that the folder lives as long as the test and is deleted with it.
    QTemporaryDir home;
    DocumentEditor editor{testDatabase(), salesInvoiceProfile(), who()};
    zitra::testing::ScriptedPrompter prompter;
};

// Padding for the text form, where columns are made of spaces alone.
QByteArray sp(int count) {
    return QByteArray(count, ' ');
}

// Code page 857 holds each Turkish letter in one byte while UTF-8 needs two, so "LİMON" is 5 bytes
// here and not 6. Expected text with such letters has to pass through this, or both its bytes and
// the column counts would be off.
QByteArray dos(const char* text) {
    return zitra::format::toCodePage(QString::fromUtf8(text), zitra::format::CodePage::Dos857);
}

}  // namespace

// Needs no fixture, as it touches only the company's row. The UPDATE changes an existing row and
// adds none, so that row must already be in the test database. The setting is matched exactly,
// case included: "LAZER" gives the graphic template, "lazer" gives no output and an empty file
// name.
TEST(InvoiceOutput, theCompanySettingChoosesTheTemplate) {
    const struct {
        const char* setting;
        InvoiceOutput output;
        const char* file;
    } cases[] = {
        {"LAZER", InvoiceOutput::Graphic, "WINRAPOR\\SatisFaturasi.prt"},
        {"DOS", InvoiceOutput::Text, "RAPOR\\SatisFaturasi.prt"},
        {"", InvoiceOutput::None, ""},
        {"lazer", InvoiceOutput::None, ""},
        {"YAZICI", InvoiceOutput::None, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(invoiceOutputOf(s(c.setting)), c.output) << c.setting;
        EXPECT_EQ(invoiceTemplateFile(c.output, s("SatisFaturasi.prt")), s(c.file)) << c.setting;
        // As the company's row holds it when the print runs.
        testDatabase().exec(s("UPDATE sirket SET FATURACIKTISI = ? WHERE SIRKOD = ?"),
                            {s(c.setting), company()});
        EXPECT_EQ(companyInvoiceOutput(testDatabase(), company()), c.output) << c.setting;
    }
    // A setting that was never filled in counts as no output, the same as an empty or unknown one.
    testDatabase().exec(s("UPDATE sirket SET FATURACIKTISI = NULL WHERE SIRKOD = ?"), {company()});
    EXPECT_EQ(companyInvoiceOutput(testDatabase(), company()), InvoiceOutput::None);
}

// Follows the header through two prints. The VAT buckets are ordered by rate and not by line: the
// 1 % line was entered second but fills KDV1, and the 18 % line fills KDV2. The new balance is 500
// + 952.62 = 1452.62, and Kalan equals it even with 500 in Alinan.
TEST_F(InvoicePrint, theHeaderIsCompletedAndTheFirstBalancesKept) {
    twoLines();
    editor.header().set("Alinan", 500.0);
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    EXPECT_DOUBLE_EQ(h("FISTUT"), 902);
    EXPECT_DOUBLE_EQ(h("ISKTUT"), 80);
    EXPECT_DOUBLE_EQ(h("NETFISTUT"), 822);
    EXPECT_DOUBLE_EQ(h("KDVTUT"), 130.62);
    EXPECT_DOUBLE_EQ(h("GENTUT"), 952.62);
    EXPECT_DOUBLE_EQ(h("KDV1"), 1);
    EXPECT_DOUBLE_EQ(h("KDV1TOP"), 1.02);
    EXPECT_DOUBLE_EQ(h("KDV2"), 18);
    EXPECT_DOUBLE_EQ(h("KDV2TOP"), 129.6);
    EXPECT_EQ(editor.header().text("Yaziile"), s("DOKUZYÜZELLİİKİ TL  ALTMIŞİKİ KR"));
    EXPECT_EQ(editor.header().text("SIRKETADI"), s("DENEME LTD"));
    EXPECT_DOUBLE_EQ(h("ESKIBAKIYE"), 500);
    EXPECT_DOUBLE_EQ(h("YENIBAKIYE"), 1452.62);
    EXPECT_DOUBLE_EQ(h("Kalan"), 1452.62);
    EXPECT_DOUBLE_EQ(h("ODM"), 1);
    EXPECT_FALSE(editor.hasChanges());  // the print's figures are no change of the user's

    // The second print counts again but keeps the balances the first one printed.
    ledger(0, 200);
    // The ledger row just added would alter a balance read afresh, so an unchanged 500 shows that
    // the first print's figures were kept. ODM goes from 1 to 2, one for each completed print.
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    EXPECT_DOUBLE_EQ(h("ODM"), 2);
    EXPECT_DOUBLE_EQ(h("ESKIBAKIYE"), 500);
    EXPECT_DOUBLE_EQ(h("YENIBAKIYE"), 1452.62);
    // Nothing of it is stored before the next save.
    EXPECT_EQ(testDatabase().scalar(s("SELECT COUNT(*) FROM stkfis")).toInt(), 0);
}

// The old balance leaves out what the invoice itself posted, so one page agrees with itself: old balance,
// total and new balance.
TEST_F(InvoicePrint, aSavedInvoiceIsLeftOutOfItsOldBalance) {
    // The ledger now holds 500 plus the invoice's own 952.62. Were that posting counted, the old
    // balance would read 1452.62 and the new one 2405.24, with the invoice in it twice.
    twoLines();
    editor.header().set("TLTEMP", 952.62);
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, BORC, ALACAK) "
                       "VALUES (?, 120, 7, '20', 952.62, 0)"),
        {company()});
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    EXPECT_DOUBLE_EQ(h("ESKIBAKIYE"), 500);
    EXPECT_DOUBLE_EQ(h("YENIBAKIYE"), 1452.62);
}

// The amounts sit where binary fractions go wrong. 1.005 is stored slightly below its written
// value, so plain rounding gives 1.00 where 1.01 is expected. 1049.8 is also stored slightly low,
// so cutting off the fraction would spell 79 kuruş instead of 80. For 0.375 the lira part has no
// word, which leaves the leading space in " TL  OTUZSEKİZ KR".
TEST_F(InvoicePrint, totalsAreRoundedAsTheSaveStoresThem) {
    const struct {
        double amount;
        double stored;
        const char* words;
    } cases[] = {
        {1049.8, 1049.8, "BİNKIRKDOKUZ TL  SEKSEN KR"},
        {10.005, 10.01, "ON TL  BİR KR"},
        {0.375, 0.38, " TL  OTUZSEKİZ KR"},
        {1.005, 1.01, "BİR TL  BİR KR"},
    };
    for (const auto& c : cases) {
        editor.linesRevert();  // a new document: no lines
        // One line with quantity 1 and no VAT, so the invoice total is the case's amount and
        // nothing else.
        line("X", "KALEM", 1, c.amount, 0);
        ASSERT_TRUE(slipPrint(editor, prompter).done()) << c.amount;
        EXPECT_DOUBLE_EQ(h("GENTUT"), c.stored) << c.amount;
        EXPECT_EQ(editor.header().text("Yaziile"), s(c.words)) << c.amount;
    }
}

// The checks run in a fixed order: the e-invoice question, then whether there are lines, then the
// slip number. Each slipPrint call asks the question again, so an answer is scripted before each
// one. ODM must stay 0 through the three refusals and reach 1 only with the print that goes
// through.
TEST_F(InvoicePrint, refusalsComeBeforeAnythingChanges) {
    zitra::testing::clearTables({"firma"});
    testDatabase().exec(s("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, EFATURAM_KULLANICISIMI) VALUES (?, "
                          "120, 'E', 'EVET')"),
                        {company()});
    const QString question = s("E-Fatura Tabi Müşteri Faturayı Yinede Yazdırmak İstiyormusunuz ?");

    prompter.expectQuestion(question, Answer::No);
    twoLines();
    // Answering No is the user's own choice, so the print stops without a message.
    CommandResult r = slipPrint(editor, prompter);
    EXPECT_FALSE(r.done());
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_DOUBLE_EQ(h("ODM"), 0);

    editor.linesRevert();  // no lines; a blank grid line is none either
    editor.appendLine();
    prompter.expectQuestion(question, Answer::Yes);
    r = slipPrint(editor, prompter);
    EXPECT_EQ(r.message, s("Ekranda Yazdırılacak Bilgi Yok"));
    EXPECT_DOUBLE_EQ(h("ODM"), 0);

    twoLines();
    // A missing slip number is reported by naming the field and leaving the message empty, unlike
    // the refusal for missing lines, which carries a message and is tested by it.
    editor.header().set("FISNO", QVariant());
    prompter.expectQuestion(question, Answer::Yes);
    r = slipPrint(editor, prompter);
    EXPECT_EQ(r.field, s("FISNO"));
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_DOUBLE_EQ(h("ODM"), 0);

    editor.header().set("FISNO", 7.0);
    prompter.expectQuestion(question, Answer::Yes);
    EXPECT_TRUE(slipPrint(editor, prompter).done());
    EXPECT_DOUBLE_EQ(h("ODM"), 1);
}

// The template is filled from the header and lines that slipPrint has completed. An empty
// missingNames means that the names the template uses were all found; a renamed column would show
// up there.
TEST_F(InvoicePrint, theGraphicTemplateShowsTheWholeInvoice) {
    twoLines();
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    zitra::report::Report report;
    const zitra::report::Outcome prepared = prepareInvoice(report, InvoiceOutput::Graphic, editor);
    ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
    EXPECT_EQ(report.layout().page.printerName, s("FATURA"));
    EXPECT_EQ(report.layout().page.copies, 1);
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
    ASSERT_EQ(report.prepared().pages.size(), 1u);
    const QStringList texts = report.prepared().texts(0);
    // contains compares whole texts, so "7" or "18" must stand on the page as a text of its own
    // and is not satisfied by a longer number that includes it.
    for (const char* expected : {"DENEME LTD",
                                 "SATIŞ FATURASI",
                                 "LİMON TİCARET",
                                 "ÇARŞI CAD. 5",
                                 "MERSİN",
                                 "URAY",
                                 "1234567890",
                                 "120",
                                 "A 1234",
                                 "7",
                                 "10.03.2026",
                                 "10.04.2026",
                                 "P1",
                                 "PORTAKAL",
                                 "100",
                                 "KG",
                                 "8,00",
                                 "80,00",
                                 "18",
                                 "800,00",
                                 "LİMON",
                                 "25,5",
                                 "102,00",
                                 "902,00",
                                 "822,00",
                                 "130,62",
                                 "952,62",
                                 "500,00",
                                 "1.452,62",
                                 "KDV %1",
                                 "KDV %18",
                                 "720,00",
                                 "129,60",
                                 "Yalnız: DOKUZYÜZELLİİKİ TL  ALTMIŞİKİ KR"})
        EXPECT_TRUE(texts.contains(s(expected))) << expected << "\n" << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains(s("KDV %0")));  // empty buckets print no line
}

// Each rate's base on the page is what its lines were taxed on, so the bases add up to the net beside them.
TEST_F(InvoicePrint, theVatBasesOnThePageAddUpToTheNet) {
    // 40 x 12.345 is 493.80 with 88.884 VAT, and 1250 x 7.5 is 9375 with 750 VAT. The price with
    // three decimals is what makes the VAT inexact at two decimals.
    line("P1", "PORTAKAL", 40, 12.345, 18);
    line("L1", "LİMON", 1250, 7.5, 8);
    // The amounts as a saved invoice holds them: at two decimals (88.884 of VAT is 88.88).
    for (std::size_t row = 0; row < editor.lines().size(); ++row) {
        for (const char* column : {"KDVSIZISKDUSTUTAR", "KDVTUT", "TOPLAMSATIRTUTARI"})
            editor.lines()[row].set(column, storedAmount(editor.lines()[row].num(column)));
        // The amounts were changed directly in the row, so the line is synced again before the
        // print reads it.
        editor.mirrorLineSync(int(row));
    }
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    // The 8 % bucket comes first although its line was entered second. 9375 + 493.80 gives the
    // 9.868,80 expected as the net on the page.
    EXPECT_DOUBLE_EQ(h("KDV1KDVSIZMATRAH"), 9375);
    EXPECT_NEAR(h("KDV2KDVSIZMATRAH"), 493.80, 1e-9);
    zitra::report::Report report;
    const zitra::report::Outcome prepared = prepareInvoice(report, InvoiceOutput::Graphic, editor);
    ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
    const QStringList texts = report.prepared().texts(0);
    for (const char* expected : {"KDV %18", "493,80", "KDV %8", "9.375,00", "9.868,80"})
        EXPECT_TRUE(texts.contains(s(expected))) << expected << "\n" << texts.join(" | ").toStdString();
    // 493,78 is what comes out when the base is worked back from the rounded VAT: 88.88 / 0.18 =
    // 493.78. It would leave the bases two kuruş short of the net.
    EXPECT_FALSE(texts.contains(s("493,78")));
}

namespace {

// Where a placed text is painted across the page: its width at its font, set in its box as the box aligns it
// (a wrapping text within its box).
std::pair<double, double> paintedSpan(const zitra::report::PreparedReport& prepared,
                                      const zitra::report::PlacedObject& placed) {
    const zitra::report::ReportObject& source = prepared.source(placed);
    const QRectF& box = placed.rect;
    // A wrapping text breaks at its box, so its painted width is capped there. Other texts keep
    // their full width, which lets the caller see them run out of the box.
    const double width = source.wordWrap
                             ? std::min(box.width(), zitra::report::textWidth(source.font, placed.text))
                             : zitra::report::textWidth(source.font, placed.text);
    // The span grows away from the aligned edge. For a box from 10 to 50 and a text 50 wide, right
    // alignment gives 0 to 50, centre 5 to 55, and the default 10 to 60.
    switch (source.hAlign) {
        case zitra::report::HAlign::Right:
            return {box.right() - width, box.right()};
        case zitra::report::HAlign::Center:
            return {box.center().x() - width / 2, box.center().x() + width / 2};
        default:
            return {box.left(), box.left() + width};
    }
}

}  // namespace

// Long names, a long item code and a foreign currency fill the template's fields as far as real
// data might. The test then measures the painted texts instead of comparing positions, so the
// template can be rearranged as long as nothing is cut or collides.
TEST_F(InvoicePrint, theGraphicTemplatesTextsStandApartOnThePage) {
    editor.header().set("DOVIZTURU", s("USD"));
    editor.header().set("DOVIZKUR", 7.0);
    editor.header().set("ACIKLAMA", s("Teslim: depo"));
    editor.header().set("FIRMAADI", s("LİMON TİCARET VE NARENCİYE PAZARLAMA LİMİTED ŞİRKETİ"));
    line("P1", "PORTAKAL", 40, 8, 18, 10);
    line("MND-KALIBRE-2", "MANDALİNA SATSUMA 1. KALİTE KALİBRE 2 YERLİ ÜRETİM", 1250.75, 12.375, 8);
    line("L1", "LİMON", 25.5, 4, 1);
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    zitra::report::Report report;
    ASSERT_TRUE(prepareInvoice(report, InvoiceOutput::Graphic, editor).ok);
    const zitra::report::PreparedReport& prepared = report.prepared();
    ASSERT_EQ(prepared.pages.size(), 1u);
    struct Painted {
        QString text;
        QRectF box;
        std::pair<double, double> span;
        double height;  // what a wrapping text needs; 0 for one line
    };
    std::vector<Painted> painted;
    for (const zitra::report::PlacedObject& placed : prepared.pages[0].objects) {
        // Only texts that leave ink matter here; blank ones would raise false collisions.
        if (placed.kind != zitra::report::ObjectKind::Text || placed.text.trimmed().isEmpty())
            continue;
        const zitra::report::ReportObject& source = prepared.source(placed);
        const double height = source.wordWrap ? zitra::report::neededHeight(
                                                    source, placed.text, zitra::report::ReportMode::Graphic)
                                              : 0.0;
        painted.push_back({placed.text, placed.rect, paintedSpan(prepared, placed), height});
    }
    constexpr double kSlack = 0.2;  // mm of rounding
    constexpr double kGap = 1.0;    // mm that keep two texts of one line apart
    for (const Painted& p : painted) {
        EXPECT_GE(p.span.first, p.box.left() - kSlack) << p.text.toStdString() << " runs out of its box";
        EXPECT_LE(p.span.second, p.box.right() + kSlack) << p.text.toStdString() << " runs out of its box";
        // For a text on a single line the height is 0, so this check has effect only for wrapping
        // texts.
        EXPECT_LE(p.height, p.box.height() + kSlack) << p.text.toStdString() << " is cut below";
    }
    // Starting j after i compares each pair once and never a text with itself.
    for (std::size_t i = 0; i < painted.size(); ++i)
        for (std::size_t j = i + 1; j < painted.size(); ++j) {
            const Painted& a = painted[i];
            const Painted& b = painted[j];
            // Two texts share a line when their boxes overlap vertically by more than the slack.
            // Boxes from 10 to 15 and from 15 to 20 only touch, so they count as separate lines.
            const bool oneLine =
                a.box.top() < b.box.bottom() - kSlack && b.box.top() < a.box.bottom() - kSlack;
            if (!oneLine)
                continue;
            // One of the two differences is the space between the texts, whichever stands on the
            // left; both are negative when they overlap. Spans 10 to 40 and 42 to 60 give max(2,
            // -50) = 2, which passes, while a second text starting at 40.5 leaves 0.5 and fails.
            const double gap = std::max(b.span.first - a.span.second, a.span.first - b.span.second);
            EXPECT_GE(gap, kGap) << "\"" << a.text.toStdString() << "\" and \"" << b.text.toStdString()
                                 << "\" run together";
        }
    const QStringList texts = prepared.texts(0);
    for (const char* expected : {"40", "KG", "25,5", "1.250,75", "Döviz Tutarı", "Teslim: depo"})
        EXPECT_TRUE(texts.contains(s(expected))) << expected << "\n" << texts.join(" | ").toStdString();
    // The currency total with two decimals, as the totals beside it.
    const QStringList currency = texts.filter(QRegularExpression(s(" USD$")));
    ASSERT_EQ(currency.size(), 1) << texts.join(" | ").toStdString();
    // Anchored at both ends, so "1.234,56 USD" passes but "1234,56 USD" and "1.234,5 USD" do not.
    EXPECT_TRUE(QRegularExpression(s("^\\d{1,3}(\\.\\d{3})*,\\d\\d USD$")).match(currency[0]).hasMatch())
        << currency[0].toStdString();
}

// Compares the whole print job byte by byte, so a moved column, a changed line end or a wrong code
// page fails it. The item rows show how to count: "PORTAKAL" + 18 spaces + "100" and "LİMON" + 20
// spaces + "25,5" are both 29 bytes, so the quantities end in the same column.
TEST_F(InvoicePrint, theTextTemplateIsByteExact) {
    twoLines();
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    zitra::report::Report report;
    const zitra::report::Outcome prepared = prepareInvoice(report, InvoiceOutput::Text, editor);
    ASSERT_TRUE(prepared.ok) << prepared.message.toStdString();
    EXPECT_EQ(report.layout().text.printerModel, s("Epson printers"));
    EXPECT_TRUE(report.missingNames().isEmpty()) << report.missingNames().join(", ").toStdString();
    const QByteArray totalsIndent = sp(48);
    const std::vector<QByteArray> lines = {
        dos("DENEME LTD") + sp(56) + dos("SATIŞ FATURASI"),
        "",
        dos("Sayın: LİMON TİCARET") + sp(31) + "Fatura No" + sp(14) + "A 1234",
        dos("ÇARŞI CAD. 5") + sp(39) + dos("İşlem No") + sp(20) + "7",
        dos("MERSİN") + sp(45) + "Tarih" + sp(14) + "10.03.2026",
        "V.D.: URAY  V.No: 1234567890" + sp(23) + "Vade" + sp(15) + "10.04.2026",
        "Cari Kodu: 120" + sp(37) + dos("İrsaliye"),
        "",
        "Kodu" + sp(5) + dos("Stok Adı") + sp(15) + "Miktar" + sp(1) + "Brm" + sp(4) + dos("Fiyatı") + sp(1) +
            dos("İskonto") + sp(1) + "KDV" + sp(11) + "Tutar",
        QByteArray(80, '-'),
        "P1" + sp(7) + "PORTAKAL" + sp(18) + "100" + sp(1) + "KG" + sp(7) + "8,00" + sp(3) + "80,00" + sp(2) +
            "18" + sp(10) + "800,00",
        "L1" + sp(7) + dos("LİMON") + sp(20) + "25,5" + sp(1) + "KG" + sp(7) + "4,00" + sp(4) + "0,00" +
            sp(3) + "1" + sp(10) + "102,00",
        QByteArray(80, '-'),
        dos("Önceki Bakiye") + sp(10) + "500,00" + sp(19) + "Toplam Tutar" + sp(14) + "902,00",
        "Yeni Bakiye" + sp(10) + "1.452,62" + sp(19) + dos("Toplam İskonto") + sp(13) + "80,00",
        totalsIndent + dos("KDV'siz Tutar") + sp(13) + "822,00",
        totalsIndent + dos("ÖTV Tutarı") + sp(18) + "0,00",
        totalsIndent + dos("KDV Tutarı") + sp(16) + "130,62",
        totalsIndent + "Masraf 1" + sp(20) + "0,00",
        totalsIndent + "Masraf 2" + sp(20) + "0,00",
        totalsIndent + "Masraf 3" + sp(20) + "0,00",
        totalsIndent + "GENEL TOPLAM" + sp(14) + "952,62",
        "KDV %1" + sp(4) + "Matrah:" + sp(10) + "102,00" + sp(2) + "KDV:" + sp(12) + "1,02",
        "KDV %18" + sp(3) + "Matrah:" + sp(10) + "720,00" + sp(2) + "KDV:" + sp(10) + "129,60",
        "",
        dos("Yalnız: DOKUZYÜZELLİİKİ TL  ALTMIŞİKİ KR"),
    };
    // The job opens with the Epson commands ESC @, which resets the printer, and ESC C, which sets
    // the page length in lines, here 0x42 = 66. The literal is split because C is a hex digit:
    // written together, "\x1BC" would be read as one escape.
    QByteArray expected =
        "\x1B@\x1B"
        "C\x42";
    for (const QByteArray& l : lines) expected += l + "\r\n";
    // A form feed closes the job after the last line, to eject the page.
    expected += '\x0C';
    const QByteArray actual = report.textJob();
    EXPECT_EQ(actual, expected) << "actual:\n" << actual.toStdString();
}

// slipPrint does not need the template, so it succeeds without it. The absence shows only in
// prepareInvoice, as a failed outcome with a message, and by then the print has been counted: ODM
// stays 1.
TEST_F(InvoicePrint, aMissingTemplateIsReportedAfterTheHeaderWasCompleted) {
    twoLines();
    QFile::remove(home.filePath("RAPOR/SatisFaturasi.prt"));
    ASSERT_TRUE(slipPrint(editor, prompter).done());
    zitra::report::Report report;
    const zitra::report::Outcome outcome = prepareInvoice(report, InvoiceOutput::Text, editor);
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.message.isEmpty());
    EXPECT_DOUBLE_EQ(h("ODM"), 1);
}
