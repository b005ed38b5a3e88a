/*
 * Lists what is still open of an account's debits or credits, with due dates and how much has
 * fallen due. The ledger is read once, sorted by account and date; for each account the movements
 * of the other side are summed first, then used up item by item from the oldest on. That makes the
 * sort order of the query part of the calculation. Both lists come from one declaration, whose
 * `list` function checks the panel, calls ageing() and fills the header row. The payable list also
 * gets the account totals as a second page.
 */
#include "account-reports/ageing.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "account-reports/account_ranges.h"
#include "format/masks.h"
#include "money/money.h"
#include "session/form_context.h"
#include "text/source_text.h"

namespace zitra::account_reports {

namespace {

using money::Money;
using shell::CodeKind;
using text::s;

// Names a movement type if it is an item of the side asked for, and gives null if not. No code
// stands in both tables: 20 is "SATIŞ" for the receivable list and null for the payable one.
// Leaving out a code drops those rows from the items, while their counter amounts are still
// summed.
const char* agedText(int code, bool receivable) {
    struct Aged {
        int code;
        const char* text;
    };
    static const Aged debits[] = {{2, "DEVİR"},
                                  {4, "Virman"},
                                  {11, "ALIŞ İADE"},
                                  {20, "SATIŞ"},
                                  {23, "TEDİYE"},
                                  {25, "BORÇ DEKONTU"},
                                  {26, "CARİ HESABA ÇEK ÇIKIŞI"},
                                  {28, "SENET ÇIKIŞI"},
                                  {40, "ÇEK İPTALİ"},
                                  {43, "ALIŞ İPTALİ"},
                                  {44, "SATIŞ İADE İPTALİ"},
                                  {46, "SENET İPTAL"},
                                  {51, "KREDİ KARTI İLE ÖDEME ÇIKIŞI"},
                                  {53, "GÖNDERİLEN HAVALE"},
                                  {70, "KESİLEN HİZMET FATURASI"},
                                  {72, "BORC DEKONTU"},
                                  {80, "ÇEK ÇIKIŞI"},
                                  {100, "PERAKENDE SATIŞ"},
                                  {225, "SATIŞ"}};
    static const Aged credits[] = {{1, "DEVİR"},
                                   {3, "Virman"},
                                   {10, "ALIŞ"},
                                   {21, "SATIŞ İADE"},
                                   {22, "TAHSİLAT"},
                                   {24, "ALACAK DEKONTU"},
                                   {27, "ÇEK GİRİŞİ"},
                                   {29, "SENET GİRİŞİ"},
                                   {41, "ÇEK İPTALİ"},
                                   {42, "SATIŞ İPTALİ"},
                                   {45, "ALIŞ İADE İPTALİ"},
                                   {47, "SENET İPTAL"},
                                   {50, "KREDİ KARTI İLE TAHSİLAT"},
                                   {52, "GELEN HAVALE"},
                                   {71, "ALINAN HİZMET FATURASI"},
                                   {73, "ALACAK DEKONTU"},
                                   {224, "ALIŞ"}};
    // The two tables differ in length and so in type, which is why the parameter is generic.
    const auto find = [code](const auto& table) -> const char* {
        for (const Aged& aged : table)
            if (aged.code == code)
                return aged.text;
        return nullptr;
    };
    return receivable ? find(debits) : find(credits);
}

// The ledger columns read for every row, made once: a listing passes over some hundred thousand rows.
struct Columns {
    // The names must match the columns of the query in ageing(); KARSI and DOVIZKARSI are aliases
    // given there, standing for whichever side counts against the items.
    QString account = s("FIRKOD"), name = s("FIRMAADI"), date = s("TARIH"), due = s("VADETARIHI"),
            type = s("ISLEMTURU"), document = s("BELGENO"), amount = s("TUTAR"), foreign = s("DOVIZTUTAR"),
            currency = s("DOVIZTURU"), counter = s("KARSI"), foreignCounter = s("DOVIZKARSI");
};

const Columns& columns() {
    static const Columns c;
    return c;
}

// Settled and nearly settled rows are not listed; the totals keep what they counted.
bool settledRest(double rest, double foreignRest) {
    // Both rests must be below 1: a local rest of 0.99 without a foreign one is settled, while a
    // local rest of 0 with 5 open in foreign currency is still listed.
    return rest < 1 && foreignRest < 1;
}

// What the account's movements of the other side leave to settle its items with.
struct Counter {
    // One pot for all currencies, since the local amounts are comparable; the foreign amounts
    // below are kept apart.
    Money local;
    QHash<QString, Money> foreign;  // by currency name
};

// Settles `amount` as far as `counter` reaches: the rest still open.
Money settle(Money amount, Money& counter) {
    // With 250 to settle with, an amount of 100 leaves rest 0 and 150 for the next item. With 30,
    // it leaves rest 70 and nothing, so the following items stay wholly open.
    if (counter >= amount) {
        counter -= amount;
        return Money();
    }
    const Money rest = amount - counter;
    counter = Money();
    return rest;
}

// Every movement of the other side counts, whatever its type. The sums are taken per currency, as a grouped
// query gives them, and only then held in ten-thousandths.
Counter counterOf(std::vector<QVariantMap>::const_iterator begin,
                  std::vector<QVariantMap>::const_iterator end) {
    // Plain doubles, added up before anything is rounded; rounding each row first could shift the
    // sum.
    struct Sums {
        double local = 0, foreign = 0;
    };
    QHash<QString, Sums> byCurrency;
    for (auto row = begin; row != end; ++row) {
        const double local = row->value(columns().counter).toDouble();
        // Also passes over empty cells, which read as 0. A row counts by its local amount: without
        // one, its foreign amount is not taken either.
        if (!(local > 0))
            continue;
        Sums& sums = byCurrency[row->value(columns().currency).toString()];
        sums.local += local;
        sums.foreign += row->value(columns().foreignCounter).toDouble();
    }
    Counter counter;
    for (auto it = byCurrency.cbegin(); it != byCurrency.cend(); ++it) {
        counter.local += Money::fromDouble(it.value().local);
        counter.foreign[it.key()] += Money::fromDouble(it.value().foreign);
    }
    return counter;
}

// Totals of one account. `weighted` adds up days times amount, the amount in whole units of Money,
// and is divided by the units of `amounts` for the mean due date.
struct AccountSums {
    Money rest, foreignRest;
    double due = 0, foreignDue = 0;
    long double weighted = 0;
    Money amounts;
};

}  // namespace

Ageing ageing(db::Database& db, const AgeingRequest& request, const report_form::Advance& advance) {
    const Columns& c = columns();
    // Receivables are settled by the account's credits, payables by its debits. These names go
    // into the SQL as text, so they have to remain constants.
    const QString counterSide = request.receivable ? s("ALACAK") : s("BORC");
    const QString counterForeign = request.receivable ? s("DOVIZALACAK") : s("DOVIZBORC");
    // The four placeholders match the order of `params`; the account range then appends its
    // condition and its bounds together.
    QString where = s(" WHERE SIRKOD = ? AND TARIH BETWEEN ? AND ? AND HESAPTURU = ?");
    QVariantList params{request.company, request.from, request.to, request.accountType};
    appendAccountRange(where, params, s("FIRKOD"), request.accounts);

    // The items and the movements of the other side come in one pass over the type's index, named because
    // the either-side condition makes the server's estimates favour reading the whole ledger; a row may be
    // both. Each account's rows are together, so its counter sums are taken before its items are matched.
    Ageing result;
    // Within an account the date decides which item is settled first, and HAREKETNO decides
    // between items of the same day, so that repeated listings agree. Without FIRKOD in front, the
    // loop below would see one account as several.
    const auto ledger = db.rows(
        s("SELECT FIRKOD, FIRMAADI, TARIH, VADETARIHI, ISLEMTURU, BELGENO, TUTAR, "
          "DOVIZTUTAR, DOVIZTURU, %1 AS KARSI, %2 AS DOVIZKARSI FROM carihareket "
          "FORCE INDEX (by_account_type)")
                .arg(counterSide, counterForeign) +
            where + s(" AND (TUTAR > 0 OR %1 > 0) ORDER BY FIRKOD, TARIH, HAREKETNO").arg(counterSide),
        params);
    const auto isItem = [&c](const QVariantMap& row) { return row.value(c.amount).toDouble() > 0; };
    // Tells "no items at all" from "all settled", which the caller needs for its message. It looks
    // at the amount alone, so rows of a type that is not listed count too. Without any item, both
    // lists stay empty and have no grand total.
    result.ledgerRows = std::any_of(ledger.begin(), ledger.end(), isItem);
    if (!result.ledgerRows)
        return result;
    // The code is compared as a whole number, so the grouping does not depend on how the database
    // hands the column over.
    const auto codeOf = [&c](const QVariantMap& row) {
        return std::llround(row.value(c.account).toDouble());
    };

    // Due dates are averaged as days since this day, about 41 years back, so that the offsets are
    // positive for usual dates. The same 15000 is taken off again for ORTALAMAVADEGUN; the two
    // must change together.
    const QDate base = request.today.addDays(-15000);
    Money grandRest, grandForeignRest, grandDue, grandForeignDue;
    std::vector<QVariantMap> rows;
    std::vector<QVariantMap> summary;
    std::size_t i = 0;
    // Each turn handles one account. `end` lands at least one past `i`, as the first row matches
    // itself, and the inner loop brings `i` up to `end`, so the outer loop always moves on.
    while (i < ledger.size()) {
        const qint64 code = codeOf(ledger[i]);
        std::size_t end = i;
        while (end < ledger.size() && codeOf(ledger[end]) == code) ++end;
        Counter counter = counterOf(ledger.begin() + qsizetype(i), ledger.begin() + qsizetype(end));
        AccountSums sums;
        QString accountName;
        bool any = false;
        for (; i < end; ++i) {
            // Reported for every ledger row, skipped ones as well, so the gauge runs evenly over
            // the whole ledger. Callers may pass an empty function.
            if (advance)
                advance(qsizetype(i), qsizetype(ledger.size()));
            const QVariantMap& item = ledger[i];
            if (!isItem(item))
                continue;
            bool whole = false;
            // A type that is empty or no number leaves `whole` false, and the row is skipped as if
            // its type were unknown.
            const int type = item.value(c.type).toString().trimmed().toInt(&whole);
            const char* text = whole ? agedText(type, request.receivable) : nullptr;
            // Must come before settling: a row that is no item of this side may not use up any of
            // the counter sums. Rows without a positive account code are left out as well.
            if (!text || code < 1)
                continue;
            any = true;
            // Overwritten by each item, so the totals page shows the name from the account's
            // latest one.
            accountName = item.value(c.name).toString();
            const QDate date = item.value(c.date).toDate();
            const QDate stored = item.value(c.due).toDate();
            // An item without a due date of its own falls due on the day of the movement.
            const QDate due = stored.isValid() ? stored : date;
            const Money amount = Money::fromDouble(item.value(c.amount).toDouble());
            const QString currency = item.value(c.currency).toString();
            // Days from the ageing date to the due date: with 10 June as ageing date, 1 June gives
            // -9 and 20 June gives 10. Zero or less means the item has fallen due.
            const qint64 term = request.to.daysTo(due);
            // Has to run for every item in order, listed or not, because it lowers the counter
            // that the next items find.
            const Money rest = settle(amount, counter.local);
            if (term <= 0)
                sums.due += rest.toDouble();
            sums.rest += rest;
            // The comparison is exact: any currency text other than "TL" makes the item foreign.
            // Such an item is settled twice over, its local amount from the common pot and its
            // foreign amount from its own currency, so one can be closed while the other is open.
            const bool foreignItem = currency != QLatin1String("TL");
            Money foreign, foreignRest;
            if (foreignItem) {
                // A currency without counter movements gets an entry of zero when looked up, which
                // leaves the item's foreign amount wholly open.
                foreign = Money::fromDouble(item.value(c.foreign).toDouble());
                // A foreign item is settled only by movements of its own currency.
                foreignRest = settle(foreign, counter.foreign[currency]);
                if (term <= 0)
                    sums.foreignDue += foreignRest.toDouble();
                sums.foreignRest += foreignRest;
            }
            // Weighs the full amount, not the rest, and stands before the skip below, so settled
            // items still pull the average due date.
            sums.weighted += (long double)base.daysTo(due) * (long double)amount.units();
            sums.amounts += amount;
            // Most items of a busy ledger are settled: their rows would only be pruned below.
            if (settledRest(rest.toDouble(), foreignRest.toDouble()))
                continue;
            // VGUN is the distance between movement and due date without its sign; SURE keeps the
            // sign, so overdue items show negative days.
            QVariantMap row{{s("KODU"), double(code)},
                            {s("FIRMAADI"), accountName},
                            {s("TARIH"), date},
                            {s("VADETARIH"), due},
                            {s("ACIKLAMA"), QString::fromUtf8(text)},
                            {s("BELGENO"), item.value(c.document).toString().left(10)},
                            {s("TUTAR"), amount.toDouble()},
                            {s("DOVIZCINSI"), currency},
                            {s("VGUN"), double(std::llabs(date.daysTo(due)))},
                            {s("SURE"), double(term)},
                            {s("KALAN"), rest.toDouble()}};
            // Left out of the row when the item is not yet due, which keeps the cell empty instead
            // of showing 0.
            if (term <= 0)
                row.insert(s("VADESIGELENTL"), rest.toDouble());
            // Rows in TL have no foreign cells at all. The check for settled rows reads the
            // missing DKALAN as 0, so they are judged by their local rest.
            if (foreignItem) {
                row.insert(s("DTUTAR"), foreign.toDouble());
                row.insert(s("DKALAN"), foreignRest.toDouble());
                if (term <= 0)
                    row.insert(s("VADESIGELENDVZ"), foreignRest.toDouble());
            }
            rows.push_back(std::move(row));
        }
        // An account with counter movements but no listed item gets no total row.
        if (!any)
            continue;
        // KODU and FIRMAADI are left out, so the row stands as a total below its items. ACIKLAMA
        // is also what the row style recognises it by.
        QVariantMap total{{s("ACIKLAMA"), s("BAKİYE TOPLAMI")},
                          {s("KALAN"), sums.rest.toDouble()},
                          {s("DKALAN"), sums.foreignRest.toDouble()},
                          {s("VADESIGELENTL"), sums.due},
                          {s("VADESIGELENDVZ"), sums.foreignDue}};
        // Amounts too small for Money round to zero, and the sum would then be a zero divisor;
        // such an account gets no average.
        if (sums.amounts > Money()) {
            // 100 due in 10 days and 300 due in 20 give (100 * 15010 + 300 * 15020) / 400 =
            // 15017.5: the date is 17 days from today and the day count is 17. Before today the
            // two round differently: 14997.5 gives the date three days back and a count of -2.
            const long double offset = sums.weighted / (long double)sums.amounts.units();
            total.insert(s("ORTALAMAVADE"), base.addDays(qint64(std::floor(offset))));
            total.insert(s("ORTALAMAVADEGUN"), double(std::trunc(offset - 15000)));
        }
        rows.push_back(total);
        // The totals page has a column for the account's name and none for ACIKLAMA, so the copy
        // swaps one for the other.
        QVariantMap named = total;
        named.insert(s("FIRMAADI"), accountName);
        named.remove(s("ACIKLAMA"));
        summary.push_back(std::move(named));
        grandRest += sums.rest;
        grandForeignRest += sums.foreignRest;
        grandDue += Money::fromDouble(sums.due);
        grandForeignDue += Money::fromDouble(sums.foreignDue);
    }
    // Built from the account totals, so it includes what was left out of the item rows.
    const QVariantMap grand{{s("ACIKLAMA"), s("GENEL TOPLAM")},
                            {s("KALAN"), grandRest.toDouble()},
                            {s("DKALAN"), grandForeignRest.toDouble()},
                            {s("VADESIGELENTL"), grandDue.toDouble()},
                            {s("VADESIGELENDVZ"), grandForeignDue.toDouble()}};
    rows.push_back(grand);
    QVariantMap grandNamed = grand;
    grandNamed.insert(s("FIRMAADI"), s("GENEL TOPLAM"));
    grandNamed.remove(s("ACIKLAMA"));
    summary.push_back(std::move(grandNamed));

    // Applies to totals too. Three items with 0.50 open each vanish from the list, but their
    // account total of 1.50 stays. If everything is settled, the grand total goes as well and both
    // lists end up empty.
    const auto settled = [](const QVariantMap& row) {
        return settledRest(row.value(s("KALAN")).toDouble(), row.value(s("DKALAN")).toDouble());
    };
    std::erase_if(rows, settled);
    std::erase_if(summary, settled);
    result.rows = std::move(rows);
    result.summary = std::move(summary);
    return result;
}

namespace {

// The order is shared with the captions in ageingDeclaration, which are matched by position. These
// ranges are named in the header row; the account range is the one that also narrows the ledger
// query.
const std::vector<CodeKind>& headerRanges() {
    static const std::vector<CodeKind> ranges{CodeKind::AccountGroup,  CodeKind::AccountGroup1,
                                              CodeKind::AccountGroup2, CodeKind::AccountGroup3,
                                              CodeKind::Account,       CodeKind::Representative};
    return ranges;
}

report_form::ReportDeclaration ageingDeclaration(bool receivable) {
    report_form::ReportDeclaration d;
    d.className = QString::fromLatin1(receivable ? kReceivableAgeingClass : kPayableAgeingClass);
    d.opening = session::Opening::Maximised;
    d.caption = receivable ? s("Cari Hesap Borç Yaşlandırma (TAHSİLAT LİSTESİ) Listesi")
                           : s("Cari Hesap Alacak Yaşlandırma (ÖDEME LİSTESİ) Listesi");
    // One type, not a range, and no default: an empty box stays empty, so that the listing can
    // refuse it.
    report_form::CodeRangeFilter type =
        accountRangeFilter(CodeKind::AccountType, s("Cari Hesap Türü Aralığı"), {}, {});
    type.single = true;
    d.filters.push_back(type);
    const char* captions[] = {"Cari Hesap Grup Aralığı",     "Cari Hesap Grup Aralığı (1)",
                              "Cari Hesap Grup Aralığı (2)", "Cari Hesap Grup Aralığı (3)",
                              "Cari Hesap Kod Aralığı",      "Müşteri Temsilcisi"};
    // An empty upper box becomes the highest code, an empty lower one stays empty. The demand for
    // whole numbers set by accountRangeFilter is replaced here.
    for (std::size_t i = 0; i < headerRanges().size(); ++i) {
        report_form::CodeRangeFilter range =
            accountRangeFilter(headerRanges()[i], QString::fromUtf8(captions[i]), {}, kHighestCode);
        range.wholeNumbers = headerRanges()[i] == CodeKind::Account ? report_form::WholeNumbers::WhenSingle
                                                                    : report_form::WholeNumbers::Never;
        d.filters.push_back(range);
    }
    report_form::DateRangeFilter dates;
    dates.caption = s("Tarih  Aralığı");
    // The period starts on 1 January of the current year unless the user changes it.
    dates.from = [](const QDate& today) { return QDate(today.year(), 1, 1); };
    dates.toNotBeforeToday = true;
    d.filters.push_back(dates);
    d.datasetName = s("tahsil");
    // These are the keys ageing() writes into its rows; a field renamed here must be renamed
    // there, in the columns and in the print layout.
    d.fields = {"KODU",           "FIRMAADI", "TARIH",         "VADETARIH",    "ACIKLAMA",       "BELGENO",
                "TUTAR",          "KALAN",    "VADESIGELENTL", "DOVIZCINSI",   "DTUTAR",         "DKALAN",
                "VADESIGELENDVZ", "VGUN",     "SURE",          "ORTALAMAVADE", "ORTALAMAVADEGUN"};
    const QString amount = format::kAmountMask;
    d.columns = {{"TARIH", s("Tarih"), {}},
                 {"KODU", s("Cari Kodu"), {}},
                 {"FIRMAADI", s("Cari Ünvanı"), {}},
                 {"BELGENO", s("Belge No"), {}},
                 {"VADETARIH", s("Vade Tarihi"), {}},
                 {"ACIKLAMA", s("Açıklama"), {}},
                 {"TUTAR", s("Tutar"), amount},
                 {"KALAN", s("Kalan"), amount},
                 {"VADESIGELENTL", s("Odenecek  "), amount},
                 {"DTUTAR", s("Döv.Tutar"), amount},
                 {"DKALAN", s("Döv.Kalan"), amount},
                 {"VADESIGELENDVZ", s("Odenecek  Dvz"), amount},
                 {"DOVIZCINSI", s("Döviz Türü"), {}},
                 {"VGUN", s("Vade Gün"), {}},
                 {"SURE", s("Vade Süre"), {}},
                 {"ORTALAMAVADEGUN", s("Ort.Vade"), {}},
                 {"ORTALAMAVADE", s("Ort.Vade Gün"), {}}};
    // Totals are told from items by their text alone, so these two strings must stay the same as
    // those written by ageing().
    d.rowStyle = [](const QVariantMap& row) {
        const QString text = row.value(s("ACIKLAMA")).toString();
        browse::RowStyle style;
        if (text == s("BAKİYE TOPLAMI") || text == s("GENEL TOPLAM")) {
            style.background = QColor(0, 255, 0);
            style.colour = QColor(Qt::black);
        }
        return style;
    };
    d.exportName = s("ALACAK YAŞLANDIRMA");
    // The payable list shows each account's totals on a page of their own beside the items.
    if (!receivable) {
        // The page copies `exportName`, which therefore has to be set before this. Its name
        // "tahsilgenel" is the key under which the listing later hands over the rows.
        d.firstPageCaption = s("Detaylı");
        d.resultPages = {{s("Genel"),
                          s("tahsilgenel"),
                          {"FIRMAADI", "KALAN", "VADESIGELENTL", "DKALAN", "VADESIGELENDVZ", "ORTALAMAVADE",
                           "ORTALAMAVADEGUN"},
                          {{"FIRMAADI", s("Cari Hesap"), {}},
                           {"KALAN", s("Bakiye"), amount},
                           {"VADESIGELENTL", s("Ödenecek"), amount},
                           {"DKALAN", s("Döviz Bakiye"), amount},
                           {"VADESIGELENDVZ", s("Ödenecek Tutar Dvz"), amount},
                           {"ORTALAMAVADE", s("Ort.Vade Gün"), {}},
                           {"ORTALAMAVADEGUN", s("Ort.Vade"), {}}},
                          d.exportName}};
    }
    d.whileListing = report_form::WhileListing::GaugeInPlaceOfResult;
    // Both lists start with SIRKET; `mid(1)` drops the second one.
    d.summaryFields = summaryFieldsOf(std::vector<CodeKind>{CodeKind::AccountType})
                      << summaryFieldsOf(headerRanges()).mid(1) << s("BASLANGICTARIHI") << s("BITISTARIHI")
                      << s("BASLIK");
    // The layout is the program's own: there is nothing to design.
    d.templateFile = s(":/account-reports/yaslandirma.prt");
    d.offersDesign = false;
    d.exportButtonCaption = s("Excel Aktar");
    d.emptyListMessage = s("Aranılan Kritere uygun kayıt bulunamdı");
    // Captures only the side, so the function stays valid when the declaration is copied or moved.
    d.list = [receivable](const report_form::ListRequest& list) {
        const auto& login = list.ctx.sirketBilgileri();
        const report_form::Range type = list.filters.range(rangeKey(CodeKind::AccountType));
        // Refused before any query is run, since the ledger is read for one type only.
        if (type.from.trimmed().isEmpty())
            throw report_form::ListRefused{s("Hesap Türü Seçmediniz")};
        AgeingRequest request;
        request.company = login.SIRKOD;
        request.accountType = type.from.trimmed().toDouble();
        request.receivable = receivable;
        request.accounts = list.filters.range(rangeKey(CodeKind::Account));
        request.from = list.filters.from;
        request.today = list.ctx.clock().today();
        // The ageing date is never before the day of the listing (the panel has moved it already).
        request.to = std::max(list.filters.to, request.today);
        report_form::ListResult result;
        result.summary =
            rangeSummary(list.db, login.SIRKOD, login.CompanyName, list.filters, headerRanges(), QString());
        // The type box gives a single code, so the range is made of that code twice and the
        // summary yields its name. Only HESAPTURU is taken from it, which is why the company's
        // name can be left empty.
        report_form::FilterValues typeOnly;
        typeOnly.ranges.insert(rangeKey(CodeKind::AccountType), {type.from, type.from});
        result.summary.insert(s("HESAPTURU"), rangeSummary(list.db, login.SIRKOD, {}, typeOnly,
                                                           {CodeKind::AccountType}, QString())
                                                  .value(s("HESAPTURU")));
        // The dates the calculation really used, so the header shows the ageing date after it was
        // moved to today.
        result.summary.insert(s("BASLANGICTARIHI"), request.from);
        result.summary.insert(s("BITISTARIHI"), request.to);
        result.summary.insert(s("BASLIK"), receivable ? s("CARİ HESAP BORÇ YAŞLANDIRMA  TAHSİLAT LİSTESİ")
                                                      : s("CARİ HESAP ALACAK YAŞLANDIRMA ÖDEME LİSTESİ"));
        const Ageing aged = ageing(list.db, request, list.advancer());
        result.rows = aged.rows;
        // The receivable list declares no second page, so its totals are not passed on.
        if (!receivable)
            result.pages.insert(s("tahsilgenel"), aged.summary);
        // Rows found but all settled: an empty list, and nothing to say.
        result.quietWhenEmpty = aged.ledgerRows;
        return result;
    };
    return d;
}

}  // namespace

report_form::ReportDeclaration receivableAgeingDeclaration() {
    return ageingDeclaration(true);
}

report_form::ReportDeclaration payableAgeingDeclaration() {
    return ageingDeclaration(false);
}

}  // namespace zitra::account_reports
