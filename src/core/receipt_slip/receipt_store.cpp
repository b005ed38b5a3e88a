#include "receipt_slip/receipt_store.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

#include "card_form/invalid_number.h"
#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/commit_in_doubt.h"
#include "db/header_reservation.h"
#include "db/held_rows.h"
#include "db/numbering.h"
#include "db/row_probe.h"
#include "db/transaction.h"
#include "money/money.h"
#include "money/rounding.h"
#include "receipt_slip/receipt_line_checks.h"
#include "receipt_slip/receipt_postings.h"
#include "receipt_slip/slip_text.h"
#include "session/delete_question.h"
#include "session/prompter.h"
#include "text/amount_to_words.h"

namespace zitra::receipt_slip {

namespace {

QString table(const QString& name) {
    return db::quoteIdentifier(name);
}

QVariantMap readHeader(db::Database& db, const ReceiptProfile& profile, const QString& where,
                       const QVariantList& params) {
    const auto rows =
        db.rows(QStringLiteral("SELECT * FROM %1 WHERE ").arg(table(profile.headerTable)) + where, params);
    return rows.empty() ? QVariantMap{} : rows.front();
}

std::vector<QVariantMap> storedLines(db::Database& db, const ReceiptProfile& profile, const QString& company,
                                     double fisno, bool lock) {
    return db.rows(
        QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? ORDER BY SIRA")
                .arg(table(profile.lineTable)) +
            (lock ? QStringLiteral(" FOR UPDATE") : QString()),
        {company, profile.documentType, fisno});
}

Receipt receiptFrom(db::Database& db, const ReceiptProfile& profile, const QString& company,
                    QVariantMap header) {
    Receipt receipt;
    receipt.stored = true;
    receipt.header = std::move(header);
    receipt.lines = storedLines(db, profile, company, receipt.header.value(s("FISNO")).toDouble(), false);
    for (const QVariantMap& line : receipt.lines) {
        const double number = line.value(s("SIRA")).toDouble();
        receipt.knownLines.insert(number);
        receipt.lastLineNumber = std::max(receipt.lastLineNumber, number);
    }
    return receipt;
}

// The header values every line repeats.
void copyHeaderToLine(const ReceiptProfile& profile, const SlipActor& actor, const QVariantMap& header,
                      QVariantMap& line) {
    line.insert(QStringLiteral("SIRKOD"), actor.company);
    line.insert(QStringLiteral("FISTUR"), profile.documentType);
    static const QString repeated[] = {QStringLiteral("FISNO"), QStringLiteral("MAKBUZNO"),
                                       QStringLiteral("FISTAR"), QStringLiteral("KASAKODU"),
                                       QStringLiteral("DOVIZTURU")};
    for (const QString& column : repeated) line.insert(column, header.value(column));
    line.insert(QStringLiteral("TGKODU"), header.value(QStringLiteral("TGKODU")).toDouble());
    line.insert(QStringLiteral("SATICIKODU"), header.value(QStringLiteral("SATICINO")).toDouble());
    static const QString shownNames[] = {QStringLiteral("KASAADI"), QStringLiteral("SATICIADI")};
    for (const QString& shown : shownNames) {
        if (const auto found = header.constFind(shown); found != header.cend())
            line.insert(shown, found->toString());
    }
    if (!profile.kindLineColumn.isEmpty())
        line.insert(profile.kindLineColumn, header.value(profile.kindColumn).toString());
    for (const QString& column : profile.headerToLines) line.insert(column, header.value(column));
    if (profile.lineWords)
        line.insert(profile.lineWordsColumn,
                    profile.lineWords(std::abs(line.value(QStringLiteral("TUTAR")).toDouble())));
    if (profile.lineColumns.contains(QStringLiteral("SIRAARTAN")))
        line.insert(QStringLiteral("SIRAARTAN"), line.value(QStringLiteral("SIRA")));
    line.insert(QStringLiteral("USER"), actor.userCode);
}

// The saved copies a line is stored with, and its number: what the next save and the close compare with.
QVariantMap savedCopies(const ReceiptProfile& profile, const QVariantMap& line) {
    QVariantMap copies;
    for (const LedgerPosting* posting : postingsOf(profile))
        if (!posting->postedColumn.isEmpty())
            copies.insert(posting->postedColumn, line.value(posting->accountColumn).toDouble());
    copies.insert(QStringLiteral("TLTEMP"), line.value(QStringLiteral("TUTAR")).toDouble());
    copies.insert(QStringLiteral("DOVTEMP"), line.value(QStringLiteral("DOVIZTUTAR")).toDouble());
    copies.insert(QStringLiteral("FIRKODTEMP"), line.value(QStringLiteral("FIRKOD")).toDouble());
    copies.insert(QStringLiteral("FIRADITEMP"), line.value(QStringLiteral("FIRADI")).toString());
    copies.insert(QStringLiteral("SIRA"), line.value(QStringLiteral("SIRA")));
    return copies;
}

void markSaved(const ReceiptProfile& profile, QVariantMap& line) {
    line.insert(savedCopies(profile, line));
}

// Card moves that take stored lines off their accounts; a missing card is passed over.
void addRemovals(std::vector<CardTotalsMove>& moves, const std::vector<QVariantMap>& storedLines) {
    for (const QVariantMap& stored : storedLines)
        moves.push_back({stored.value(s("FIRKOD")).toDouble(),
                         -stored.value(s("TUTAR")).toDouble(),
                         -stored.value(s("DOVIZTUTAR")).toDouble(),
                         {},
                         {}});
}

// Everything of the stored lines but their card totals: ledger rows, recycle-bin copies, the rows.
void takeOff(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor, double fisno,
             const std::vector<QVariantMap>& storedLines, bool lineDeletion) {
    if (storedLines.empty())
        return;
    removeLedgerRows(db, profile, actor.company, storedLines);
    copyToBin(db, profile, actor, storedLines, lineDeletion);
    std::vector<double> numbers;
    for (const QVariantMap& stored : storedLines) numbers.push_back(stored.value(s("SIRA")).toDouble());
    deleteLines(db, profile, actor.company, fisno, numbers);
}

// The receipt's header locked for a command of this window: refused when another window changed or deleted
// it since this one loaded or reserved it.
QVariantMap lockOwnHeader(db::Database& db, const ReceiptProfile& profile, const QString& company,
                          const Receipt& receipt, double fisno) {
    QVariantMap stored = readHeader(db, profile, s("SIRKOD = ? AND FISTUR = ? AND FISNO = ? FOR UPDATE"),
                                    {company, profile.documentType, fisno});
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    if (receipt.stored &&
        (stored.isEmpty() || !db::unchangedSince(stored.value(counter), receipt.header.value(counter))))
        throw SlipRefusal(SlipOutcome::staleWindow());
    return stored;
}

// The header columns a command writes, the change counter with them.
QStringList writtenHeaderColumns(const ReceiptProfile& profile) {
    QStringList columns = profile.headerColumns;
    columns << QString::fromLatin1(db::kChangeCounterColumn);
    return columns;
}

// What the header's totals come from: the amounts of the receipt's stored lines, all of them and by side.
struct LineSums {
    double total = 0, currencyTotal = 0;
    double debit = 0, debitCurrency = 0;    // the lines of the side "BORC"
    double credit = 0, creditCurrency = 0;  // of "ALACAK"
};

// The sums of the receipt's stored lines, added up by the server.
LineSums storedSums(db::Database& db, const ReceiptProfile& profile, const QString& company, double fisno) {
    const QString sides = profile.sides.enabled
                              ? s(", COALESCE(SUM(CASE WHEN TIPI = 'BORC' THEN TUTAR END), 0) AS B, "
                                  "COALESCE(SUM(CASE WHEN TIPI = 'BORC' THEN DOVIZTUTAR END), 0) AS BD, "
                                  "COALESCE(SUM(CASE WHEN TIPI = 'ALACAK' THEN TUTAR END), 0) AS A, "
                                  "COALESCE(SUM(CASE WHEN TIPI = 'ALACAK' THEN DOVIZTUTAR END), 0) AS AD")
                              : QString();
    const QVariantMap row =
        db.rows(QStringLiteral(
                    "SELECT COALESCE(SUM(TUTAR), 0) AS T, COALESCE(SUM(DOVIZTUTAR), 0) AS D%2 FROM %1 "
                    "WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?")
                    .arg(table(profile.lineTable), sides),
                {company, profile.documentType, fisno})
            .front();
    const auto sum = [&row](const char* name) { return row.value(s(name)).toDouble(); };
    return {sum("T"), sum("D"), sum("B"), sum("BD"), sum("A"), sum("AD")};
}

// A stored side as the server compares it with "BORC" or "ALACAK": letter case and trailing spaces aside.
bool namesSide(const QVariant& stored, QLatin1String side) {
    QString text = stored.toString();
    while (text.endsWith(u' ')) text.chop(1);
    return text.compare(side, Qt::CaseInsensitive) == 0;
}

// The same sums over the rows a save leaves, added one by one in the order the server keeps the rows (line
// number, account, running number), so they come out as the server's would.
LineSums sumsOf(std::vector<QVariantMap> rows) {
    const auto key = [](const QVariantMap& row) {
        return std::tuple{row.value(QStringLiteral("SIRA")).toDouble(),
                          row.value(QStringLiteral("FIRKOD")).toDouble(),
                          row.value(QStringLiteral("SIRAARTAN")).toDouble()};
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&key](const QVariantMap& a, const QVariantMap& b) { return key(a) < key(b); });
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

// Header totals and words follow the lines stored.
void writeHeaderTotals(db::Database& db, const ReceiptProfile& profile, const LineSums& sums,
                       QVariantMap& header) {
    const auto cents = [](double sum) { return money::roundHalfAwayFromZero(sum, 2); };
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
    header.insert(s("Yaziile"),
                  db::fitToColumn(db, profile.headerTable, s("Yaziile"), receiptWords(std::abs(total))));
}

// Ten-thousandths of a 2-decimal amount, through the money's checked conversion: sums of these are exact.
qint64 tenThousandths(const QVariant& value) {
    return money::checkedMoney(lineAmount(value), "Tutar").units();
}

// Every amount of the lines within what can be stored, and their totals (each side's of a two-sided slip):
// summed wider than a count, so a total beyond the range is refused instead of wrapped.
std::optional<SlipOutcome> amountsRefusal(const ReceiptProfile& profile, const std::vector<QVariantMap>& kept,
                                          const std::vector<int>& screenIndex) {
    const __int128 limit = static_cast<__int128>(money::Money::kLimit) * money::Money::kUnitsPerOne;
    __int128 totals[3] = {0, 0, 0};  // debit, credit, a one-sided slip's all
    for (std::size_t i = 0; i < kept.size(); ++i) {
        for (const auto& [column, caption] :
             {std::pair{"TUTAR", "Tutar"}, std::pair{"DOVIZTUTAR", "Döviz Tutarı"}})
            if (!money::Money::inRange(lineAmount(kept[i].value(s(column)))))
                return SlipOutcome::refused(card_form::figureOutOfRangeMessage(s(caption)), s(column),
                                            screenIndex[i]);
        const QString side = kept[i].value(s("TIPI")).toString();
        const int at = !profile.sides.enabled            ? 2
                       : side == QLatin1String("BORC")   ? 0
                       : side == QLatin1String("ALACAK") ? 1
                                                         : -1;
        if (at >= 0)
            totals[at] += tenThousandths(kept[i].value(s("TUTAR")));
    }
    const char* const captions[3] = {"Borç Toplamı", "Alacak Toplamı", "Toplam Tutar"};
    for (int k = 0; k < 3; ++k)
        if (totals[k] >= limit || totals[k] <= -limit)
            return SlipOutcome::refused(card_form::figureOutOfRangeMessage(s(captions[k])), s("DBGrid1"));
    return std::nullopt;
}

// The currency amount must be the amount at the rate, within 0.01; at rate 0 nothing agrees.
bool amountsAgree(const QVariantMap& line, double rate) {
    if (rate == 0)
        return false;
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
        if (side == QLatin1String("BORC"))
            debit += tenThousandths(kept[i].value(s("TUTAR")));
        else if (side == QLatin1String("ALACAK"))
            credit += tenThousandths(kept[i].value(s("TUTAR")));
        else if (profile.sides.sideRequired || !side.isEmpty())
            return SlipOutcome::refused(s("B/A Alanı BORÇ Yada ALACAK Şeklinde olmalıdır"), s("TIPI"),
                                        screenIndex[i]);
    }
    if (!profile.sides.emptyMessage.isEmpty() && debit == 0 && credit == 0)
        return SlipOutcome::refused(profile.sides.emptyMessage, s("DBGrid1"));
    if (profile.sides.mustBalance && debit != credit)
        return SlipOutcome::refused(s("Borç Alacak Toplamları Eşit Olmalıdır"), s("DBGrid1"));
    return std::nullopt;
}

// The line names the document its row was posted under (a paper's number as text, a receipt's as a number).
bool sameDocument(const QVariantMap& stored, const QVariantMap& line, const LedgerPosting& posting) {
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
    for (const QString& column : profile.linked.guardedColumns)
        if (stored.value(column).toString() != line.value(column).toString())
            throw SlipRefusal(SlipOutcome::refused(refusal, column, index));
    line = stored;
    return true;
}

// Stored lines about to be deleted: refused at the first one another slip moved on since.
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

bool mayDelete(const SlipActor& actor) {
    return session::mayDeleteRecords(actor.role);
}

// The change counter a reservation writes. Every save writes a counter of its own (db::saveMark, never this
// one), so a header still holding this one was written by no save: a stored receipt whose lines were all
// removed, or a header another writer stored, is never taken for a reservation.
constexpr qlonglong kReservedCounter = -1;

// The counter a line's deletion writes over the stored one; a reservation's counts as 0.
QVariant raisedCounter(const QVariant& stored) {
    return db::nextChangeCounter(stored.toLongLong() == kReservedCounter ? QVariant(0) : stored);
}

// The frame's headers as the program's held rows know them.
db::HeldTables heldTablesOf(const ReceiptProfile& profile) {
    return {
        profile.headerTable, profile.lineTable,
        QStringLiteral("%1 = %2").arg(QString::fromLatin1(db::kChangeCounterColumn)).arg(kReservedCounter)};
}

}  // namespace

SlipOutcome SlipOutcome::failedOn(const db::DbError& error) {
    SlipOutcome outcome = failed(error.message());
    outcome.commitInDoubt = db::isCommitInDoubt(error);
    return outcome;
}

SlipOutcome SlipOutcome::staleWindow() {
    SlipOutcome outcome = refused(db::staleWindowMessage());
    outcome.title = db::staleWindowTitle();
    return outcome;
}

QString numberTakenMessage(double number) {
    return numberText(number) + s("    Nolu Belge Daha Önce Kullanılmıştır");
}

double lineAmount(const QVariant& value) {
    return money::roundHalfAwayFromZero(value.toDouble(), 2);
}

QString receiptWords(double amount) {
    try {
        const text::AmountWords words = text::AmountToWordParts(amount);
        return words.lira + s(" TL  ") + words.cents + s(" KR");
    } catch (const std::invalid_argument&) {
        return {};  // beyond what can be written out in words; the figures still stand
    }
}

bool lineChanged(const QVariantMap& line) {
    return lineAmount(line.value(s("TUTAR"))) != lineAmount(line.value(s("TLTEMP"))) ||
           line.value(s("FIRKOD")).toDouble() != line.value(s("FIRKODTEMP")).toDouble();
}

bool sideLineChanged(const QVariantMap& line) {
    return lineAmount(line.value(s("BORC"))) != lineAmount(line.value(s("BORCTEMP"))) ||
           lineAmount(line.value(s("ALACAK"))) != lineAmount(line.value(s("ALACAKTEMP"))) ||
           line.value(s("HESAPKODU")).toString() != line.value(s("HESAPKODUTEMP")).toString();
}

Receipt startReceipt(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                     QVariantMap header) {
    if (profile.store.start)
        return profile.store.start(db, profile, actor, std::move(header));
    header.insert(s("USER"), actor.userCode);
    if (!header.value(s("FISTAR")).isValid())
        header.insert(s("FISTAR"), actor.now.date());
    if (!profile.reserveHeader) {
        header.insert(s("SIRKOD"), actor.company);
        header.insert(s("FISTUR"), profile.documentType);
        header.insert(s("FISNO"), nextFisno(db, profile, actor.company));
        header.insert(s("MAKBUZNO"), nextReceiptNumber(db, profile, actor.company));
        Receipt receipt;
        receipt.header = header;
        appendLine(db, profile, receipt);
        return receipt;
    }
    QVariantMap row;
    for (const QString& column : profile.headerColumns) {
        if (!header.value(column).isNull())
            row.insert(column, header.value(column));
    }
    row.insert(s("SIRKOD"), actor.company);
    row.insert(s("FISTUR"), profile.documentType);
    row.insert(QString::fromLatin1(db::kChangeCounterColumn), kReservedCounter);
    // The header is held by the program while its window is open: headers a program that died left behind
    // are taken away first, and their numbers are free again.
    auto& book = db::HeldRows::of(db);
    book.removeOrphans(db, heldTablesOf(profile), actor.company, profile.documentType);
    double receiptNumber = 0;
    const double fisno = book.reserve(
        db, profile.headerTable, actor.company, profile.documentType, 0, actor.owner, [&](double free) {
            // A receipt number another user took first moves on with the next try, as the header number does.
            receiptNumber = std::max(nextReceiptNumber(db, profile, actor.company), receiptNumber + 1);
            row.insert(s("FISNO"), free);
            row.insert(s("MAKBUZNO"), receiptNumber);
            db::insertRow(db, profile.headerTable, row.keys(), row);
        });
    row.insert(s("FISNO"), fisno);
    for (auto it = row.cbegin(); it != row.cend(); ++it) header.insert(it.key(), it.value());
    Receipt receipt;
    receipt.stored = true;
    receipt.header = header;
    appendLine(db, profile, receipt);
    return receipt;
}

double nextFisno(db::Database& db, const ReceiptProfile& profile, const QString& company) {
    return db::nextNumber(
        db, {profile.headerTable, s("FISNO"), {{s("SIRKOD"), company}, {s("FISTUR"), profile.documentType}}});
}

double nextReceiptNumber(db::Database& db, const ReceiptProfile& profile, const QString& company) {
    db::NumberSeries series{profile.headerTable, s("MAKBUZNO"), {{s("SIRKOD"), company}}};
    if (!profile.numberOverCompany)
        series.scope.emplace_back(s("FISTUR"), profile.documentType);
    return db::nextNumber(db, series);
}

std::optional<Receipt> loadReceipt(db::Database& db, const ReceiptProfile& profile, const QString& company,
                                   double fisno) {
    QVariantMap header = readHeader(db, profile, s("SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                                    {company, profile.documentType, fisno});
    if (header.isEmpty())
        return std::nullopt;
    return receiptFrom(db, profile, company, std::move(header));
}

std::optional<Receipt> loadReceiptByNumber(db::Database& db, const ReceiptProfile& profile,
                                           const QString& company, double number) {
    QVariantMap header = readHeader(db, profile, s("SIRKOD = ? AND FISTUR = ? AND MAKBUZNO = ?"),
                                    {company, profile.documentType, number});
    if (header.isEmpty())
        return std::nullopt;
    return receiptFrom(db, profile, company, std::move(header));
}

QVariantMap& appendLine(db::Database& db, const ReceiptProfile& profile, Receipt& receipt) {
    double highest = receipt.lastLineNumber;
    for (const QVariantMap& line : receipt.lines)
        highest = std::max(highest, line.value(s("SIRA")).toDouble());
    const QVariant stored = db.scalar(
        QStringLiteral("SELECT MAX(SIRA) FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?")
            .arg(table(profile.lineTable)),
        {receipt.header.value(s("SIRKOD")),
         profile.store.enabled() ? receipt.header.value(s("FISTUR")).toDouble() : profile.documentType,
         receipt.header.value(s("FISNO"))});
    highest = std::max(highest, stored.toDouble());
    receipt.lastLineNumber = highest + 1;
    QVariantMap line{{s("SIRA"), receipt.lastLineNumber},
                     {s("FIRKOD"), 0},
                     {s("TUTAR"), 0},
                     {s("DOVIZTUTAR"), 0},
                     {s("TLTEMP"), 0},
                     {s("DOVTEMP"), 0},
                     {s("FIRKODTEMP"), 0},
                     {s("DOVIZTURU"), receipt.header.value(s("DOVIZTURU"))}};
    for (auto it = profile.lineDefaults.cbegin(); it != profile.lineDefaults.cend(); ++it)
        line.insert(it.key(), it.value());
    if (profile.newLine)
        profile.newLine(db, profile, receipt.header, line);
    receipt.lines.push_back(line);
    return receipt.lines.back();
}

bool numberTaken(db::Database& db, const ReceiptProfile& profile, const QString& company, double number,
                 double fisno) {
    return db::anyRow(db,
                      QStringLiteral("%1 WHERE SIRKOD = ? AND FISTUR = ? AND MAKBUZNO = ? AND FISNO <> ?")
                          .arg(table(profile.headerTable)),
                      {company, profile.documentType, number, fisno});
}

bool hasStoredLines(db::Database& db, const ReceiptProfile& profile, const QString& company, double fisno) {
    return db::anyRow(
        db, QStringLiteral("%1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?").arg(table(profile.lineTable)),
        {company, profile.documentType, fisno});
}

bool releaseReservation(db::Database& db, const ReceiptProfile& profile, int owner) {
    return db::HeldRows::of(db).release(db, heldTablesOf(profile), owner);
}

namespace {

// A command the server rolled back for a collision with another user's runs again whole, from the receipt as
// it was; the last collision is told and leaves the receipt as it was.
template <class Command>
SlipOutcome retriedOnConflict(db::Database& db, Receipt& receipt, Command command) {
    const Receipt before = receipt;
    try {
        return db::retryOnConflict(db, [&] {
            receipt = before;
            return command();
        });
    } catch (const db::DbError& error) {
        receipt = before;
        return failure(error);
    }
}

SlipOutcome saveReceiptOnce(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                            Receipt& receipt) {
    QVariantMap header = receipt.header;
    header.insert(QStringLiteral("SIRKOD"), actor.company);
    header.insert(QStringLiteral("FISTUR"), profile.documentType);
    if (!header.value(QStringLiteral("FISTAR")).toDate().isValid())
        header.insert(QStringLiteral("FISTAR"), actor.now.date());
    header.insert(QStringLiteral("SIRKETADI"), actor.companyName);
    double fisno = header.value(QStringLiteral("FISNO")).toDouble();
    const double number = header.value(QStringLiteral("MAKBUZNO")).toDouble();
    // A member that reserves nothing writes its header with the first save.
    const bool proposedOnly = !profile.reserveHeader && !receipt.stored;

    // Every check before anything is written.
    if (profile.cashBoxRequired && header.value(QStringLiteral("KASAKODU")).toDouble() == 0)
        return SlipOutcome::refused(s("Kasa Adı Giriniz "), QStringLiteral("KASAKODU"));
    if (!profile.kindMissingMessage.isEmpty() &&
        header.value(profile.kindColumn).toString().trimmed().isEmpty())
        return SlipOutcome::refused(profile.kindMissingMessage, profile.kindColumn);
    if (fisno == 0)
        return SlipOutcome::refused({}, QStringLiteral("FISNO"));
    if (proposedOnly && number == 0)
        return SlipOutcome::refused({}, QStringLiteral("MAKBUZNO"));
    std::vector<QVariantMap> kept;
    std::vector<int> screenIndex;
    for (int i = 0; i < static_cast<int>(receipt.lines.size()); ++i) {
        if (receipt.lines[i].value(QStringLiteral("FIRKOD")).toDouble() != 0) {
            kept.push_back(receipt.lines[i]);
            screenIndex.push_back(i);
        }
    }
    for (QVariantMap& line : kept) {
        line.insert(QStringLiteral("TUTAR"), lineAmount(line.value(QStringLiteral("TUTAR"))));
        line.insert(QStringLiteral("DOVIZTUTAR"), lineAmount(line.value(QStringLiteral("DOVIZTUTAR"))));
    }
    if (profile.linesRequired && kept.empty())
        return SlipOutcome::refused(profile.titleMissingMessage, QStringLiteral("FIRADI"), 0);
    if (!profile.negativeAmountMessage.isEmpty())
        for (std::size_t i = 0; i < kept.size(); ++i)
            if (kept[i].value(QStringLiteral("TUTAR")).toDouble() < 0 ||
                kept[i].value(QStringLiteral("DOVIZTUTAR")).toDouble() < 0)
                return SlipOutcome::refused(profile.negativeAmountMessage, QStringLiteral("TUTAR"),
                                            screenIndex[i]);
    if (const auto refusal = amountsRefusal(profile, kept, screenIndex))
        return *refusal;
    if (profile.sides.enabled) {
        if (const auto refusal = sidesRefusal(profile, kept, screenIndex))
            return *refusal;
    }
    std::set<double> bankAccounts;
    if (profile.bankCheck.enabled) {
        try {
            bankAccounts = banksOnFile(db, actor.company, kept);
        } catch (const db::DbError& error) {
            return failure(error);
        }
    }
    for (std::size_t i = 0; i < kept.size() && profile.checkLine; ++i)
        if (auto refusal = profile.checkLine(profile, kept[i], screenIndex[i]))
            return *refusal;
    for (std::size_t i = 0; i < kept.size() && !profile.checkLine; ++i) {
        QVariantMap& line = kept[i];
        if (auto refusal = bankRefusal(profile.bankCheck, line, false, bankAccounts, screenIndex[i]))
            return *refusal;
        if (line.value(QStringLiteral("FIRADI")).toString().trimmed().isEmpty())
            return SlipOutcome::refused(profile.titleMissingMessage, QStringLiteral("FIRADI"),
                                        screenIndex[i]);
        if (auto refusal = bankRefusal(profile.bankCheck, line, true, bankAccounts, screenIndex[i]))
            return *refusal;
        if (line.value(QStringLiteral("TUTAR")).toDouble() == 0)
            return SlipOutcome::refused(profile.amountMissingMessage, QStringLiteral("TUTAR"),
                                        screenIndex[i]);
        if (profile.rateAgreement && !amountsAgree(line, header.value(QStringLiteral("DOVIZKUR")).toDouble()))
            return SlipOutcome::refused(s("Belirtilen TL tutarı ile Dövizin TL Tutarı uyuşmuyor!"),
                                        QStringLiteral("DOVIZTUTAR"), screenIndex[i]);
    }
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    // The header this window reserved and no save has written yet has no stored lines, so the save knows its
    // totals before it writes anything: its first write is the header's, only while the header still holds
    // the reservation's counter, which locks it as the locking read would. A printed number another receipt
    // carries fails that write on the header's unique number; only a header found changed is asked why.
    const bool claimsReservation =
        receipt.stored && receipt.header.value(counter).toLongLong() == kReservedCounter;
    try {
        if (!claimsReservation && numberTaken(db, profile, actor.company, number, proposedOnly ? -1 : fisno))
            return SlipOutcome::refused(numberTakenMessage(number), QStringLiteral("MAKBUZNO"));

        db::Transaction transaction(db);
        if (proposedOnly) {
            // The proposed FISNO another window saved meanwhile moves on to the next free one.
            const bool taken =
                !readHeader(db, profile, s("SIRKOD = ? AND FISTUR = ? AND FISNO = ? FOR UPDATE"),
                            {actor.company, profile.documentType, fisno})
                     .isEmpty();
            if (taken || fisno <= 0) {
                fisno = nextFisno(db, profile, actor.company);
                header.insert(QStringLiteral("FISNO"), fisno);
                receipt.lastLineNumber = 0;
            }
        }
        const QVariantMap storedHeader =
            claimsReservation ? QVariantMap{} : lockOwnHeader(db, profile, actor.company, receipt, fisno);
        QHash<qlonglong, QVariantMap> stored;
        double highest = receipt.lastLineNumber;
        // Lines are stored only by saves, each raising the counter: a header still holding the reservation's
        // has none to read.
        const bool neverSaved =
            claimsReservation ||
            (!storedHeader.isEmpty() && storedHeader.value(counter).toLongLong() == kReservedCounter);
        const std::vector<QVariantMap> before =
            neverSaved ? std::vector<QVariantMap>{} : storedLines(db, profile, actor.company, fisno, true);
        for (const QVariantMap& row : before) {
            stored.insert(row.value(QStringLiteral("SIRA")).toLongLong(), row);
            highest = std::max(highest, row.value(QStringLiteral("SIRA")).toDouble());
        }
        // Lines this window knew that are no longer on the screen.
        std::set<double> onScreen;
        for (const QVariantMap& line : kept) onScreen.insert(line.value(QStringLiteral("SIRA")).toDouble());
        std::vector<QVariantMap> leaving;
        for (double known : receipt.knownLines) {
            if (!onScreen.contains(known) && stored.contains(static_cast<qlonglong>(known)))
                leaving.push_back(stored.take(static_cast<qlonglong>(known)));
        }
        refuseLockedDeletion(profile, leaving);
        std::vector<CardTotalsMove> cardMoves;
        addRemovals(cardMoves, leaving);
        // Per posting, the stored lines whose row of it goes: found by the values they were stored with.
        const std::vector<const LedgerPosting*> postings = postingsOf(profile);
        std::vector<std::vector<QVariantMap>> unposted(postings.size(), leaving);
        std::vector<QVariantMap> updated, inserted;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            QVariantMap& line = kept[i];
            double sira = line.value(QStringLiteral("SIRA")).toDouble();
            // A number another window stored meanwhile is not this line's: it moves on to a free one.
            if (sira == 0 ||
                (stored.contains(static_cast<qlonglong>(sira)) && !receipt.knownLines.contains(sira))) {
                sira = ++highest;
                line.insert(QStringLiteral("SIRA"), sira);
            }
            copyHeaderToLine(profile, actor, header, line);
            if (profile.localCurrencyOnly)
                line.insert(QStringLiteral("DOVIZTUTAR"), line.value(QStringLiteral("TUTAR")));
            const double account = line.value(QStringLiteral("FIRKOD")).toDouble();
            const double amount = line.value(QStringLiteral("TUTAR")).toDouble();
            const double currencyAmount = line.value(QStringLiteral("DOVIZTUTAR")).toDouble();
            const QString title = line.value(QStringLiteral("FIRADI")).toString();
            const auto found = stored.constFind(static_cast<qlonglong>(sira));
            if (found != stored.cend() && keptAsStored(profile, *found, line, screenIndex[i]))
                continue;
            if (found != stored.cend()) {
                const QVariantMap& old = *found;
                const double oldAccount = old.value(QStringLiteral("FIRKOD")).toDouble();
                for (std::size_t p = 0; p < postings.size(); ++p) {
                    const QString& column = postings[p]->accountColumn;
                    if (postings[p]->rewrittenEachSave || oldAccount != account ||
                        old.value(column).toDouble() != line.value(column).toDouble() ||
                        sameDocument(old, line, *postings[p]) == false ||
                        old.value(QStringLiteral("MAKBUZNO")).toDouble() != number)
                        unposted[p].push_back(old);
                }
                if (oldAccount != account) {
                    cardMoves.push_back({oldAccount,
                                         -old.value(QStringLiteral("TUTAR")).toDouble(),
                                         -old.value(QStringLiteral("DOVIZTUTAR")).toDouble(),
                                         {},
                                         {}});
                    cardMoves.push_back({account, amount, currencyAmount, title, QStringLiteral("TG002")});
                } else {
                    cardMoves.push_back({account, amount - old.value(QStringLiteral("TUTAR")).toDouble(),
                                         currencyAmount - old.value(QStringLiteral("DOVIZTUTAR")).toDouble(),
                                         title, QStringLiteral("TG003")});
                }
                markSaved(profile, line);
                updated.push_back(line);
            } else {
                cardMoves.push_back({account, amount, currencyAmount, title, QStringLiteral("TG002")});
                markSaved(profile, line);
                inserted.push_back(line);
            }
        }
        if (claimsReservation) {
            writeHeaderTotals(db, profile, sumsOf(rowsAfterSave(profile, before, leaving, updated, inserted)),
                              header);
            header.insert(counter, receipt.saveMark);
            if (updateKeyedWhere(db, profile.headerTable, writtenHeaderColumns(profile), header,
                                 headerKeyColumns(), db::quoteIdentifier(counter) + s(" = ?"),
                                 {kReservedCounter}) == 0)
                throw SlipRefusal(
                    numberTaken(db, profile, actor.company, number, fisno)
                        ? SlipOutcome::refused(numberTakenMessage(number), QStringLiteral("MAKBUZNO"))
                        : SlipOutcome::staleWindow());
        }
        moveCardTotals(db, profile, actor.company, cardMoves);
        for (std::size_t p = 0; p < postings.size(); ++p)
            removePostedRows(db, profile, *postings[p], actor.company, unposted[p]);
        if (!leaving.empty()) {
            copyToBin(db, profile, actor, leaving, true);
            std::vector<double> numbers;
            for (const QVariantMap& line : leaving)
                numbers.push_back(line.value(QStringLiteral("SIRA")).toDouble());
            deleteLines(db, profile, actor.company, fisno, numbers);
        }
        updateRows(db, profile.lineTable, profile.lineColumns, updated, lineKeyColumns());
        insertRows(db, profile.lineTable, profile.lineColumns, inserted);
        if (profile.linked.saved)
            profile.linked.saved(db, profile, actor, kept, before);
        std::set<double> newLines;
        for (const QVariantMap& line : inserted)
            newLines.insert(line.value(QStringLiteral("SIRA")).toDouble());
        postLedgerRows(db, profile, actor, header, kept, newLines);
        if (!claimsReservation) {
            writeHeaderTotals(db, profile, sumsOf(rowsAfterSave(profile, before, leaving, updated, inserted)),
                              header);
            header.insert(counter, receipt.saveMark);
            if (storedHeader.isEmpty()) {
                insertPresent(db, profile.headerTable, writtenHeaderColumns(profile), header);
            } else {
                updateKeyed(db, profile.headerTable, writtenHeaderColumns(profile), header,
                            headerKeyColumns());
            }
        }
        if (receipt.alsoSaved)
            receipt.alsoSaved(db);
        transaction.commit();
    } catch (const SlipRefusal& refusal) {
        return refusal.outcome;
    } catch (const db::DbError& error) {
        if (error.isConflict())
            throw;
        if (error.isDuplicateKey())
            return SlipOutcome::refused(numberTakenMessage(number), QStringLiteral("MAKBUZNO"));
        SlipOutcome outcome = failure(error);
        if (outcome.commitInDoubt)
            for (std::size_t i = 0; i < kept.size(); ++i)
                outcome.writtenLines.emplace(
                    receipt.lines[std::size_t(screenIndex[i])].value(QStringLiteral("SIRA")).toDouble(),
                    savedCopies(profile, kept[i]));
        return outcome;
    }
    receipt.header = header;
    receipt.stored = true;
    receipt.lines = kept;
    receipt.knownLines.clear();
    for (const QVariantMap& line : kept) {
        receipt.knownLines.insert(line.value(QStringLiteral("SIRA")).toDouble());
        receipt.lastLineNumber =
            std::max(receipt.lastLineNumber, line.value(QStringLiteral("SIRA")).toDouble());
    }
    return SlipOutcome::ok();
}

SlipOutcome deleteLineOnce(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                           Receipt& receipt, int index) {
    if (index < 0 || index >= static_cast<int>(receipt.lines.size()))
        return SlipOutcome::ok();
    const double sira = receipt.lines[index].value(s("SIRA")).toDouble();
    const bool known = receipt.knownLines.contains(sira);
    // A member's own store takes the stored line off with its next save.
    if (known && profile.store.enabled()) {
        receipt.lines.erase(receipt.lines.begin() + index);
        return SlipOutcome::ok();
    }
    if (known && !mayDelete(actor))
        return SlipOutcome::refused(s("Kayıt Silme Yetkiniz Yok"));
    // Where the sides must balance, the stored line goes with the next save, which checks the balance.
    if (known && profile.sides.mustBalance && !profile.sides.deletesAtOnce) {
        receipt.lines.erase(receipt.lines.begin() + index);
        return SlipOutcome::ok();
    }
    if (known) {
        try {
            db::Transaction transaction(db);
            QVariantMap header = receipt.header;
            const double fisno = header.value(s("FISNO")).toDouble();
            const QVariantMap storedHeader = lockOwnHeader(db, profile, actor.company, receipt, fisno);
            const std::vector<QVariantMap> rows = db.rows(
                QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ? "
                               "FOR UPDATE")
                    .arg(table(profile.lineTable)),
                {actor.company, profile.documentType, fisno, sira});
            refuseLockedDeletion(profile, rows);
            if (profile.linked.removed)
                profile.linked.removed(db, profile, actor, rows);
            std::vector<CardTotalsMove> cardMoves;
            addRemovals(cardMoves, rows);
            moveCardTotals(db, profile, actor.company, cardMoves);
            takeOff(db, profile, actor, fisno, rows, true);
            if (!storedHeader.isEmpty()) {
                writeHeaderTotals(db, profile, storedSums(db, profile, actor.company, fisno), header);
                const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
                header.insert(counter, raisedCounter(storedHeader.value(counter)));
                QStringList totals{counter};
                for (const char* column :
                     {"TUTAR", "DOVIZTUTAR", "Yaziile", "BORC", "BORCDVZ", "ALACAK", "ALACAKDVZ"}) {
                    if (profile.headerColumns.contains(s(column)) && header.contains(s(column)))
                        totals << s(column);
                }
                QVariantMap row = header;
                row.insert(s("SIRKOD"), actor.company);
                row.insert(s("FISTUR"), profile.documentType);
                updateKeyed(db, profile.headerTable, totals, row, headerKeyColumns());
            }
            transaction.commit();
            receipt.header = header;
        } catch (const SlipRefusal& refusal) {
            return refusal.outcome;
        } catch (const db::DbError& error) {
            if (error.isConflict())
                throw;
            return failure(error);
        }
        receipt.knownLines.erase(sira);
    }
    receipt.lines.erase(receipt.lines.begin() + index);
    return SlipOutcome::ok();
}

SlipOutcome deleteReceiptOnce(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                              Receipt& receipt) {
    const double fisno = receipt.header.value(s("FISNO")).toDouble();
    const bool onFile = profile.reserveHeader || receipt.stored;
    try {
        if (onFile && hasStoredLines(db, profile, actor.company, fisno) && !mayDelete(actor))
            return SlipOutcome::refused(s("Kayıt Silme Yetkiniz Yok"));
        db::Transaction transaction(db);
        if (onFile) {
            lockOwnHeader(db, profile, actor.company, receipt, fisno);
            const std::vector<QVariantMap> lines = storedLines(db, profile, actor.company, fisno, true);
            refuseLockedDeletion(profile, lines);
            if (profile.linked.removed)
                profile.linked.removed(db, profile, actor, lines);
            std::vector<CardTotalsMove> cardMoves;
            addRemovals(cardMoves, lines);
            moveCardTotals(db, profile, actor.company, cardMoves);
            takeOff(db, profile, actor, fisno, lines, false);
        }
        // A number only proposed may be another window's receipt by now.
        if (onFile)
            db.exec(QStringLiteral("DELETE FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?")
                        .arg(table(profile.headerTable)),
                    {actor.company, profile.documentType, fisno});
        transaction.commit();
    } catch (const SlipRefusal& refusal) {
        return refusal.outcome;
    } catch (const db::DbError& error) {
        if (error.isConflict())
            throw;
        return failure(error);
    }
    receipt.lines.clear();
    receipt.knownLines.clear();
    receipt.stored = false;
    return SlipOutcome::ok();
}

}  // namespace

Unanswered settleUnansweredSave(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                                Receipt& receipt) {
    if (!receipt.unansweredMark)
        return Unanswered::NotStored;
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    const QVariant type =
        profile.store.enabled() ? receipt.header.value(s("FISTUR")) : QVariant(profile.documentType);
    const QVariant fisno =
        db.scalar(QStringLiteral("SELECT FISNO FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND %2 = ?")
                      .arg(table(profile.headerTable), db::quoteIdentifier(counter)),
                  {actor.company, type, receipt.unansweredMark->mark});
    const UnansweredSave save = *std::exchange(receipt.unansweredMark, std::nullopt);
    if (fisno.isNull())
        return Unanswered::NotStored;
    const Unanswered settled = db::standAsStored(save, receipt.header, receipt.lines, receipt.knownLines);
    receipt.header.insert(s("FISNO"), fisno);
    receipt.stored = true;
    for (double number : receipt.knownLines)
        receipt.lastLineNumber = std::max(receipt.lastLineNumber, number);
    return settled;
}

std::optional<Unanswered> settleAndTell(db::Database& db, const ReceiptProfile& profile,
                                        const SlipActor& actor, Receipt& receipt,
                                        session::Prompter& prompter) {
    Unanswered settled = Unanswered::NotStored;
    try {
        settled = settleUnansweredSave(db, profile, actor, receipt);
    } catch (const db::DbError& error) {
        prompter.error(error.message());
        return std::nullopt;
    }
    if (settled != Unanswered::NotStored)
        prompter.information(db::savedAlreadyMessage());
    return settled;
}

bool settledOnClose(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor, Receipt& receipt,
                    session::Prompter& prompter) {
    return settleAndTell(db, profile, actor, receipt, prompter) == Unanswered::Stored;
}

SlipOutcome saveReceipt(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                        Receipt& receipt) {
    // Put back when the save that follows a found one does not go through: the next look finds it again.
    const std::optional<UnansweredSave> unanswered = receipt.unansweredMark;
    Unanswered settled = Unanswered::NotStored;
    if (unanswered) {
        try {
            settled = settleUnansweredSave(db, profile, actor, receipt);
        } catch (const db::DbError& error) {
            return failure(error);
        }
        if (settled == Unanswered::Stored) {
            SlipOutcome outcome = SlipOutcome::ok();
            outcome.message = db::savedAlreadyMessage();
            return outcome;
        }
    }
    const Receipt began = receipt;
    receipt.saveMark = db::saveMark();
    SlipOutcome outcome =
        profile.store.save
            ? profile.store.save(db, profile, actor, receipt)
            : retriedOnConflict(db, receipt, [&] { return saveReceiptOnce(db, profile, actor, receipt); });
    if (outcome.commitInDoubt) {
        receipt.unansweredMark =
            UnansweredSave{receipt.saveMark, began.header, began.lines, std::move(outcome.writtenLines)};
    } else if (settled == Unanswered::StoredThenChanged) {
        if (outcome.done())
            outcome.message = db::savedAlreadyMessage();
        else
            receipt.unansweredMark = unanswered;
    }
    return outcome;
}

SlipOutcome deleteLine(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                       Receipt& receipt, int index) {
    return retriedOnConflict(db, receipt, [&] { return deleteLineOnce(db, profile, actor, receipt, index); });
}

SlipOutcome deleteReceipt(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                          Receipt& receipt) {
    if (profile.store.remove)
        return profile.store.remove(db, profile, actor, receipt);
    return retriedOnConflict(db, receipt, [&] { return deleteReceiptOnce(db, profile, actor, receipt); });
}

}  // namespace zitra::receipt_slip
