/*
 * Supplies what the accounting reports share: builders for their filters, the reading of typed
 * filters into numbers, the SQL condition for voucher lines, the heading row, the balance columns
 * and the registration of a report window. A listing passes its filter values through
 * accountingBounds, which refuses text that is no whole number, and hands the result to
 * voucherLinesCondition. Builders and readers are tied only by key strings such as "isyeri" or
 * "hesap", so a key has to change on both sides at once. No state is kept between calls.
 */
#include "accounting/accounting_report_frame.h"

#include "accounting/chart_pick_lists.h"
#include "format/masks.h"
#include "report_form/range_condition.h"
#include "report_form/report_form.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// Index 0 is January, which is why monthName subtracts one from the month number.
const char* const kMonthNames[] = {"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                   "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};

// The position of a caption matters: accountingBounds turns bit 0 into kind 10, bit 1 into kind 20
// and so on to bit 7 and kind 80. Reordering the captions would make a box select other vouchers
// than its text says.
const char* const kKindBoxes[] = {"Açılış  Fişi", "Tahsil Fişi",    "Tediye Fişi",       "Mahsup Fişi",
                                  "Özel Fiş",     "Kur Farkı Fişi", "Eflasyon Muh.Fişi", "Kapanış Fişi"};

// The defaults given as `from` and `to` stand for bounds left empty. They are passed as text
// because they go through the same reading as typed bounds.
report_form::CodeRangeFilter codeRange(const char* key, const char* caption, const char* picker,
                                       const char* pickField, const char* from, const char* to) {
    report_form::CodeRangeFilter f;
    f.key = QString::fromLatin1(key);
    f.caption = s(caption);
    f.numeric = true;
    f.maxLength = 24;
    f.picker = QString::fromLatin1(picker);
    f.pickField = QString::fromLatin1(pickField);
    f.emptyFrom = QString::fromLatin1(from);
    f.emptyTo = QString::fromLatin1(to);
    f.wholeNumbers = report_form::WholeNumbers::Always;
    return f;
}

// Surrounding spaces are dropped, so " 120 " gives 120, while empty text or "12.5" throws
// ListRefused and ends the listing before any query that uses the bounds. The result is a double
// only because AccountingBounds stores its ranges that way.
double wholeBound(const QString& typed) {
    bool ok = false;
    const qlonglong value = typed.trimmed().toLongLong(&ok);
    if (!ok)
        throw report_form::ListRefused{report_form::notWholeNumberMessage(typed), true};
    return double(value);
}

// A main-account bound: the first segment of a code ("120.01.001" counts as 120).
double mainAccountBound(const QString& typed) {
    // Text without a dot is its own first segment, so a plain "120" also gives 120. An empty first
    // segment is refused by wholeBound.
    return wholeBound(typed.section(QLatin1Char('.'), 0, 0));
}

// The name of a single workplace or department code for the heading: its ADI, or "TÜMÜ" without one.
QString singleName(const report_form::ListRequest& request, const char* table,
                   const report_form::Range& range, const QString& severalCodes) {
    // The two bounds are compared as text, so "1" to "01" counts as a range over several codes and
    // no name is looked up.
    if (range.from != range.to)
        return severalCodes;
    // A code that does not read as a number skips the query and ends in "TÜMÜ", unlike wholeBound,
    // which would refuse it.
    bool ok = false;
    const qlonglong code = range.from.trimmed().toLongLong(&ok);
    // A table name cannot be bound as a parameter, so it is put into the text; the callers pass
    // fixed names for it. The company and the code are bound.
    const QVariant name =
        ok ? request.db.scalar(s("SELECT ADI FROM `%1` WHERE SIRKOD = ? AND KODU = ? LIMIT 1")
                                   .arg(QString::fromLatin1(table)),
                               {request.ctx.sirketBilgileri().SIRKOD, code})
           : QVariant();
    return name.isValid() && !name.isNull() ? name.toString() : s("TÜMÜ");
}

}  // namespace

report_form::CodeRangeFilter workplaceRangeFilter() {
    return codeRange("isyeri", "İş Yeri Aralığı", "Tisyerilistesi", "KODU", "0", "999999999");
}

report_form::CodeRangeFilter departmentRangeFilter() {
    return codeRange("bolum", "Bölüm Aralığı", "Tbolumlistesi", "KODU", "0", "999999999");
}

// Starts from the numeric shape of codeRange and relaxes it to text. A picked "120.01.001" is
// therefore accepted in the box, and accountingBounds later narrows it to 120.
report_form::CodeRangeFilter accountRangeFilter() {
    report_form::CodeRangeFilter f =
        codeRange("hesap", "Hesap Kodu Aralığı", kAccountPickListClass, "HesapKodu", "100", "999");
    f.numeric = false;  // a picked code carries its dots
    f.wholeNumbers = report_form::WholeNumbers::Never;
    return f;
}

report_form::OptionFilter voucherKindsFilter() {
    report_form::OptionFilter f;
    f.key = s("fisTuru");
    f.caption = s("Fiş Türleri");
    for (const char* caption : kKindBoxes) f.options << s(caption);
    f.checkBoxes = true;
    f.inEnterOrder = false;
    return f;
}

// The field has a single box, so a reader takes only the `from` side of its range, as
// accountingBounds does for "yil".
report_form::CodeRangeFilter wholeNumberField(const char* key, const char* caption,
                                              std::function<QString(const QDate& today)> initial) {
    report_form::CodeRangeFilter f;
    f.key = QString::fromLatin1(key);
    f.caption = s(caption);
    f.numeric = true;
    f.maxLength = 9;
    f.single = true;
    f.wholeNumbers = report_form::WholeNumbers::Always;
    f.initialText = std::move(initial);
    return f;
}

report_form::CodeRangeFilter yearFilter() {
    report_form::CodeRangeFilter f =
        wholeNumberField("yil", "Yıl", [](const QDate& today) { return QString::number(today.year()); });
    f.maxLength = 4;
    return f;
}

// "HEPSİ" goes last with the value 0, so January to December keep the indexes 0 to 11 and the
// initial index, month minus one, is right with or without it. In June the list opens on index 5,
// whose value is 6.
report_form::ChoiceFilter monthFilter(bool withAll) {
    report_form::ChoiceFilter f;
    f.key = s("ay");
    f.caption = s("Ay");
    f.entries = [withAll](session::FormContext&) {
        std::vector<report_form::Choice> entries;
        for (int month = 1; month <= 12; ++month) entries.push_back({monthName(month), month});
        if (withAll)
            entries.push_back({s("HEPSİ"), 0});
        return entries;
    };
    f.initialIndex = [](const QDate& today) { return today.month() - 1; };
    return f;
}

// A number outside 1 to 12, including the 0 of "HEPSİ", gives an empty string instead of reading
// past the table.
QString monthName(int month) {
    return month >= 1 && month <= 12 ? s(kMonthNames[month - 1]) : QString();
}

// Only filters that the window really has are read; for the others the defaults of
// AccountingBounds stand. One unreadable bound throws, so a caller never gets a half-filled
// result.
AccountingBounds accountingBounds(const report_form::FilterValues& values) {
    AccountingBounds b;
    const auto both = [&values](const char* key, double& from, double& to, double (*read)(const QString&)) {
        if (!values.ranges.contains(QString::fromLatin1(key)))
            return;
        const report_form::Range range = values.range(QString::fromLatin1(key));
        from = read(range.from);
        to = read(range.to);
    };
    both("isyeri", b.workplaceFrom, b.workplaceTo, wholeBound);
    both("bolum", b.departmentFrom, b.departmentTo, wholeBound);
    both("hesap", b.accountFrom, b.accountTo, mainAccountBound);
    // The boxes arrive as one bit mask. With the first and third ticked it is 5, which gives the
    // kinds 10 and 30; a window without these boxes counts as 0xff, all eight kinds.
    const int ticked = values.options.value(s("fisTuru"), 0xff);
    for (int i = 0; i < 8; ++i)
        if (ticked & (1 << i))
            b.voucherKinds.push_back(10 * (i + 1));
    if (values.ranges.contains(s("yil")))
        b.year = int(wholeBound(values.range(s("yil")).from));
    if (values.choices.contains(s("ay")))
        b.month = values.choice(s("ay")).value.toInt();
    return b;
}

// The values are appended in the exact order of the question marks, so a new condition must add
// its text and its value at the same point. Since `params` is only appended to, placeholders that
// stand before this condition in the caller's statement must have their values in the list
// already.
QString voucherLinesCondition(const report_form::ListRequest& request, const AccountingBounds& bounds,
                              bool kinds, bool accounts, QVariantList& params) {
    const auto& login = request.ctx.sirketBilgileri();
    QString where =
        s("SIRKOD = ? AND TARIH BETWEEN ? AND ? AND DONEM = ? AND DONEMKODU = ? AND BOLUM BETWEEN ? "
          "AND ? AND ISYERI BETWEEN ? AND ?");
    params << login.SIRKOD << request.filters.from << request.filters.to << login.DONEM << login.DONEMKODU
           << bounds.departmentFrom << bounds.departmentTo << bounds.workplaceFrom << bounds.workplaceTo;
    if (kinds) {
        // One placeholder is made for each kind, so two ticked boxes give "FISTUR IN (?, ?)". An
        // empty list needs its own branch because standard SQL does not accept "IN ()".
        QStringList marks;
        for (int kind : bounds.voucherKinds) {
            marks << s("?");
            params << kind;
        }
        // No kind ticked matches no line.
        where += marks.isEmpty() ? s(" AND FALSE") : s(" AND FISTUR IN (%1)").arg(marks.join(s(", ")));
    }
    if (accounts) {
        where += s(" AND ANAHESAPKODU BETWEEN ? AND ?");
        params << bounds.accountFrom << bounds.accountTo;
    }
    return where;
}

// Workplace and department each cost at most one query, and none when the range covers several
// codes. The other entries come from the login and the filters.
QVariantMap accountingHeading(const report_form::ListRequest& request, const QString& severalCodes) {
    const report_form::FilterValues& values = request.filters;
    QVariantMap heading{
        {s("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
        {s("DONEM"), s("AKTİF DÖNEM")},
        {s("ISYERI"), singleName(request, "isyeritanimi", values.range(s("isyeri")), severalCodes)},
        {s("BOLUM"), singleName(request, "bolumtanimi", values.range(s("bolum")), severalCodes)},
        {s("BHESAPKODU"), values.range(s("hesap")).from},
        {s("SHESAPKODU"), values.range(s("hesap")).to},
        {s("BASLANGICTARIHI"), values.from},
        {s("BITISTARIHI"), values.to}};
    return heading;
}

// These names must match the keys that accountingHeading fills; a report with a further heading
// value appends its own name.
QStringList accountingHeadingFields() {
    return {"SIRKET", "DONEM", "BHESAPKODU",      "SHESAPKODU",
            "ISYERI", "BOLUM", "BASLANGICTARIHI", "BITISTARIHI"};
}

// Keep the same names in the same order as balanceColumns, which gives each of them its caption
// and mask.
QStringList balanceFields() {
    return {"BORC",        "ALACAK", "BAKIYE",    "DURUM",      "DOVIZBORC",    "DOVIZALACAK",
            "DOVIZBAKIYE", "DURUMB", "DOVIZTURU", "BORCMIKTAR", "ALACAKMIKTAR", "MIKTARBAKIYE"};
}

// Only the amounts and quantities carry the mask; the two side columns and the currency are text.
QList<browse::BrowseColumn> balanceColumns(const QString& remainingCaption) {
    const QString amount = format::kAmountMask;
    return {{"BORC", s("Borc"), amount},
            {"ALACAK", s("Alacak"), amount},
            {"BAKIYE", s("Bakiye"), amount},
            {"DURUM", s("(B/A)"), {}},
            {"DOVIZBORC", s("Döviz Borç"), amount},
            {"DOVIZALACAK", s("Döviz Alacak"), amount},
            {"DOVIZBAKIYE", s("Döviz Bakiye"), amount},
            {"DURUMB", s("(B/A)"), {}},
            {"DOVIZTURU", s("Döviz Türü"), {}},
            {"BORCMIKTAR", s("Giren Miktar"), amount},
            {"ALACAKMIKTAR", s("Çıkan Miktar"), amount},
            {"MIKTARBAKIYE", remainingCaption, amount}};
}

// The dataset name is a default that a report may replace before it returns its declaration, as
// the cash book does.
report_form::ReportDeclaration accountingReport(const char* className, const QString& caption) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(className);
    d.caption = caption;
    d.datasetName = s("Hesapozeti");
    d.summaryFields = accountingHeadingFields();
    d.emptyListMessage = s("Listelenecek Bilgi Yok");
    d.emptyPrintMessage = s("Yazdırılacak Bilgi Yok");
    d.emptyExportMessage = s("Ekranda Aktarılacak Bilgi Yok");
    return d;
}

void registerAccountingReport(session::FormRegistry& registry,
                              report_form::ReportDeclaration (*declaration)()) {
    // This first declaration serves only to learn the class name. The factory calls the function
    // again at each opening, so every window gets a declaration of its own that it can change and
    // move away.
    const report_form::ReportDeclaration probe = declaration();
    registry.registerForm(probe.className, [declaration](session::FormContext& ctx) {
        report_form::ReportDeclaration declared = declaration();
        // The books that preview at once hold only their filters: a small window.
        declared.opening =
            declared.builtInLayout ? session::Opening::AsDesigned : session::Opening::Maximised;
        auto* form = new report_form::ReportForm(ctx, std::move(declared));
        // `declared` has been moved from by now, so the layout must be asked from the form's own
        // declaration.
        if (form->declaration().builtInLayout)
            form->resize(form->sizeHint());
        return form;
    });
}

}  // namespace zitra::accounting
