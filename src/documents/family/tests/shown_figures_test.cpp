// The figures a clerk sees in the footer when he saves are the ones the document keeps everywhere: the stored
// header, its ledger row, the balance it moves the account by and the printed page; and the page adds up: its
// line amounts to its total, its rate rows to its VAT and their bases to its net less its exempt lines. Every
// member that takes VAT, keyed through its window as the clerk keys it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <map>

#include "dispatch/dispatch_note.h"
#include "documents/bulk-entry/bulk_entry.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/member_editors.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/service-invoice/received_service_invoices.h"
#include "documents/service-invoice/service_fee_invoice.h"
#include "documents/service-invoice/service_invoice.h"
#include "documents/touch-retail/till_print_form.h"
#include "documents/touch-retail/touch_retail.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "money/rounding.h"
#include "report/preview_window.h"
#include "report/report.h"
#include "testing/program_home.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

QString figureText(const char* text) {
    return QString::fromUtf8(text);
}

// A line as the clerk keys it: the card's code (whose VAT rate the card holds), its quantity (one unit unless
// given) and its amount (or its price, which keeps a decimal more than an amount), and a line discount.
struct KeyedLine {
    const char* code;
    double vat;
    const char* amount;
    const char* discount;            // "İsk 3 %", the clerk's own, or nothing
    const char* price = nullptr;     // typed into "Fiyatı" instead of the amount
    const char* quantity = nullptr;  // "Miktar"; nothing: 1
};

// The six rates the law knows at once, a line discount and a general discount of 5 %, by hand (a line's
// discounts come off its amount one after the other; its VAT is its rate of what is left):
//   rate  amount    discounts                       net       VAT
//    0 %  496,20    5 %: 24,81                    471,39     0
//    1 %   50,00    5 %:  2,50                     47,50     0,475
//    8 %   50,00    5 %:  2,50                     47,50     3,80
//   10 %   55,00    5 %:  2,75                     52,25     5,225
//   18 %  100,00   10 %: 10,00, 5 % of 90: 4,50    85,50    15,39
//   20 %  636,80    5 %: 31,84                    604,96   120,992
//         1.388,00        78,90                  1.309,10   145,882
// Each line keeps its VAT to the kuruş (0,48, 3,80, 5,23, 15,39, 120,99), so the page's rate rows are the
// lines' VAT and add up to 145,89; the total is 1.309,10 + 145,89 = 1.454,99, on the footer, the stored
// header, the ledger row, the balance and the page alike.
const KeyedLine kSixRates[] = {
    {"K0", 0, "496,20", nullptr}, {"K1", 1, "50", nullptr}, {"K8", 8, "50", nullptr},
    {"K10", 10, "55", nullptr},   {"K18", 18, "100", "10"}, {"K20", 20, "636,80", nullptr},
};
// The same lines for a member whose lines take no discounts: each typed at its net.
const KeyedLine kSixRatesAtTheirNets[] = {
    {"K0", 0, "471,39", nullptr},  {"K1", 1, "47,50", nullptr},   {"K8", 8, "47,50", nullptr},
    {"K10", 10, "52,25", nullptr}, {"K18", 18, "85,50", nullptr}, {"K20", 20, "604,96", nullptr},
};
// Half a kuruş on every line: one unit at 12,345 at 10 % is an amount of 12,35 kept to the kuruş and a VAT
// of 1,235, kept as 1,24: three such lines print 12,35 three times over a total of 37,05, a VAT of 3,72 and
// 40,77 in all. An amount takes no third decimal: the half kuruş comes with the price.
const KeyedLine kHalves[] = {{"K10", 10, nullptr, nullptr, "12,345"},
                             {"K10", 10, nullptr, nullptr, "12,345"},
                             {"K10", 10, nullptr, nullptr, "12,345"}};

// Prices of three decimals, whose amounts fall between two kuruş (3 x 0,333 = 0,999; 7 x 1,005 = 7,035;
// 5 x 2,675 = 13,375), with line discounts, under one to five rates and beside an exempt line.
const KeyedLine kOneRate[] = {{"K18", 18, nullptr, "3", "0,333", "3"},
                              {"K18", 18, nullptr, nullptr, "1,005", "7"},
                              {"K18", 18, nullptr, nullptr, "2,675", "5"}};
const KeyedLine kThreeRates[] = {{"K1", 1, nullptr, "3", "0,333", "3"},
                                 {"K8", 8, nullptr, nullptr, "1,005", "7"},
                                 {"K0", 0, nullptr, nullptr, "2,675", "5"},
                                 {"K18", 18, nullptr, "2,5", "2,675", "11"}};
const KeyedLine kFiveRates[] = {
    {"K20", 20, nullptr, nullptr, "2,675", "3"}, {"K0", 0, nullptr, "3", "0,333", "7"},
    {"K1", 1, nullptr, "3", "0,333", "3"},       {"K8", 8, nullptr, nullptr, "1,005", "7"},
    {"K10", 10, nullptr, "1", "1,005", "9"},     {"K18", 18, nullptr, nullptr, "2,675", "5"},
    {"K8", 8, nullptr, "3", "2,675", "13"},
};

// The same lines for a member whose lines take no discounts of their own.
template <std::size_t N>
std::vector<KeyedLine> withoutDiscounts(const KeyedLine (&lines)[N]) {
    std::vector<KeyedLine> net(std::begin(lines), std::end(lines));
    for (KeyedLine& line : net) line.discount = nullptr;
    return net;
}

struct FiguresCase {
    const char* name;
    std::vector<KeyedLine> lines;     // for a member whose lines take discounts
    std::vector<KeyedLine> netLines;  // for one whose lines take none
    const char* generalDiscount;      // typed into "İskonto Oranı"; nothing: none
    // By hand, where worked out: "KDV Tutarı" and "Net Tutarı" as shown (nothing: not worked out), and as
    // stored, whether a member keeps its header at two decimals or as computed: its lines are kept to the
    // kuruş either way.
    const char* vatShown;
    const char* totalShown;
    double vat, total;
};

const FiguresCase kCases[] = {
    {"six rates, a line discount and a general discount",
     {std::begin(kSixRates), std::end(kSixRates)},
     {std::begin(kSixRatesAtTheirNets), std::end(kSixRatesAtTheirNets)},
     "5",
     "145,89",
     "1.454,99",
     145.89,
     1454.99},
    {"half a kuruş on every line",
     {std::begin(kHalves), std::end(kHalves)},
     {std::begin(kHalves), std::end(kHalves)},
     nullptr,
     "3,72",
     "40,77",
     3.72,
     40.77},
    {"three-decimal prices under one rate",
     {std::begin(kOneRate), std::end(kOneRate)},
     withoutDiscounts(kOneRate),
     "3",
     nullptr,
     nullptr,
     0,
     0},
    {"three-decimal prices under three rates and an exempt line",
     {std::begin(kThreeRates), std::end(kThreeRates)},
     withoutDiscounts(kThreeRates),
     nullptr,
     nullptr,
     nullptr,
     0,
     0},
    {"three-decimal prices under five rates, an exempt line and a general discount",
     {std::begin(kFiveRates), std::end(kFiveRates)},
     withoutDiscounts(kFiveRates),
     "5",
     nullptr,
     nullptr,
     0,
     0},
};

constexpr double kFiguresAccount = 120;
// What the account owed before the document, from an earlier one.
constexpr double kBalanceBefore = 2386.29;

void typeIntoField(QWidget* window, const char* name, const char* text) {
    auto* field = widget<QLineEdit>(window, name);
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    zitra::testing::typeText(field, QString::fromUtf8(text));
    pressKey(field, Qt::Key_Return);
    QApplication::processEvents();
}

// The item of a header list chosen with the arrows and Enter, as the clerk does, when the list offers it.
void chooseWithArrows(DocumentEditorForm* window, const char* name, const QString& item) {
    auto* box = window->findChild<QComboBox*>(QString::fromLatin1(name));
    if (!box || box->findText(item) < 0 || box->currentText() == item)
        return;
    box->setFocus(Qt::TabFocusReason);
    const Qt::Key arrow = box->findText(item) > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
    for (int i = 0; i < box->count() && box->currentText() != item; ++i) pressKey(box, arrow);
    pressKey(box, Qt::Key_Return);
    QApplication::processEvents();
}

// The row is there to be typed into: Enter after an amount opened it, Down on the line above opens it after a
// price (Enter goes on to the amount).
void openLine(DocumentEditorForm* window, int row) {
    if (row == 0 || int(window->editor().lines().size()) > row)
        return;
    window->grid()->setFocus(Qt::OtherFocusReason);
    window->grid()->setCurrentIndex(
        window->linesModel()->index(row - 1, window->linesModel()->columnOf("MALKODU")));
    pressKey(window->grid(), Qt::Key_Down);
    QApplication::processEvents();
}

// The line's amount, or its price where it comes with one.
void typeFigure(DocumentEditorForm* window, int row, const KeyedLine& line) {
    if (line.price)
        typeCell(window, row, "FIYATI", QString::fromUtf8(line.price));
    else
        typeCell(window, row, "TUTAR", QString::fromUtf8(line.amount));
}

// The lines keyed from row `first` on.
void typeLines(DocumentEditorForm* window, const std::vector<KeyedLine>& lines, const char* codeColumn,
               bool withQuantity, int first = 0) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const KeyedLine& line = lines[i];
        const int row = first + int(i);
        openLine(window, row);
        typeCell(window, row, codeColumn, QString::fromLatin1(line.code));
        if (withQuantity)
            typeCell(window, row, "MIKTAR", figureText(line.quantity ? line.quantity : "1"));
        if (line.discount)
            typeCell(window, row, "ISK3", QString::fromLatin1(line.discount));
        typeFigure(window, row, line);
    }
}

// The clerk's keys for a document of stock or service cards: the account and Enter, the first warehouse of
// the list, VAT on the prices where the document offers it, each line's code, quantity, discount and
// amount, then the general discount.
void keyCardLines(DocumentEditorForm* window, const FiguresCase& c) {
    enterAccount(window, "120");
    QApplication::processEvents();
    chooseWithArrows(window, "DEPOKODU", figureText("MERKEZ"));
    chooseWithArrows(window, "Bankaadi", figureText("Hariç"));
    typeLines(window, c.lines, "MALKODU", true);
    if (c.generalDiscount)
        typeIntoField(window, "DBEdit11", c.generalDiscount);
}

// A service-fee invoice's lines: a text, the rate and the amount.
void keyFeeLines(DocumentEditorForm* window, const FiguresCase& c) {
    enterAccount(window, "120");
    QApplication::processEvents();
    for (std::size_t i = 0; i < c.netLines.size(); ++i) {
        const KeyedLine& line = c.netLines[i];
        const int row = int(i);
        typeCell(window, row, "ACIKLAMA", figureText("DANIŞMANLIK"));
        typeCell(window, row, "KDV", QString::number(line.vat));
        typeCell(window, row, "TUTAR", QString::fromUtf8(line.amount));
    }
}

// The till's keys: the customer on account typed over the walk-in one and Enter, then each line's code and
// its amount (the till's prices hold their VAT: it gives the lines no discount of their own).
void keyTillLines(DocumentEditorForm* window, const FiguresCase& c) {
    auto* account = widget<QLineEdit>(window, "FIRKOD");
    account->setFocus(Qt::TabFocusReason);
    zitra::testing::replaceText(account, figureText("120"));
    pressKey(account, Qt::Key_Return);
    QApplication::processEvents();
    typeLines(window, c.netLines, "MALKODU", false);
}

// The touch till sells on an invoice, its lines net of their cards' VAT.
void keyTouchInvoiceLines(DocumentEditorForm* window, const FiguresCase& c) {
    QTest::mouseClick(widget<QRadioButton>(window, "scFatura"), Qt::LeftButton);
    QApplication::processEvents();
    keyTillLines(window, c);
}

// The bulk slips' header, its lists chosen one after another up to the rate, and lines that each name their
// account.
void keyBulkLines(DocumentEditorForm* window, const FiguresCase& c) {
    pressKey(widget<QLineEdit>(window, "FATNO"), Qt::Key_Return);
    QApplication::processEvents();
    chooseWithArrows(window, "DEPOKODU", figureText("MERKEZ"));
    chooseWithArrows(window, "SATICIKODU", figureText("BİR"));
    chooseWithArrows(window, "TGKODU", figureText("1"));  // the group by its code
    chooseWithArrows(window, "Bankaadi", figureText("Hariç"));
    auto* rate = widget<QLineEdit>(window, "DOVIZKUR");
    rate->setFocus(Qt::TabFocusReason);
    pressKey(rate, Qt::Key_Return);
    QApplication::processEvents();
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const KeyedLine& line = c.lines[i];
        const int row = int(i);
        openLine(window, row);
        typeCell(window, row, "FIRKOD", figureText("120"));
        typeCell(window, row, "MALKODU", QString::fromLatin1(line.code));
        typeCell(window, row, "MIKTAR", figureText(line.quantity ? line.quantity : "1"));
        if (line.discount)
            typeCell(window, row, "ISK3", QString::fromLatin1(line.discount));
        typeFigure(window, row, line);
    }
    if (c.generalDiscount)
        typeIntoField(window, "DBEdit11", c.generalDiscount);
}

// A member that takes VAT, with what its save writes besides the header.
struct FiguresMember {
    Member member;
    const char* movement;  // the ledger row's ISLEMTURU; nothing: it posts none of the header's total
    double side;           // +1: the row is a debit of the account, -1 a credit
    bool balances;         // the header keeps the account's balance before and after it
    // Its lines carry the VAT of their cards (a document whose prices are taken with the VAT in them carries
    // none): the hand figures hold.
    bool carriesVat = true;
    std::function<void(DocumentEditorForm*, const FiguresCase&)> keyIn = keyCardLines;
    const char* headerTable = "stkfis";
    // Its lines have a price: a case whose lines come with their prices is keyed.
    bool pricedLines = true;
    // How many of its page's sums the page prints: its line amounts, its rate rows and their bases.
    int pageChecks = 3;
};

const char* linesTableOf(const FiguresMember& m) {
    const QString header = QString::fromLatin1(m.headerTable);
    return header == QLatin1String("stkfishizmet") ? "stkdethizmet"
           : header == QLatin1String("irsstkfis")  ? "irsstkdet"
                                                   : "stkdet";
}

Member windowMember(const char* name, const char* className, double type,
                    std::function<void(zitra::session::FormRegistry&)> registerWindow) {
    return {name, className, type, std::move(registerWindow), nullptr};
}

std::vector<FiguresMember> figuresMembers() {
    return {
        {salesInvoiceMember(), "20", 1, true},
        {purchaseInvoiceMember(), "10", -1, true},
        {salesReturnMember(), "21", -1, true},
        {purchaseReturnMember(), "11", 1, false},
        // Its prices are taken with their VAT in them, the only way it offers.
        {salesSlipMember(), "225", 1, true, false, keyCardLines, "stkfis", true, 1},
        {purchaseSlipMember(), "224", -1, true},
        {windowMember("issued service invoice", kIssuedServiceInvoiceClass, kIssuedServiceInvoiceType,
                      registerServiceInvoices),
         "120", 1, true},
        {windowMember("received service invoice", kReceivedServiceInvoiceClass, kReceivedServiceInvoiceType,
                      registerServiceInvoices),
         "110", -1, true},
        {windowMember("issued service-fee invoice", kIssuedFeeInvoiceClass, kIssuedFeeInvoiceType,
                      registerServiceInvoices),
         "70", 1, false, true, keyFeeLines, "stkfishizmet", false},
        {windowMember("received service-fee invoice", kReceivedFeeInvoiceClass, kReceivedFeeInvoiceType,
                      registerServiceInvoices),
         "71", -1, false, true, keyFeeLines, "stkfishizmet", false},
        // The till's prices hold their VAT.
        {windowMember("retail slip", kRetailSlipClass, kRetailSlipType, registerRetailSlipForms), "100", 1,
         true, false, keyTillLines, "stkfis", true, 0},
        {windowMember("touch retail slip", kTouchRetailSlipClass, kRetailSlipType, registerTouchRetailForms),
         "100", 1, true, true, keyTouchInvoiceLines},
        // Each line is posted to its own account: the header's total to none.
        {windowMember("bulk purchase slip", kBulkPurchaseClass, 224, registerBulkEntryForms), nullptr, -1,
         false, true, keyBulkLines, "stkfis", true, 1},
        {windowMember("bulk sales slip", kBulkSalesClass, 225, registerBulkEntryForms), nullptr, 1, false,
         true, keyBulkLines, "stkfis", true, 1},
        // The invoice that takes a dispatch note in posts its total.
        {windowMember("sales dispatch note", zitra::dispatch::kDispatchNoteClass, 222,
                      zitra::dispatch::registerDispatchNote),
         nullptr, 1, false, true, keyCardLines, "irsstkfis"},
        {windowMember("purchase dispatch note", zitra::dispatch::kDispatchNoteClass, 220,
                      zitra::dispatch::registerDispatchNote),
         nullptr, -1, false, true, keyCardLines, "irsstkfis"},
    };
}

class FiguresRun : public EditorWindowRun {
  public:
    explicit FiguresRun(const FiguresMember& m)
        : EditorWindowRun(QString::fromLatin1(m.member.className), m.member.type,
                          {"stkfis", "stkdet", "stkfishizmet", "stkdethizmet", "stok", "hizmetkarti", "firma",
                           "carihareket", "satici", "kur", "log", "irsstkfis", "irsstkdet", "ambar",
                           "ticarigrup", "silinenurunler", "cop", "parametreler"}) {
        m.member.registerWindow(run.context.forms());
        run.context.sirketBilgileri().CompanyName = figureText("DENEME LTD");
        testDatabase().exec(figureText("UPDATE sirket SET FATURACIKTISI = 'LAZER' WHERE SIRKOD = ?"),
                            {company()});
        // The delivered templates in a program folder of the run's own.
        qputenv("ZITRA_HOME", home.path().toUtf8());
        const QDir share(QDir(zitra::testing::sourceDir()).filePath(figureText("share")));
        for (const QString& folder : share.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir delivered(share.filePath(folder));
            QDir(home.path()).mkpath(folder);
            for (const QString& file : delivered.entryList(QDir::Files))
                QFile::copy(delivered.filePath(file), QDir(home.filePath(folder)).filePath(file));
        }
        insertAccount(kFiguresAccount, figureText("PORTAKAL LTD"),
                      {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}, {"SATIS", 1.0}});
        testDatabase().exec(
            figureText(
                "INSERT INTO carihareket (SIRKOD, FIRKOD, FISNO, ISLEMTURU, TARIH, BORC, ALACAK, TUTAR) "
                "VALUES (?, ?, 900, '20', '2026-03-01', ?, 0, ?)"),
            {company(), kFiguresAccount, kBalanceBefore, kBalanceBefore});
        // The till's walk-in customer, whom its next slip names.
        insertAccount(kCashCustomer, figureText("PERAKENDE MÜŞTERİ"),
                      {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        testDatabase().exec(figureText("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')"),
                            {company()});
        for (const char* table : {"satici", "ticarigrup"})
            testDatabase().exec(
                figureText("INSERT INTO %1 (SIRKOD, KODU, ADI) VALUES (?, 1, 'BİR')").arg(table),
                {company()});
        // Each rate's goods and service under the same code.
        for (const KeyedLine& line : kSixRates) {
            const QString code = QString::fromLatin1(line.code);
            insertCard(code, code, {{"BIRIM", "KG"}, {"KDV", line.vat}});
            testDatabase().exec(
                figureText(
                    "INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, BIRIM, KDV) VALUES (?, ?, ?, 'KG', ?)"),
                {company(), code, code, line.vat});
        }
    }
    ~FiguresRun() {
        takeDownWindows();
        zitra::testing::restoreProgramHome();
    }

    QTemporaryDir home;
};

// What the stored document holds of its figures, found by its type.
struct Stored {
    double number = 0, vat = 0, total = 0, before = 0, after = 0, currencyTotal = 0;
    double exemptNet = 0;  // its exempt lines' net
};

Stored storedFigures(const FiguresMember& m) {
    const bool balances = m.balances;
    const auto rows = testDatabase().rows(
        figureText("SELECT FISNO, KDVTUT, GENTUT, DOVIZTUTAR%1 FROM %2 WHERE SIRKOD = ? AND FISTUR = ? AND "
                   "FIRKODTEMP >= 1")
            .arg(balances ? figureText(", ESKIBAKIYE, YENIBAKIYE") : QString(),
                 QString::fromLatin1(m.headerTable)),
        {company(), m.member.type});
    EXPECT_EQ(rows.size(), 1u);
    if (rows.empty())
        return {};
    const QVariantMap& row = rows.front();
    const auto n = [&row](const char* column) { return row.value(QString::fromLatin1(column)).toDouble(); };
    Stored stored{n("FISNO"), n("KDVTUT"), n("GENTUT"), n("ESKIBAKIYE"), n("YENIBAKIYE"), n("DOVIZTUTAR")};
    stored.exemptNet =
        testDatabase()
            .scalar(figureText("SELECT COALESCE(SUM(KDVSIZISKDUSTUTAR), 0) FROM %1 WHERE SIRKOD = ? AND "
                               "FISTUR = ? AND FISNO = ? AND COALESCE(KDV, 0) = 0")
                        .arg(QString::fromLatin1(linesTableOf(m))),
                    {company(), m.member.type, stored.number})
            .toDouble();
    return stored;
}

// The document's own ledger row: what it posts to the account, on its side; in the company's own money its
// currency amount is the same.
double posted(const FiguresMember& m, double number) {
    const auto rows = testDatabase().rows(
        figureText("SELECT TUTAR, BORC, ALACAK, DOVIZBORC, DOVIZALACAK FROM carihareket WHERE SIRKOD = ? AND "
                   "ISLEMTURU = ? AND FISNO = ?"),
        {company(), QString::fromLatin1(m.movement), number});
    EXPECT_EQ(rows.size(), 1u);
    if (rows.empty())
        return 0;
    const QVariantMap& row = rows.front();
    const double onItsSide = row.value(figureText(m.side > 0 ? "BORC" : "ALACAK")).toDouble();
    EXPECT_EQ(onItsSide, row.value(figureText("TUTAR")).toDouble());
    EXPECT_EQ(onItsSide, row.value(figureText(m.side > 0 ? "DOVIZBORC" : "DOVIZALACAK")).toDouble());
    return onItsSide;
}

// What the page printed, box by box, by the one field a box prints alone ("stkfist.GENTUT"), in the order
// printed: a box with text beside its field ("KDV %[stkfist.KDV1]") is none of them.
using PrintedFields = std::map<QString, QStringList>;

PrintedFields printedFields(const zitra::report::PreparedReport& report) {
    static const QRegularExpression alone(figureText(R"(^\[(?::<[^>]*>)?([A-Za-z0-9_]+\.[A-Za-z0-9_]+)\]$)"));
    PrintedFields fields;
    for (const zitra::report::PreparedPage& page : report.pages)
        for (const zitra::report::PlacedObject& placed : page.objects) {
            if (placed.kind != zitra::report::ObjectKind::Text)
                continue;
            const QRegularExpressionMatch field = alone.match(report.source(placed).content.trimmed());
            if (field.hasMatch())
                fields[field.captured(1)] << placed.text.trimmed();
        }
    return fields;
}

// The figure a printed text reads as; an empty box (a figure of 0 left blank) reads 0.
double printedFigure(const QString& text) {
    if (text.isEmpty())
        return 0;
    const std::optional<double> figure = zitra::format::parseNumber(text);
    EXPECT_TRUE(figure) << text.toStdString();
    return figure.value_or(0);
}

// The sum, to the kuruş, of the boxes that print the fields.
std::int64_t printedKurus(const PrintedFields& page, const QStringList& fields) {
    std::int64_t sum = 0;
    for (const QString& field : fields) {
        const auto at = page.find(field);
        if (at == page.end())
            continue;
        for (const QString& text : at->second) sum += std::llround(printedFigure(text) * 100);
    }
    return sum;
}

std::int64_t kurusOf(double figure) {
    return std::llround(figure * 100);
}

// The page adds up: its line amounts to its total, its rate rows to its VAT, their bases to its net less its
// exempt lines (no line takes a special tax here), wherever it prints them. Answers how many of the three
// it prints.
int expectThePageAddsUp(const PrintedFields& page, const Stored& stored) {
    int checked = 0;
    const auto prints = [&page](const char* field) { return page.count(figureText(field)) > 0; };
    const auto one = [&page](const char* field) {
        return kurusOf(printedFigure(page.at(figureText(field)).value(0)));
    };
    QStringList rates, bases;
    for (int n = 1; n <= 5; ++n) {
        rates << figureText("stkfist.KDV%1TOP").arg(n);
        bases << figureText("stkfist.KDV%1KDVSIZMATRAH").arg(n);
    }
    if (prints("stkdett.TUTAR") && prints("stkfist.FISTUT")) {
        EXPECT_EQ(printedKurus(page, {figureText("stkdett.TUTAR")}), one("stkfist.FISTUT"))
            << page.at(figureText("stkdett.TUTAR")).join(u'+').toStdString();
        ++checked;
    }
    if (prints("stkfist.KDV1TOP") && prints("stkfist.KDVTUT")) {
        EXPECT_EQ(printedKurus(page, rates), one("stkfist.KDVTUT"));
        ++checked;
    }
    if (prints("stkfist.KDV1KDVSIZMATRAH") && prints("stkfist.NETFISTUT")) {
        EXPECT_EQ(printedKurus(page, bases), one("stkfist.NETFISTUT") - kurusOf(stored.exemptNet));
        ++checked;
    }
    return checked;
}

// The printed page, from the preview, or from what the till hands its printer.
PrintedFields printedPage(FiguresRun& r, DocumentEditorForm* window) {
    PrintedFields printed;
    const auto read = [&printed](const zitra::report::PreparedReport& report) {
        printed = printedFields(report);
    };
    if (auto* till = dynamic_cast<TillPrintForm*>(window)) {
        till->setPrinter([&read](zitra::report::Report& report) {
            read(report.prepared());
            return zitra::report::Outcome::success();
        });
        zitra::testing::click(window, figureText("print"));
    } else {
        r.run.dialogs.expect(figureText("ReportPreview"), [&read](QDialog& dialog) {
            read(static_cast<zitra::report::ReportPreview&>(dialog).prepared());
            return int(QDialog::Rejected);
        });
        pressKey(window, Qt::Key_F8);
    }
    QApplication::processEvents();
    return printed;
}

// A figure as the footer shows it.
QString shown(double value) {
    return zitra::format::formatMask(value, zitra::format::kAmountMask);
}

}  // namespace

TEST(ShownFigures, whatTheFooterShowsAtTheSaveIsStoredPostedMovesTheBalanceAndIsPrinted) {
    for (const FiguresMember& m : figuresMembers()) {
        for (const FiguresCase& c : kCases) {
            if (!m.pricedLines && c.netLines.front().price)
                continue;
            SCOPED_TRACE(std::string(m.member.name) + ": " + c.name);
            FiguresRun r(m);
            QPointer<DocumentEditorForm> window = r.open();
            ASSERT_TRUE(window);
            const bool atTwoDecimals = window->editor().profile().figuresAtTwoDecimals;
            m.keyIn(window, c);
            const QString vatShown = footer(window, "Moneyedit4");
            const QString totalShown = footer(window, "Moneyedit5");
            if (m.carriesVat && c.vatShown) {
                EXPECT_EQ(vatShown, QString::fromUtf8(c.vatShown));
                EXPECT_EQ(totalShown, QString::fromUtf8(c.totalShown));
            }
            pressKey(window, Qt::Key_F2);
            QApplication::processEvents();
            EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
                << r.run.prompter.messageTexts().join(u'|').toStdString();

            // Stored as the member keeps its figures, at two decimals or as computed: the footer's figures,
            // to the kuruş either way, its lines being kept to the kuruş.
            const Stored stored = storedFigures(m);
            EXPECT_EQ(shown(stored.vat), vatShown);
            EXPECT_EQ(shown(stored.total), totalShown);
            EXPECT_DOUBLE_EQ(stored.total, zitra::money::roundHalfAwayFromZero(stored.total, 2))
                << (atTwoDecimals ? "at two decimals" : "as computed");
            if (m.carriesVat && c.vatShown) {
                EXPECT_DOUBLE_EQ(stored.vat, c.vat);
                EXPECT_DOUBLE_EQ(stored.total, c.total);
            }
            // In the company's own money the currency total is the total itself.
            EXPECT_EQ(stored.currencyTotal, stored.total);
            if (m.movement) {
                EXPECT_EQ(posted(m, stored.number), stored.total);
            }
            if (m.balances) {
                EXPECT_DOUBLE_EQ(stored.before, kBalanceBefore);
                EXPECT_NEAR(stored.after - stored.before, m.side * stored.total, 1e-9);
            }

            // Opened again, the footer and the page show the same figures.
            zitra::session::UGFatura_ request;
            request.OpenExisting = true;
            request.FISNO = stored.number;
            request.FIRKOD = kFiguresAccount;
            window = r.open(request);
            ASSERT_TRUE(window);
            EXPECT_EQ(footer(window, "Moneyedit4"), vatShown);
            EXPECT_EQ(footer(window, "Moneyedit5"), totalShown);
            const PrintedFields page = printedPage(r, window);
            ASSERT_TRUE(page.count(figureText("stkfist.GENTUT")));
            EXPECT_EQ(page.at(figureText("stkfist.GENTUT")).value(0), totalShown);
            EXPECT_EQ(expectThePageAddsUp(page, stored), m.pageChecks);
            r.takeDownWindows();
        }
    }
}

namespace {

const QString kSixthRate =
    QString::fromUtf8("%5 KDV Oranı Eklenemez: Bir Belgede En Fazla 5 Farklı KDV Oranı Olabilir.");

// Five rates and an exempt line, each of ten.
const KeyedLine kFiveAndExempt[] = {{"K0", 0, "10", nullptr},   {"K1", 1, "10", nullptr},
                                    {"K8", 8, "10", nullptr},   {"K10", 10, "10", nullptr},
                                    {"K18", 18, "10", nullptr}, {"K20", 20, "10", nullptr}};

void keyHeader(DocumentEditorForm* window, const QString& vatMode) {
    enterAccount(window, "120");
    QApplication::processEvents();
    chooseWithArrows(window, "DEPOKODU", figureText("MERKEZ"));
    chooseWithArrows(window, "Bankaadi", vatMode);
}

int storedRows(const char* sql, double type) {
    return testDatabase().scalar(figureText(sql), {company(), type}).toInt();
}

}  // namespace

// A line that would bring a sixth rate beside five is refused as it is keyed, by its code or by its rate,
// with the limit named, and the line keeps what it had; the document is stored with every tax in its buckets.
TEST(ShownFigures, aSixthRateIsRefusedAsItIsKeyedAndTheLineKeepsWhatItHad) {
    const FiguresMember m = figuresMembers().front();
    ASSERT_EQ(m.member.type, 20);
    FiguresRun r(m);
    insertCard(figureText("K5"), figureText("K5"), {{"BIRIM", "KG"}, {"KDV", 5.0}});
    QPointer<DocumentEditorForm> window = r.open();
    ASSERT_TRUE(window);
    keyHeader(window, figureText("Hariç"));
    typeLines(window, {std::begin(kFiveAndExempt), std::end(kFiveAndExempt)}, "MALKODU", true);
    const LinesModel* model = window->linesModel();
    const auto shown = [model](int row, const char* field) {
        return model->data(model->index(row, model->columnOf(field)), Qt::DisplayRole).toString();
    };

    openLine(window, 6);
    r.run.prompter.clearRecorded();
    typeCell(window, 6, "MALKODU", figureText("K5"));
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList{kSixthRate});
    EXPECT_EQ(shown(6, "MALKODU"), QString());
    // The exempt line's rate typed as the sixth one: refused the same way, the rate stays 0.
    r.run.prompter.clearRecorded();
    typeCell(window, 0, "KDV", figureText("5"));
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList{kSixthRate});
    EXPECT_EQ(window->editor().lines()[0].num("KDV"), 0);
    // A rate the document holds already is taken.
    r.run.prompter.clearRecorded();
    typeCell(window, 0, "KDV", figureText("8"));
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
        << r.run.prompter.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(window->editor().lines()[0].num("KDV"), 8);
    EXPECT_EQ(footer(window, "Moneyedit4"), figureText("6,50"));

    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
        << r.run.prompter.messageTexts().join(u'|').toStdString();
    const auto header = testDatabase().rows(
        figureText("SELECT KDVTUT, KDV1TOP + KDV2TOP + KDV3TOP + KDV4TOP + KDV5TOP AS BUCKETS FROM stkfis "
                   "WHERE SIRKOD = ? AND FISTUR = 20 AND FIRKODTEMP >= 1"),
        {company()});
    ASSERT_EQ(header.size(), 1u);
    EXPECT_DOUBLE_EQ(header[0].value("KDVTUT").toDouble(), 6.5);
    EXPECT_NEAR(header[0].value("BUCKETS").toDouble(), 6.5, 1e-9);
    EXPECT_EQ(storedRows("SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ? AND FISTUR = ?", 20), 6);
}

// Lines keyed while the prices hold their VAT take no rate; the VAT taken off them again gives each its
// card's rate, six in all: the save refuses the document with the limit named and stores nothing of it.
TEST(ShownFigures, aDocumentWhoseLinesComeToASixthRateIsRefusedAtTheSaveAndNothingIsStored) {
    const FiguresMember m = figuresMembers().front();
    FiguresRun r(m);
    insertCard(figureText("K5"), figureText("K5"), {{"BIRIM", "KG"}, {"KDV", 5.0}});
    QPointer<DocumentEditorForm> window = r.open();
    ASSERT_TRUE(window);
    keyHeader(window, figureText("Dahil"));
    std::vector<KeyedLine> six(std::begin(kFiveAndExempt) + 1, std::end(kFiveAndExempt));
    six.push_back({"K5", 5, "10", nullptr});
    typeLines(window, six, "MALKODU", true);
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
        << r.run.prompter.messageTexts().join(u'|').toStdString();
    chooseWithArrows(window, "Bankaadi", figureText("Hariç"));
    ASSERT_EQ(window->editor().lines()[5].num("KDV"), 5);

    r.run.prompter.clearRecorded();
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(r.run.prompter.messageTexts(), QStringList{kSixthRate});
    EXPECT_EQ(storedRows("SELECT COUNT(*) FROM stkdet WHERE SIRKOD = ? AND FISTUR = ?", 20), 0);
    EXPECT_EQ(storedRows(
                  "SELECT COUNT(*) FROM carihareket WHERE SIRKOD = ? AND ISLEMTURU = ? AND FISNO <> 900", 20),
              0);
    EXPECT_EQ(
        storedRows("SELECT COUNT(*) FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FIRKODTEMP >= 1", 20), 0);
}

// "Fatura Altı İskonto" typed, then a line's quantity changed and a line added: the discount the lines take
// stays the amount the field shows, and the header stores it, on the sales side (equal shares) and on the
// purchase side (a fifth discount).
TEST(ShownFigures, theInvoiceDiscountStaysTheAmountTypedWhenTheLinesChange) {
    const std::vector<FiguresMember> members = figuresMembers();
    for (const FiguresMember& m : {members[0], members[1]}) {
        SCOPED_TRACE(m.member.name);
        FiguresRun r(m);
        QPointer<DocumentEditorForm> window = r.open();
        ASSERT_TRUE(window);
        keyHeader(window, figureText("Hariç"));
        typeLines(window, {std::begin(kOneRate), std::end(kOneRate)}, "MALKODU", true);
        typeIntoField(window, "DBEdit5", "1");
        EXPECT_EQ(footer(window, "Moneyedit2"), figureText("1,03"));  // with the line's own 3 % of 1,00
        typeCell(window, 0, "MIKTAR", figureText("4"));
        EXPECT_EQ(footer(window, "DBEdit5"), figureText("1"));
        typeLines(window, {{"K8", 8, nullptr, nullptr, "1,005", "7"}}, "MALKODU", true, 3);
        // 4 x 0,333 = 1,33 less its 3 % of 0,04: the line's own discount and 1,00 of the invoice's.
        EXPECT_EQ(footer(window, "Moneyedit2"), figureText("1,04"));
        EXPECT_EQ(footer(window, "DBEdit5"), figureText("1"));
        // A line deleted with F4: its part goes to the lines left.
        window->grid()->setFocus(Qt::OtherFocusReason);
        window->grid()->setCurrentIndex(
            window->linesModel()->index(1, window->linesModel()->columnOf("MALKODU")));
        r.run.prompter.expectQuestion(figureText("Satırı Silmek"), zitra::session::Answer::Yes);
        pressKey(window->grid(), Qt::Key_F4);
        QApplication::processEvents();
        ASSERT_EQ(window->editor().lines().size(), 3u);
        EXPECT_EQ(footer(window, "Moneyedit2"), figureText("1,04"));

        pressKey(window, Qt::Key_F2);
        QApplication::processEvents();
        EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
            << r.run.prompter.messageTexts().join(u'|').toStdString();
        const auto stored = testDatabase().rows(
            figureText("SELECT GENISKTUT, ISKTUT, FISNO FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND "
                       "FIRKODTEMP >= 1"),
            {company(), m.member.type});
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_DOUBLE_EQ(stored[0].value("GENISKTUT").toDouble(), 1);
        EXPECT_DOUBLE_EQ(stored[0].value("ISKTUT").toDouble(), 1.04);
        // The lines' own discount (ISK3) and what is left is the invoice's: 1,00.
        EXPECT_NEAR(testDatabase()
                        .scalar(figureText("SELECT SUM(TOPLAMISKONTOTUTARI - ISK3TUTARI) FROM stkdet WHERE "
                                           "SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                                {company(), m.member.type, stored[0].value("FISNO")})
                        .toDouble(),
                    1, 1e-9);
    }
}

// "Perakende Satış Fişi", 3 x 0,335: the total shows 1,01, and 5 tendered gives back 3,99, shown and stored.
TEST(ShownFigures, theChangeIsWhatWasTenderedLessTheTotalShown) {
    const std::vector<FiguresMember> members = figuresMembers();
    const auto till = std::find_if(members.begin(), members.end(), [](const FiguresMember& m) {
        return QString::fromLatin1(m.member.className) == QLatin1String(kRetailSlipClass);
    });
    ASSERT_NE(till, members.end());
    FiguresRun r(*till);
    QPointer<DocumentEditorForm> window = r.open();
    ASSERT_TRUE(window);
    typeLines(window, {{"K8", 8, nullptr, nullptr, "0,335", "3"}}, "MALKODU", true);
    EXPECT_EQ(footer(window, "Moneyedit5"), figureText("1,01"));
    typeIntoField(window, "Alinan", "5");
    EXPECT_EQ(footer(window, "Kalan"), figureText("3,99"));
    pressKey(window, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(r.run.prompter.messageTexts().isEmpty())
        << r.run.prompter.messageTexts().join(u'|').toStdString();
    const auto stored = testDatabase().rows(
        figureText(
            "SELECT GENTUT, Alinan, Kalan FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FIRKODTEMP >= 1"),
        {company(), till->member.type});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_DOUBLE_EQ(stored[0].value("GENTUT").toDouble(), 1.01);
    EXPECT_DOUBLE_EQ(stored[0].value("Alinan").toDouble(), 5);
    EXPECT_DOUBLE_EQ(stored[0].value("Kalan").toDouble(), 3.99);
}
