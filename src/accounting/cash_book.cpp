/*
 * Lists the movements of the cash account day by day with a running balance and describes the
 * printed book for them. listCashBook reads the account's lines up to the end date in one query,
 * walks them one day at a time and puts a carried-forward row before a listed day that has earlier
 * movements. cashBookDeclaration ties that listing to its filters, fields and layout. The walk
 * relies on the query's order by date, and the layout relies on the field names that the rows
 * carry.
 */
#include "accounting/cash_book.h"

#include <map>

#include "accounting/accounting_report_frame.h"
#include "accounting/book_layout.h"
#include "money/money.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// Serves as text for the check, the default and the opening value of the box, and as a number in
// the query.
const QString kCashAccount = QStringLiteral("100");

report_form::ListResult listCashBook(const report_form::ListRequest& request) {
    const QString cash = request.filters.range(s("kasa")).from.trimmed();
    if (cash != kCashAccount)
        throw report_form::ListRefused{s("Kasa Kodu 100 olmalıdır"), true};
    const AccountingBounds b = accountingBounds(request.filters);
    const auto& login = request.ctx.sirketBilgileri();
    // The account's lines of every date up to the end date, in the book's order: the earlier ones count in
    // the carried totals only.
    const std::vector<QVariantMap> lines = request.db.rows(
        s("SELECT FISTUR, FISNO, TARIH, HESAPKODU, HESAPADI, ANAHESAPKODU, ANAHESAPADI, ACIKLAMA, FISTURU, "
          "BORC, ALACAK FROM muhasebefisdetay WHERE SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND "
          "BOLUM BETWEEN ? AND ? AND ISYERI BETWEEN ? AND ? AND ANAHESAPKODU = ? AND TARIH <= ? "
          "ORDER BY TARIH, FISNO, FISTUR, SIRA"),
        {login.SIRKOD, login.DONEM, login.DONEMKODU, b.departmentFrom, b.departmentTo, b.workplaceFrom,
         b.workplaceTo, kCashAccount.toInt(), request.filters.to});
    report_form::ListResult result;
    money::Money carriedIn, carriedOut;  // every movement before the day being listed
    QDate lastDate;                      // the last movement date before it
    const auto amount = [](const QVariantMap& row, const char* field) {
        return money::Money::fromDouble(row.value(s(field)).toDouble());
    };
    // Each pass takes one day: `end` stops at the first line of another date and becomes the next
    // `first`. Lines of one date must therefore stand together, or a day would be split and get
    // two carried-forward rows.
    for (size_t first = 0; first < lines.size();) {
        const QDate day = lines[first].value(s("TARIH")).toDate();
        size_t end = first;
        while (end < lines.size() && lines[end].value(s("TARIH")).toDate() == day) ++end;
        money::Money dayIn, dayOut;
        for (size_t i = first; i < end; ++i) {
            dayIn += amount(lines[i], "BORC");
            dayOut += amount(lines[i], "ALACAK");
        }
        // Days before the start date give no rows and only feed the carried totals.
        if (day >= request.filters.from) {
            money::Money running;
            // The carried row stands before every listed day but the account's very first movement
            // day, which starts from zero. If 500 came in and 200 went out before, it shows 500,
            // 200 and a balance of 300, and a receipt of 50 then brings the running balance to
            // 350.
            if (lastDate.isValid()) {
                running = carriedIn - carriedOut;
                result.rows.push_back(
                    {{s("ANAHESAPKODU"), lines[first].value(s("ANAHESAPKODU"))},
                     {s("ANAHESAPADI"), lines[first].value(s("ANAHESAPADI"))},
                     {s("TARIH"), day},
                     {s("TEMPTARIH"), lastDate},
                     {s("BORC"), carriedIn.toDouble()},
                     {s("ALACAK"), carriedOut.toDouble()},
                     {s("BAKIYE"), running.toDouble()},
                     {s("ACIKLAMA"), lastDate.toString(s("dd.MM.yyyy")) + s("  Tarihinden Devreden")}});
            }
            for (size_t i = first; i < end; ++i) {
                QVariantMap row = lines[i];
                running += amount(row, "BORC") - amount(row, "ALACAK");
                row.insert(s("FISNO"), QString::number(row.value(s("FISNO")).toLongLong()));
                // On an ordinary line this is the day itself, while the carried row holds the
                // previous movement date here.
                row.insert(s("TEMPTARIH"), day);
                row.insert(s("BAKIYE"), running.toDouble());
                result.rows.push_back(row);
            }
        }
        // Added only after the day's rows are made; earlier, the day's own movements would count
        // twice, in its carried row and in its lines.
        carriedIn += dayIn;
        carriedOut += dayOut;
        lastDate = day;
        first = end;
    }
    // An empty listing leaves the heading unset and so saves the name lookups of
    // accountingHeading.
    if (!result.rows.empty()) {
        result.summary = accountingHeading(request, s("TÜMÜ"));
        result.summary.insert(s("KASAKODU"), cash);
    }
    return result;
}

}  // namespace

report_form::ReportDeclaration cashBookDeclaration() {
    report_form::ReportDeclaration d = accountingReport(kCashBookClass, s("Kasa Defteri"));
    // The layout's expressions begin with "query1", so this name and the layout's dataset must
    // change together.
    d.datasetName = s("query1");
    report_form::DateRangeFilter dates;
    dates.caption = s("Tarih Aralığı");
    report_form::CodeRangeFilter cash;
    cash.key = s("kasa");
    cash.caption = s("Kasa Kodu");
    cash.single = true;
    cash.maxLength = 24;
    cash.picker = s("Thesappalanilistesi");
    cash.pickField = s("HesapKodu");
    cash.emptyFrom = kCashAccount;
    cash.emptyTo = kCashAccount;
    cash.initialText = [](const QDate&) { return kCashAccount; };
    d.filters = {dates, cash, workplaceRangeFilter(), departmentRangeFilter()};
    d.fields = {"ANAHESAPKODU", "ANAHESAPADI", "HESAPKODU", "HESAPADI", "TARIH",  "TEMPTARIH",
                "FISNO",        "FISTURU",     "ACIKLAMA",  "BORC",     "ALACAK", "BAKIYE"};
    // Declares the extra heading value that listCashBook inserts and the printed heading refers
    // to.
    d.summaryFields << s("KASAKODU");
    d.list = listCashBook;
    d.builtInLayout = [] {
        BookLayout b;
        b.title = s("KASA DEFTERİ");
        b.dataset = s("query1");
        b.paper = s("Letter");
        b.heading = {s("Tarih Aralığı  : [raporozeti.BASLANGICTARIHI] - [raporozeti.BITISTARIHI]"),
                     s("Hesap Kodu : [raporozeti.KASAKODU]"), s("İş Yeri         : [raporozeti.ISYERI]"),
                     s("Bölüm         : [raporozeti.BOLUM]")};
        b.columns = {{"FISTURU", s("Fiş Türü"), 30},   {"FISNO", s("Fiş No"), 18},
                     {"ACIKLAMA", s("Açıklama"), 64},  {"BORC", s("Giren"), 28, true},
                     {"ALACAK", s("Çıkan"), 28, true}, {"BAKIYE", s("Kalan"), 28, true}};
        // The account is the outer group and the day the inner one, with column captions under
        // each date. The day's sums take in its carried row: after 500 in and 200 out, a receipt
        // of 50 gives 550 and 200, and the last balance of 350 is their difference. A sum of the
        // balance column would mean nothing, so it prints the last value.
        b.groups = {{s("ANAHESAPKODU"), {s("[query1.ANAHESAPKODU]  [query1.ANAHESAPADI]")}, false, {}},
                    {s("TARIH"),
                     {s("Tarih: [query1.TARIH]")},
                     true,
                     {s("Gün Toplamı"),
                      {{"BORC", BookTotal::Sum}, {"ALACAK", BookTotal::Sum}, {"BAKIYE", BookTotal::Last}}}}};
        return bookTemplate(b);
    };
    return d;
}

void registerCashBook(session::FormRegistry& registry) {
    registerAccountingReport(registry, cashBookDeclaration);
}

}  // namespace zitra::accounting
