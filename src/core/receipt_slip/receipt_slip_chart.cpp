// The receipt window's pieces for lines naming an account of the chart by its text code and holding their
// side in the column of the amount: the code confirmed from the chart, its pick list, and the two amounts of
// each side following each other through the rate.
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "receipt_slip/receipt_lines.h"
#include "receipt_slip/receipt_slip_form.h"
#include "receipt_slip/slip_text.h"

namespace zitra::receipt_slip {

namespace {

// Names the columns that hold one side of a line, the local amount and the currency amount. They
// are raw text turned into keys with s() at each use.
struct SidePair {
    const char* local;
    const char* currency;
};
// The credit side's currency column is spelled ALACAKDOVIZ here, not on the pattern of BORCDVZ.
// The loops below reach the four amounts through this table, so a wrong spelling would read 0 and
// write to a new key.
constexpr SidePair kSidePairs[] = {{"BORC", "BORCDVZ"}, {"ALACAK", "ALACAKDOVIZ"}};

}  // namespace

// Returns a reference to a function static, which stays valid after the call. Both names are built
// at the first call, and the window's setting picks between them on every call.
const QString& ReceiptSlipForm::codeColumn() const {
    static const QString number = s("FIRKOD");
    static const QString text = s("HESAPKODU");
    return window_.textAccounts.enabled ? text : number;
}

const QString& ReceiptSlipForm::nameColumn() const {
    static const QString number = s("FIRADI");
    static const QString text = s("HESAPADI");
    return window_.textAccounts.enabled ? text : number;
}

// A text code counts once something is left after trimming, so a cell of spaces names no account.
// A numeric code counts when it is not 0, and a missing value or text that is no number also
// converts to 0.
bool ReceiptSlipForm::namesAccount(const QVariantMap& line) const {
    if (window_.textAccounts.enabled)
        return !line.value(codeColumn()).toString().trimmed().isEmpty();
    return line.value(codeColumn()).toDouble() != 0;
}

// With side amounts, one non-zero figure among the four is enough, so a line holding just a
// currency amount counts too. Negative amounts count as well.
bool ReceiptSlipForm::hasAmount(const QVariantMap& line) const {
    if (!window_.sideAmounts.enabled)
        return line.value(s("TUTAR")).toDouble() != 0;
    for (const SidePair& pair : kSidePairs) {
        if (line.value(s(pair.local)).toDouble() != 0 || line.value(s(pair.currency)).toDouble() != 0)
            return true;
    }
    return false;
}

// Checks the code typed in a row against the chart. True means the entry may go on, with the code
// empty or the account confirmed; false means it was refused or handed to the account card, and
// the caller should stop there.
bool ReceiptSlipForm::chartAccountEntered(int row) {
    QVariantMap& line = receipt_.lines[row];
    const QString code = line.value(s("HESAPKODU")).toString().trimmed();
    const TextAccounts& accounts = window_.textAccounts;
    const auto clearAccount = [&] {
        line.insert(s("HESAPKODU"), QString());
        line.insert(s("HESAPADI"), QString());
        showLine(row);
        focusCell(row, s("HESAPKODU"));
    };
    // An emptied code is accepted, but the name goes with it, or the line would keep the name of
    // the account it had before.
    if (code.isEmpty()) {
        line.insert(s("HESAPADI"), QString());
        showLine(row);
        return true;
    }
    const auto account = accounts.find(db(), ctx_.sirketBilgileri().SIRKOD, code);
    if (!account) {
        // openCard may be unset, and then an unknown code is cleared without a question. When the
        // card is opened, the typed code stays in the line, unconfirmed.
        if (accounts.openCard &&
            ctx_.prompter().ask(accounts.unknownQuestion, session::Answer::Yes | session::Answer::No,
                                session::Answer::Yes, s("Dikkat")) == session::Answer::Yes) {
            accounts.openCard(ctx_, code);
            return false;
        }
        clearAccount();
        return false;
    }
    const QString currency = headerFromScreen().value(s("DOVIZTURU")).toString();
    QString accountCurrency = account->value(s("DOVIZTURU")).toString();
    // An account with no currency of its own counts as kept in the company's money, so it passes
    // on a receipt in that money and is refused on one in a foreign currency.
    if (accountCurrency.isEmpty())
        accountCurrency = ctx_.sirketBilgileri().PARA;
    if (accountCurrency != currency) {
        ctx_.prompter().warning(accounts.currencyMessage);
        clearAccount();
        return false;
    }
    // The chart's own spelling of the code replaces what was typed. This has to come before
    // confirmAccount, which builds its key from the code and name now in the line.
    line.insert(s("HESAPKODU"), account->value(s("HESAPKODU")).toString());
    line.insert(s("HESAPADI"), account->value(s("HESAPADI")).toString());
    line.insert(s("DOVIZTURU"), currency);
    line.insert(s("USER"), ctx_.sirketBilgileri().UserCode);
    confirmAccount(line);
    showLine(row);
    return true;
}

namespace {

// The line break keeps the two parts apart: code "1" with name "20X" and code "12" with name "0X"
// would otherwise both give "120X".
QString confirmedKey(const QVariantMap& line) {
    return line.value(s("HESAPKODU")).toString().trimmed() + QLatin1Char('\n') +
           line.value(s("HESAPADI")).toString().trimmed();
}

}  // namespace

void ReceiptSlipForm::confirmAccount(const QVariantMap& line) {
    confirmed_.insert(confirmedKey(line));
}

// The key holds code and name together, so changing either in the line makes it unconfirmed until
// the chart is asked again.
bool ReceiptSlipForm::confirmedAccount(const QVariantMap& line) const {
    return confirmed_.contains(confirmedKey(line));
}

void ReceiptSlipForm::pickChartAccount(int row) {
    if (fromStatement_ || window_.textAccounts.pickList.isEmpty())
        return;
    const auto chosen = ctx_.pickers().pick(window_.textAccounts.pickList, {});
    if (!chosen)
        return;
    // Map keys are case-sensitive: the picked record spells the column HesapKodu, the line
    // HESAPKODU. The picked code then goes through the same check as a typed one.
    receipt_.lines[row].insert(s("HESAPKODU"), chosen->value(s("HesapKodu")).toString());
    chartAccountEntered(row);
    recomputeTotals();
    focusCell(row, s("HESAPKODU"));
}

// A side's other amount follows the typed one through the rate; a line may not carry both sides.
bool ReceiptSlipForm::sideAmountTyped(int row, const QString& field) {
    // Works on the value already in the line. The typed amount is left alone and its partner
    // overwritten: BORC rewrites BORCDVZ, ALACAKDOVIZ rewrites ALACAK. A field that is none of the
    // four converts nothing.
    QVariantMap& line = receipt_.lines[row];
    for (const SidePair& pair : kSidePairs) {
        if (field == QLatin1String(pair.local))
            line.insert(s(pair.currency), toCurrency(line.value(field).toDouble(), rate_));
        else if (field == QLatin1String(pair.currency))
            line.insert(s(pair.local), toLocal(line.value(field).toDouble(), rate_));
    }
    // Tested after the conversion, so an amount typed in a currency column counts through the
    // local one it has just filled. With BORC at 100, typing 50 in ALACAK warns and sets all four
    // amounts to 0, not just the last one typed.
    if (line.value(s("BORC")).toDouble() != 0 && line.value(s("ALACAK")).toDouble() != 0) {
        ctx_.prompter().warning(window_.sideAmounts.bothSidesMessage);
        for (const SidePair& pair : kSidePairs) {
            line.insert(s(pair.local), 0.0);
            line.insert(s(pair.currency), 0.0);
        }
        showLine(row);
        recomputeTotals();
        focusCell(row, s("BORC"));
        return false;
    }
    return true;
}

// A voucher has one rate: a new one takes every line's currency amounts along from their local ones, and
// becomes the rate every line states.
void ReceiptSlipForm::sideAmountsAtRate() {
    // Local amounts are the fixed side, so repeated rate changes do not build on earlier
    // conversions. Nothing is redrawn here: callers show the lines and recompute the totals
    // afterwards.
    for (QVariantMap& line : receipt_.lines) {
        for (const SidePair& pair : kSidePairs)
            line.insert(s(pair.currency), toCurrency(line.value(s(pair.local)).toDouble(), rate_));
        line.insert(s("DOVIZKURU"), rate_);
    }
}

}  // namespace zitra::receipt_slip
