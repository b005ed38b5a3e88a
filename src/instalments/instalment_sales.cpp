/*
 * Holds one instalment sale in memory as a header, plan rows and delivery rows, and moves it to
 * and from kredistkfis, kredistkdet and teslimat. startSale reserves a stored header first, so
 * that the sale has its number; later edits mostly touch memory, and saveSale or deleteSale writes
 * them under locks in one transaction. The sets of stored and dropped row numbers tell the save
 * what to update, insert or delete. When a commit's result is unknown, the sale keeps a copy of
 * that save, which settleUnansweredSale resolves before the next one. closeSale removes a
 * reservation that was not saved.
 */
#include "instalments/instalment_sales.h"

#include <QHash>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "db/change_counter.h"
#include "db/commit_in_doubt.h"
#include "db/header_reservation.h"
#include "db/row_probe.h"
#include "db/row_values.h"
#include "db/transaction.h"
#include "format/number_text.h"
#include "instalments/sale_rows.h"
#include "text/source_text.h"

namespace zitra::instalments {

namespace {

using text::s;

// A refusal met under the locks: thrown to roll the transaction back.
struct SaleRefusal : std::runtime_error {
    explicit SaleRefusal(PlanOutcome outcome) : std::runtime_error("refused"), outcome(std::move(outcome)) {}
    // What the user gets to see: the catch blocks of saveSaleOnce and deleteSale return this, not
    // the fixed text of the base class.
    PlanOutcome outcome;
};

QString paidNoDelete() {
    return s("Bu satış için ödeme yapıldığından silemezsiniz!");
}

QString paidNoNewPlan() {
    return s("Bu satış için ödeme yapıldığından taksit sayısını değiştiremezsiniz!");
}

// Tested in cents, so a stray fraction is no payment: 0.004 gives 0 cents, 0.01 gives 1.
bool collected(const QVariantMap& row) {
    return toCents(db::number(row, "ODENEN")) > 0;
}

double saleNumber(const InstalmentSale& sale) {
    return db::number(sale.header, "FISNO");
}

QString saleCompany(const InstalmentSale& sale) {
    return sale.header.value(s("SIRKOD")).toString();
}

// The table name goes into the SQL text because a name cannot be bound; pass only fixed names.
// With lock set, call it inside a transaction, since the row locks last only as long as that.
std::vector<QVariantMap> storedRows(db::Database& db, const char* table, const QString& company, double fisno,
                                    bool lock) {
    return db.rows(
        QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? ORDER BY SIRA")
                .arg(QLatin1String(table)) +
            (lock ? QStringLiteral(" FOR UPDATE") : QString()),
        {company, kSaleType, fisno});
}

// Gives 0 when there is nothing to compare, so that the first number handed out is 1.
double highestNumber(const std::vector<QVariantMap>& rows, const std::set<double>& more) {
    double highest = 0;
    for (const QVariantMap& row : rows) highest = std::max(highest, db::number(row, "SIRA"));
    for (double number : more) highest = std::max(highest, number);
    return highest;
}

// A row counts as empty only when all four of these are unfilled; saveSaleOnce leaves such rows
// out of what it writes.
bool emptyDelivery(const QVariantMap& row) {
    return db::blank(row, "MALZEMEADI") && db::number(row, "MIKTAR") == 0 &&
           !row.value(s("TESLIMTARIHI")).toDate().isValid() && db::blank(row, "ACIKLAMA");
}

// A typed header amount that reads as no number, or is below 0, is refused.
std::optional<PlanOutcome> badAmount(const QVariantMap& header, const char* column) {
    // An empty amount passes; only text that is there gets judged.
    const QVariant value = header.value(QString::fromLatin1(column));
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> number = format::numberIn(value);
    if (!number)
        return PlanOutcome::refused(amountNotANumberMessage(QString::fromLatin1(column), value.toString()),
                                    QString::fromLatin1(column));
    if (*number < 0)
        return PlanOutcome::refused(s("Tutar sıfırdan küçük olamaz!"), QString::fromLatin1(column));
    return std::nullopt;
}

// The plan row as stored: the header's copies, the collected figures of the stored row locked in the
// transaction, KALAN by the one rule.
void completePlanRow(QVariantMap& row, const QVariantMap& header, const QVariantMap* locked) {
    // The header wins over what the row holds, so a changed account or date reaches every plan row
    // at the save.
    for (const char* column :
         {"SIRKOD", "FISTUR", "FISNO", "FISTAR", "FIRKOD", "FIRMAADI", "FATNO", "FATSNO", "BANKAKODU"})
        row.insert(QString::fromLatin1(column), header.value(QString::fromLatin1(column)));
    row.insert(s("MAKBUZNO"), header.value(s("FISNO")));
    // An update takes the collected figures from the row as it stands in the database, not from
    // the screen. A collection booked since this window loaded the sale would otherwise be
    // overwritten.
    if (locked) {
        for (const char* column : {"ODENEN", "DURUM", "TAHSILTARIHI", "DOVIZTUTAR"})
            row.insert(QString::fromLatin1(column), locked->value(QString::fromLatin1(column)));
    }
    // An instalment of 100.00 with 5.00 in DOVIZTUTAR and 30.00 collected leaves 10000 + 500 -
    // 3000 = 7500 cents, so KALAN is 75.00.
    const long long open = toCents(db::number(row, "SENETTUTARI")) + toCents(db::number(row, "DOVIZTUTAR")) -
                           toCents(db::number(row, "ODENEN"));
    row.insert(s("KALAN"), fromCents(open));
    row.insert(s("KAYIT"), 1);
    // Comes after the copy from the locked row, so a stored status is kept and only a missing one
    // is filled.
    if (db::blank(row, "DURUM"))
        row.insert(s("DURUM"), dueStatus());
}

}  // namespace

const QStringList& saleHeaderColumns() {
    // The pieces of the literal are joined before the split, so each needs its trailing space or
    // two names would fuse. The change counter is not listed; saveSaleOnce adds it for its own
    // write.
    static const QStringList columns = text::words(
        "SIRKOD FISTUR FISNO FISTAR FIRKOD FIRMAADI FATNO FATSNO FATURATUTARI PESINAT BAKIYE TAKSITSAYISI "
        "VADEFAIZORNI USER ODM PESINATBELGENO DOVIZTURU KASAKODU BANKAKODU ACIKLAMA DOVIZTUTAR");
    return columns;
}

const QStringList& planRowColumns() {
    static const QStringList columns = text::words(
        "SIRKOD FISTUR FISNO MAKBUZNO SIRA FISTAR FIRKOD FATNO FATSNO VADETAR ISARET DURUM SENETTUTARI "
        "FIRMAADI KAYIT USER ODENEN KALAN DOVIZTURU BANKAKODU TAHSILTARIHI ACIKLAMA DOVIZTUTAR");
    return columns;
}

const QStringList& deliveryColumns() {
    static const QStringList columns = text::words(
        "SIRKOD FISTUR FISNO MAKBUZNO SIRA FATNO FATSNO FISTAR FIRKOD FIRMAADI TESLIMTARIHI MALKODU "
        "MALZEMEADI "
        "MIKTAR ACIKLAMA");
    return columns;
}

// The header is stored at once because plan and delivery rows carry its FISNO. ODM is not set
// here: the save writes 1 there, and closeSale relies on that difference.
InstalmentSale startSale(db::Database& db, const SaleActor& actor) {
    const QVariantMap row{
        {s("FISTAR"), actor.workDate}, {s("USER"), actor.userCode}, {s("FATNO"), 0}, {s("BANKAKODU"), 0}};
    const db::HeaderReservation reservation{
        s("kredistkfis"), {{s("SIRKOD"), actor.company}, {s("FISTUR"), kSaleType}}, {s("FISNO")}};
    InstalmentSale sale;
    sale.header = db::reserveHeader(db, reservation, row);
    // Lets takeAccount write to the row and closeSale delete it; a successful save or delete
    // clears it.
    sale.reservedHere = true;
    return sale;
}

void takeInvoice(InstalmentSale& sale, const InvoiceFigures& invoice) {
    QVariantMap& h = sale.header;
    h.insert(s("FATNO"), invoice.printedNumber);
    h.insert(s("FATSNO"), invoice.internalNumber);
    h.insert(s("FATURATUTARI"), invoice.total);
    // Starts as the full total; recomputeBalance takes PESINAT off.
    h.insert(s("BAKIYE"), invoice.total);
    h.insert(s("FISTAR"), invoice.date);
    h.insert(s("FIRKOD"), invoice.account);
    h.insert(s("FIRMAADI"), invoice.accountName);
    h.insert(s("USER"), invoice.userCode);
}

// Reads without locks. The header comes with its change counter, which lockOwnSale later compares
// to notice a write by another window.
std::optional<InstalmentSale> loadSale(db::Database& db, const QString& company, double fisno) {
    const auto headers =
        db.rows(QStringLiteral("SELECT * FROM kredistkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                {company, kSaleType, fisno});
    if (headers.empty())
        return std::nullopt;
    InstalmentSale sale;
    sale.header = headers.front();
    sale.plan = storedRows(db, "kredistkdet", company, fisno, false);
    sale.deliveries = storedRows(db, "teslimat", company, fisno, false);
    // Remembers which numbers came from the database. A row on the screen whose number is not in
    // the set is treated as new by the save.
    for (const QVariantMap& row : sale.plan) sale.storedPlanRows.insert(db::number(row, "SIRA"));
    for (const QVariantMap& row : sale.deliveries) sale.storedDeliveries.insert(db::number(row, "SIRA"));
    return sale;
}

std::optional<QVariantMap> saleAccount(db::Database& db, const QString& company, double code) {
    const auto rows = db.rows(
        QStringLiteral("SELECT FIRKOD, FIRMAADI, ADRES1, TELEFON1, VADESURESI, FAIZORANI, KEFILUNVANI, "
                       "KEFILADRESI, KEFILSEHIR, KEFILTELEFON, KEFILTELEFON1 FROM firma WHERE SIRKOD = ? AND "
                       "FIRKOD = ?"),
        {company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

void takeAccount(db::Database& db, InstalmentSale& sale, const QVariantMap& account) {
    sale.header.insert(s("FIRKOD"), account.value(s("FIRKOD")));
    sale.header.insert(s("FIRMAADI"), account.value(s("FIRMAADI")));
    if (!sale.reservedHere)
        return;
    // Only this window's own reservation: a stored sale changes at its save alone.
    const bool stored =
        db::anyRow(db, QStringLiteral("kredistkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                   {saleCompany(sale), kSaleType, saleNumber(sale)});
    writeRow(db, s("kredistkfis"), saleHeaderColumns(), sale.header, saleKey(), stored);
}

// Worked in cents: 1000.00 less 250.50 is 100000 - 25050 = 74950, so 749.50. A PESINAT above the
// total gives a negative balance, which planInstalments can divide as well.
void recomputeBalance(InstalmentSale& sale) {
    const long long balance =
        toCents(db::number(sale.header, "FATURATUTARI")) - toCents(db::number(sale.header, "PESINAT"));
    sale.header.insert(s("BAKIYE"), fromCents(balance));
}

// Makes the plan anew in memory only. All refusals come before the first change, so a refused call
// leaves the sale as it was.
PlanOutcome generatePlan(InstalmentSale& sale, const QString& countText, int termDays, const QDate& start,
                         const QString& userCode) {
    const std::optional<int> count = instalmentCount(countText);
    // Separates two messages: "abc" is reported as no number, while an empty text, 0 or 2.5 falls
    // through to the request for a count.
    if (!countText.trimmed().isEmpty() && !format::parseNumber(countText.trimmed()))
        return PlanOutcome::refused(notANumberMessage(countText), s("TAKSITSAYISI"));
    if (!count)
        return PlanOutcome::refused(s("Taksit Sayısı Girmelisiniz"), s("TAKSITSAYISI"));
    if (std::any_of(sale.plan.begin(), sale.plan.end(), collected))
        return PlanOutcome::refused(paidNoNewPlan(), s("TAKSITSAYISI"));
    // The old rows are only marked here; the save deletes them, after checking them once more
    // under its locks.
    for (double stored : sale.storedPlanRows) sale.droppedPlanRows.insert(stored);
    sale.storedPlanRows.clear();
    // Chooses the refusal text in the save, and tells settleUnansweredSale whether the plan was
    // remade after an unanswered save.
    sale.planReplaced = true;
    sale.plan.clear();
    // Must run before the division below, because the total or PESINAT may have changed since
    // BAKIYE was last set.
    recomputeBalance(sale);
    sale.header.insert(s("TAKSITSAYISI"), *count);
    const QVariantMap& h = sale.header;
    int sira = 0;
    for (const PlanInstalment& instalment :
         planInstalments(db::number(h, "BAKIYE"), *count, termDays, start)) {
        QVariantMap row;
        for (const char* column :
             {"SIRKOD", "FISNO", "FISTAR", "FIRKOD", "FIRMAADI", "FATNO", "FATSNO", "BANKAKODU", "ACIKLAMA"})
            row.insert(QString::fromLatin1(column), h.value(QString::fromLatin1(column)));
        row.insert(s("FISTUR"), kSaleType);
        row.insert(s("MAKBUZNO"), h.value(s("FISNO")));
        // Numbering restarts at 1 although the old rows may still hold these numbers; that works
        // because the save deletes the dropped rows before it writes the new ones.
        row.insert(s("SIRA"), ++sira);
        row.insert(s("USER"), userCode);
        row.insert(s("DURUM"), dueStatus());
        row.insert(s("VADETAR"), instalment.due);
        row.insert(s("SENETTUTARI"), instalment.amount);
        row.insert(s("ODENEN"), 0);
        row.insert(s("KALAN"), instalment.amount);
        row.insert(s("DOVIZTUTAR"), 0);
        sale.plan.push_back(row);
    }
    return PlanOutcome::ok();
}

// Gives an empty text when the sums agree to the cent. Three rows of 33.33 against 100.00 make
// 9999 below 10000 and give the first warning.
QString planTotalWarning(const InstalmentSale& sale) {
    long long total = 0;
    for (const QVariantMap& row : sale.plan) total += toCents(db::number(row, "SENETTUTARI"));
    const long long balance = toCents(db::number(sale.header, "BAKIYE"));
    if (total < balance)
        return s("Girdiğiniz Taksit Tutarı Toplam Senet Tutarından Küçük !");
    if (total > balance)
        return s("Girdiğiniz Taksit Tutarı Toplam Senet Tutarından Büyük !");
    return {};
}

// The number goes above the rows on the screen, those dropped from it and those in the database.
// With 1 and 2 shown, 3 dropped and 5 stored, the new row gets 6.
QVariantMap& appendPlanRow(db::Database& db, InstalmentSale& sale) {
    const QVariantMap& h = sale.header;
    std::set<double> known = sale.droppedPlanRows;
    // MAX over no rows is null, which reads as 0 here.
    const double stored =
        db.scalar(QStringLiteral(
                      "SELECT MAX(SIRA) FROM kredistkdet WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                  {saleCompany(sale), kSaleType, saleNumber(sale)})
            .toDouble();
    known.insert(stored);
    QVariantMap row;
    for (const char* column : {"SIRKOD", "FISNO", "FISTAR", "FIRKOD", "FIRMAADI", "BANKAKODU", "ACIKLAMA"})
        row.insert(QString::fromLatin1(column), h.value(QString::fromLatin1(column)));
    row.insert(s("FISTUR"), kSaleType);
    row.insert(s("MAKBUZNO"), h.value(s("FISNO")));
    row.insert(s("SIRA"), highestNumber(sale.plan, known) + 1);
    row.insert(s("DURUM"), dueStatus());
    row.insert(s("ODENEN"), 0);
    row.insert(s("DOVIZTUTAR"), 0);
    sale.plan.push_back(row);
    // The reference points into the vector, so it holds only until a row is added or removed.
    return sale.plan.back();
}

// Numbered like a plan row, above both the screen and the stored maximum, which may include rows
// saved by another window since loading. The returned reference is also lost when the vector
// changes.
QVariantMap& appendDelivery(db::Database& db, InstalmentSale& sale) {
    const QVariantMap& h = sale.header;
    const double stored =
        db.scalar(
              QStringLiteral("SELECT MAX(SIRA) FROM teslimat WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
              {saleCompany(sale), kSaleType, saleNumber(sale)})
            .toDouble();
    QVariantMap row;
    for (const char* column : {"SIRKOD", "FISNO", "FISTAR", "FIRKOD", "FIRMAADI"})
        row.insert(QString::fromLatin1(column), h.value(QString::fromLatin1(column)));
    row.insert(s("FISTUR"), kSaleType);
    row.insert(s("MAKBUZNO"), h.value(s("FISNO")));
    row.insert(s("SIRA"), highestNumber(sale.deliveries, {stored}) + 1);
    sale.deliveries.push_back(row);
    return sale.deliveries.back();
}

namespace {

const QString& saleCounter() {
    static const QString column = QString::fromLatin1(db::kChangeCounterColumn);
    return column;
}

QVariantMap saleKeyOf(const QString& company, double fisno) {
    return {{s("SIRKOD"), company}, {s("FISTUR"), kSaleType}, {s("FISNO"), fisno}};
}

// The sale's header locked for a write of this window: refused when another window changed or deleted it
// since this one loaded or reserved it.
void lockOwnSale(db::Database& db, const QString& company, const InstalmentSale& sale) {
    // Save and delete both take this lock before touching plan or delivery rows, so two windows
    // writing the same sale queue here instead of crossing each other.
    const std::optional<QVariant> stored =
        db::lockChangeCounter(db, s("kredistkfis"), saleKeyOf(company, saleNumber(sale)));
    // No counter means the header is gone, a different one means another save came between. The
    // throw leaves the transaction uncommitted.
    if (!stored || !db::unchangedSince(*stored, sale.header.value(saleCounter())))
        throw SaleRefusal(PlanOutcome::staleWindow());
}

// The numbers of the rows a save stored, as a set.
std::set<double> rowNumbers(const std::vector<QVariantMap>& rows) {
    std::set<double> numbers;
    for (const QVariantMap& row : rows) numbers.insert(db::number(row, "SIRA"));
    return numbers;
}

// One attempt at saving: checks first, then all writes in one transaction on copies of the rows.
// The sale itself takes the result only after the commit; on a refusal or error it stays
// unchanged, apart from the note left when the commit is in doubt.
PlanOutcome saveSaleOnce(db::Database& db, const SaleActor& actor, InstalmentSale& sale, qlonglong mark) {
    QVariantMap header = sale.header;
    for (const char* column : {"FATURATUTARI", "PESINAT"})
        if (auto refused = badAmount(header, column))
            return *refused;
    if (db::number(header, "FIRKOD") == 0)
        return PlanOutcome::refused(s("Müşteri belirtilmemiş!"), s("FIRKOD"));
    if (toCents(db::number(header, "FATURATUTARI")) == 0)
        return PlanOutcome::refused(s("Kredili Satış Ekranı Boş edemezsiniz..!"), s("FATURATUTARI"));
    // The comparison is in cents: a PESINAT of 1.00 is 100 and passes without a cash box, 1.01 is
    // 101 and needs one.
    if (toCents(db::number(header, "PESINAT")) > 100 && db::number(header, "KASAKODU") == 0)
        return PlanOutcome::refused(s("Peşinat Girilmiş Kasa Seçmelisiniz"), s("KASAKODU"));
    // A blank amount passes here and is left to planTotalWarning's sum; only text that cannot be
    // read as a number stops the save.
    for (const QVariantMap& row : sale.plan) {
        for (const char* column : {"SENETTUTARI"})
            if (!format::numberIn(row.value(QString::fromLatin1(column))) && !db::blank(row, column))
                return PlanOutcome::refused(
                    notANumberMessage(row.value(QString::fromLatin1(column)).toString()),
                    QString::fromLatin1(column));
    }
    header.insert(s("SIRKOD"), actor.company);
    header.insert(s("FISTUR"), kSaleType);
    header.insert(s("FATURATUTARI"), fromCents(toCents(db::number(header, "FATURATUTARI"))));
    header.insert(s("PESINAT"), fromCents(toCents(db::number(header, "PESINAT"))));
    // From here on the row is a saved sale, which closeSale will not delete.
    header.insert(s("ODM"), 1);
    // The mark serves twice: windows that loaded the older counter are refused by lockOwnSale, and
    // settleUnansweredSale looks for it to learn whether this save landed.
    header.insert(saleCounter(), mark);
    if (!header.value(s("FISTAR")).toDate().isValid())
        header.insert(s("FISTAR"), actor.workDate);
    const double fisno = db::number(header, "FISNO");
    std::vector<QVariantMap> plan;
    std::vector<QVariantMap> deliveries;
    std::vector<double> deliveriesShownAs;  // each written delivery's number on the screen
    try {
        db::retryOnConflict(db, [&] {
            // The block may run again after a conflict, so it starts from the screen's rows each
            // time; numbers given out in a failed try must not carry over.
            plan = sale.plan;
            deliveries.clear();
            deliveriesShownAs.clear();
            for (const QVariantMap& row : sale.deliveries)
                if (!emptyDelivery(row)) {
                    deliveries.push_back(row);
                    deliveriesShownAs.push_back(db::number(row, "SIRA"));
                }
            db::Transaction transaction(db);
            lockOwnSale(db, actor.company, sale);
            // Keyed by row number and read under lock, so the collected amounts in it cannot
            // change before the commit.
            QHash<qlonglong, QVariantMap> locked;
            for (const QVariantMap& row : storedRows(db, "kredistkdet", actor.company, fisno, true))
                locked.insert(row.value(s("SIRA")).toLongLong(), row);
            // Deletions come first, to free the numbers that a plan made anew uses again.
            for (double dropped : sale.droppedPlanRows) {
                const auto it = locked.constFind(static_cast<qlonglong>(dropped));
                // Already deleted elsewhere, so there is nothing left to do for this number.
                if (it == locked.cend())
                    continue;
                // Judged on the locked row, not on the screen: a collection may have been booked
                // after the sale was loaded.
                if (collected(*it))
                    throw SaleRefusal(PlanOutcome::refused(
                        sale.planReplaced ? paidNoNewPlan() : paidNoDelete(), s("TAKSITSAYISI")));
                db.exec(
                    QStringLiteral(
                        "DELETE FROM kredistkdet WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND SIRA = ?"),
                    {actor.company, kSaleType, fisno, dropped});
                // Without this, row 1 of a new plan would look like a row of another window and be
                // moved to a different number.
                locked.remove(static_cast<qlonglong>(dropped));
            }
            // Taken over stored and screen rows together, so a number handed out below collides
            // with neither.
            double highest = 0;
            for (const QVariantMap& row : locked) highest = std::max(highest, db::number(row, "SIRA"));
            for (const QVariantMap& row : plan) highest = std::max(highest, db::number(row, "SIRA"));
            for (QVariantMap& row : plan) {
                double sira = db::number(row, "SIRA");
                const bool ours = sale.storedPlanRows.contains(sira);
                const auto it = locked.constFind(static_cast<qlonglong>(sira));
                const bool stored = it != locked.cend();
                // A number another window stored meanwhile is not this row's: the row moves on to a free one.
                if (sira == 0 || (stored && !ours)) {
                    // If this window added a row 4 while another one stored its own 4, the highest
                    // is 4 and this row becomes 5.
                    sira = ++highest;
                    row.insert(s("SIRA"), sira);
                }
                // Both must hold. A row of ours that has vanished from the database is inserted
                // again under its old number.
                const bool update = ours && stored;
                if (db::blank(row, "USER"))
                    row.insert(s("USER"), actor.userCode);
                completePlanRow(row, header, update ? &*it : nullptr);
                writeRow(db, s("kredistkdet"), planRowColumns(), row, rowKey(), update);
            }
            // Only the numbers matter here; unlike plan rows, deliveries have no collected figures
            // to carry over.
            QHash<qlonglong, bool> storedDeliveries;
            for (const QVariantMap& row : storedRows(db, "teslimat", actor.company, fisno, true))
                storedDeliveries.insert(row.value(s("SIRA")).toLongLong(), true);
            double highestDelivery = 0;
            for (auto it = storedDeliveries.cbegin(); it != storedDeliveries.cend(); ++it)
                highestDelivery = std::max(highestDelivery, static_cast<double>(it.key()));
            for (const QVariantMap& row : deliveries)
                highestDelivery = std::max(highestDelivery, db::number(row, "SIRA"));
            for (QVariantMap& row : deliveries) {
                double sira = db::number(row, "SIRA");
                const bool ours = sale.storedDeliveries.contains(sira);
                const bool stored = storedDeliveries.contains(static_cast<qlonglong>(sira));
                // The same rule as for plan rows: an unnumbered row, or one whose number belongs
                // to someone else, moves to the next free number.
                if (sira == 0 || (stored && !ours)) {
                    sira = ++highestDelivery;
                    row.insert(s("SIRA"), sira);
                }
                for (const char* column : {"SIRKOD", "FISTUR", "FISNO", "FISTAR", "FIRKOD", "FIRMAADI"})
                    row.insert(QString::fromLatin1(column), header.value(QString::fromLatin1(column)));
                row.insert(s("MAKBUZNO"), fisno);
                writeRow(db, s("teslimat"), deliveryColumns(), row, rowKey(), ours && stored);
            }
            QStringList headerColumns = saleHeaderColumns();
            headerColumns << saleCounter();
            // Always an update: lockOwnSale has already found and locked this header in the same
            // transaction.
            writeRow(db, s("kredistkfis"), headerColumns, header, saleKey(), true);
            transaction.commit();
        });
    } catch (const SaleRefusal& refusal) {
        return refusal.outcome;
    } catch (const db::DbError& error) {
        PlanOutcome outcome = PlanOutcome::failedOn(error);
        // The commit may have landed: the window keeps what it wrote, each row by its number on the screen.
        if (outcome.commitInDoubt) {
            // Keeps the sale as it stood before the save next to what was written. The values go
            // in by position; the two number maps start empty and are filled below.
            UnansweredSale unanswered{
                mark,       sale.header, sale.plan, sale.deliveries, sale.planReplaced, header, plan,
                deliveries, {},          {}};
            // The written plan is a copy of the screen's plan in the same order, so one index
            // pairs the old number with the new one.
            for (std::size_t i = 0; i < plan.size(); ++i)
                unanswered.planNumbers.emplace(db::number(sale.plan[i], "SIRA"), db::number(plan[i], "SIRA"));
            // Empty deliveries were left out, so indexes do not match the screen's rows; the
            // numbers noted while copying are used instead.
            for (std::size_t i = 0; i < deliveries.size(); ++i)
                unanswered.deliveryNumbers.emplace(deliveriesShownAs[i], db::number(deliveries[i], "SIRA"));
            sale.unanswered = std::move(unanswered);
        }
        return outcome;
    }
    // Reached only after a confirmed commit. The sale now equals the stored rows, so the next save
    // updates them instead of inserting them again.
    sale.header = header;
    sale.plan = plan;
    sale.deliveries = deliveries;
    sale.storedPlanRows = rowNumbers(plan);
    sale.storedDeliveries = rowNumbers(deliveries);
    sale.droppedPlanRows.clear();
    sale.planReplaced = false;
    sale.reservedHere = false;
    return PlanOutcome::ok();
}

// The rows on the screen under the numbers the unanswered save stored them with.
void takeStoredNumbers(std::vector<QVariantMap>& rows, const std::map<double, double>& numbers) {
    // A row without an entry was added after that save and keeps its number.
    for (QVariantMap& row : rows)
        if (const auto found = numbers.find(db::number(row, "SIRA")); found != numbers.end())
            row.insert(s("SIRA"), found->second);
}

}  // namespace

// Finds out what became of a save whose commit went unanswered. NotStored leaves the rows as they
// are for an ordinary save, Stored adopts what was written, and StoredThenChanged keeps the later
// edits but adjusts the bookkeeping to the rows now in the database.
db::Unanswered settleUnansweredSale(db::Database& db, InstalmentSale& sale) {
    if (!sale.unanswered)
        return db::Unanswered::NotStored;
    // Asked before the note is taken out of the sale: if this query throws, the note is still
    // there for the next try.
    const bool stands = db::markStands(db, s("kredistkfis"), saleKeyOf(saleCompany(sale), saleNumber(sale)),
                                       sale.unanswered->mark);
    UnansweredSale save = std::move(*std::exchange(sale.unanswered, std::nullopt));
    if (!stands)
        return db::Unanswered::NotStored;
    // Nothing was edited since the save began, so the written copies can replace the screen's rows
    // as they are.
    if (sale.header == save.headerBegan && sale.plan == save.planBegan &&
        sale.deliveries == save.deliveriesBegan && sale.planReplaced == save.planReplacedBefore) {
        sale.header = std::move(save.headerWritten);
        sale.plan = std::move(save.planWritten);
        sale.deliveries = std::move(save.deliveriesWritten);
        sale.storedPlanRows = rowNumbers(sale.plan);
        sale.storedDeliveries = rowNumbers(sale.deliveries);
        sale.droppedPlanRows.clear();
        sale.planReplaced = false;
        sale.reservedHere = false;
        return db::Unanswered::Stored;
    }
    // The edited header takes over that save's mark; with the old counter, lockOwnSale would treat
    // our own save as another window's.
    sale.header.insert(saleCounter(), save.mark);
    sale.header.insert(s("ODM"), 1);
    sale.reservedHere = false;
    const std::set<double> storedPlan = rowNumbers(save.planWritten);
    sale.storedPlanRows.clear();
    sale.droppedPlanRows.clear();
    if (sale.planReplaced && !save.planReplacedBefore) {
        // A plan made anew since: every row that save stored goes, the new plan's rows are new.
        sale.droppedPlanRows = storedPlan;
    } else {
        // Numbers are aligned first, because the split below compares them with the stored ones.
        takeStoredNumbers(sale.plan, save.planNumbers);
        const std::set<double> shown = rowNumbers(sale.plan);
        // Sorts the stored rows by whether they are still shown. If 1, 2 and 3 were stored and 2
        // was removed since, 1 and 3 are to be updated and 2 is to be deleted.
        for (double number : storedPlan)
            (shown.contains(number) ? sale.storedPlanRows : sale.droppedPlanRows).insert(number);
        // Any replacing of the plan was already carried out by the save that landed.
        sale.planReplaced = false;
    }
    takeStoredNumbers(sale.deliveries, save.deliveryNumbers);
    sale.storedDeliveries.clear();
    const std::set<double> shownDeliveries = rowNumbers(sale.deliveries);
    for (const QVariantMap& row : save.deliveriesWritten)
        if (shownDeliveries.contains(db::number(row, "SIRA")))
            sale.storedDeliveries.insert(db::number(row, "SIRA"));
    return db::Unanswered::StoredThenChanged;
}

// Settles an earlier unanswered save first, then writes. Skipping that step could store rows twice
// or refuse the window because of its own save.
PlanOutcome saveSale(db::Database& db, const SaleActor& actor, InstalmentSale& sale) {
    // Put back when the save that follows a found one does not go through: the next look finds it again.
    const std::optional<UnansweredSale> unanswered = sale.unanswered;
    db::Unanswered settled = db::Unanswered::NotStored;
    if (unanswered) {
        try {
            settled = settleUnansweredSale(db, sale);
        } catch (const db::DbError& error) {
            // While the earlier save cannot be checked, nothing new is written; the note stays for
            // the next call.
            return PlanOutcome::failedOn(error);
        }
        // The earlier save landed and nothing changed since, so there is nothing to write and only
        // the message differs.
        if (settled == db::Unanswered::Stored) {
            PlanOutcome outcome = PlanOutcome::ok();
            outcome.message = db::savedAlreadyMessage();
            return outcome;
        }
    }
    PlanOutcome outcome = saveSaleOnce(db, actor, sale, db::saveMark());
    // When the new commit is itself in doubt, saveSaleOnce has left a newer note, which must not
    // be replaced by the old one.
    if (settled == db::Unanswered::StoredThenChanged && !outcome.commitInDoubt) {
        if (outcome.done())
            outcome.message = db::savedAlreadyMessage();
        else
            sale.unanswered = unanswered;
    }
    return outcome;
}

PlanOutcome deleteSale(db::Database& db, const SaleActor& actor, InstalmentSale& sale, const QDateTime& now) {
    // A quick answer from the screen's rows. It does not settle the matter: the stored rows are
    // checked again under lock below.
    if (std::any_of(sale.plan.begin(), sale.plan.end(), collected))
        return PlanOutcome::refused(paidNoDelete());
    const double fisno = saleNumber(sale);
    const QVariantMap& h = sale.header;
    try {
        db::retryOnConflict(db, [&] {
            db::Transaction transaction(db);
            lockOwnSale(db, actor.company, sale);
            for (const QVariantMap& row : storedRows(db, "kredistkdet", actor.company, fisno, true))
                if (collected(row))
                    throw SaleRefusal(PlanOutcome::refused(paidNoDelete()));
            const QVariantList key{actor.company, kSaleType, fisno};
            db.exec(QStringLiteral("DELETE FROM kredistkdet WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                    key);
            db.exec(QStringLiteral("DELETE FROM teslimat WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                    key);
            // The bin entry belongs to the same transaction as the deletions, so a sale is never
            // deleted without its entry, nor entered while it still stands.
            const QVariantMap bin{{s("SIRKOD"), actor.company},
                                  {s("FIRKOD"), h.value(s("FIRKOD"))},
                                  {s("FIRMAADI"), h.value(s("FIRMAADI"))},
                                  {s("TARIH"), h.value(s("FISTAR"))},
                                  {s("BELGENO"), db::number(h, "FATNO")},
                                  {s("USER"), h.value(s("USER"))},
                                  {s("ACIKLAMA"), s("KREDİLİ SATIŞ")},
                                  {s("ISLEMTURU"), s("20")},
                                  {s("TUTAR"), h.value(s("FATURATUTARI"))},
                                  {s("KULLANICIADI"), actor.userName},
                                  {s("SILTARIH"), now.date()},
                                  {s("SAAT"), now.time().toString(QStringLiteral("HH:mm:ss"))}};
            db::insertRow(db, s("cop"), bin.keys(), bin);
            db.exec(QStringLiteral("DELETE FROM kredistkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                    key);
            transaction.commit();
        });
    } catch (const SaleRefusal& refusal) {
        return refusal.outcome;
    } catch (const db::DbError& error) {
        return PlanOutcome::failed(error.message());
    }
    // Done after the commit only, so a refused or failed delete leaves the window's rows in place.
    sale.plan.clear();
    sale.deliveries.clear();
    sale.storedPlanRows.clear();
    sale.storedDeliveries.clear();
    sale.droppedPlanRows.clear();
    sale.reservedHere = false;
    return PlanOutcome::ok();
}

// Takes the row off the screen's plan; the database row goes at the next save. An index outside
// the plan changes nothing and still returns ok.
PlanOutcome deletePlanRow(InstalmentSale& sale, int index) {
    if (index < 0 || index >= static_cast<int>(sale.plan.size()))
        return PlanOutcome::ok();
    const QVariantMap& row = sale.plan[static_cast<std::size_t>(index)];
    if (collected(row))
        return PlanOutcome::refused(paidNoDelete());
    // Copied out now, because row refers into the vector and is invalid after the erase.
    const double sira = db::number(row, "SIRA");
    // Only a row that came from the database needs deleting there; one added on the screen simply
    // disappears.
    if (sale.storedPlanRows.erase(sira) > 0)
        sale.droppedPlanRows.insert(sira);
    sale.plan.erase(sale.plan.begin() + index);
    return PlanOutcome::ok();
}

void closeSale(db::Database& db, const InstalmentSale& sale) {
    if (!sale.reservedHere)
        return;
    // The ODM test spares a saved header even if this window never learned that its commit landed.
    // COALESCE is needed because a null ODM would make the comparison null and leave the
    // reservation behind.
    db.exec(QStringLiteral("DELETE FROM kredistkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ? AND "
                           "COALESCE(ODM, 0) <> 1"),
            {saleCompany(sale), kSaleType, saleNumber(sale)});
}

}  // namespace zitra::instalments
