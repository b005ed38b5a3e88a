/*
 * Reads an account's ledger rows for a period and turns each into a display row, in the
 * statement's wording or the tracking view's. The period's rows are read first; the lookups are
 * then gathered from those same rows, and both are passed to the statement's row builder, while
 * the tracking view needs the ledger row alone. A single column list ties it together: it makes up
 * the SELECT, sets the order of the stored values and resolves a field name to its position. The
 * statement's builder fills common fields first and lets the special kinds overwrite them.
 */
#include "accounts/statement_ledger_rows.h"

#include <cmath>

#include "accounts/account_tracking.h"
#include "accounts/statement_kinds.h"
#include "format/number_text.h"

namespace zitra::accounts::statement {

namespace {

// The ledger columns a statement reads, in the order they are selected.
const QStringList& statementLedgerColumns() {
    // A column's place here is also its index in a StatementLedgerRow. A field that isn't listed
    // reads as an invalid value instead of raising an error, so a column needed by a row builder
    // has to be added here.
    static const QStringList columns{
        "TARIH",      "BELGENO",  "ISLEMTURU", "FISNO",      "SIRA",        "MAKNO",     "DNO",
        "VADETARIHI", "TUTAR",    "BORC",      "ALACAK",     "DOVIZTUTAR",  "DOVIZBORC", "DOVIZALACAK",
        "DOVIZTURU",  "ACIKLAMA", "USER",      "KKULLANICI", "DKULLANICI",  "SAAT",      "PLAKA",
        "SOFOR",      "BOLGE",    "MALKODU",   "MALADI",     "KAYNAKFISTUR"};
    return columns;
}

// Writes amounts as doubles and skips null ones, so the side a movement doesn't stand on is left
// as the new row had it instead of showing 0.
void putAmounts(QVariantMap& row, const RowAmounts& amounts) {
    const auto put = [&row](const QString& field, const QVariant& value) {
        if (value.isValid() && !value.isNull())
            row.insert(field, value.toDouble());
    };
    put(QStringLiteral("BORC"), amounts.debit);
    put(QStringLiteral("ALACAK"), amounts.credit);
    put(QStringLiteral("DBORC"), amounts.foreignDebit);
    put(QStringLiteral("DALACAK"), amounts.foreignCredit);
}

// A template because it serves both a weighbridge slip, which is a map, and a ledger row. Code 12
// with the name ELMA gives "12- ELMA".
template <typename Source>
QString itemText(const Source& source) {
    return source.value(QStringLiteral("MALKODU")).toString() + QStringLiteral("- ") +
           source.value(QStringLiteral("MALADI")).toString();
}

// Completes a row of code 401 in two steps: what the ledger row itself knows, then the figures of
// its weighbridge slip.
void addFruitIntake(QVariantMap& row, const StatementLedgerRow& ledger, const RowLookups& lookups) {
    row.insert(QStringLiteral("BNO"), ledger.value(QStringLiteral("BELGENO")));
    copyFields(row, ledger, {QStringLiteral("SAAT"), QStringLiteral("PLAKA")});
    // Replaces the ledger's currency, which statementRow has already put in the row.
    row.insert(QStringLiteral("DTURU"), QStringLiteral("TL"));
    // FISNO is rounded to a whole number just as readLookups rounds GIRISKODU for its key; the two
    // conversions must stay alike or slips won't be found.
    const auto slip =
        lookups.intakes.constFind(std::llround(ledger.value(QStringLiteral("FISNO")).toDouble()));
    // Without a slip the row keeps its ledger fields and amounts and simply lacks the intake
    // figures.
    if (slip == lookups.intakes.constEnd())
        return;
    row.insert(QStringLiteral("MALADI"), itemText(*slip));
    row.insert(QStringLiteral("BOLGE"), slip->value(QStringLiteral("BOLGEADI")));
    row.insert(QStringLiteral("SOFOR"), slip->value(QStringLiteral("ADISOYADI")));
    // The slip has one person's name, shown both as SOFOR and as CAVUS.
    row.insert(QStringLiteral("CAVUS"), slip->value(QStringLiteral("ADISOYADI")));
    row.insert(QStringLiteral("PALET"), slip->value(QStringLiteral("ADET")));
    // The weighbridge keeps the crates that came in with the vehicle as its crate count.
    row.insert(QStringLiteral("KASA"), slip->value(QStringLiteral("KASAMIKTARI")));
    copyFields(row, *slip,
               {QStringLiteral("BURUT"), QStringLiteral("DARA"), QStringLiteral("NET"),
                QStringLiteral("FIREORANI"), QStringLiteral("FIYAT"), QStringLiteral("TUTAR")});
    // The names differ between slip and row here: FIREKG becomes FIRE and FIRESIZ becomes MIKTAR,
    // while NET was copied under its own name.
    row.insert(QStringLiteral("FIRE"), slip->value(QStringLiteral("FIREKG")));
    row.insert(QStringLiteral("MIKTAR"), slip->value(QStringLiteral("FIRESIZ")));
}

// Completes a row of code 404 from its contract, found by the number in BELGENO. It overwrites
// fields set earlier, so it has to run after the common ones.
void addContract(QVariantMap& row, const StatementLedgerRow& ledger, const RowLookups& lookups,
                 const Run& run) {
    // Set before the lookup, so the row has it even when no contract is found; MALADI itself is
    // filled from the contract.
    row.insert(QStringLiteral("BOLGE"), ledger.value(QStringLiteral("MALADI")));
    bool numbered = false;
    // BELGENO is text and may not be a number. A failed conversion yields 0, so the flag is tested
    // below to keep such a row from picking up a contract numbered 0.
    const double belgeno = ledger.value(QStringLiteral("BELGENO")).toString().trimmed().toDouble(&numbered);
    const auto contract = lookups.contracts.constFind(std::llround(belgeno));
    if (!numbered || contract == lookups.contracts.constEnd())
        return;
    const QVariant number = contract->value(QStringLiteral("SOZLESMENO"));
    // The contract's date and number take the place of the ledger's, so the row can show a date
    // other than the one it was selected and sorted by.
    row.insert(QStringLiteral("TARIH"), contract->value(QStringLiteral("TARIH")));
    row.insert(QStringLiteral("BELGENO"), number);
    row.insert(QStringLiteral("FISNO"), number);
    row.insert(QStringLiteral("SIRA"), number);
    row.insert(QStringLiteral("ACIKLAMA"),
               QStringLiteral("Tahmini Tonaj  =") +
                   format::formatGeneral(contract->value(QStringLiteral("MIKTAR")).toDouble()) +
                   QStringLiteral(" /Fire Oranı %") +
                   format::formatGeneral(contract->value(QStringLiteral("FIREORANI")).toDouble()));
    row.insert(QStringLiteral("MALADI"), contract->value(QStringLiteral("MALADI")));
    row.insert(QStringLiteral("DTURU"), run.accountCurrency);
    row.insert(QStringLiteral("ISARET"), kCollectionRow);
}

// The account's ledger rows over the run's period by the account's date index, rows of one date in the
// order written.
db::Query ledgerQuery(const Run& run, const QString& columns) {
    // The key's values go into the list before the period's, in the order their placeholders stand
    // in the SQL text.
    QVariantList params = statementKey(run);
    const QString dates = periodCondition(run, "TARIH", params);
    return run.db.exec(QStringLiteral("SELECT ") + columns +
                           QStringLiteral(" FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ?") + dates +
                           QStringLiteral(" ORDER BY TARIH, HAREKETNO"),
                       params);
}

}  // namespace

// Turns the field name into a position through a hash built once for all rows. The position isn't
// checked against the row's length, so a row must be made with a value for every listed column.
QVariant StatementLedgerRow::value(const QString& field) const {
    static const QHash<QString, int> columns = [] {
        QHash<QString, int> byName;
        for (int i = 0; i < statementLedgerColumns().size(); ++i)
            byName.insert(statementLedgerColumns()[i], i);
        return byName;
    }();
    const int column = columns.value(field, -1);
    return column < 0 ? QVariant() : values_[std::size_t(column)];
}

// Scans the rows for codes 401 and 404 and queries a table only if its code occurs, so a period
// without them costs no extra read. One query for each table replaces a query per row.
RowLookups readLookups(const Run& run, const std::vector<StatementLedgerRow>& ledger) {
    RowLookups found;
    bool intakes = false;
    bool contracts = false;
    for (const StatementLedgerRow& row : ledger) {
        const auto code = wholeCode(row.value(QStringLiteral("ISLEMTURU")));
        // Comparing an empty optional with a number is false, so rows whose code isn't a whole
        // number are passed over.
        intakes = intakes || code == 401;
        contracts = contracts || code == 404;
    }
    if (intakes) {
        QVariantList params{run.company, run.account};
        // Slips are limited to the same period by their own entry date, so a ledger row whose slip
        // is dated outside it finds none.
        const QString dates = periodCondition(run, "GIRISTARIHI", params);
        for (const QVariantMap& slip :
             run.db.rows(QStringLiteral("SELECT GIRISKODU, MALKODU, MALADI, BOLGEADI, ADISOYADI, ADET, "
                                        "KASAMIKTARI, BURUT, DARA, "
                                        "NET, FIREORANI, FIREKG, FIRESIZ, FIYAT, TUTAR FROM kantargiris "
                                        "WHERE SIRKOD = ? AND FIRKOD = ? AND "
                                        "FISTUR = 10 AND KONAY > 0") +
                             dates + QStringLiteral(" ORDER BY GIRISKODU, IDNO"),
                         params)) {
            const qint64 number = std::llround(slip.value(QStringLiteral("GIRISKODU")).toDouble());
            // The first slip of a number wins, which by the sort order is the one with the lowest
            // IDNO; a plain insert would keep the last.
            if (!found.intakes.contains(number))
                found.intakes.insert(number, slip);
        }
    }
    if (contracts) {
        // Read without a period condition, since a contract's own date may differ from the date of
        // the ledger row that refers to it.
        for (const QVariantMap& contract : run.db.rows(
                 QStringLiteral("SELECT SOZLESMENO, TARIH, MIKTAR, FIREORANI, MALADI FROM sozlesmebahce "
                                "WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY SIRANO"),
                 statementKey(run))) {
            const qint64 number = std::llround(contract.value(QStringLiteral("SOZLESMENO")).toDouble());
            // When a number repeats, the contract with the lowest SIRANO is kept.
            if (!found.contracts.contains(number))
                found.contracts.insert(number, contract);
        }
    }
    return found;
}

// Builds the row in layers: date and document number, then the common fields of a known code, then
// the extras its flags ask for. Later layers may replace values of earlier ones.
QVariantMap statementRow(const StatementLedgerRow& ledger, const RowLookups& lookups, const Run& run) {
    QVariantMap row = newRow();
    copyFields(row, ledger, {QStringLiteral("TARIH"), QStringLiteral("BELGENO")});
    const auto code = wholeCode(ledger.value(QStringLiteral("ISLEMTURU")));
    const KnownKind* known = code ? knownKind(*code) : nullptr;
    // A code that is unknown or not a number still counts: with no kind given, amountsOf takes
    // both the debit and credit columns as they stand. Such a row has amounts and currency but no
    // type text.
    if (!known) {
        putAmounts(row, amountsOf(ledger, nullptr, 0));
        row.insert(QStringLiteral("DTURU"), ledger.value(QStringLiteral("DOVIZTURU")));
        return row;
    }
    const StatementKind* kind = known->kind;
    row.insert(QStringLiteral("ISLEMTURU"), known->text);
    row.insert(QStringLiteral("TURU"), known->code);
    copyFields(row, ledger,
               {QStringLiteral("FISNO"), QStringLiteral("VADETARIHI"), QStringLiteral("ACIKLAMA"),
                QStringLiteral("USER"), QStringLiteral("KKULLANICI"), QStringLiteral("DKULLANICI")});
    row.insert(QStringLiteral("DTURU"), ledger.value(QStringLiteral("DOVIZTURU")));
    // Codes 401 to 404 carry this flag, so they show their code in TURU but have no FISTUR.
    if (!(kind->extras & kNoDocument)) {
        row.insert(QStringLiteral("FISTUR"), kind->code);
        // Which document wrote the row, for the drill-down; the grid and the templates do not show it.
        row.insert(QStringLiteral("KAYNAKFISTUR"), ledger.value(QStringLiteral("KAYNAKFISTUR")));
    }
    // The kind decides the source columns: code 10 reads BORC or ALACAK, whichever is its side,
    // while code 22 reads TUTAR and places it by side.
    putAmounts(row, amountsOf(ledger, kind, kind->code));
    if (kind->extras & kWithSira)
        row.insert(QStringLiteral("SIRA"), ledger.value(QStringLiteral("SIRA")));
    if (kind->extras & kReceiptIntoBno)
        row.insert(QStringLiteral("BNO"), ledger.value(QStringLiteral("MAKNO")));
    if (kind->extras & kWithDno)
        row.insert(QStringLiteral("DNO"), ledger.value(QStringLiteral("DNO")));
    // Here MAKNO goes into SAAT instead of BNO, so the ledger's own SAAT isn't shown for this
    // kind.
    if (kind->extras & kReceiptIntoSaat)
        row.insert(QStringLiteral("SAAT"), ledger.value(QStringLiteral("MAKNO")));
    if (kind->extras & kPlateAndForeman) {
        row.insert(QStringLiteral("PLAKA"), ledger.value(QStringLiteral("PLAKA")));
        row.insert(QStringLiteral("CAVUS"), ledger.value(QStringLiteral("SOFOR")));
    }
    if (kind->extras & (kTransport | kService)) {
        row.insert(QStringLiteral("MALADI"), itemText(ledger));
        row.insert(QStringLiteral("BOLGE"), ledger.value(QStringLiteral("BOLGE")));
    }
    if (kind->extras & kTransport)
        copyFields(row, ledger, {QStringLiteral("PLAKA"), QStringLiteral("SOFOR")});
    // The two lookups come last because they replace values set above, such as the currency for
    // 401 and the date and document number for 404.
    if (kind->extras & kIntakeFigures)
        addFruitIntake(row, ledger, lookups);
    if (kind->extras & kContract)
        addContract(row, ledger, lookups, run);
    return row;
}

// Loads the whole period into memory, which lets readLookups go over the rows before any of them
// is worded.
std::vector<StatementLedgerRow> periodLedger(const Run& run) {
    const QStringList& columns = statementLedgerColumns();
    db::Query query = ledgerQuery(run, columns.join(QStringLiteral(", ")));
    std::vector<StatementLedgerRow> rows;
    // Only saves reallocations: a size that is zero or negative reserves nothing, and the loop
    // below reads the rows all the same.
    if (query.size() > 0)
        rows.reserve(std::size_t(query.size()));
    while (query.next()) {
        std::vector<QVariant> values;
        values.reserve(std::size_t(columns.size()));
        // Reads by position in the order of the joined column list, which is what makes the index
        // lookup in StatementLedgerRow::value correct.
        for (int i = 0; i < columns.size(); ++i) values.push_back(query.value(i));
        rows.emplace_back(std::move(values));
    }
    return rows;
}

// Words the row by the movement kinds instead of the statement's table, and needs no lookups. The
// extras are limited to BNO, DNO and SAAT.
QVariantMap trackingRow(const StatementLedgerRow& ledger) {
    QVariantMap row = newRow();
    copyFields(row, ledger, {QStringLiteral("TARIH"), QStringLiteral("BELGENO")});
    const auto kind = movementKind(ledger.value(QStringLiteral("ISLEMTURU")).toString());
    // Unlike statementRow, an unknown code leaves the row with its date and document number and no
    // amounts.
    if (!kind)
        return row;
    const bool debit = kind->side == MovementSide::Debit;
    row.insert(QStringLiteral("ISLEMTURU"), QString::fromUtf8(kind->name));
    copyFields(row, ledger,
               {QStringLiteral("FISNO"), QStringLiteral("VADETARIHI"), QStringLiteral("ACIKLAMA"),
                QStringLiteral("USER")});
    row.insert(QStringLiteral("FISTUR"), kind->code);
    row.insert(QStringLiteral("TURU"), QString::number(kind->code));
    row.insert(QStringLiteral("DTURU"), ledger.value(QStringLiteral("DOVIZTURU")));
    // The amount comes from TUTAR for every kind and the side only picks the target: a debit of
    // 500 goes to BORC, and its DOVIZTUTAR to DBORC. The value is stored as read, without the null
    // check and conversion of putAmounts.
    row.insert(debit ? QStringLiteral("BORC") : QStringLiteral("ALACAK"),
               ledger.value(QStringLiteral("TUTAR")));
    row.insert(debit ? QStringLiteral("DBORC") : QStringLiteral("DALACAK"),
               ledger.value(QStringLiteral("DOVIZTUTAR")));
    if (kind->receiptIntoBno)
        row.insert(QStringLiteral("BNO"), ledger.value(QStringLiteral("MAKNO")));
    if (kind->withDno)
        row.insert(QStringLiteral("DNO"), ledger.value(QStringLiteral("DNO")));
    if (kind->receiptIntoSaat)
        row.insert(QStringLiteral("SAAT"), ledger.value(QStringLiteral("MAKNO")));
    return row;
}

}  // namespace zitra::accounts::statement
