/*
 * Declares a printable voucher list and registers it with the form registry. The declaration is
 * plain data (filters, fields, columns, template name) plus a list function that runs when the
 * report is asked for. That function turns the filter values into bounds, reads muhasebefis for
 * the login's company and period, and swaps each numeric kind for its printed name. The heading is
 * added last, and only when vouchers were found.
 */
#include "accounting/voucher_reports.h"

#include "accounting/accounting_report_frame.h"
#include "format/masks.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// The kind's printed name, "AÇILIŞ FİŞİ" to "KAPANIŞ FİŞİ".
QString printedKind(int kind) {
    static const char* const names[] = {"AÇILIŞ FİŞİ", "TAHSİL FİŞİ",    "TEDİYE FİŞİ",       "MAHSUP FİŞİ",
                                        "ÖZEL FİŞ",    "KUR FARKI FİŞİ", "EFLASYON MUH.FİŞİ", "KAPANIŞ FİŞİ"};
    // Kinds are multiples of ten, so 40 gives index 3, "MAHSUP FİŞİ". The range test runs before
    // the array is read: 0, 45 or 90 gives an empty name instead of an index outside the eight
    // entries.
    return kind % 10 == 0 && kind >= 10 && kind <= 80 ? s(names[kind / 10 - 1]) : QString();
}

report_form::DateRangeFilter voucherDates() {
    report_form::DateRangeFilter dates;
    dates.caption = s("Tarih Aralığı");
    return dates;
}

}  // namespace

report_form::ReportDeclaration summaryVoucherListDeclaration() {
    report_form::ReportDeclaration d = accountingReport(kSummaryVoucherListClass, s("Özet Fiş Listesi "));
    d.filters = {voucherDates(), workplaceRangeFilter(), departmentRangeFilter(), voucherKindsFilter()};
    // Same names and order as the SELECT below. BOLUM and ISYERI are fields without a column of
    // their own in the list.
    d.fields = {"FISTAR",   "FISTUR",   "FISNO",         "YEVMIYENO",   "BOLUM",     "ISYERI",
                "BELGENO",  "BORC",     "ALACAK",        "BORCDVZ",     "ALACAKDVZ", "DOVIZTURU",
                "DOVIZKUR", "ACIKLAMA", "KULLANICIKODU", "KULLANICIADI"};
    const QString amount = format::kAmountMask;
    d.columns = {{"FISNO", s("Fiş No"), {}},
                 {"YEVMIYENO", s("Yevmiye No"), {}},
                 {"FISTAR", s("Tarih"), {}},
                 {"FISTUR", s("Fiş Türü"), {}},
                 {"BELGENO", s("Belge No"), {}},
                 {"BORC", s("Borç"), amount},
                 {"ALACAK", s("Alacak"), amount},
                 {"BORCDVZ", s("Döv.Borç"), amount},
                 {"ALACAKDVZ", s("Döv.Alacak"), amount},
                 {"DOVIZTURU", s("Döviz Türü"), {}},
                 {"DOVIZKUR", s("Döviz Kur"), amount},
                 {"ACIKLAMA", s("Açıklama"), {}},
                 {"KULLANICIKODU", s("Kullanıcı Kodu"), {}},
                 {"KULLANICIADI", s("Kullanıcı Adı"), {}}};
    d.templateFile = s("WRAPOR\\ozetfislistesi.prt");
    d.list = [](const report_form::ListRequest& request) {
        const AccountingBounds b = accountingBounds(request.filters);
        report_form::ListResult result;
        // With no kind ticked the statement would end in "IN ()", which is not valid SQL, so the
        // empty result goes back before any query.
        if (b.voucherKinds.empty())
            return result;
        const auto& login = request.ctx.sirketBilgileri();
        QStringList marks;
        // The order must follow the question marks of the statement: company, dates, period, then
        // departments before workplaces, although the filters are declared the other way round.
        // The kinds come last because their marks are last.
        QVariantList params{login.SIRKOD,   request.filters.from, request.filters.to,
                            login.DONEM,    login.DONEMKODU,      b.departmentFrom,
                            b.departmentTo, b.workplaceFrom,      b.workplaceTo};
        // One mark and one value per kind: three ticked kinds make "?, ?, ?". Only the marks enter
        // the SQL text, the kinds themselves are bound.
        for (int kind : b.voucherKinds) {
            marks << s("?");
            params << kind;
        }
        const std::vector<QVariantMap> vouchers = request.db.rows(
            s("SELECT FISTAR, FISTUR, FISNO, YEVMIYENO, BOLUM, ISYERI, BELGENO, BORC, ALACAK, BORCDVZ, "
              "ALACAKDVZ, DOVIZTURU, DOVIZKUR, ACIKLAMA, KULLANICIKODU, KULLANICIADI FROM muhasebefis "
              "WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? AND DONEM = ? AND DONEMKODU = ? AND "
              "BOLUM BETWEEN ? AND ? AND ISYERI BETWEEN ? AND ? AND FISTUR IN (%1) "
              "ORDER BY FISTAR, FISTUR, FISNO")
                .arg(marks.join(s(", "))),
            params);
        // Taken by value because the row is changed. The sorting was done on the numeric FISTUR,
        // so within one day the kinds keep their number order and not the alphabetical order of
        // the names put in here.
        for (QVariantMap row : vouchers) {
            row.insert(s("FISTUR"), printedKind(row.value(s("FISTUR")).toInt()));
            result.rows.push_back(row);
        }
        if (!result.rows.empty())
            result.summary = accountingHeading(request, QString());
        return result;
    };
    return d;
}

void registerVoucherReports(session::FormRegistry& registry) {
    registerAccountingReport(registry, summaryVoucherListDeclaration);
}

}  // namespace zitra::accounting
