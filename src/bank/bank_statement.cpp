/*
 * Turns one account's bankahareket rows into a statement and maps a finished row back to the
 * document behind it. buildBankStatement first collects the carry-over and the period's rows with
 * their exact amounts, then walks them in order to set the balances and sum the totals; the
 * carry-over has to come first for the running balance to start right. One table of movement types
 * gives the side for both the carry-over and the period, and the FISTUR it puts into a row is what
 * statementDrillDown later looks up.
 */
#include "bank/bank_statement.h"

#include <algorithm>

#include "bank/bank_balances.h"
#include "ledger/bank_money.h"
#include "money/money.h"
#include "text/source_text.h"

namespace zitra::bank {

namespace {

using money::Money;
using text::s;
using text::words;

// Debit is money into the account and Credit money out of it, so a deposit (23) is Debit and a
// withdrawal (22) Credit.
enum class BankSide { Debit, Credit };

// Opposite directions of one kind share a text and differ in code and side, as 3 and 4 do for
// "Virman"; the code is therefore the key, not the text.
struct BankMovementType {
    int code;
    const char* text;
    BankSide side;
};

// The bank ledger's movement types: the text a statement shows and the side the amount lands on.
const BankMovementType kBankMovementTypes[] = {
    {1, "Devir", BankSide::Credit},
    {2, "Devir", BankSide::Debit},
    {3, "Virman", BankSide::Credit},
    {4, "Virman", BankSide::Debit},
    {5, "Banka İşlem", BankSide::Credit},
    {6, "Banka İşlem", BankSide::Debit},
    {22, "Çekilen", BankSide::Credit},
    {23, "Yatırılan", BankSide::Debit},
    {24, "Çekilen Taksitli Kredi", BankSide::Credit},
    {31, "Senet Takas", BankSide::Debit},
    {32, "Senet Teminat", BankSide::Debit},
    {41, "Çek Ödeme", BankSide::Credit},
    {42, "Çek Tahsilat", BankSide::Debit},
    {50, "K.K.Tahsilat", BankSide::Debit},
    {51, "K.K.Ödeme", BankSide::Credit},
    {52, "Gelen Havale", BankSide::Debit},
    {53, "Gönderilen Havale", BankSide::Credit},
    {100, "Çek Takas", BankSide::Debit},
    {101, "Çek Teminat", BankSide::Debit},
    {125, "Hizmet Faturası", BankSide::Credit},
};

// The column is read as text and trimmed, so " 23 " finds code 23. Null, empty or non-numeric text
// and codes outside the table give nullptr, which callers must check. The pointer refers to the
// static table and stays valid.
const BankMovementType* kindOf(const QVariant& type) {
    bool isNumber = false;
    const int code = type.toString().trimmed().toInt(&isNumber);
    if (!isNumber)
        return nullptr;
    for (const BankMovementType& kind : kBankMovementTypes)
        if (kind.code == code)
            return &kind;
    return nullptr;
}

// Null counts as zero, the same rule COALESCE applies in the carry-over query.
Money amountOf(const QVariant& value) {
    return Money::fromDouble(value.isNull() ? 0.0 : value.toDouble());
}

// The size of the gap without its sign; the side is shown separately as a letter.
Money difference(Money a, Money b) {
    return a > b ? a - b : b - a;
}

// The balance is credit minus debit, so above zero means credit "A" and below zero debit "B". With
// credit 100 and debit 150 it is -50, shown as 50 with "B".
QString runningSide(Money balance) {
    if (balance > Money())
        return s("A");
    if (balance < Money())
        return s("B");
    return s("-");
}

// A statement row's amounts, kept exact beside the row.
struct StatementLine {
    QVariantMap row;
    // Sums are taken from these, not from the doubles in the row, so rounding does not build up
    // over a long statement. Movements that leave the balance alone keep them at zero.
    Money debit, credit, currencyDebit, currencyCredit;
};

}  // namespace

const QStringList& bankStatementFields() {
    static const QStringList fields = words(
        "TARIH BELGENO ISLEMTURU BORC ALACAK BAKIYE DBORC DALACAK DBAKIYE DURUM DTURU USER ACIKLAMA TURU "
        "VADETARIHI BNO DNO ISARET FISTUR VADEFARKI SAAT FISNO SIRA CEKTUTAR");
    return fields;
}

QDate bankCarryOverStart(const QDate& from) {
    // For 15 March 2024 this gives 1 January 2019, so the window is five full years plus the part
    // of the start year already gone. Movements before that day do not enter the carry-over.
    return QDate(from.year() - 5, 1, 1);
}

BankStatement buildBankStatement(db::Database& db, const BankStatementRequest& request) {
    // Supplies the currency of the carry-over row. An account without a card yields no row, and
    // that currency is then left empty.
    const auto cards = db.rows(s("SELECT DOVIZCINSI FROM banka WHERE SIRKOD = ? AND KODU = ?"),
                               {request.company, request.account});
    // The carry-over: one sum per movement type over the window, each row rounded to ten-thousandths.
    Money debit, credit, currencyDebit, currencyCredit;
    // The range ends the day before the start and the period query begins on the start day, so no
    // day is counted twice or missed. The values are bound in the order of the question marks.
    for (const QVariantMap& sum :
         db.rows(s("SELECT ISLEMTURU, SUM(ROUND(COALESCE(TUTAR, 0), 4)) AS T, "
                   "SUM(ROUND(COALESCE(DOVIZTUTAR, 0), 4)) AS D FROM bankahareket "
                   "WHERE SIRKOD = ? AND FIRKOD = ? AND TARIH >= ? AND TARIH <= ? GROUP BY ISLEMTURU"),
                 {request.company, request.account, bankCarryOverStart(request.from),
                  request.from.addDays(-1)})) {
        const BankMovementType* kind = kindOf(sum.value(s("ISLEMTURU")));
        // Unknown types and types that do not move the bank's money are skipped. The period loop
        // leaves both out of the balance too, so a movement has the same effect on it whichever
        // side of the start date it falls on.
        if (!kind || !ledger::movesBankMoney(kind->code))
            continue;
        if (kind->side == BankSide::Debit) {
            debit += amountOf(sum.value(s("T")));
            currencyDebit += amountOf(sum.value(s("D")));
        } else {
            credit += amountOf(sum.value(s("T")));
            currencyCredit += amountOf(sum.value(s("D")));
        }
    }
    std::vector<StatementLine> movements;
    // The carry-over is an ordinary first line with its own exact amounts, so the second pass
    // needs no special case for it. It gets no FISTUR, which is how the drill-down recognises that
    // it has no document.
    movements.push_back(
        {{{s("TARIH"), request.from},
          {s("ISLEMTURU"), s("DEVREDEN DURUM")},
          {s("DTURU"), cards.empty() ? QString() : cards.front().value(s("DOVIZCINSI")).toString()},
          {s("VADEFARKI"), 0},
          {s("ISARET"), 0}},
         debit,
         credit,
         currencyDebit,
         currencyCredit});
    // The period's rows by date; those of one day in the ledger's order, which the index keeps.
    const auto advance = [&request](qsizetype position, qsizetype count) {
        // The callback is optional, and calling an empty std::function would throw.
        if (request.advance)
            request.advance(position, count);
    };
    const std::vector<QVariantMap> period = db.rows(
        s("SELECT TARIH, BELGENO, ISLEMTURU, TUTAR, DOVIZTUTAR, DOVIZTURU, ACIKLAMA, USER, SIRA, FISNO, "
          "MAKNO, VADETARIHI FROM bankahareket FORCE INDEX (by_date) "
          "WHERE SIRKOD = ? AND FIRKOD = ? AND TARIH >= ? AND TARIH <= ? ORDER BY TARIH"),
        {request.company, request.account, request.from, request.to});
    for (const QVariantMap& found : period) {
        // The carry-over row already counts as one, so with three rows found the positions run 1,
        // 2, 3 of 4.
        advance(static_cast<qsizetype>(movements.size()), static_cast<qsizetype>(period.size()) + 1);
        StatementLine movement;
        QVariantMap& row = movement.row;
        row.insert(s("TARIH"), found.value(s("TARIH")));
        row.insert(s("BELGENO"), found.value(s("BELGENO")).toString().left(10));
        row.insert(s("ISARET"), 0);
        const BankMovementType* kind = kindOf(found.value(s("ISLEMTURU")));
        // A row of unknown type still appears, with its date and document number but no amounts,
        // so the balance passes through it unchanged. Without FISTUR it opens no document either.
        if (kind) {
            row.insert(s("ISLEMTURU"), s(kind->text));
            row.insert(s("FISTUR"), kind->code);
            row.insert(s("TURU"), QString::number(kind->code));
            row.insert(s("FISNO"), found.value(s("FISNO")).toDouble());
            if (kind->code != 50 && kind->code != 51)
                row.insert(s("SIRA"), found.value(s("SIRA")).toDouble());
            row.insert(s("BNO"), found.value(s("MAKNO")).toString());
            row.insert(s("DTURU"), found.value(s("DOVIZTURU")).toString());
            row.insert(s("ACIKLAMA"), found.value(s("ACIKLAMA")).toString());
            row.insert(s("USER"), found.value(s("USER")).toString());
            if (kind->code == 24)
                row.insert(s("VADETARIHI"), found.value(s("VADETARIHI")));
            const Money amount = amountOf(found.value(s("TUTAR")));
            const Money currencyAmount = amountOf(found.value(s("DOVIZTUTAR")));
            if (!ledger::movesBankMoney(kind->code)) {
                // A cheque the bank holds: shown with its amount apart, the balance untouched.
                row.insert(s("CEKTUTAR"), amount.toDouble());
            } else if (kind->side == BankSide::Debit) {
                // The exact amount is for the sums of the second pass, the double in the row for
                // display. The other side's field stays unset, so its cell is empty, not zero.
                movement.debit = amount;
                movement.currencyDebit = currencyAmount;
                row.insert(s("BORC"), amount.toDouble());
                row.insert(s("DBORC"), currencyAmount.toDouble());
            } else {
                movement.credit = amount;
                movement.currencyCredit = currencyAmount;
                row.insert(s("ALACAK"), amount.toDouble());
                row.insert(s("DALACAK"), currencyAmount.toDouble());
            }
        }
        movements.push_back(std::move(movement));
    }
    // Taken only after the last push_back, since a growing vector moves its elements and would
    // leave an earlier reference dangling.
    QVariantMap& opening = movements.front().row;
    opening.insert(s("BORC"), debit.toDouble());
    opening.insert(s("ALACAK"), credit.toDouble());
    opening.insert(s("DBORC"), currencyDebit.toDouble());
    opening.insert(s("DALACAK"), currencyCredit.toDouble());

    BankStatement statement;
    Money balance, currencyBalance, debitTotal, creditTotal;
    std::vector<std::pair<QString, std::pair<Money, Money>>> currencies;
    for (StatementLine& movement : movements) {
        advance(static_cast<qsizetype>(statement.rows.size()), static_cast<qsizetype>(movements.size()));
        // Carry-over with debit 200 and credit 500 gives 300, shown as 300 "A"; a debit of 400
        // next gives -100, shown as 100 "B". The signed value is carried on while the row receives
        // its size and side.
        balance += movement.credit - movement.debit;
        currencyBalance += movement.currencyCredit - movement.currencyDebit;
        // The carry-over is part of these sums, so the total's balance equals the last row's.
        debitTotal += movement.debit;
        creditTotal += movement.credit;
        movement.row.insert(s("BAKIYE"), difference(balance, Money()).toDouble());
        movement.row.insert(s("DBAKIYE"), difference(currencyBalance, Money()).toDouble());
        movement.row.insert(s("DURUM"), runningSide(balance));
        const QString currency = movement.row.value(s("DTURU")).toString();
        // Local currency already has its own total and an empty currency cannot be named, so
        // neither gets a further row. A held cheque in another currency adds zero, yet still
        // brings that currency's row into the totals.
        if (!currency.isEmpty() && currency != QLatin1String("TL")) {
            // A vector searched in order, not a map, so the currencies are listed as they first
            // appear in the statement.
            auto found = std::find_if(currencies.begin(), currencies.end(),
                                      [&currency](const auto& c) { return c.first == currency; });
            if (found == currencies.end())
                found = currencies.insert(currencies.end(), {currency, {}});
            found->second.first += movement.currencyDebit;
            found->second.second += movement.currencyCredit;
        }
        // Moved out last, as the currency and side above are read from this row; movement.row must
        // not be used afterwards.
        statement.rows.push_back(std::move(movement.row));
    }
    const auto currencyRow = [](const QString& name, Money rowDebit, Money rowCredit) {
        return QVariantMap{{s("DOVIZCINSI"), name},
                           {s("BORC"), rowDebit.toDouble()},
                           {s("ALACAK"), rowCredit.toDouble()},
                           {s("BAKIYE"), difference(rowCredit, rowDebit).toDouble()},
                           {s("DURUM"), balanceSide(rowDebit, rowCredit)}};
    };
    statement.totals.push_back(currencyRow(s("TL TOPLAM"), debitTotal, creditTotal));
    for (const auto& [currency, sums] : currencies)
        statement.totals.push_back(currencyRow(currency, sums.first, sums.second));
    // Neither pass reaches its own count, the last position being one short of it, so this call is
    // what reports completion.
    advance(1, 1);
    return statement;
}

// Looks up the editor by the row's FISTUR and fills the request from the row's other fields. It
// works on a finished statement row alone and does not touch the database.
std::optional<StatementDrillDown> statementDrillDown(const QVariantMap& row, double account) {
    struct Target {
        int code;
        const char* editor;
        double type;  // 0: the row's own
        bool fromStatement;
    };
    static const Target kTargets[] = {
        {1, "Tbankadevirfisi", 30, false},   {2, "Tbankadevirfisi", 30, false},
        {3, "Tbankavirmanfisi", 30, false},  {4, "Tbankavirmanfisi", 30, false},
        {5, "Tbankaislemfisi", 30, false},   {6, "Tbankaislemfisi", 30, false},
        {22, "Tbankacekilen", 0, true},      {23, "Tbankayayatirilan", 0, true},
        {24, "Tbankacekilenkredi", 0, true}, {31, "Tsenetdetay", 0, true},
        {32, "Tsenetdetay", 0, true},        {50, "Tkredikartitahsilat", 0, true},
        {51, "Tkredikartiodeme", 0, true},   {52, "Tgelenhavele", 0, true},
        {53, "Tgonderilenhavale", 0, true},  {100, "Tcekdetay", 0, true},
        {101, "Tcekdetay", 0, true},         {125, "TBANKAALINANHIZMET", 0, false},
    };
    const int code = row.value(s("FISTUR")).toInt();
    const auto target = std::find_if(std::begin(kTargets), std::end(kTargets),
                                     [code](const Target& t) { return t.code == code; });
    // A missing FISTUR reads as 0. Codes 41 and 42 are in the movement table but not here, so they
    // end here as well; the code below may then dereference target.
    if (code == 0 || target == std::end(kTargets))
        return std::nullopt;
    StatementDrillDown drill;
    drill.editorClass = s(target->editor);
    session::DocumentOpenRequest& request = drill.request;
    request.OpenExisting = true;
    request.FISNO = row.value(s("FISNO")).toDouble();
    // Code 3 opens as document type 30, while 22 has no type of its own here and opens as 22.
    request.FISTUR = target->type != 0 ? target->type : code;
    // A cheque's row carries the cheque's number: a document number that is no whole number opens by FISNO.
    bool whole = false;
    // "1052" gives 1052; "A-17" is not a whole number and gives 0.
    const qlonglong number = row.value(s("BELGENO")).toString().trimmed().toLongLong(&whole);
    request.FATNO = whole ? static_cast<double>(number) : 0;
    request.FISTAR = row.value(s("TARIH")).toDate();
    request.FromStatement = target->fromStatement ? 1 : 0;
    if (code == 125) {
        // A pointer to member, not a value: the caller applies it to its own session object and
        // raises the flag there.
        drill.refreshFlag = &session::TSirketBilgileri::PurchaseInvoiceListRefresh;
        request.FIRKOD = account;
    }
    return drill;
}

}  // namespace zitra::bank
