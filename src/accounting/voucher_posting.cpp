/*
 * Saves and deletes journal vouchers so that the header, its lines, the balances in the chart of
 * accounts, the archive of deleted lines and the journal numbers change in one transaction. A save
 * is first checked without the database, then against the chart under row locks, and only then
 * written. Balances are not recomputed from all lines: what the stored rows posted is taken back,
 * what the new lines post is added, and Postings sends the net difference per account. Sums are
 * kept in whole ten-thousandths and turned back into doubles for the database and the totals.
 */
#include "accounting/voucher_posting.h"

#include <array>
#include <cmath>
#include <map>
#include <set>

#include "accounting/journal_numbers.h"
#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/numbering.h"
#include "db/transaction.h"
#include "db/values_table.h"
#include "ledger/ledger_service.h"
#include "money/money.h"
#include "money/rounding.h"
#include "text/source_text.h"

namespace zitra::accounting {

using text::s;

namespace {

// The texts of one voucher kind: caption is what voucherCaption hands out, lineText is what each
// stored line carries in FISTURU. They are separate because they need not agree, as kind 70 shows.
struct KindText {
    int kind;
    const char* caption;
    const char* lineText;
};

constexpr KindText kKinds[] = {
    {10, "AÇILIŞ FİŞİ", "AÇILIŞ FİŞİ"},
    {20, "TAHSİL FİŞİ", "TAHSİL FİŞİ"},
    {30, "TEDİYE FİŞİ", "TEDİYE FİŞİ"},
    {40, "MAHSUP FİŞİ", "MAHSUP FİŞİ"},
    {50, "ÖZEL FİŞ", "ÖZEL FİŞ"},
    {60, "KUR FARKI FİŞİ", "KUR FARKI FİŞİ"},
    {70, "ENFLASYON MUH.FİŞİ", "EFLASYON MUH.Fişi"},
    {80, "KAPANIŞ FİŞİ", "KAPANIŞ FİŞİ"},
};

// Returns a pointer into the constant table, valid for the whole run, or nullptr for a kind that
// is not in it. Both callers turn nullptr into an empty string, so an unknown kind has no caption
// and stores an empty FISTURU.
const KindText* kindText(int kind) {
    for (const KindText& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// Amounts are counted in ten-thousandths after rounding to their stored scale, so sums and differences are
// exact: money at 2 decimals, quantities at 4. The count is the money's checked one: a figure out of its
// range (a stored row of another program) refuses the save instead of posting a wrapped count.
long long tenThousandths(double value, int decimals) {
    // Rounding comes first, so the range check sees the figure that will be stored. 1.23456 gives
    // 12300 as money and 12346 as a quantity; the unit is the same for both, only the rounding
    // differs.
    return money::checkedMoney(money::roundHalfAwayFromZero(value, decimals), "Tutar").units();
}
long long moneyUnits(double value) {
    return tenThousandths(value, 2);
}
long long quantityUnits(double value) {
    return tenThousandths(value, 4);
}
// The way back to a stored figure: 123400 becomes 12.34. The divisor has to match the units that
// Money counts in, or every amount written would shift.
double fromUnits(long long units) {
    return static_cast<double>(units) / 10000.0;
}

// The marks of `count` bound values, for an IN list or a row of values.
QString placeholders(std::size_t count) {
    // For 3 this gives "?, ?, ?", for 0 an empty text. The number of marks must equal the number
    // of values the caller binds in the same place.
    return QStringList(qsizetype(count), QStringLiteral("?")).join(QStringLiteral(", "));
}

// What a line moves on one account: local debit and credit, currency debit and credit, quantity debit and
// credit.
using Movement = std::array<long long, 6>;

// What one line puts on one account, in ten-thousandths. The quantity has no side of its own;
// movementOf gives it one from the amounts.
struct Posted {
    QString account;
    long long debit = 0, credit = 0, debitCurrency = 0, creditCurrency = 0, quantity = 0;
};

// An amount in currency alone is enough to make a debit line. Whatever fails this test is treated
// as credit, so a row without any debit puts its quantity on the credit side.
bool onDebitSide(long long debit, long long debitCurrency) {
    return debit != 0 || debitCurrency != 0;
}

// Sign is 1 to post and -1 to take back. Taking back a debit of 100.00 with a quantity of 5 gives
// {-1000000, 0, 0, 0, -50000, 0}. The side must be found the same way both times, or a reversal
// would leave a quantity behind on the other side.
Movement movementOf(const Posted& p, int sign) {
    const bool debitSide = onDebitSide(p.debit, p.debitCurrency);
    return {sign * p.debit,
            sign * p.credit,
            sign * p.debitCurrency,
            sign * p.creditCurrency,
            debitSide ? sign * p.quantity : 0,
            debitSide ? 0 : sign * p.quantity};
}

// The differences of a save or delete, summed per account row: the account and each of its ancestors.
class Postings {
  public:
    void add(const Posted& p, int sign) {
        if (p.account.isEmpty())
            return;
        const Movement m = movementOf(p, sign);
        // For 100.01.001 the rows are 100.01.001, 100.01 and 100, each receiving the full
        // movement. That keeps a parent equal to the sum of what is posted below it without a
        // later roll-up.
        QStringList rows = ancestorCodes(p.account);
        rows.prepend(p.account);
        for (const QString& code : rows) {
            // A code met for the first time starts from six zeros, because operator[]
            // value-initialises the array. Later lines on the same account, and reversals of its
            // old lines, add up in the same entry.
            Movement& total = byAccount_[code];
            for (size_t i = 0; i < total.size(); ++i) total[i] += m[i];
        }
    }

    // One statement per distinct movement (and slice of its accounts); each derives the balances from the
    // new values in the same statement, so two users posting to one account never lose an update.
    void apply(db::Database& db, const VoucherKey& scope) const {
        // Accounts with an identical difference share one statement; a single line on 100.01.001
        // updates that account and both its ancestors together. Accounts whose old and new
        // postings cancel out are dropped here, so saving a voucher with unchanged amounts and
        // accounts leaves the chart untouched.
        std::map<Movement, std::vector<QString>> byMovement;
        for (const auto& [code, m] : byAccount_)
            if (m != Movement{})
                byMovement[m].push_back(code);
        for (const auto& [m, codes] : byMovement) {
            db::forEachSlice(codes, 1, [&](const std::vector<QString>& slice) {
                QVariantList params{fromUnits(m[0]), fromUnits(m[1]), fromUnits(m[2]),
                                    fromUnits(m[3]), fromUnits(m[4]), fromUnits(m[5]),
                                    scope.company,   scope.period,    scope.periodCode};
                for (const QString& code : slice) params << code;
                // The order of the assignments matters: MySQL evaluates those of a single-table
                // UPDATE from left to right, so YerelBakiye reads the debit and credit just
                // computed, and YerelBakiyeABS the balance just computed. Moved above them, a
                // balance would be derived from the old values. COALESCE lets an account that was
                // never posted to start from 0 instead of staying NULL.
                db.exec(s("UPDATE hesapplani SET "
                          "YerelBorc = ROUND(COALESCE(YerelBorc, 0) + ?, 2), "
                          "YerelAlacak = ROUND(COALESCE(YerelAlacak, 0) + ?, 2), "
                          "YerelBakiye = ROUND(YerelBorc - YerelAlacak, 2), "
                          "YerelBakiyeABS = ABS(YerelBakiye), "
                          "DovizliBorc = ROUND(COALESCE(DovizliBorc, 0) + ?, 2), "
                          "DovizliAlacak = ROUND(COALESCE(DovizliAlacak, 0) + ?, 2), "
                          "DovizliBakiye = ROUND(DovizliBorc - DovizliAlacak, 2), "
                          "BirimliBorc = ROUND(COALESCE(BirimliBorc, 0) + ?, 4), "
                          "BirimliAlacak = ROUND(COALESCE(BirimliAlacak, 0) + ?, 4), "
                          "BirimliBakiye = ROUND(BirimliBorc - BirimliAlacak, 4) "
                          "WHERE SirKod = ? AND DONEM = ? AND DONEMKODU = ? AND HesapKodu IN (%1)")
                            .arg(placeholders(slice.size())),
                        params);
            });
        }
    }

  private:
    // Net movement per account code in ten-thousandths. Reversals and new postings meet here
    // before anything is sent, so add must have been called for all lines before apply.
    std::map<QString, Movement> byAccount_;
};

// The five columns that identify a voucher. The marks stand in the same order as the values of
// keyParams, and the two must be changed together; further conditions are appended after them with
// their values after the key's.
QString keyFilter() {
    return s("SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND DONEM = ? AND DONEMKODU = ?");
}
QVariantList keyParams(const VoucherKey& key) {
    return {key.company, key.kind, key.number, key.period, key.periodCode};
}
QVariantMap keyMap(const VoucherKey& key) {
    return {{s("SIRKOD"), key.company},
            {s("FISTUR"), key.kind},
            {s("FISNO"), key.number},
            {s("DONEM"), key.period},
            {s("DONEMKODU"), key.periodCode}};
}

// A line as found in the database. posted holds what has to be taken back from the chart, read
// from the TEMP columns; the other fields come from the plain columns and serve the archive row.
struct StoredLine {
    Posted posted;
    QString account;
    QString accountName;
    double debit = 0;
    double credit = 0;
    QDate date;
};

// Reads the voucher's lines keyed by SIRA and keeps them locked until the transaction ends, so the
// amounts to be reversed cannot change before the reversal is written. It must run inside a
// transaction, since otherwise the locks would not outlast the statement. An amount out of range
// throws while being counted and ends the save or delete.
std::map<int, StoredLine> lockStoredLines(db::Database& db, const VoucherKey& key) {
    std::map<int, StoredLine> lines;
    auto q = db.exec(s("SELECT SIRA, HESAPKODUTEMP, BORCTEMP, ALACAKTEMP, BORCDVZTEMP, ALACAKDVZTEMP, "
                       "MIKTARTEMP, HESAPKODU, HESAPADI, BORC, ALACAK, TARIH FROM muhasebefisdetay WHERE ") +
                         keyFilter() + s(" ORDER BY SIRA FOR UPDATE"),
                     keyParams(key));
    while (q.next()) {
        StoredLine line;
        // lineValues writes the TEMP columns with the same figures it writes to the plain ones,
        // and those are the figures that were posted. The order here follows the members of
        // Posted: account, local debit and credit, currency debit and credit, quantity.
        line.posted = {q.value(1).toString(),
                       moneyUnits(q.value(2).toDouble()),
                       moneyUnits(q.value(3).toDouble()),
                       moneyUnits(q.value(4).toDouble()),
                       moneyUnits(q.value(5).toDouble()),
                       quantityUnits(q.value(6).toDouble())};
        line.account = q.value(7).toString();
        line.accountName = q.value(8).toString();
        line.debit = q.value(9).toDouble();
        line.credit = q.value(10).toDouble();
        line.date = q.value(11).toDate();
        lines.emplace(q.value(0).toInt(), line);
    }
    return lines;
}

// One archive entry for a line about to disappear. The amount is the local debit, or the local
// credit when the debit is 0: a credit line of 75.00 is archived as 75.00, without its side. A
// line with only currency amounts is archived with 0.
QVariantMap archiveRow(const VoucherKey& key, const StoredLine& line) {
    return {{s("SIRKOD"), key.company},
            {s("FIRMAADI"), line.account + line.accountName},
            {s("TARIH"), line.date},
            {s("BELGENO"), key.number},
            {s("ACIKLAMA"), s("Muhasebe FişiMakbuz No:=") + QString::number(key.number)},
            {s("ISLEMTURU"), s("1000")},
            {s("TUTAR"), line.debit != 0 ? line.debit : line.credit}};
}

// Code and name of every account the lines and their ancestors name, a slice of codes a statement. The rows
// are locked for the posting that follows: taken in key order, two saves on the same accounts queue up
// instead of each holding a shared lock the other must wait out, and no account can go while it is posted to.
std::map<QString, QString> accountNames(db::Database& db, const VoucherKey& scope, QStringList codes) {
    // A code that the chart lacks simply has no entry, while an account without a description has
    // an empty one. prepareLines relies on the difference: an ancestor needs only to exist, the
    // line's own account also needs a name.
    std::map<QString, QString> names;
    codes.sort();
    const std::vector<QString> sorted(codes.begin(), codes.end());
    db::forEachSlice(sorted, 1, [&](const std::vector<QString>& slice) {
        QVariantList params{scope.company, scope.period, scope.periodCode};
        for (const QString& code : slice) params << code;
        auto q = db.exec(s("SELECT HesapKodu, Aciklama1 FROM hesapplani WHERE SirKod = ? AND DONEM = ? AND "
                           "DONEMKODU = ? AND HesapKodu IN (%1) FOR UPDATE")
                             .arg(placeholders(slice.size())),
                         params);
        while (q.next()) names[q.value(0).toString()] = q.value(1).toString();
    });
    return names;
}

bool isWholeNumber(const QString& code) {
    if (code.isEmpty())
        return false;
    for (QChar c : code)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// A line as it is stored: the account's names, the main account and the derived columns.
struct PreparedLine {
    // Points into the lines of the VoucherSave, which must stay alive and unmoved as long as this
    // is used. saveVoucher also subtracts the start of that vector from it to recover the line's
    // position.
    const VoucherLine* line;
    // The SIRA to be stored. It starts as the line's own and is replaced by saveVoucher when the
    // line is new, so it is final only after the posting loop there.
    int sequence;
    QString accountName;
    double mainAccount;
    QString mainAccountName;
};

// Tells an untouched row of the entry grid from a real line. A line that already has a sequence is
// never empty here, even with all its fields cleared: it exists in the database, so it must be
// refused or deleted openly instead of being skipped.
bool isEmptyLine(const VoucherLine& line) {
    return line.sequence == 0 && line.account.trimmed().isEmpty() && moneyUnits(line.debit) == 0 &&
           moneyUnits(line.credit) == 0 && moneyUnits(line.debitCurrency) == 0 &&
           moneyUnits(line.creditCurrency) == 0 && quantityUnits(line.quantity) == 0;
}

// Builds an outcome that reports failure. line is an index into the lines as the caller passed
// them, or -1 when the refusal concerns the voucher as a whole.
SaveOutcome refused(const QString& message, int line) {
    SaveOutcome outcome;
    outcome.message = message;
    outcome.failedLine = line;
    return outcome;
}

// Each amount of the lines, and each side's total, within what can be stored: the sides are summed wider
// than a count, so a total beyond the range is refused rather than wrapped into an amount nobody typed.
std::optional<SaveOutcome> rangeRefusal(const VoucherSave& save) {
    struct Side {
        double VoucherLine::*amount;
        const char* caption;
        const char* totalCaption;
    };
    static constexpr Side kSides[] = {
        {&VoucherLine::debit, "Borç", "Borç Toplamı"},
        {&VoucherLine::credit, "Alacak", "Alacak Toplamı"},
        {&VoucherLine::debitCurrency, "Döviz Borç", "Döviz Borç Toplamı"},
        {&VoucherLine::creditCurrency, "Döviz Alacak", "Döviz Alacak Toplamı"},
    };
    for (const Side& side : kSides) {
        // 128 bits, because the sum runs over amounts that each may lie near the limit; in 64 bits
        // it could overflow before the comparison below sees it.
        __int128 total = 0;
        for (int i = 0; i < static_cast<int>(save.lines.size()); ++i) {
            const std::optional<money::Money> amount =
                money::Money::inRange(money::roundHalfAwayFromZero(save.lines[i].*side.amount, 2));
            if (!amount)
                return refused(card_form::figureOutOfRangeMessage(QString::fromUtf8(side.caption)), i);
            total += amount->units();
        }
        // The limit in the same units as the total. Both ends are excluded, so a total exactly at
        // the limit is refused as well.
        const __int128 limit = static_cast<__int128>(money::Money::kLimit) * money::Money::kUnitsPerOne;
        if (total >= limit || total <= -limit)
            return refused(card_form::figureOutOfRangeMessage(QString::fromUtf8(side.totalCaption)), -1);
    }
    // Quantities are checked at 4 decimals and one by one. They have no total among the stored
    // figures of the header, so no sum is limited here.
    for (int i = 0; i < static_cast<int>(save.lines.size()); ++i)
        if (!money::Money::inRange(money::roundHalfAwayFromZero(save.lines[i].quantity, 4)))
            return refused(card_form::figureOutOfRangeMessage(s("Miktar")), i);
    return std::nullopt;
}

// The checks that need no database, in the order the user meets them.
std::optional<SaveOutcome> checkLines(const VoucherSave& save, std::vector<int>& kept) {
    // A voucher number that is zero or negative is refused without any message, so the caller has
    // to tell this case from the others by the empty text.
    if (save.header.key.number <= 0)
        return refused(QString(), -1);
    // The range comes first because isEmptyLine and voucherBalances below count the same amounts
    // through moneyUnits, which throws for a figure out of range. Checked here, such a figure
    // becomes a refusal that names its line.
    if (auto refusal = rangeRefusal(save))
        return refusal;
    // kept receives positions in save.lines, not copies. With an empty row between two real ones
    // it holds 0 and 2, so a refusal still points at the row the user sees.
    for (int i = 0; i < static_cast<int>(save.lines.size()); ++i)
        if (!isEmptyLine(save.lines[i]))
            kept.push_back(i);
    std::vector<VoucherLine> lines;
    for (int i : kept) lines.push_back(save.lines[i]);
    if (!voucherBalances(lines))
        return refused(s("Borç Alacak Toplamları Eşit Olmalıdır"), -1);
    // Each kept line must name an account and carry amounts on exactly one side, local or
    // currency. A debit of 100.00 with a currency credit of 5.00 is refused. movementOf and the
    // quantity columns depend on this, since they choose one side for the whole line.
    for (int i : kept) {
        const VoucherLine& line = save.lines[i];
        if (line.account.trimmed().isEmpty())
            return refused(s("Hesap Adını Boş Geçemezsiniz!"), i);
        const bool debitSide = onDebitSide(moneyUnits(line.debit), moneyUnits(line.debitCurrency));
        const bool creditSide = moneyUnits(line.credit) != 0 || moneyUnits(line.creditCurrency) != 0;
        if (!debitSide && !creditSide)
            return refused(s(" Tutar Alanaları Boş En Az Bir Parasal Değer Girilmelidir"), i);
        if (debitSide && creditSide)
            return refused(s("Borç-Alacak Aynı Satırda olamaz"), i);
    }
    return std::nullopt;
}

// The checks against the chart, read inside the save's transaction before anything is written.
std::optional<SaveOutcome> prepareLines(db::Database& db, const VoucherSave& save,
                                        const std::vector<int>& kept, std::vector<PreparedLine>& prepared) {
    // The codes of all lines and their ancestors are gathered and looked up together, which also
    // lets accountNames lock them in one sorted pass. Locking line by line would take them in the
    // order of entry.
    QStringList codes;
    for (int i : kept) {
        codes << save.lines[i].account;
        codes << ancestorCodes(save.lines[i].account);
    }
    codes.removeDuplicates();
    const auto names = accountNames(db, save.header.key, codes);
    for (int i : kept) {
        const VoucherLine& line = save.lines[i];
        const auto own = names.find(line.account);
        // The name comes from the chart and replaces whatever name the line carried, so the stored
        // HESAPADI matches the account at the time of the save.
        if (own == names.end() || own->second.isEmpty())
            return refused(s("Hesap Adını Boş Geçemezsiniz!"), i);
        const QStringList ancestors = ancestorCodes(line.account);
        for (const QString& code : ancestors)
            if (names.find(code) == names.end())
                return refused(code + s(" ana hesap kodu bulunamadı!"), i);
        // ancestorCodes lists the nearest ancestor first, so the last one is the top: 100 for
        // 100.01.001. An account without a dot is its own main account. Either way the code was
        // found above, which is why names.at cannot throw.
        const QString main = ancestors.isEmpty() ? line.account : ancestors.last();
        if (!isWholeNumber(main))
            return refused(s("Ana hesap kodu sayı olmalıdır: ") + main, i);
        prepared.push_back({&line, line.sequence, own->second, main.toDouble(), names.at(main)});
    }
    return std::nullopt;
}

// The order is a contract with lineValues, which returns its values by position. The first six
// columns are also special to writeLines, so a new column belongs after them, with its value at
// the same place. The currency credit is called ALACAKDOVIZ here but ALACAKDVZ in the header
// table.
const QStringList& lineColumns() {
    static const QStringList columns = text::words(
        "SIRKOD FISTUR FISNO DONEM DONEMKODU YEVMIYENO SIRA BOLUM ISYERI BELGENO TARIH HESAPKODU HESAPADI "
        "BORC ALACAK BORCDVZ ALACAKDOVIZ DOVIZTURU MIKTAR MIKTARTEMP DOVIZKURU KULLANICIKODU KULLANICIADI "
        "HESAPKODUTEMP BORCTEMP ALACAKTEMP BORCDVZTEMP ALACAKDVZTEMP HESAPADITEMP YIL AY GUN FISTURU "
        "ANAHESAPKODU ANAHESAPADI BORCMIKTAR ALACAKMIKTAR FFISTUR ACIKLAMA");
    return columns;
}

// Date and currency are taken from the header, so all lines of a voucher share them whatever the
// line itself holds. Amounts pass through whole units and back, so the row stores exactly what was
// posted. The quantity is stored twice as it is and once more by side: 5 on a debit line gives
// BORCMIKTAR 5 and ALACAKMIKTAR 0.
QVariantList lineValues(const VoucherHeader& header, const PreparedLine& p) {
    const VoucherLine& l = *p.line;
    const VoucherKey& k = header.key;
    const double debit = fromUnits(moneyUnits(l.debit));
    const double credit = fromUnits(moneyUnits(l.credit));
    const double debitCurrency = fromUnits(moneyUnits(l.debitCurrency));
    const double creditCurrency = fromUnits(moneyUnits(l.creditCurrency));
    const double quantity = fromUnits(quantityUnits(l.quantity));
    const bool debitSide = debit != 0 || debitCurrency != 0;
    const KindText* kind = kindText(k.kind);
    return {k.company,
            k.kind,
            k.number,
            k.period,
            k.periodCode,
            l.journalNumber,
            p.sequence,
            l.department,
            l.workplace,
            l.documentNumber,
            header.date,
            l.account,
            p.accountName,
            debit,
            credit,
            debitCurrency,
            creditCurrency,
            header.currency,
            quantity,
            quantity,
            l.rate,
            l.userCode,
            l.userName,
            l.account,
            debit,
            credit,
            debitCurrency,
            creditCurrency,
            p.accountName,
            header.date.year(),
            header.date.month(),
            header.date.day(),
            kind ? s(kind->lineText) : QString(),
            p.mainAccount,
            p.mainAccountName,
            debitSide ? quantity : 0.0,
            debitSide ? 0.0 : quantity,
            l.stockDocumentKind,
            l.description};
}

// The lines in slices, each statement well inside the server's limit of bound values however long the
// voucher.
void writeLines(db::Database& db, const VoucherHeader& header, const std::vector<PreparedLine>& lines) {
    const QStringList& columns = lineColumns();
    QStringList updates;
    // Skips the five key columns and YEVMIYENO. A row that already exists thus keeps its journal
    // number through this statement, while a new row starts with the one the line carried.
    for (const QString& column : columns.mid(6)) updates << column + s(" = VALUES(") + column + u')';
    const QString row = u'(' + placeholders(std::size_t(columns.size())) + u')';
    db::forEachSlice(lines, columns.size(), [&](const std::vector<PreparedLine>& slice) {
        QStringList rows;
        QVariantList params;
        for (const PreparedLine& line : slice) {
            rows << row;
            params << lineValues(header, line);
        }
        db.exec(s("INSERT INTO muhasebefisdetay (%1) VALUES %2 ON DUPLICATE KEY UPDATE %3")
                    .arg(columns.join(QStringLiteral(", ")), rows.join(QStringLiteral(", ")),
                         updates.join(QStringLiteral(", "))),
                params);
    });
}

// Shared by the insert and the update of the header and matched by position with headerValues. The
// journal number is absent on purpose: a header update must not overwrite it with the one the
// window loaded.
const QStringList& headerColumns() {
    static const QStringList columns = text::words(
        "BOLUM ISYERI BELGENO FISTAR BORC ALACAK BORCDVZ ALACAKDVZ DOVIZTURU Yaziile DOVIZKUR ACIKLAMA "
        "KULLANICIKODU KULLANICIADI");
    return columns;
}

QVariantList headerValues(const VoucherHeader& h, const VoucherTotals& totals) {
    return {h.department,
            h.workplace,
            h.documentNumber,
            h.date,
            totals.debit,
            totals.credit,
            totals.debitCurrency,
            totals.creditCurrency,
            h.currency,
            h.amountInWords,
            h.rate,
            h.description,
            h.userCode,
            h.userName};
}

// Writes the header of a new voucher under the given key, with zero totals and a change counter of
// 0. It only claims the number; updateHeader fills in the totals and the real mark before the
// transaction commits. The key is passed separately because it may differ from header.key while
// numbers are being tried.
void insertHeader(db::Database& db, const VoucherKey& key, const VoucherHeader& header) {
    QStringList columns = text::words("SIRKOD FISTUR FISNO DONEM DONEMKODU SURUM");
    columns << headerColumns();
    QVariantMap row = keyMap(key);
    row.insert(s("SURUM"), 0);
    const QVariantList values = headerValues(header, VoucherTotals{});
    for (int i = 0; i < headerColumns().size(); ++i) row.insert(headerColumns()[i], values[i]);
    QStringList names, marks;
    QVariantList params;
    for (const QString& column : columns) {
        names << column;
        marks << QStringLiteral("?");
        params << row.value(column);
    }
    db.exec(s("INSERT INTO muhasebefis (%1) VALUES (%2)")
                .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            params);
}

// The date as it stands in the database, or an invalid date when the voucher does not exist.
QDate storedDate(db::Database& db, const VoucherKey& key) {
    return db.scalar(s("SELECT FISTAR FROM muhasebefis WHERE ") + keyFilter(), keyParams(key)).toDate();
}

// The values are bound in the order of the statement: the mark, the header columns, then the key
// for the WHERE. Setting SURUM to the mark is what lets another window that loaded the older value
// notice the change.
void updateHeader(db::Database& db, const VoucherKey& key, const VoucherHeader& header,
                  const VoucherTotals& totals, qlonglong mark) {
    QStringList sets{s("SURUM = ?")};
    for (const QString& column : headerColumns()) sets << column + s(" = ?");
    QVariantList params{mark};
    params << headerValues(header, totals);
    params << keyParams(key);
    db.exec(s("UPDATE muhasebefis SET %1 WHERE ").arg(sets.join(QStringLiteral(", "))) + keyFilter(), params);
}

}  // namespace

QString voucherCaption(int kind) {
    const KindText* k = kindText(kind);
    return k ? s(k->caption) : QString();
}

// Gives the codes above an account, nearest first: 100.01.001 yields 100.01 and 100, and a code
// without a dot yields nothing.
QStringList ancestorCodes(const QString& code) {
    QStringList ancestors;
    for (int at = code.lastIndexOf(u'.'); at >= 0; at = code.lastIndexOf(u'.', at - 1)) {
        ancestors << code.left(at);
        // A dot at position 0 would make the next search start from -1, which Qt reads as the last
        // character, and the loop would never end.
        if (at == 0)
            break;
    }
    return ancestors;
}

// Compares the local sides only; currency amounts need not balance. Counting in units makes the
// comparison exact: three debits of 0.10 equal one credit of 0.30, which a sum of doubles would
// miss. No lines at all count as balanced.
bool voucherBalances(const std::vector<VoucherLine>& lines) {
    __int128 debit = 0, credit = 0;
    for (const VoucherLine& line : lines) {
        debit += moneyUnits(line.debit);
        credit += moneyUnits(line.credit);
    }
    return debit == credit;
}

// Adds the four sides in units and derives the difference from the local debit and credit, without
// a sign: 150.00 against 100.00 gives 50.00, and so does the reverse.
VoucherTotals voucherTotals(const std::vector<VoucherLine>& lines) {
    std::array<long long, 4> sums{0, 0, 0, 0};
    for (const VoucherLine& line : lines) {
        sums[0] += moneyUnits(line.debit);
        sums[1] += moneyUnits(line.debitCurrency);
        sums[2] += moneyUnits(line.credit);
        sums[3] += moneyUnits(line.creditCurrency);
    }
    return {fromUnits(sums[0]), fromUnits(sums[1]), fromUnits(sums[2]), fromUnits(sums[3]),
            fromUnits(std::llabs(sums[0] - sums[2]))};
}

// Finds the next number within the company, period and voucher kind; the number in scope is
// ignored. It reserves nothing, so saveVoucher may still end up with another number.
int nextVoucherNumber(db::Database& db, const VoucherKey& scope) {
    return static_cast<int>(db::nextNumber(db, {s("muhasebefis"),
                                                s("FISNO"),
                                                {{s("SIRKOD"), scope.company},
                                                 {s("DONEM"), scope.period},
                                                 {s("DONEMKODU"), scope.periodCode},
                                                 {s("FISTUR"), scope.kind}}}));
}

// Reads a voucher for display, without locks, and returns nothing when the header is missing. The
// SURUM it hands out as changeCounter is what a later save or delete must pass back as
// loadedCounter.
std::optional<StoredVoucher> loadVoucher(db::Database& db, const VoucherKey& key) {
    auto h = db.rows(s("SELECT YEVMIYENO, BOLUM, ISYERI, BELGENO, FISTAR, DOVIZTURU, DOVIZKUR, ACIKLAMA, "
                       "Yaziile, KULLANICIKODU, KULLANICIADI, SURUM FROM muhasebefis WHERE ") +
                         keyFilter(),
                     keyParams(key));
    if (h.empty())
        return std::nullopt;
    const QVariantMap& r = h.front();
    StoredVoucher v;
    v.header.key = key;
    v.header.journalNumber = r.value(s("YEVMIYENO")).toDouble();
    v.header.department = r.value(s("BOLUM")).toDouble();
    v.header.workplace = r.value(s("ISYERI")).toDouble();
    v.header.documentNumber = r.value(s("BELGENO")).toDouble();
    v.header.date = r.value(s("FISTAR")).toDate();
    v.header.currency = r.value(s("DOVIZTURU")).toString();
    v.header.rate = r.value(s("DOVIZKUR")).toDouble();
    v.header.description = r.value(s("ACIKLAMA")).toString();
    v.header.amountInWords = r.value(s("Yaziile")).toString();
    v.header.userCode = r.value(s("KULLANICIKODU")).toDouble();
    v.header.userName = r.value(s("KULLANICIADI")).toString();
    v.changeCounter = r.value(s("SURUM"));
    for (const QVariantMap& l : db.rows(
             s("SELECT SIRA, HESAPKODU, HESAPADI, BORC, ALACAK, BORCDVZ, ALACAKDOVIZ, MIKTAR, DOVIZKURU, "
               "DOVIZTURU, YEVMIYENO, BOLUM, ISYERI, BELGENO, KULLANICIKODU, KULLANICIADI, ACIKLAMA, FFISTUR "
               "FROM muhasebefisdetay WHERE ") +
                 keyFilter() + s(" ORDER BY SIRA"),
             keyParams(key))) {
        VoucherLine line;
        line.sequence = l.value(s("SIRA")).toInt();
        line.account = l.value(s("HESAPKODU")).toString();
        line.accountName = l.value(s("HESAPADI")).toString();
        line.debit = l.value(s("BORC")).toDouble();
        line.credit = l.value(s("ALACAK")).toDouble();
        line.debitCurrency = l.value(s("BORCDVZ")).toDouble();
        line.creditCurrency = l.value(s("ALACAKDOVIZ")).toDouble();
        line.quantity = l.value(s("MIKTAR")).toDouble();
        line.rate = l.value(s("DOVIZKURU")).toDouble();
        line.currency = l.value(s("DOVIZTURU")).toString();
        line.journalNumber = l.value(s("YEVMIYENO")).toDouble();
        line.department = l.value(s("BOLUM")).toDouble();
        line.workplace = l.value(s("ISYERI")).toDouble();
        line.documentNumber = l.value(s("BELGENO")).toDouble();
        line.userCode = l.value(s("KULLANICIKODU")).toDouble();
        line.userName = l.value(s("KULLANICIADI")).toString();
        line.description = l.value(s("ACIKLAMA")).toString();
        line.stockDocumentKind = l.value(s("FFISTUR")).toDouble();
        v.lines.push_back(line);
    }
    return v;
}

// Saves a new voucher when loadedCounter is absent and changes a stored one when it is present.
// Rule violations come back as an outcome with a message and a line; a voucher changed or deleted
// meanwhile ends in an exception. Either way nothing is kept, because only the commit near the end
// makes the work permanent.
SaveOutcome saveVoucher(db::Database& db, const VoucherSave& save, std::vector<int>* sequences) {
    std::vector<int> kept;
    if (auto refusal = checkLines(save, kept))
        return *refusal;

    VoucherKey key = save.header.key;
    const JournalScope journal{key.company, key.period, key.periodCode};
    prepareJournal(db, journal);
    db::Transaction transaction(db);
    lockJournal(db, journal);
    // The year the voucher stood in, read after the lock: it is numbered again when the voucher leaves it.
    std::vector<QDate> years{save.header.date};
    if (save.loadedCounter)
        years.push_back(storedDate(db, key));
    // Locks the header before its lines and the accounts are touched. A header that has vanished,
    // or a counter other than the loaded one, means the window shows outdated data, and saving it
    // would overwrite another user's work.
    if (save.loadedCounter) {
        const auto stored = db::lockChangeCounter(db, s("muhasebefis"), keyMap(key));
        if (!stored)
            throw db::StaleWindow();
        db::requireUnchangedSince(*stored, *save.loadedCounter);
    }
    std::vector<PreparedLine> prepared;
    if (auto refusal = prepareLines(db, save, kept, prepared))
        return *refusal;  // rolled back: nothing of the save stays

    if (!save.loadedCounter) {
        const db::NumberSeries series{s("muhasebefis"),
                                      s("FISNO"),
                                      {{s("SIRKOD"), key.company},
                                       {s("DONEM"), key.period},
                                       {s("DONEMKODU"), key.periodCode},
                                       {s("FISTUR"), key.kind}}};
        // The header is inserted under a tried number, which may not be the one asked for, so the
        // result replaces key.number. All later statements must use key and not save.header.key,
        // or the lines would land under another voucher.
        key.number = static_cast<int>(db::insertAtOrNext(db, series, key.number, [&](double number) {
            VoucherKey tried = key;
            tried.number = static_cast<int>(number);
            insertHeader(db, tried, save.header);
        }));
    }

    // A new voucher's lines could only meet rows of a voucher deleted under the same key: none is left.
    const auto stored = lockStoredLines(db, key);
    Postings postings;
    std::vector<QVariantMap> archived;
    // A set, so a line listed twice for deletion is taken back from the chart only once. A
    // sequence that is not stored is skipped, as it has posted nothing.
    const std::set<int> deleted(save.deletedLines.begin(), save.deletedLines.end());
    std::vector<int> removed;
    for (int sequence : deleted) {
        const auto it = stored.find(sequence);
        if (it == stored.end())
            continue;
        postings.add(it->second.posted, -1);
        archived.push_back(archiveRow(key, it->second));
        removed.push_back(sequence);
    }
    db::forEachSlice(removed, 1, [&](const std::vector<int>& slice) {
        QVariantList params = keyParams(key);
        for (int sequence : slice) params << sequence;
        db.exec(s("DELETE FROM muhasebefisdetay WHERE ") + keyFilter() +
                    s(" AND SIRA IN (%1)").arg(placeholders(slice.size())),
                params);
    });

    // Starts above every stored and every submitted sequence, deleted ones included. With 1, 2 and
    // 3 stored and 2 being deleted, a new line becomes 4 and cannot collide with a row still
    // present.
    int next = stored.empty() ? 0 : stored.rbegin()->first;
    for (const PreparedLine& p : prepared) next = std::max(next, p.sequence);
    std::vector<VoucherLine> storedLines;
    for (PreparedLine& p : prepared) {
        const VoucherLine& l = *p.line;
        if (p.sequence <= 0 || deleted.count(p.sequence))
            p.sequence = ++next;
        // An existing line is changed by taking back its old posting and adding the new one.
        // Moving 100.00 from one account to another thus lowers the first and raises the second; a
        // new line finds nothing here and only adds.
        const auto it = stored.find(p.sequence);
        if (it != stored.end())
            postings.add(it->second.posted, -1);
        postings.add({l.account, moneyUnits(l.debit), moneyUnits(l.credit), moneyUnits(l.debitCurrency),
                      moneyUnits(l.creditCurrency), quantityUnits(l.quantity)},
                     1);
        storedLines.push_back(l);
    }
    postings.apply(db, key);
    // The header copy carries the number actually obtained, since lineValues takes the key of each
    // row from it.
    VoucherHeader stamped = save.header;
    stamped.key = key;
    writeLines(db, stamped, prepared);
    ledger::archiveDeletedLines(db, archived, {save.deletingUser, save.now});
    updateHeader(db, key, stamped, voucherTotals(storedLines), save.mark);
    // Runs after the header holds its new date. The number is read back afterwards, because the
    // one the window sent may no longer apply.
    numberJournalYears(db, journal, years);
    const double journalNumber =
        db.scalar(s("SELECT YEVMIYENO FROM muhasebefis WHERE ") + keyFilter(), keyParams(key)).toDouble();
    if (sequences) {
        // One entry for each line the caller passed, in the same order, with 0 for the empty rows
        // that were skipped. Lines stored as 1 and 2 around an empty row give {1, 0, 2}.
        sequences->assign(save.lines.size(), 0);
        for (const PreparedLine& p : prepared)
            (*sequences)[std::size_t(p.line - save.lines.data())] = p.sequence;
    }
    transaction.commit();

    SaveOutcome outcome;
    outcome.saved = true;
    outcome.number = key.number;
    outcome.journalNumber = journalNumber;
    return outcome;
}

// Removes a voucher with its postings, archiving each line. Returns false when the voucher is
// already gone, and throws when it has changed since it was loaded; neither path reaches the
// commit.
bool deleteVoucher(db::Database& db, const VoucherKey& key, const QVariant& loadedCounter,
                   const QString& userName, const QDateTime& now) {
    const JournalScope journal{key.company, key.period, key.periodCode};
    prepareJournal(db, journal);
    db::Transaction transaction(db);
    lockJournal(db, journal);
    // The date has to be read before the header is deleted, since the renumbering at the end needs
    // to know the year it belonged to.
    const QDate date = storedDate(db, key);
    const auto counter = db::lockChangeCounter(db, s("muhasebefis"), keyMap(key));
    if (!counter)
        return false;
    db::requireUnchangedSince(*counter, loadedCounter);
    const auto stored = lockStoredLines(db, key);
    Postings postings;
    std::vector<QVariantMap> archived;
    // Each line is taken back with the amounts found under lock, not with those the window shows,
    // so the chart loses exactly what these rows had put on it.
    for (const auto& [sequence, line] : stored) {
        postings.add(line.posted, -1);
        archived.push_back(archiveRow(key, line));
    }
    postings.apply(db, key);
    db.exec(s("DELETE FROM muhasebefisdetay WHERE ") + keyFilter(), keyParams(key));
    db.exec(s("DELETE FROM muhasebefis WHERE ") + keyFilter(), keyParams(key));
    ledger::archiveDeletedLines(db, archived, {userName, now});
    // Comes after the header row is deleted, so the voucher no longer takes part when its year is
    // numbered again, and before the commit, so both become visible together.
    numberJournalYears(db, journal, {date});
    transaction.commit();
    return true;
}

}  // namespace zitra::accounting
