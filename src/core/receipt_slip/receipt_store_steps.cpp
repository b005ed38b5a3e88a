// The steps of a receipt's save and the row pieces the store's deletions share with it.
#include "receipt_slip/receipt_store_steps.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/commit_in_doubt.h"
#include "money/money.h"
#include "money/rounding.h"
#include "receipt_slip/receipt_line_checks.h"
#include "receipt_slip/receipt_store.h"
#include "receipt_slip/slip_text.h"

namespace zitra::receipt_slip::store_steps {

namespace {

// The header values every line repeats.
void copyHeaderToLine(const ReceiptProfile& profile, const SlipActor& actor, const QVariantMap& header,
                      QVariantMap& line) {
    // Runs after lockStoredRows has settled FISNO, so the lines get the number the header is
    // stored under and not one proposed earlier.
    line.insert(QStringLiteral("SIRKOD"), actor.company);
    line.insert(QStringLiteral("FISTUR"), profile.documentType);
    static const QString repeated[] = {QStringLiteral("FISNO"), QStringLiteral("MAKBUZNO"),
                                       QStringLiteral("FISTAR"), QStringLiteral("KASAKODU"),
                                       QStringLiteral("DOVIZTURU")};
    for (const QString& column : repeated) line.insert(column, header.value(column));
    // The seller's number is called SATICINO in the header and SATICIKODU in the line. A missing
    // code becomes 0 instead of staying empty.
    line.insert(QStringLiteral("TGKODU"), header.value(QStringLiteral("TGKODU")).toDouble());
    line.insert(QStringLiteral("SATICIKODU"), header.value(QStringLiteral("SATICINO")).toDouble());
    static const QString shownNames[] = {QStringLiteral("KASAADI"), QStringLiteral("SATICIADI")};
    // The names are copied only if the header holds them, so a line keeps its own otherwise. The
    // columns repeated above are overwritten even when the header has no value for them.
    for (const QString& shown : shownNames) {
        if (const auto found = header.constFind(shown); found != header.cend())
            line.insert(shown, found->toString());
    }
    if (!profile.kindLineColumn.isEmpty())
        line.insert(profile.kindLineColumn, header.value(profile.kindColumn).toString());
    // These columns come after the fixed ones and can replace them.
    for (const QString& column : profile.headerToLines) line.insert(column, header.value(column));
    // An amount of -150 is written out as 150. TUTAR has been rounded by keepLinesWithAccount
    // before, so the words match the stored figure.
    if (profile.lineWords)
        line.insert(profile.lineWordsColumn,
                    profile.lineWords(std::abs(line.value(QStringLiteral("TUTAR")).toDouble())));
    // SIRAARTAN repeats the line number, so a line must have its final SIRA before this function
    // is called.
    if (profile.lineColumns.contains(QStringLiteral("SIRAARTAN")))
        line.insert(QStringLiteral("SIRAARTAN"), line.value(QStringLiteral("SIRA")));
    line.insert(QStringLiteral("USER"), actor.userCode);
}

void markSaved(const ReceiptProfile& profile, QVariantMap& line) {
    // The copies overwrite those of the last save, so lineChanged finds no difference in the line
    // afterwards.
    line.insert(savedCopies(profile, line));
}

// The header columns a command writes, the change counter with them.
QStringList writtenHeaderColumns(const ReceiptProfile& profile) {
    QStringList columns = profile.headerColumns;
    columns << QString::fromLatin1(db::kChangeCounterColumn);
    return columns;
}

// A stored side as the server compares it with "BORC" or "ALACAK": letter case and trailing spaces aside.
bool namesSide(const QVariant& stored, QLatin1String side) {
    // Stored "borc" with two spaces after it counts as "BORC"; a space in front makes it another
    // value.
    QString text = stored.toString();
    while (text.endsWith(u' ')) text.chop(1);
    return text.compare(side, Qt::CaseInsensitive) == 0;
}

// The same sums over the rows a save leaves, added one by one in the order the server keeps the rows (line
// number, account, running number), so they come out as the server's would.
LineSums sumsOf(std::vector<QVariantMap> rows) {
    // The account and the running number matter only where line numbers are equal. The order
    // counts because a sum of doubles can differ in its last bits with the order of adding, and
    // near half a cent that could round a header total the other way.
    const auto key = [](const QVariantMap& row) {
        return std::tuple{row.value(QStringLiteral("SIRA")).toDouble(),
                          row.value(QStringLiteral("FIRKOD")).toDouble(),
                          row.value(QStringLiteral("SIRAARTAN")).toDouble()};
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&key](const QVariantMap& a, const QVariantMap& b) { return key(a) < key(b); });
    // Rows of 100 on BORC, 40 on ALACAK and 5 with no side give a total of 145, a debit of 100 and
    // a credit of 40.
    LineSums sums;
    for (const QVariantMap& row : rows) {
        const QVariant amount = row.value(QStringLiteral("TUTAR"));
        const QVariant currencyAmount = row.value(QStringLiteral("DOVIZTUTAR"));
        // An empty amount counts for nothing, as the server's SUM passes it over.
        const auto add = [](double& sum, const QVariant& value) {
            if (!value.isNull())
                sum += value.toDouble();
        };
        add(sums.total, amount);
        add(sums.currencyTotal, currencyAmount);
        const QVariant side = row.value(QStringLiteral("TIPI"));
        if (namesSide(side, QLatin1String("BORC"))) {
            add(sums.debit, amount);
            add(sums.debitCurrency, currencyAmount);
        } else if (namesSide(side, QLatin1String("ALACAK"))) {
            add(sums.credit, amount);
            add(sums.creditCurrency, currencyAmount);
        }
    }
    return sums;
}

// The receipt's rows as a save's writes leave them: the stored ones but those deleted, those rewritten with
// the columns written (an empty value is not written), and the new ones.
std::vector<QVariantMap> rowsAfterSave(const ReceiptProfile& profile, const std::vector<QVariantMap>& before,
                                       const std::vector<QVariantMap>& deleted,
                                       const std::vector<QVariantMap>& rewritten,
                                       const std::vector<QVariantMap>& inserted) {
    // This is what sumsOf reads: three columns to order the rows, two amounts to add up and TIPI
    // to choose the side.
    static const QString summed[] = {QStringLiteral("SIRA"),       QStringLiteral("FIRKOD"),
                                     QStringLiteral("SIRAARTAN"),  QStringLiteral("TUTAR"),
                                     QStringLiteral("DOVIZTUTAR"), QStringLiteral("TIPI")};
    // The summed columns the member's lines hold, found once rather than in every row.
    std::vector<const QString*> held;
    for (const QString& column : summed)
        if (profile.lineColumns.contains(column))
            held.push_back(&column);
    const auto written = [&held](const QVariantMap& line, QVariantMap& row) {
        for (const QString* column : held)
            if (const auto found = line.constFind(*column); found != line.cend() && !found->isNull())
                row.insert(*column, *found);
    };
    std::set<double> gone;
    for (const QVariantMap& row : deleted) gone.insert(row.value(QStringLiteral("SIRA")).toDouble());
    std::map<double, const QVariantMap*> changed;
    for (const QVariantMap& line : rewritten) changed[line.value(QStringLiteral("SIRA")).toDouble()] = &line;
    std::vector<QVariantMap> rows;
    for (const QVariantMap& row : before) {
        const double sira = row.value(QStringLiteral("SIRA")).toDouble();
        if (gone.contains(sira))
            continue;
        // Rows in neither list stay as stored, such as lines this window does not know or those
        // keptAsStored left alone, so the header's total covers them too.
        rows.push_back(row);
        if (const auto found = changed.find(sira); found != changed.end())
            written(*found->second, rows.back());
    }
    for (const QVariantMap& line : inserted) {
        QVariantMap row;
        written(line, row);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Ten-thousandths of a 2-decimal amount, through the money's checked conversion: sums of these are exact.
qint64 tenThousandths(const QVariant& value) {
    // 12.34 gives 123400, and 12.344 gives the same because it is rounded to 2 decimals first.
    // Whole numbers let debit and credit be compared for equality.
    return money::checkedMoney(lineAmount(value), "Tutar").units();
}

// Every amount of the lines within what can be stored, and their totals (each side's of a two-sided slip):
// summed wider than a count, so a total beyond the range is refused instead of wrapped.
std::optional<SlipOutcome> amountsRefusal(const ReceiptProfile& profile, const std::vector<QVariantMap>& kept,
                                          const std::vector<int>& screenIndex) {
    // The limit is brought to the units of the totals, so that both can be compared directly.
    const __int128 limit = static_cast<__int128>(money::Money::kLimit) * money::Money::kUnitsPerOne;
    __int128 totals[3] = {0, 0, 0};  // debit, credit, a one-sided slip's all
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Each amount is tested here before tenThousandths converts it for the totals further
        // down.
        for (const auto& [column, caption] :
             {std::pair{"TUTAR", "Tutar"}, std::pair{"DOVIZTUTAR", "Döviz Tutarı"}})
            if (!money::Money::inRange(lineAmount(kept[i].value(s(column)))))
                return SlipOutcome::refused(card_form::figureOutOfRangeMessage(s(caption)), s(column),
                                            screenIndex[i]);
        const QString side = kept[i].value(s("TIPI")).toString();
        // On a two-sided slip a line that names neither side counts in no total here;
        // sidesRefusal, which runs afterwards, decides whether it may stand.
        const int at = !profile.sides.enabled            ? 2
                       : side == QLatin1String("BORC")   ? 0
                       : side == QLatin1String("ALACAK") ? 1
                                                         : -1;
        if (at >= 0)
            totals[at] += tenThousandths(kept[i].value(s("TUTAR")));
    }
    const char* const captions[3] = {"Borç Toplamı", "Alacak Toplamı", "Toplam Tutar"};
    // A total equal to the limit is refused as well, on either sign. Totals the profile does not
    // use stay 0 and pass.
    for (int k = 0; k < 3; ++k)
        if (totals[k] >= limit || totals[k] <= -limit)
            return SlipOutcome::refused(card_form::figureOutOfRangeMessage(s(captions[k])), s("DBGrid1"));
    return std::nullopt;
}

// The currency amount must be the amount at the rate, within 0.01; at rate 0 nothing agrees.
bool amountsAgree(const QVariantMap& line, double rate) {
    // A missing DOVIZKUR also reads as 0 and ends here, ahead of the division.
    if (rate == 0)
        return false;
    // A TUTAR of 100 at rate 32.5 expects 3.0769. A DOVIZTUTAR of 3.08 is off by 31
    // ten-thousandths and passes; 3.09 is off by 131 and does not.
    const long double expected =
        static_cast<long double>(line.value(s("TUTAR")).toDouble()) / static_cast<long double>(rate);
    const long double difference = std::fabs(line.value(s("DOVIZTUTAR")).toDouble() - expected);
    // Judged on ten-thousandths, so 0.01 itself (a figure stored in binary) passes.
    return money::roundScaled(difference * 10000.0L, money::RoundingMode::HalfEven) <= 100;
}

// The sides of two-sided lines: each line one of the two when it must be, the receipt not empty when it
// must not be, and the totals equal when they must balance.
std::optional<SlipOutcome> sidesRefusal(const ReceiptProfile& profile, const std::vector<QVariantMap>& kept,
                                        const std::vector<int>& screenIndex) {
    qint64 debit = 0;
    qint64 credit = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const QString side = kept[i].value(s("TIPI")).toString();
        // The side must match letter for letter here, unlike in namesSide, so "borc" from the
        // screen is refused. An empty side passes only where the profile requires none.
        if (side == QLatin1String("BORC"))
            debit += tenThousandths(kept[i].value(s("TUTAR")));
        else if (side == QLatin1String("ALACAK"))
            credit += tenThousandths(kept[i].value(s("TUTAR")));
        else if (profile.sides.sideRequired || !side.isEmpty())
            return SlipOutcome::refused(s("B/A Alanı BORÇ Yada ALACAK Şeklinde olmalıdır"), s("TIPI"),
                                        screenIndex[i]);
    }
    // Empty means that both totals are 0, which holds for a receipt without lines and also for one
    // whose lines all have amount 0.
    if (!profile.sides.emptyMessage.isEmpty() && debit == 0 && credit == 0)
        return SlipOutcome::refused(profile.sides.emptyMessage, s("DBGrid1"));
    // The totals are whole ten-thousandths, so unequal means a real difference and not a binary
    // remainder.
    if (profile.sides.mustBalance && debit != credit)
        return SlipOutcome::refused(s("Borç Alacak Toplamları Eşit Olmalıdır"), s("DBGrid1"));
    return std::nullopt;
}

// The line names the document its row was posted under (a paper's number as text, a receipt's as a number).
bool sameDocument(const QVariantMap& stored, const QVariantMap& line, const LedgerPosting& posting) {
    // As text "007" and "7" are two papers; as numbers they are the same receipt.
    const QVariant was = stored.value(posting.documentColumn);
    const QVariant now = line.value(posting.documentColumn);
    return posting.keyedBySlip ? was.toString() == now.toString() : was.toDouble() == now.toDouble();
}

// A stored line another slip moved on since: refused when the screen changed it, else kept as it stands.
// False when the line is free to be written.
bool keptAsStored(const ReceiptProfile& profile, const QVariantMap& stored, QVariantMap& line, int index) {
    if (!profile.linked.changeRefusal)
        return false;
    const QString refusal = profile.linked.changeRefusal(stored);
    if (refusal.isEmpty())
        return false;
    // The columns are compared as text, and the first one that differs ends the save with its name
    // and the line's place on the screen.
    for (const QString& column : profile.linked.guardedColumns)
        if (stored.value(column).toString() != line.value(column).toString())
            throw SlipRefusal(SlipOutcome::refused(refusal, column, index));
    // The stored row replaces the line as a whole, so changes in columns that are not guarded are
    // given up, and so are the header values just copied into it.
    line = stored;
    return true;
}

}  // namespace

// Gives an empty map when no row matches and the first row when several do. The condition becomes
// part of the SQL text and may end in FOR UPDATE, so the same function serves for reading and for
// locking; values belong in params.
QVariantMap readHeader(db::Database& db, const ReceiptProfile& profile, const QString& where,
                       const QVariantList& params) {
    const auto rows = db.rows(
        QStringLiteral("SELECT * FROM %1 WHERE ").arg(db::quoteIdentifier(profile.headerTable)) + where,
        params);
    return rows.empty() ? QVariantMap{} : rows.front();
}

// With lock the rows are held until the caller's transaction ends, so such a call belongs inside
// one.
std::vector<QVariantMap> storedLines(db::Database& db, const ReceiptProfile& profile, const QString& company,
                                     double fisno, bool lock) {
    return db.rows(
        QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? ORDER BY SIRA")
                .arg(db::quoteIdentifier(profile.lineTable)) +
            (lock ? QStringLiteral(" FOR UPDATE") : QString()),
        {company, profile.documentType, fisno});
}

// Gives the values the next save or comparison takes as last stored. Empty amounts and accounts
// turn into 0 here, so the copies can be compared as numbers.
QVariantMap savedCopies(const ReceiptProfile& profile, const QVariantMap& line) {
    QVariantMap copies;
    // A posting with no postedColumn keeps no copy of its account in the line.
    for (const LedgerPosting* posting : postingsOf(profile))
        if (!posting->postedColumn.isEmpty())
            copies.insert(posting->postedColumn, line.value(posting->accountColumn).toDouble());
    copies.insert(QStringLiteral("TLTEMP"), line.value(QStringLiteral("TUTAR")).toDouble());
    copies.insert(QStringLiteral("DOVTEMP"), line.value(QStringLiteral("DOVIZTUTAR")).toDouble());
    copies.insert(QStringLiteral("FIRKODTEMP"), line.value(QStringLiteral("FIRKOD")).toDouble());
    copies.insert(QStringLiteral("FIRADITEMP"), line.value(QStringLiteral("FIRADI")).toString());
    // SIRA goes along because a save can renumber a line; failedSave passes this map on, and the
    // stored number has to be found in it.
    copies.insert(QStringLiteral("SIRA"), line.value(QStringLiteral("SIRA")));
    return copies;
}

// Stored amounts are taken off with their sign turned: a line of 100 on account 7 adds a move of
// -100 for account 7. Title and code stay empty, as they are given only for lines that remain.
void addRemovals(std::vector<CardTotalsMove>& moves, const std::vector<QVariantMap>& storedLines) {
    for (const QVariantMap& stored : storedLines)
        moves.push_back({stored.value(s("FIRKOD")).toDouble(),
                         -stored.value(s("TUTAR")).toDouble(),
                         -stored.value(s("DOVIZTUTAR")).toDouble(),
                         {},
                         {}});
}

// Compares the change counter after the row is locked, so no other window can save between the
// check and the writes; the caller must have a transaction open. For a receipt not yet stored
// there is nothing to compare, and the result is whatever row holds that FISNO, or an empty map.
QVariantMap lockOwnHeader(db::Database& db, const ReceiptProfile& profile, const QString& company,
                          const Receipt& receipt, double fisno) {
    QVariantMap stored = readHeader(db, profile, s("SIRKOD = ? AND FISTUR = ? AND FISNO = ? FOR UPDATE"),
                                    {company, profile.documentType, fisno});
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    // A stored receipt whose row is gone was deleted elsewhere and counts as stale too; going on
    // would write it anew.
    if (receipt.stored &&
        (stored.isEmpty() || !db::unchangedSince(stored.value(counter), receipt.header.value(counter))))
        throw SlipRefusal(SlipOutcome::staleWindow());
    return stored;
}

LineSums storedSums(db::Database& db, const ReceiptProfile& profile, const QString& company, double fisno) {
    // The side sums are asked for only where the profile has sides. Without them the columns B,
    // BD, A and AD are not in the row and read as 0 below.
    const QString sides = profile.sides.enabled
                              ? s(", COALESCE(SUM(CASE WHEN TIPI = 'BORC' THEN TUTAR END), 0) AS B, "
                                  "COALESCE(SUM(CASE WHEN TIPI = 'BORC' THEN DOVIZTUTAR END), 0) AS BD, "
                                  "COALESCE(SUM(CASE WHEN TIPI = 'ALACAK' THEN TUTAR END), 0) AS A, "
                                  "COALESCE(SUM(CASE WHEN TIPI = 'ALACAK' THEN DOVIZTUTAR END), 0) AS AD")
                              : QString();
    // An aggregate without GROUP BY gives one row even when no line matches, so front() has a row
    // to return; COALESCE turns the NULL sums of that case into 0.
    const QVariantMap row =
        db.rows(QStringLiteral(
                    "SELECT COALESCE(SUM(TUTAR), 0) AS T, COALESCE(SUM(DOVIZTUTAR), 0) AS D%2 FROM %1 "
                    "WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?")
                    .arg(db::quoteIdentifier(profile.lineTable), sides),
                {company, profile.documentType, fisno})
            .front();
    const auto sum = [&row](const char* name) { return row.value(s(name)).toDouble(); };
    // The values fill LineSums by position, so their order has to follow its fields.
    return {sum("T"), sum("D"), sum("B"), sum("BD"), sum("A"), sum("AD")};
}

void writeHeaderTotals(db::Database& db, const ReceiptProfile& profile, const LineSums& sums,
                       QVariantMap& header) {
    // The finished sum is rounded once, which removes the binary remainder: 0.1 + 0.2 becomes
    // 0.30.
    const auto cents = [](double sum) { return money::roundHalfAwayFromZero(sum, 2); };
    // A two-sided header gets its four side totals and keeps TUTAR, DOVIZTUTAR and Yaziile as they
    // were.
    if (profile.sides.enabled) {
        header.insert(s("BORC"), cents(sums.debit));
        header.insert(s("BORCDVZ"), cents(sums.debitCurrency));
        header.insert(s("ALACAK"), cents(sums.credit));
        header.insert(s("ALACAKDVZ"), cents(sums.creditCurrency));
        return;
    }
    const double total = cents(sums.total);
    header.insert(s("TUTAR"), total);
    header.insert(s("DOVIZTUTAR"), cents(sums.currencyTotal));
    // The length of the words depends on the amount, so the text is fitted to the column before it
    // is stored.
    header.insert(s("Yaziile"),
                  db::fitToColumn(db, profile.headerTable, s("Yaziile"), receiptWords(std::abs(total))));
}

// Called when the rows are locked and before any of them is deleted. One line that may not go
// stops the whole command, as the throw leaves the transaction without a commit.
void refuseLockedDeletion(const ReceiptProfile& profile, const std::vector<QVariantMap>& storedLines) {
    if (!profile.linked.deleteRefusal)
        return;
    for (const QVariantMap& stored : storedLines) {
        const QString refusal = profile.linked.deleteRefusal(stored);
        if (!refusal.isEmpty())
            throw SlipRefusal(SlipOutcome::refused(refusal));
    }
}

SlipOutcome failure(const db::DbError& error) {
    return SlipOutcome::failedOn(error);
}

namespace {

const QString& counterColumn() {
    static const QString column = QString::fromLatin1(db::kChangeCounterColumn);
    return column;
}

// The header's totals from the rows the save leaves, and the save's own change counter.
void completeHeader(SaveRun& run) {
    // The sums are worked out in memory because a reserved header is written before its lines,
    // when storedSums would still find none. The lists of leaving, updated and inserted lines must
    // be complete by then, so this cannot run before sortKeptLines.
    writeHeaderTotals(run.db, run.profile,
                      sumsOf(rowsAfterSave(run.profile, run.before, run.leaving, run.updated, run.inserted)),
                      run.header);
    // The mark serves two ends: other windows holding the receipt become stale, and
    // settleUnansweredSave can find this row if the commit goes unanswered.
    run.header.insert(counterColumn(), run.receipt.saveMark);
}

// A stored line kept on the screen: the ledger rows of every posting whose values it changed go, and its
// card moves by the difference, or off the old account and onto the new one.
void sortStoredLine(SaveRun& run, const QVariantMap& old, QVariantMap& line) {
    const double account = line.value(QStringLiteral("FIRKOD")).toDouble();
    const double amount = line.value(QStringLiteral("TUTAR")).toDouble();
    const double currencyAmount = line.value(QStringLiteral("DOVIZTUTAR")).toDouble();
    const QString title = line.value(QStringLiteral("FIRADI")).toString();
    const double oldAccount = old.value(QStringLiteral("FIRKOD")).toDouble();
    // unposted runs parallel to postings. The old row is noted and not the new line, because the
    // ledger rows to remove were posted under the old values.
    for (std::size_t p = 0; p < run.postings.size(); ++p) {
        const QString& column = run.postings[p]->accountColumn;
        // The stored MAKBUZNO is compared with the number being saved, so a changed receipt number
        // removes the ledger rows of every stored line that is rewritten.
        if (run.postings[p]->rewrittenEachSave || oldAccount != account ||
            old.value(column).toDouble() != line.value(column).toDouble() ||
            sameDocument(old, line, *run.postings[p]) == false ||
            old.value(QStringLiteral("MAKBUZNO")).toDouble() != run.number)
            run.unposted[p].push_back(old);
    }
    // Moved from account 5 with 100 to account 8 with 120, the line takes 100 off account 5 and
    // puts 120 on account 8.
    if (oldAccount != account) {
        run.cardMoves.push_back({oldAccount,
                                 -old.value(QStringLiteral("TUTAR")).toDouble(),
                                 -old.value(QStringLiteral("DOVIZTUTAR")).toDouble(),
                                 {},
                                 {}});
        run.cardMoves.push_back({account, amount, currencyAmount, title, QStringLiteral("TG002")});
    } else {
        // On the same account only the difference moves: 100 changed to 120 adds 20, and an
        // unchanged amount adds 0.
        run.cardMoves.push_back({account, amount - old.value(QStringLiteral("TUTAR")).toDouble(),
                                 currencyAmount - old.value(QStringLiteral("DOVIZTUTAR")).toDouble(), title,
                                 QStringLiteral("TG003")});
    }
    // The copies must be in the line before it joins the list, since the list holds its own copy
    // and that one is written.
    markSaved(run.profile, line);
    run.updated.push_back(line);
}

}  // namespace

SaveRun startRun(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor, Receipt& receipt) {
    // The run gets a header of its own to complete; the receipt's header stays as the window gave
    // it until holdAsStored.
    SaveRun run{db, profile, actor, receipt, receipt.header};
    QVariantMap& header = run.header;
    header.insert(QStringLiteral("SIRKOD"), actor.company);
    header.insert(QStringLiteral("FISTUR"), profile.documentType);
    // toDate also catches a FISTAR that is present but holds no readable date.
    if (!header.value(QStringLiteral("FISTAR")).toDate().isValid())
        header.insert(QStringLiteral("FISTAR"), actor.now.date());
    header.insert(QStringLiteral("SIRKETADI"), actor.companyName);
    run.fisno = header.value(QStringLiteral("FISNO")).toDouble();
    run.number = header.value(QStringLiteral("MAKBUZNO")).toDouble();
    // proposedOnly and claimsReservation exclude each other, since the first needs a receipt that
    // is not stored and the second one that is.
    run.proposedOnly = !profile.reserveHeader && !receipt.stored;
    // This reads the counter the window holds. Whether the row on file still carries it is settled
    // later by the UPDATE in claimReservedHeader.
    run.claimsReservation =
        receipt.stored && receipt.header.value(counterColumn()).toLongLong() == kReservedCounter;
    return run;
}

std::optional<SlipOutcome> headerRefusal(const SaveRun& run) {
    const ReceiptProfile& profile = run.profile;
    const QVariantMap& header = run.header;
    // A header without KASAKODU reads as 0 and is refused like one where 0 was entered.
    if (profile.cashBoxRequired && header.value(QStringLiteral("KASAKODU")).toDouble() == 0)
        return SlipOutcome::refused(s("Kasa Adı Giriniz "), QStringLiteral("KASAKODU"));
    if (!profile.kindMissingMessage.isEmpty() &&
        header.value(profile.kindColumn).toString().trimmed().isEmpty())
        return SlipOutcome::refused(profile.kindMissingMessage, profile.kindColumn);
    // Both number refusals come without a text and name only the field. A printed number of 0 is
    // refused for a proposed receipt but let through for a stored one.
    if (run.fisno == 0)
        return SlipOutcome::refused({}, QStringLiteral("FISNO"));
    if (run.proposedOnly && run.number == 0)
        return SlipOutcome::refused({}, QStringLiteral("MAKBUZNO"));
    return std::nullopt;
}

void keepLinesWithAccount(SaveRun& run) {
    const std::vector<QVariantMap>& lines = run.receipt.lines;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        // An empty or unreadable account reads as 0, and the line is left out. kept and
        // screenIndex grow together: if the second of three lines has no account, kept[1] is the
        // third line and screenIndex[1] is 2, so a refusal still points at the right row of the
        // screen.
        if (lines[i].value(QStringLiteral("FIRKOD")).toDouble() != 0) {
            run.kept.push_back(lines[i]);
            run.screenIndex.push_back(i);
        }
    }
    // The amounts are rounded in the copies ahead of all checks, so the figures checked are the
    // figures stored.
    for (QVariantMap& line : run.kept) {
        line.insert(QStringLiteral("TUTAR"), lineAmount(line.value(QStringLiteral("TUTAR"))));
        line.insert(QStringLiteral("DOVIZTUTAR"), lineAmount(line.value(QStringLiteral("DOVIZTUTAR"))));
    }
}

std::optional<SlipOutcome> linesRefusal(const SaveRun& run) {
    const ReceiptProfile& profile = run.profile;
    const std::vector<QVariantMap>& kept = run.kept;
    const std::vector<int>& screenIndex = run.screenIndex;
    // No kept line exists to point at, so the refusal names the first row of the screen.
    if (profile.linesRequired && kept.empty())
        return SlipOutcome::refused(profile.titleMissingMessage, QStringLiteral("FIRADI"), 0);
    if (!profile.negativeAmountMessage.isEmpty())
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (kept[i].value(QStringLiteral("TUTAR")).toDouble() < 0 ||
                kept[i].value(QStringLiteral("DOVIZTUTAR")).toDouble() < 0)
                return SlipOutcome::refused(profile.negativeAmountMessage, QStringLiteral("TUTAR"),
                                            screenIndex[i]);
    // Has to come before the sides are added up, because sidesRefusal converts the amounts without
    // testing their range itself.
    if (const auto refusal = amountsRefusal(profile, kept, screenIndex))
        return *refusal;
    if (profile.sides.enabled) {
        if (const auto refusal = sidesRefusal(profile, kept, screenIndex))
            return *refusal;
    }
    std::set<double> bankAccounts;
    if (profile.bankCheck.enabled) {
        // The accounts are read once for all lines. This step runs outside the save's own try
        // block, so a database error is turned into an outcome here.
        try {
            bankAccounts = banksOnFile(run.db, run.actor.company, kept);
        } catch (const db::DbError& error) {
            return failure(error);
        }
    }
    // A profile's own checkLine replaces the checks of the next loop; the two loop conditions
    // exclude each other, so a line passes through one set only.
    for (std::size_t i = 0; i < kept.size() && profile.checkLine; ++i)
        if (auto refusal = profile.checkLine(profile, kept[i], screenIndex[i]))
            return *refusal;
    for (std::size_t i = 0; i < kept.size() && !profile.checkLine; ++i) {
        const QVariantMap& line = kept[i];
        // bankRefusal is asked twice, before and after the check of the title. Where several
        // things are wrong with a line, this order decides which message the user sees first.
        if (auto refusal = bankRefusal(profile.bankCheck, line, false, bankAccounts, screenIndex[i]))
            return *refusal;
        if (line.value(QStringLiteral("FIRADI")).toString().trimmed().isEmpty())
            return SlipOutcome::refused(profile.titleMissingMessage, QStringLiteral("FIRADI"),
                                        screenIndex[i]);
        if (auto refusal = bankRefusal(profile.bankCheck, line, true, bankAccounts, screenIndex[i]))
            return *refusal;
        // The amount is already rounded, so 0.004 has become 0 and is refused as missing.
        if (line.value(QStringLiteral("TUTAR")).toDouble() == 0)
            return SlipOutcome::refused(profile.amountMissingMessage, QStringLiteral("TUTAR"),
                                        screenIndex[i]);
        if (profile.rateAgreement &&
            !amountsAgree(line, run.header.value(QStringLiteral("DOVIZKUR")).toDouble()))
            return SlipOutcome::refused(s("Belirtilen TL tutarı ile Dövizin TL Tutarı uyuşmuyor!"),
                                        QStringLiteral("DOVIZTUTAR"), screenIndex[i]);
    }
    return std::nullopt;
}

std::optional<SlipOutcome> numberRefusal(const SaveRun& run) {
    // A reservation being claimed skips this query: if another receipt carries the printed number, the
    // header's UPDATE fails on the unique key, and claimReservedHeader looks into an UPDATE that matched no
    // row.
    if (!run.claimsReservation &&
        numberTaken(run.db, run.profile, run.actor.company, run.number, run.proposedOnly ? -1 : run.fisno))
        return SlipOutcome::refused(numberTakenMessage(run.number), QStringLiteral("MAKBUZNO"));
    return std::nullopt;
}

void lockStoredRows(SaveRun& run) {
    const ReceiptProfile& profile = run.profile;
    const QString& company = run.actor.company;
    if (run.proposedOnly) {
        // Reads with FOR UPDATE, so a header found under the proposed number cannot change while
        // this save decides.
        const bool taken =
            !readHeader(run.db, profile, s("SIRKOD = ? AND FISTUR = ? AND FISNO = ? FOR UPDATE"),
                        {company, profile.documentType, run.fisno})
                 .isEmpty();
        // If 15 was proposed and another window has stored a receipt 15 since, this one moves on
        // to the next free number. The header gets it at once, because the lines copy FISNO from
        // there.
        if (taken || run.fisno <= 0) {
            run.fisno = nextFisno(run.db, profile, company);
            run.header.insert(QStringLiteral("FISNO"), run.fisno);
            run.receipt.lastLineNumber = 0;
        }
    }
    // A reservation is not read here: the conditional UPDATE in claimReservedHeader checks and
    // locks the row in one statement. storedHeader stays empty in that case.
    if (!run.claimsReservation)
        run.storedHeader = lockOwnHeader(run.db, profile, company, run.receipt, run.fisno);
    run.highest = run.receipt.lastLineNumber;
    // Only a save stores lines, and each save writes its own counter: a header that still holds the
    // reservation's counter has no lines to read.
    const bool neverSaved =
        run.claimsReservation || (!run.storedHeader.isEmpty() &&
                                  run.storedHeader.value(counterColumn()).toLongLong() == kReservedCounter);
    if (!neverSaved)
        run.before = storedLines(run.db, profile, company, run.fisno, true);
    // The rows are kept by whole line number for the lookups of the next steps. highest also
    // covers lines this window has never seen, so a number counted up from it is not in use on
    // file.
    for (const QVariantMap& row : run.before) {
        run.stored.insert(row.value(QStringLiteral("SIRA")).toLongLong(), row);
        run.highest = std::max(run.highest, row.value(QStringLiteral("SIRA")).toDouble());
    }
}

void takeLeavingLines(SaveRun& run) {
    // Must run before sortKeptLines: it takes the leaving lines out of stored and sets up postings
    // and unposted, to which sortStoredLine adds.
    std::set<double> onScreen;
    for (const QVariantMap& line : run.kept) onScreen.insert(line.value(QStringLiteral("SIRA")).toDouble());
    for (double known : run.receipt.knownLines) {
        if (!onScreen.contains(known) && run.stored.contains(static_cast<qlonglong>(known)))
            run.leaving.push_back(run.stored.take(static_cast<qlonglong>(known)));
    }
    refuseLockedDeletion(run.profile, run.leaving);
    addRemovals(run.cardMoves, run.leaving);
    run.postings = postingsOf(run.profile);
    // Each posting starts with all the leaving lines, since a deleted line loses its rows in every
    // ledger.
    run.unposted.assign(run.postings.size(), run.leaving);
}

void sortKeptLines(SaveRun& run) {
    for (std::size_t i = 0; i < run.kept.size(); ++i) {
        QVariantMap& line = run.kept[i];
        double sira = line.value(QStringLiteral("SIRA")).toDouble();
        // A line number another window stored meanwhile belongs to that window's line: this line takes the
        // next free number.
        if (sira == 0 ||
            (run.stored.contains(static_cast<qlonglong>(sira)) && !run.receipt.knownLines.contains(sira))) {
            sira = ++run.highest;
            line.insert(QStringLiteral("SIRA"), sira);
        }
        // Comes after the numbering, since the header values copied include a repeat of SIRA for
        // profiles that hold SIRAARTAN.
        copyHeaderToLine(run.profile, run.actor, run.header, line);
        // Set before the line is compared and its card move reckoned, so both use the same
        // currency amount as the row written.
        if (run.profile.localCurrencyOnly)
            line.insert(QStringLiteral("DOVIZTUTAR"), line.value(QStringLiteral("TUTAR")));
        // Looked up by the final number. A line just renumbered lies above everything stored, is
        // not found and therefore counts as new.
        const auto found = run.stored.constFind(static_cast<qlonglong>(sira));
        // A line kept as stored moves no card total and is not rewritten, but it stays in kept, so
        // the receipt shows the stored row after the save.
        if (found != run.stored.cend() && keptAsStored(run.profile, *found, line, run.screenIndex[i]))
            continue;
        if (found != run.stored.cend()) {
            sortStoredLine(run, *found, line);
        } else {
            // Nothing of a new line is on its card yet, so the full amounts move and not a
            // difference.
            run.cardMoves.push_back({line.value(QStringLiteral("FIRKOD")).toDouble(),
                                     line.value(QStringLiteral("TUTAR")).toDouble(),
                                     line.value(QStringLiteral("DOVIZTUTAR")).toDouble(),
                                     line.value(QStringLiteral("FIRADI")).toString(),
                                     QStringLiteral("TG002")});
            markSaved(run.profile, line);
            run.inserted.push_back(line);
        }
    }
}

void claimReservedHeader(SaveRun& run) {
    if (!run.claimsReservation)
        return;
    completeHeader(run);
    // The UPDATE matches only while the row still carries the reservation's counter, so a header
    // saved or removed elsewhere gives 0 rows and not an overwrite. In that case the printed
    // number is looked up to choose between the message of a number in use and that of a stale
    // window. Once matched, the row stays locked until the transaction ends.
    if (updateKeyedWhere(run.db, run.profile.headerTable, writtenHeaderColumns(run.profile), run.header,
                         headerKeyColumns(), db::quoteIdentifier(counterColumn()) + s(" = ?"),
                         {kReservedCounter}) == 0)
        throw SlipRefusal(
            numberTaken(run.db, run.profile, run.actor.company, run.number, run.fisno)
                ? SlipOutcome::refused(numberTakenMessage(run.number), QStringLiteral("MAKBUZNO"))
                : SlipOutcome::staleWindow());
}

void writeLines(SaveRun& run) {
    db::Database& db = run.db;
    const ReceiptProfile& profile = run.profile;
    const QString& company = run.actor.company;
    moveCardTotals(db, profile, company, run.cardMoves);
    // unposted[p] belongs to postings[p]. The old ledger rows go before postLedgerRows writes at
    // the end; the other way round, a removal could take off rows just posted.
    for (std::size_t p = 0; p < run.postings.size(); ++p)
        removePostedRows(db, profile, *run.postings[p], company, run.unposted[p]);
    if (!run.leaving.empty()) {
        // The bin copies are made from the rows read under lock, ahead of the deletion of those
        // rows.
        copyToBin(db, profile, run.actor, run.leaving, true);
        std::vector<double> numbers;
        for (const QVariantMap& line : run.leaving)
            numbers.push_back(line.value(QStringLiteral("SIRA")).toDouble());
        deleteLines(db, profile, company, run.fisno, numbers);
    }
    updateRows(db, profile.lineTable, profile.lineColumns, run.updated, lineKeyColumns());
    insertRows(db, profile.lineTable, profile.lineColumns, run.inserted);
    // Runs when the line rows are written but the ledger rows are not, and gets the lines as they
    // stand now along with the rows as they were before the save.
    if (profile.linked.saved)
        profile.linked.saved(db, profile, run.actor, run.kept, run.before);
    // Collected from the inserted lines after any renumbering, so these are the numbers the rows
    // carry on file.
    std::set<double> newLines;
    for (const QVariantMap& line : run.inserted)
        newLines.insert(line.value(QStringLiteral("SIRA")).toDouble());
    postLedgerRows(db, profile, run.actor, run.header, run.kept, newLines);
}

void writeHeader(SaveRun& run) {
    if (run.claimsReservation)
        return;
    completeHeader(run);
    // An empty storedHeader means no row had this FISNO when it was looked up, as for a receipt
    // with proposed numbers. If another window inserts the same key in between, the database
    // refuses this INSERT and failedSave answers it.
    if (run.storedHeader.isEmpty())
        insertPresent(run.db, run.profile.headerTable, writtenHeaderColumns(run.profile), run.header);
    else
        updateKeyed(run.db, run.profile.headerTable, writtenHeaderColumns(run.profile), run.header,
                    headerKeyColumns());
}

SlipOutcome failedSave(const SaveRun& run, const db::DbError& error) {
    // Covers a number taken after numberRefusal had looked, and a reservation whose check was left
    // to the unique key.
    if (error.isDuplicateKey())
        return SlipOutcome::refused(numberTakenMessage(run.number), QStringLiteral("MAKBUZNO"));
    SlipOutcome outcome = failure(error);
    if (outcome.commitInDoubt)
        for (std::size_t i = 0; i < run.kept.size(); ++i)
            outcome.writtenLines.emplace(
                run.receipt.lines[std::size_t(run.screenIndex[i])].value(QStringLiteral("SIRA")).toDouble(),
                savedCopies(run.profile, run.kept[i]));
    return outcome;
}

void holdAsStored(SaveRun& run) {
    Receipt& receipt = run.receipt;
    receipt.header = run.header;
    receipt.stored = true;
    // Lines without an account leave the screen with this, and renumbered lines appear under their
    // new numbers.
    receipt.lines = run.kept;
    // Rebuilt from the kept lines: deleted numbers drop out, and stored lines this window never
    // showed stay unknown, so its next save leaves them alone.
    receipt.knownLines.clear();
    for (const QVariantMap& line : run.kept) {
        receipt.knownLines.insert(line.value(QStringLiteral("SIRA")).toDouble());
        // The number only rises, so a number handed out earlier for a line since dropped is not
        // used again.
        receipt.lastLineNumber =
            std::max(receipt.lastLineNumber, line.value(QStringLiteral("SIRA")).toDouble());
    }
}

}  // namespace zitra::receipt_slip::store_steps
