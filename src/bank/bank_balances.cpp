/*
 * Builds the bank balance report from the ledger table `bankahareket`. The report declaration
 * turns the user's filters into a BankBalanceRequest, and listBankBalances sums the ledger per
 * account in one query, drops the accounts the filters exclude, and totals the rest. Amounts stay
 * in Money until they are put into a row as doubles, so totals are added from exact values. Totals
 * are formed while the accounts are still in code order, and only then are the rows sorted by
 * name.
 */
#include "bank/bank_balances.h"

#include <algorithm>

#include "db/range_share.h"
#include "ledger/bank_money.h"
#include "report_form/range_condition.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"

namespace zitra::bank {

namespace {

using money::Money;
using report_form::CodeRangeFilter;
using report_form::OptionFilter;
using text::s;
using text::words;

// The query multiplies amounts by 10000 before summing, so its results are already Money units:
// 12.34 arrives as 123400.
Money units(const QVariant& value) {
    return Money::fromUnits(static_cast<std::int64_t>(value.toLongLong()));
}

// The balance is never negative; DURUM tells which side it lies on. Debit 100 and credit 250 give
// BAKIYE 150 with DURUM "A".
QVariantMap totalsRow(const QString& name, Money debit, Money credit) {
    return {{s("DOVIZCINSI"), name},
            {s("BORC"), debit.toDouble()},
            {s("ALACAK"), credit.toDouble()},
            {s("BAKIYE"), (credit > debit ? credit - debit : debit - credit).toDouble()},
            {s("DURUM"), balanceSide(debit, credit)}};
}

// The key is the name under which the report's list function reads the range back, so the two must
// stay equal. The field is the column taken from the row chosen in the picker.
CodeRangeFilter balanceRange(const char* key, const char* caption, const char* picker, const char* field) {
    CodeRangeFilter range;
    range.key = s(key);
    range.caption = s(caption);
    range.numeric = true;
    range.picker = s(picker);
    range.pickField = s(field);
    range.emptyTo = s("99999999999");
    range.wholeNumbers = report_form::WholeNumbers::Always;
    return range;
}

// The heading's name of a range: "Tümü" unless both bounds name one code, then its name.
QString rangeName(db::Database& db, const QString& company, const report_form::Range& range,
                  const QString& sql) {
    // The bounds are compared as text, so "5" and "05" count as a range and give "Tümü".
    if (range.from.trimmed() != range.to.trimmed())
        return s("Tümü");
    const auto code = range.singleNumber();
    if (!code)
        return {};
    return db.scalar(sql, {company, static_cast<double>(*code)}).toString();
}

}  // namespace

// Both comparisons are strict, so equal sums fall through to "-". listBankBalances filters on
// these letters, so a change here has to be made there too.
QString balanceSide(Money debit, Money credit) {
    if (credit > debit)
        return s("A");
    if (debit > credit)
        return s("B");
    return s("-");
}

// How the ledger is read: the server's own plan walks the (SIRKOD, FIRKOD) index and looks every row up,
// several times a scan of the table when the range holds most accounts. A range over few of the bank accounts
// keeps the index; a wider one reads the table through.
QString ledgerAccess(db::Database& db, const QString& company, const report_form::Range& accounts) {
    // An empty bound is passed on as an invalid QVariant, not as 0, so that it stays distinct from
    // a typed zero.
    const QString from = accounts.from.trimmed();
    const QString to = accounts.to.trimmed();
    const bool few = db::fewInRange(db, s("banka"), s("KODU"), company,
                                    from.isEmpty() ? QVariant() : QVariant(from.toDouble()),
                                    to.isEmpty() ? QVariant() : QVariant(to.toDouble()));
    // The text is placed directly after the table name, where MySQL expects an index hint; the
    // empty list tells it to use no index. The choice affects speed only, not which rows are
    // found.
    return few ? QString() : s(" USE INDEX ()");
}

BankBalances listBankBalances(db::Database& db, const BankBalanceRequest& request) {
    // Cheques handed to the bank are not its money until the bank collects them.
    QString where = s("SIRKOD = ?") + ledger::bankMoneyCondition();
    // The condition text and its values grow in step, one range at a time, because the
    // placeholders are bound by position. bankMoneyCondition adds text without a value here, so it
    // must not contain a placeholder.
    QVariantList params{request.company};
    report_form::appendOpenLowerRange(where, params, s("HESAPTURU"), request.accountType, true);
    report_form::appendOpenLowerRange(where, params, s("FIRMAGRUP"), request.bank, true);
    report_form::appendOpenLowerRange(where, params, s("FIRKOD"), request.account, true);
    report_form::appendOpenLowerRange(where, params, s("TGKODU"), request.tradeGroup, true);
    // One pass over the ledger, summing ten-thousandths; the card gives the name and the currency, and the
    // rows' own currency stands where there is no card.
    const QString sql =
        s("SELECT g.FIRKOD, b.ADI, COALESCE(b.DOVIZCINSI, g.DOVIZTURU) AS DTURU, g.B, g.A, g.DB, g.DA, "
          "ROW_NUMBER() OVER (ORDER BY b.ADI, g.FIRKOD) AS BYNAME FROM ("
          "SELECT FIRKOD, MIN(DOVIZTURU) AS DOVIZTURU, "
          "SUM(ROUND(COALESCE(BORC, 0) * 10000)) AS B, SUM(ROUND(COALESCE(ALACAK, 0) * 10000)) AS A, "
          "SUM(ROUND(COALESCE(DOVIZBORC, 0) * 10000)) AS DB, SUM(ROUND(COALESCE(DOVIZALACAK, 0) * 10000)) AS "
          "DA "
          "FROM bankahareket") +
        ledgerAccess(db, request.company, request.account) + s(" WHERE ") + where +
        s(" GROUP BY FIRKOD) g LEFT JOIN banka b ON b.SIRKOD = ? AND b.KODU = g.FIRKOD ORDER BY g.FIRKOD");
    // The join's own company placeholder stands after the whole WHERE text, so this value has to
    // be added last.
    params << request.company;
    // The Money amounts travel beside the row because the row itself holds only doubles; the
    // totals are added from these.
    struct Listed {
        QVariantMap row;
        // The account's place in name order as the database sorts names, kept so that the later
        // sort needs no text comparison of its own.
        qlonglong byName;
        Money debit, credit, currencyDebit, currencyCredit;
    };
    std::vector<Listed> listed;
    for (const QVariantMap& found : db.rows(sql, params)) {
        const Money debit = units(found.value(s("B")));
        const Money credit = units(found.value(s("A")));
        const Money currencyDebit = units(found.value(s("DB")));
        const Money currencyCredit = units(found.value(s("DA")));
        // Debit 100.40 against credit 99.60 gives 0.80, which is below 1 and is left out unless
        // withoutBalance is set; a balance of exactly 1 stays.
        const Money balance = credit > debit ? credit - debit : debit - credit;
        const QString side = balanceSide(debit, credit);
        // An account with equal sums has the side "-", so both the debit and the credit filter
        // drop it, even when withoutBalance is set.
        if (request.side == BankBalanceRequest::Side::Debit && side != QLatin1String("B"))
            continue;
        if (request.side == BankBalanceRequest::Side::Credit && side != QLatin1String("A"))
            continue;
        // Below 1, not only 0: an account left with a few kuruş is no balance to list.
        if (!request.withoutBalance && balance < Money::fromUnits(Money::kUnitsPerOne))
            continue;
        // Taken from the currency sums alone. DURUM, the side filter and the limit of 1 look only
        // at BORC and ALACAK, so the currency balance may lie on the other side than DURUM says.
        const Money currencyBalance =
            currencyCredit > currencyDebit ? currencyCredit - currencyDebit : currencyDebit - currencyCredit;
        // An account without a card has a null ADI from the left join and is listed with an empty
        // name.
        QVariantMap row{{s("SIRKOD"), request.company},
                        {s("FIRKOD"), found.value(s("FIRKOD")).toDouble()},
                        {s("FIRMAADI"), found.value(s("ADI")).toString()},
                        {s("BORC"), debit.toDouble()},
                        {s("ALACAK"), credit.toDouble()},
                        {s("BAKIYE"), balance.toDouble()},
                        {s("DTURU"), found.value(s("DTURU")).toString()},
                        {s("DBORC"), currencyDebit.toDouble()},
                        {s("DALACAK"), currencyCredit.toDouble()},
                        {s("DBAKIYE"), currencyBalance.toDouble()},
                        {s("DURUM"), side}};
        listed.push_back({std::move(row), found.value(s("BYNAME")).toLongLong(), debit, credit, currencyDebit,
                          currencyCredit});
    }
    BankBalances result;
    Money debit, credit;
    std::vector<std::pair<QString, std::pair<Money, Money>>> currencies;
    // Runs over the accounts that passed the filters, so the totals agree with the listed rows. It
    // reads the currency out of each row and therefore has to finish before the rows are moved
    // into the result.
    for (const Listed& entry : listed) {
        debit += entry.debit;
        credit += entry.credit;
        const QString currency = entry.row.value(s("DTURU")).toString();
        // A linear search over a vector keeps the currencies in the order they first appear, by
        // account code. Accounts 1 in USD, 2 in EUR and 3 in USD give the rows USD, EUR.
        auto found = std::find_if(currencies.begin(), currencies.end(),
                                  [&currency](const auto& c) { return c.first == currency; });
        // The insert may move the vector's storage, so the iterator is taken anew from its return
        // value.
        if (found == currencies.end())
            found = currencies.insert(currencies.end(), {currency, {}});
        found->second.first += entry.currencyDebit;
        found->second.second += entry.currencyCredit;
    }
    // This row adds BORC and ALACAK of the listed accounts whatever their currency; the rows after
    // it add DBORC and DALACAK per currency.
    result.totals.push_back(totalsRow(s("TL TOPLAM"), debit, credit));
    for (const auto& [currency, sums] : currencies)
        result.totals.push_back(totalsRow(currency, sums.first, sums.second));
    // The query returned the accounts by code, which the totals needed; from here on name order
    // counts. Accounts without a card come first, since MySQL sorts null names ahead of others.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const Listed& a, const Listed& b) { return a.byName < b.byName; });
    for (Listed& entry : listed) result.rows.push_back(std::move(entry.row));
    return result;
}

report_form::ReportDeclaration bankBalanceReport() {
    report_form::ReportDeclaration d;
    d.className = s("Tbankabakiye");
    d.opening = session::Opening::Maximised;
    d.caption = s("Banka Bakiye Listesi");
    // The position of an option is its meaning: "KR" 0, 1 and 2 become Side All, Debit and Credit,
    // and "yn" 1 sets withoutBalance. Reordering the captions would change what is listed.
    d.filters = {balanceRange("type", "Banka Hesap Türü", "Tbankahesapturu", "KODU"),
                 balanceRange("bank", "Banka Kodu", "Tbankaismi", "GRUP"),
                 balanceRange("account", "Banka Hesap Kodu", shell::kBankListClass, "KODU"),
                 balanceRange("tradeGroup", "Ticari İşlem Grubu", shell::kTradeGroupListClass, "KODU"),
                 OptionFilter{.key = s("KR"),
                              .caption = s("Rapor Bakiye Filtrele"),
                              .options = {s("Genel"), s("Borc"), s("Alacak")}},
                 OptionFilter{.key = s("yn"),
                              .caption = s("Bakiye Kriteri"),
                              .options = {s("Bakiyesi (0) Gelmesin"), s("Bakiyesi (0) Gelsin")}}};
    d.datasetName = s("bakiyelistesi");
    d.fields = words(
        "SIRKOD FIRKOD FIRMAADI BORC ALACAK BAKIYE DTURU DBORC DALACAK DBAKIYE DURUM IRSTOPLAM CEK SENET "
        "HESAPTURU ISARET");
    const QString amount = s("###,##0.#0");
    d.columns = {{s("FIRKOD"), s("Banka Kodu")},
                 {s("FIRMAADI"), s("Banka Adı")},
                 {s("BORC"), s("Borç"), amount},
                 {s("ALACAK"), s("Alacak"), amount},
                 {s("BAKIYE"), s("Bakiye"), amount},
                 {s("DURUM"), s("B/A")},
                 {s("DTURU"), s("Döviz Türü")},
                 {s("DBORC"), s("Döviz Borç"), amount},
                 {s("DALACAK"), s("Döviz Alacak"), amount},
                 {s("DBAKIYE"), s("Döviz Bakiye"), amount}};
    d.summaryFields = words("SIRKET HESAPTURU BANKAADI BANKAHESAP ISLEMKODU FILTRE");
    d.totalsCaption = s("Toplamlar");
    d.totalsName = s("dovlist");
    d.totalsFields = words("DOVIZCINSI BORC ALACAK BAKIYE DURUM IRSTOP");
    d.totalsColumns = {{s("DOVIZCINSI"), s("Türü")},
                       {s("BORC"), s("Borc"), amount},
                       {s("ALACAK"), s("Alacak"), amount},
                       {s("BAKIYE"), s("Bakiye"), amount},
                       {s("DURUM"), s("B/A")}};
    // Captures nothing and takes the database, the company and the filters from the request, so
    // the declaration can outlive the call that built it.
    d.list = [](const report_form::ListRequest& request) {
        const report_form::FilterValues& f = request.filters;
        const QString company = request.ctx.sirketBilgileri().SIRKOD;
        // Filled by position. The four ranges share one type, so two swapped lines would still
        // compile and filter the wrong columns.
        BankBalanceRequest asked{company,
                                 f.range(s("type")),
                                 f.range(s("bank")),
                                 f.range(s("account")),
                                 f.range(s("tradeGroup")),
                                 static_cast<BankBalanceRequest::Side>(std::clamp(f.option(s("KR")), 0, 2)),
                                 f.option(s("yn")) == 1};
        BankBalances balances = listBankBalances(request.db, asked);
        // Indexed by the side, in the order of the Side enum; the clamp above keeps the index
        // within the three names.
        static const char* const kFilterNames[] = {"GENEL", "BORÇLU BANKALAR", "ALACAKLI BANKALAR"};
        report_form::ListResult result;
        // The names are looked up from the same ranges that filtered the list, so the heading
        // matches the rows.
        result.summary = {
            {s("SIRKET"), request.ctx.sirketBilgileri().CompanyName},
            {s("HESAPTURU"), rangeName(request.db, company, asked.accountType,
                                       s("SELECT ADI FROM bhesapturu WHERE SIRKOD = ? AND KODU = ?"))},
            {s("BANKAHESAP"), rangeName(request.db, company, asked.account,
                                        s("SELECT ADI FROM banka WHERE SIRKOD = ? AND KODU = ?"))},
            {s("BANKAADI"), rangeName(request.db, company, asked.bank,
                                      s("SELECT GRUPADI FROM bankaana WHERE SIRKOD = ? AND GRUP = ?"))},
            {s("FILTRE"), s(kFilterNames[static_cast<int>(asked.side)])}};
        result.rows = std::move(balances.rows);
        result.totals = std::move(balances.totals);
        return result;
    };
    d.templateFile = s("WRAPOR\\bankabakiyelistesi.prt");
    d.exportName = s("BANKA BAKİYE LİSTESİ");
    return d;
}

}  // namespace zitra::bank
