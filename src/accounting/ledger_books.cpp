/*
 * Declares four accounting books: the detailed voucher list, the subsidiary ledger, the general
 * ledger and the journal. Each declaration starts from `bookReport()` with its filters, then adds
 * a `list` function that produces the rows and a `builtInLayout` function that describes the
 * printed page. All four read voucher lines through `bookLines()` and differ in sort order and in
 * what they do with the lines: the subsidiary ledger adds running balances and the general ledger
 * splits lines into debit and credit rows. Sort order and group fields belong together, so a
 * change to one needs a look at the other.
 */
#include "accounting/ledger_books.h"

#include <utility>

#include "accounting/accounting_report_frame.h"
#include "accounting/book_layout.h"
#include "money/money.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// The layouts' texts name this dataset literally, as in `[query1.FISNO]`, so a new name here must
// be carried into each of those strings.
const QString kLedgerBookDataset = QStringLiteral("query1");

report_form::DateRangeFilter bookDates() {
    report_form::DateRangeFilter dates;
    dates.caption = s("Tarih Aralığı");
    return dates;
}

// A book's window: the frame's texts, the lines dataset `query1` and the heading of the listing.
report_form::ReportDeclaration bookReport(const char* className, const char* caption, bool accounts) {
    report_form::ReportDeclaration d = accountingReport(className, s(caption));
    d.datasetName = kLedgerBookDataset;
    d.filters.push_back(bookDates());
    // The account range exists only in books declared with `accounts`. The same value has to go to
    // `bookLines()` and `periodHeading()`, so that the query and the heading agree with the
    // filters on the window.
    if (accounts)
        d.filters.push_back(accountRangeFilter());
    d.filters.push_back(workplaceRangeFilter());
    d.filters.push_back(departmentRangeFilter());
    d.filters.push_back(voucherKindsFilter());
    return d;
}

// Reads the voucher lines that match the window's filters. `order` is joined into the SQL as text,
// so it must be a constant from the code and never user input. Each caller ends it with `SIRA`,
// which gives the lines within a voucher a fixed order.
std::vector<QVariantMap> bookLines(const report_form::ListRequest& request, bool accounts, const char* order,
                                   AccountingBounds& bounds) {
    bounds = accountingBounds(request.filters);
    QVariantList params;
    // The condition and `params` are built together: the values must stand in the order of the
    // condition's question marks, so nothing may be added to one without the other.
    const QString where = voucherLinesCondition(request, bounds, true, accounts, params);
    return request.db.rows(
        s("SELECT FISTUR, FISNO, YEVMIYENO, TARIH, YIL, AY, GUN, HESAPKODU, HESAPADI, "
          "ANAHESAPKODU, ANAHESAPADI, ACIKLAMA, FISTURU, BORC, ALACAK, BORCDVZ, ALACAKDOVIZ, "
          "DOVIZTURU, DOVIZKURU, BORCMIKTAR, ALACAKMIKTAR FROM muhasebefisdetay WHERE ") +
            where + s(" ORDER BY ") + s(order),
        params);
}

// The same 21 names as the SELECT in `bookLines()`; a column added there has to be added here too
// if a layout is to use it.
QStringList voucherLineFields() {
    return {"FISTUR",    "FISNO",      "YEVMIYENO",   "TARIH",        "YIL",         "AY",
            "GUN",       "HESAPKODU",  "HESAPADI",    "ANAHESAPKODU", "ANAHESAPADI", "ACIKLAMA",
            "FISTURU",   "BORC",       "ALACAK",      "BORCDVZ",      "ALACAKDOVIZ", "DOVIZTURU",
            "DOVIZKURU", "BORCMIKTAR", "ALACAKMIKTAR"};
}

// `pad` goes in before the colon to line up the headings; the general ledger passes one blank, the
// others none. The account line appears only for books that filter by account.
QStringList periodHeading(bool accounts, const char* pad) {
    QStringList heading{
        s("Tarih Aralığı %1: [raporozeti.BASLANGICTARIHI] - [raporozeti.BITISTARIHI]").arg(s(pad))};
    if (accounts)
        heading << s("Hesap Kodu %1: [raporozeti.BHESAPKODU] - [raporozeti.SHESAPKODU]").arg(s(pad));
    heading << s("İş Yeri        : [raporozeti.ISYERI]") << s("Bölüm        : [raporozeti.BOLUM]");
    return heading;
}

report_form::ListResult bookResult(const report_form::ListRequest& request, std::vector<QVariantMap> rows) {
    report_form::ListResult result;
    result.rows = std::move(rows);
    // Without rows the summary stays as constructed; the heading is worked out only when there is
    // something to list.
    if (!result.rows.empty())
        result.summary = accountingHeading(request, s("TÜMÜ"));
    return result;
}

using BookSums = std::vector<std::pair<QString, BookTotal>>;

// `last` is for running balances, where the final line already holds the result. Debit 100 and
// then credit 40 give balances of 100 and 60: the footer must show 60, while a sum would show 160.
BookSums sumsOf(const QStringList& fields, const QStringList& last = {}) {
    BookSums sums;
    for (const QString& f : fields) sums.push_back({f, BookTotal::Sum});
    for (const QString& f : last) sums.push_back({f, BookTotal::Last});
    return sums;
}

// Holds only plain movements, which may be added up; running balances must stay out of it and go
// to `sumsOf()` as `last`.
const QStringList kAmountsAndQuantities{"BORC",        "ALACAK",     "BORCDVZ",
                                        "ALACAKDOVIZ", "BORCMIKTAR", "ALACAKMIKTAR"};

}  // namespace

report_form::ReportDeclaration detailedVoucherListDeclaration() {
    report_form::ReportDeclaration d = bookReport(kDetailedVoucherListClass, "Ayrıntılı Fiş Listesi ", false);
    d.fields = voucherLineFields();
    d.list = [](const report_form::ListRequest& request) {
        AccountingBounds bounds;
        // `FISNO` stands before `FISTUR` here, unlike in the journal, so vouchers of one day are
        // listed by number first and then by kind.
        return bookResult(request, bookLines(request, false, "TARIH, FISNO, FISTUR, SIRA", bounds));
    };
    // The function captures nothing, so it can be called long after the declaration was built; the
    // same holds for the other books' layouts.
    d.builtInLayout = [] {
        BookLayout b;
        b.title = s("AYRINTILI  FİŞ LİSTESİ");
        b.dataset = kLedgerBookDataset;
        b.landscape = true;
        b.heading = periodHeading(false, "");
        b.columns = {{"HESAPKODU", s("HESAP KODU"), 30},
                     {"HESAPADI", s("HESAP ADI"), 75},
                     {"BORC", s("BORÇ"), 28, true},
                     {"ALACAK", s("ALACAK"), 28, true},
                     {"BORCDVZ", s("BORÇ DVZ"), 28, true},
                     {"ALACAKDOVIZ", s("ALACAK DVZ"), 28, true},
                     {"BORCMIKTAR", s("GİREN MİK."), 28, true},
                     {"ALACAKMIKTAR", s("ÇIKAN MİK."), 28, true}};
        // The outer group prints no heading and only a total for a run of one voucher kind; the
        // inner one heads each voucher and closes it with its own total. `FISNO` is paired with
        // `FISTUR` so that equal numbers of different kinds stay separate vouchers.
        b.groups = {
            {s("FISTUR"), {}, false, {s("Genel Toplam"), sumsOf(kAmountsAndQuantities)}},
            {s("FISTUR FISNO"),
             {s("Fiş  No : [query1.FISNO]     Fiş Türü: [query1.FISTURU]     Tarih : [query1.TARIH]")},
             true,
             {s("Fiş Toplamı"), sumsOf(kAmountsAndQuantities)}}};
        b.closing = {s("Genel Toplam"), sumsOf(kAmountsAndQuantities)};
        return bookTemplate(b);
    };
    return d;
}

report_form::ReportDeclaration subsidiaryLedgerDeclaration() {
    report_form::ReportDeclaration d = bookReport(kSubsidiaryLedgerClass, "Muavin Defteri", true);
    // The three balance fields are not columns of the query; the loop in `list` inserts them under
    // exactly these names.
    d.fields = voucherLineFields() << s("BAKIYE") << s("BAKIYEDVZ") << s("MIKTARBAKIYE");
    d.list = [](const report_form::ListRequest& request) {
        AccountingBounds bounds;
        // The main account must come first in the order, because the balances restart whenever it
        // changes; an account whose lines were scattered would start from zero several times. Date
        // and voucher follow, so the balance runs in time order.
        std::vector<QVariantMap> rows =
            bookLines(request, true, "ANAHESAPKODU, TARIH, FISNO, FISTUR, SIRA", bounds);
        // Each main account's balances start at zero and run over its lines, in ten-thousandths.
        money::Money local, currency, quantity;
        // Starts as an invalid value, so the first line with an account code counts as a change of
        // account.
        QVariant account;
        for (QVariantMap& row : rows) {
            if (row.value(s("ANAHESAPKODU")) != account) {
                account = row.value(s("ANAHESAPKODU"));
                local = currency = quantity = money::Money();
            }
            // Each amount becomes `Money` before it is added, which keeps binary rounding errors
            // from piling up over a long account. A NULL amount reads as 0.
            const auto amount = [&row](const char* field) {
                return money::Money::fromDouble(row.value(s(field)).toDouble());
            };
            // Debit less credit, so a credit balance is negative: debit 100 followed by credit 150
            // gives 100 and then -50. Only the listed lines count; nothing is brought forward from
            // movements outside the filters.
            local += amount("BORC") - amount("ALACAK");
            currency += amount("BORCDVZ") - amount("ALACAKDOVIZ");
            quantity += amount("BORCMIKTAR") - amount("ALACAKMIKTAR");
            row.insert(s("BAKIYE"), local.toDouble());
            row.insert(s("BAKIYEDVZ"), currency.toDouble());
            row.insert(s("MIKTARBAKIYE"), quantity.toDouble());
        }
        return bookResult(request, std::move(rows));
    };
    d.builtInLayout = [] {
        BookLayout b;
        b.title = s("MUAVİN DEFTERİ");
        b.dataset = kLedgerBookDataset;
        b.paper = s("Legal");
        b.landscape = true;
        b.heading = periodHeading(true, "");
        b.columns = {{"TARIH", s("Tarih"), 20},
                     {"FISTURU", s("Fiş Türü"), 26},
                     {"FISNO", s("Fiş No"), 14},
                     {"ACIKLAMA", s("Açıklama"), 50},
                     {"BORC", s("Borç"), 22, true},
                     {"ALACAK", s("Alacak"), 22, true},
                     {"BAKIYE", s("Bakiye"), 22, true},
                     {"BORCDVZ", s("Borç Döv"), 20, true},
                     {"ALACAKDOVIZ", s("Alacak Döv."), 20, true},
                     {"BAKIYEDVZ", s("Bakiye Döv"), 20, true},
                     {"DOVIZTURU", s("Döv.Türü"), 12},
                     {"DOVIZKURU", s("Döv.Kur"), 16, true},
                     {"BORCMIKTAR", s("Giren Miktar"), 18, true},
                     {"ALACAKMIKTAR", s("Çıkan Miktar"), 18, true},
                     {"MIKTARBAKIYE", s("Kalan"), 16, true}};
        // The group field is the one at which the balances restart, so the last balance in a group
        // is that account's closing balance.
        b.groups = {
            {s("ANAHESAPKODU"),
             {s("HESAP KODU  [query1.ANAHESAPKODU]     HESAP ADI  [query1.ANAHESAPADI]")},
             true,
             {s("Genel Toplam"), sumsOf(kAmountsAndQuantities, {"BAKIYE", "BAKIYEDVZ", "MIKTARBAKIYE"})}}};
        b.closing = {s("MUAVİN DEFTERİ TOPLAMI"), sumsOf(kAmountsAndQuantities, {"BAKIYE", "MIKTARBAKIYE"})};
        return bookTemplate(b);
    };
    return d;
}

// Sets debits on the left half of the page and credits on the right. The left half uses the plain
// field names and the right half the same names with a 1 added; `BORC` and `ALACAK` already differ
// and take no suffix.
report_form::ReportDeclaration generalLedgerDeclaration() {
    report_form::ReportDeclaration d = bookReport(kGeneralLedgerClass, "Defter-i Kebir", true);
    d.fields = {"ANAHESAPKODU", "ANAHESAPADI", "AY",       "YIL",        "TARIH",     "FISTURU",
                "FISNO",        "YEVMIYENO",   "ACIKLAMA", "BORC",       "AY1",       "YIL1",
                "TARIH1",       "FISTURU1",    "FISNO1",   "YEVMIYENO1", "ACIKLAMA1", "ALACAK"};
    d.list = [](const report_form::ListRequest& request) {
        AccountingBounds bounds;
        std::vector<QVariantMap> rows;
        for (const QVariantMap& line :
             bookLines(request, true, "ANAHESAPKODU, TARIH, FISNO, FISTUR, SIRA", bounds)) {
            // Each row carries the account, since the group break and its heading read it from the
            // row, whichever half is filled.
            const QVariantMap account{{s("ANAHESAPKODU"), line.value(s("ANAHESAPKODU"))},
                                      {s("ANAHESAPADI"), line.value(s("ANAHESAPADI"))}};
            // A line that carries both sides gives two rows, the debit half first.
            for (const auto& [amount, suffix] : {std::pair{"BORC", ""}, std::pair{"ALACAK", "1"}}) {
                // A side without an amount gives no row. Debit 100 with credit 0 gives one row
                // that fills `TARIH` to `BORC` and leaves the fields ending in 1 unset; a line
                // with zero on both sides does not appear in the book.
                if (line.value(s(amount)).toDouble() == 0)
                    continue;
                QVariantMap row = account;
                for (const char* field : {"AY", "YIL", "TARIH", "FISTURU", "FISNO", "YEVMIYENO", "ACIKLAMA"})
                    row.insert(s(field) + s(suffix), line.value(s(field)));
                row.insert(s(amount), line.value(s(amount)));
                rows.push_back(row);
            }
        }
        return bookResult(request, std::move(rows));
    };
    d.builtInLayout = [] {
        BookLayout b;
        b.title = s("DEFTER-İ KEBİR");
        b.dataset = kLedgerBookDataset;
        b.paper = s("Legal");
        b.landscape = true;
        b.heading = periodHeading(true, " ");
        // Two halves of equal width, 166 each; a column changed on one side needs its partner
        // changed to keep them even.
        b.columns = {{"TARIH", s("Tarih"), 20},        {"FISTURU", s("Fiş Türü"), 26},
                     {"FISNO", s("Fiş No"), 14},       {"YEVMIYENO", s("Yevmiye No"), 20},
                     {"ACIKLAMA", s("Açıklama"), 60},  {"BORC", s("Borç"), 26, true},
                     {"TARIH1", s("Tarih"), 20},       {"FISTURU1", s("Fiş Türü"), 26},
                     {"FISNO1", s("Fiş No"), 14},      {"YEVMIYENO1", s("Yevmiye No"), 20},
                     {"ACIKLAMA1", s("Açıklama"), 60}, {"ALACAK", s("Alacak"), 26, true}};
        b.groups = {{s("ANAHESAPKODU"),
                     {s("HESAP KODU  [query1.ANAHESAPKODU]     HESAP ADI  [query1.ANAHESAPADI]")},
                     true,
                     {s("Genel Toplam"), sumsOf({"BORC", "ALACAK"})}}};
        b.closing = {s("DEFTER-İ KEBİR TOPLAMI"), sumsOf({"BORC", "ALACAK"})};
        return bookTemplate(b);
    };
    return d;
}

report_form::ReportDeclaration journalDeclaration() {
    report_form::ReportDeclaration d = bookReport(kJournalClass, "Yevmiye Derteri", false);
    d.fields = voucherLineFields();
    d.emptyListMessage = s("Belirtilen Aralıkta Kayıt Bulunamadı.");
    d.list = [](const report_form::ListRequest& request) {
        AccountingBounds bounds;
        // Date, kind, number is the order in which `numberJournalYears()` counts, so within a year
        // the printed journal numbers rise from voucher to voucher.
        return bookResult(request, bookLines(request, false, "TARIH, FISTUR, FISNO, SIRA", bounds));
    };
    d.builtInLayout = [] {
        BookLayout b;
        b.title = s("YEVMİYE DEFTERİ");
        b.dataset = kLedgerBookDataset;
        b.paper = s("Letter");
        b.heading = periodHeading(false, "");
        b.columnHeadsOnEveryPage = true;
        b.columns = {{"ANAHESAPKODU", s("HESAP KODU"), 30},
                     {"ANAHESAPADI", s("HESAP ADI"), 90},
                     {"BORC", s("BORÇ"), 38, true},
                     {"ALACAK", s("ALACAK"), 38, true}};
        // Groups by the same three fields the lines are sorted by, so each voucher is headed once
        // with its journal number. The footer is empty: amounts are totalled only at the end of
        // the book.
        b.groups = {
            {s("TARIH FISTUR FISNO"), {s("Yevmiye No : [query1.YEVMIYENO]     [query1.TARIH]")}, false, {}}};
        b.closing = {s("Genel Toplam"), sumsOf({"BORC", "ALACAK"})};
        return bookTemplate(b);
    };
    return d;
}

// Hands over the declaration functions themselves, not finished declarations; a new book needs its
// own line here to be registered.
void registerLedgerBooks(session::FormRegistry& registry) {
    registerAccountingReport(registry, detailedVoucherListDeclaration);
    registerAccountingReport(registry, subsidiaryLedgerDeclaration);
    registerAccountingReport(registry, generalLedgerDeclaration);
    registerAccountingReport(registry, journalDeclaration);
}

}  // namespace zitra::accounting
