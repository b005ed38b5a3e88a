#include "accounts/account_statement.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>

#include "accounts/account_tracking.h"
#include "db/part_connections.h"
#include "db/server_rounding.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "money/money.h"
#include "text/source_text.h"

namespace zitra::accounts {

namespace {

// What a statement row takes from its ledger row besides the common fields.
enum StatementExtra : unsigned {
    kWithSira = 1u << 0,
    kReceiptIntoBno = 1u << 1,  // MAKNO as "Mak.No"
    kWithDno = 1u << 2,
    kReceiptIntoSaat = 1u << 3,  // retail sales carry their register receipt in SAAT
    kPlateAndForeman = 1u << 4,  // PLAKA, and the ledger's SOFOR as the foreman
    kSideColumns = 1u << 5,      // BORC / ALACAK and their foreign columns rather than TUTAR
    kNoDocument = 1u << 6,       // no FISTUR: opens nothing
    kIntakeFigures = 1u << 7,    // 401: the weighbridge slip's figures
    kTransport = 1u << 8,        // 402
    kService = 1u << 9,          // 403
    kContract = 1u << 10,        // 404: the contract's date and estimate
    kDocumentLines = 1u << 11,   // "Detay": the stock document's lines come before it
    kLoadingLines = 1u << 12,    // "Detay": the loading's lines come before it
};

struct StatementKind {
    int code;
    const char* text;
    unsigned extras;
};

struct KnownKind {
    const StatementKind* kind;
    QString text, code;
};

const KnownKind* knownKind(int code) {
    constexpr unsigned bno = kReceiptIntoBno;
    constexpr unsigned sira = kWithSira;
    constexpr unsigned lines = kDocumentLines;
    // clang-format off
    static const StatementKind kinds[] = {
        {1, "Devir", sira | bno}, {2, "Devir", sira | bno}, {3, "Virman", sira | bno}, {4, "Virman", sira | bno},
        {10, "Alış Fat.", kSideColumns | sira | lines}, {11, "Alış İade.Fat", lines},
        {20, "Satış Fat.", kSideColumns | lines}, {21, "Satış İade Fat.", lines},
        {22, "Tahsilat", sira | bno}, {23, "Tediye", sira | bno}, {24, "Alacak Dekontu", sira | bno},
        {25, "Borç Dekontu", sira | bno}, {26, "Çek Çıkışı", sira | bno}, {27, "Çek Girişi", sira | bno},
        {28, "Senet Çıkışı", sira | bno}, {29, "Senet Girişi", sira | bno}, {30, "Senet Çıkışı", bno},
        {40, "Çek İptal", bno}, {41, "Çek İptal", bno}, {42, "Satış Fat.İptal", 0},
        {43, "ALIŞ FATURA İPTALİ", 0}, {44, "SATIŞ İADE FATURA İPTALİ", 0}, {45, "ALIŞ İADE FATURA İPTALİ", 0},
        {46, "SENET İPTAL", bno}, {47, "SENET İPTAL", bno}, {50, "K.K.Tahsilat", bno}, {51, "K.K.Ödeme", bno},
        {52, "Gelen Havale", sira | bno}, {53, "Gönderilen Havale", sira | bno},
        {70, "Hizmet Fat.", 0}, {71, "Hizmet Fat", 0}, {72, "Borç Dekontu", bno | kWithDno},
        {73, "Alacak Dekontu", bno | kWithDno}, {80, "Çek Çıkışı", bno},
        {100, "Perakende Satış", kReceiptIntoSaat | lines}, {110, "Alınan Hizmet Faturası", sira | lines},
        {120, "Kesilen Hizmet Faturası", lines}, {150, "Cari Alış Fişi", sira | lines},
        {200, "Bahçeden Giriş", sira | lines},
        {224, "Alış Fişi", kSideColumns | sira | kWithDno | kPlateAndForeman | lines},
        {225, "Satış Fişi", kSideColumns | kWithDno | kPlateAndForeman | lines},
        {300, "Yevmiye Fişi", sira | lines}, {350, "Yevmiye", sira | lines},
        {400, "Yükleme-Satış", kLoadingLines}, {401, "MEYVE GİRİŞİ", kNoDocument | kIntakeFigures},
        {402, "Nakliye", kNoDocument | kTransport}, {403, "Servis", kNoDocument | kService},
        {404, "SÖZLEŞME", kNoDocument | kContract},
    };
    // clang-format on
    // Looked up once per ledger row: by a table, not a walk. The text and code the rows show are made once,
    // so the rows of a kind share them rather than each decoding its own.
    static const QHash<int, KnownKind> byCode = [] {
        QHash<int, KnownKind> table;
        for (const StatementKind& kind : kinds)
            table.insert(kind.code, {&kind, QString::fromUtf8(kind.text), QString::number(kind.code)});
        return table;
    }();
    const auto found = byCode.constFind(code);
    return found == byCode.constEnd() ? nullptr : &*found;
}

const StatementKind* statementKind(int code) {
    const KnownKind* known = knownKind(code);
    return known ? known->kind : nullptr;
}

std::optional<int> wholeCode(const QVariant& stored) {
    bool whole = false;
    const int code = stored.toString().trimmed().toInt(&whole);
    if (!whole)
        return std::nullopt;
    return code;
}

bool isDebit(int code) {
    static const QSet<int> debits = [] {
        QSet<int> codes;
        for (const MovementKind& kind : movementKinds())
            if (kind.side == MovementSide::Debit)
                codes.insert(kind.code);
        return codes;
    }();
    return debits.contains(code);
}

QVariantMap newRow() {
    QVariantMap row;
    row.insert(QStringLiteral("ISARET"), kOrdinaryRow);
    return row;
}

money::Money amountOf(const QVariantMap& row, const QString& field) {
    const QVariant value = row.value(field);
    if (value.isNull() || !value.isValid())
        return {};
    return money::Money::fromDouble(value.toDouble());
}

}  // namespace

QString statementSide(money::Money balance) {
    if (balance > money::Money())
        return QStringLiteral("A");
    if (balance < money::Money())
        return QStringLiteral("B");
    return QStringLiteral("-");
}

double statementMagnitude(money::Money balance) {
    return money::Money::fromUnits(std::llabs(balance.units())).toDouble();
}

namespace {

struct Period {
    QDate from;
    QDate to;
};

// Everything the run needs besides the rows: who, when, how worded.
struct Run {
    db::Database& db;
    QString company;
    double account;
    std::optional<Period> period;  // none: the whole ledger
    StatementWording wording;
    bool detail;
    QString accountCurrency;
    StatementAdvance advance = {};
};

QVariantList statementKey(const Run& run) {
    return {run.company, run.account};
}

// " AND <column> BETWEEN ? AND ?" for the period, nothing for the whole ledger.
QString periodCondition(const Run& run, const char* column, QVariantList& params) {
    if (!run.period)
        return {};
    params << run.period->from << run.period->to;
    return QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(QString::fromLatin1(column));
}

// ---- ledger rows -------------------------------------------------------------------------------------

// The ledger columns a statement reads, in the order they are selected.
const QStringList& statementLedgerColumns() {
    static const QStringList columns{
        "TARIH",      "BELGENO",  "ISLEMTURU", "FISNO",      "SIRA",        "MAKNO",     "DNO",
        "VADETARIHI", "TUTAR",    "BORC",      "ALACAK",     "DOVIZTUTAR",  "DOVIZBORC", "DOVIZALACAK",
        "DOVIZTURU",  "ACIKLAMA", "USER",      "KKULLANICI", "DKULLANICI",  "SAAT",      "PLAKA",
        "SOFOR",      "BOLGE",    "MALKODU",   "MALADI",     "KAYNAKFISTUR"};
    return columns;
}

// One ledger row as read, its values by column: a statement of many thousand rows would otherwise build a
// map of every column for each row only to copy a few of them into the row it shows.
class StatementLedgerRow {
  public:
    explicit StatementLedgerRow(std::vector<QVariant> values) : values_(std::move(values)) {}
    QVariant value(const QString& field) const {
        static const QHash<QString, int> columns = [] {
            QHash<QString, int> byName;
            for (int i = 0; i < statementLedgerColumns().size(); ++i)
                byName.insert(statementLedgerColumns()[i], i);
            return byName;
        }();
        const int column = columns.value(field, -1);
        return column < 0 ? QVariant() : values_[std::size_t(column)];
    }

  private:
    std::vector<QVariant> values_;
};

// A field without value is left out: it reads empty all the same, and a statement of many thousand rows
// spends its time on the fields it writes.
template <typename Source>
void copyFields(QVariantMap& row, const Source& source, std::initializer_list<QString> fields) {
    for (const QString& field : fields) {
        QVariant value = source.value(field);
        if (!value.isNull())
            row.insert(field, std::move(value));
    }
}

QVariantMap trackingRow(const StatementLedgerRow& ledger) {
    QVariantMap row = newRow();
    copyFields(row, ledger, {QStringLiteral("TARIH"), QStringLiteral("BELGENO")});
    const auto kind = movementKind(ledger.value(QStringLiteral("ISLEMTURU")).toString());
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

// The local and foreign amount of a ledger row on its side; a code the statement does not know counts by
// its own debit and credit columns, so a movement of a newer writer is never lost from the balance.
struct RowAmounts {
    QVariant debit, credit, foreignDebit, foreignCredit;
};

template <typename Source>
RowAmounts amountsOf(const Source& ledger, const StatementKind* kind, int code) {
    RowAmounts amounts;
    if (!kind || (kind->extras & kSideColumns)) {
        amounts.debit = ledger.value(QStringLiteral("BORC"));
        amounts.credit = ledger.value(QStringLiteral("ALACAK"));
        amounts.foreignDebit = ledger.value(QStringLiteral("DOVIZBORC"));
        amounts.foreignCredit = ledger.value(QStringLiteral("DOVIZALACAK"));
        if (kind) {
            // A known code fills only its own side.
            if (isDebit(code))
                amounts.credit = amounts.foreignCredit = QVariant();
            else
                amounts.debit = amounts.foreignDebit = QVariant();
        }
        return amounts;
    }
    if (isDebit(code)) {
        amounts.debit = ledger.value(QStringLiteral("TUTAR"));
        amounts.foreignDebit = ledger.value(QStringLiteral("DOVIZTUTAR"));
    } else {
        amounts.credit = ledger.value(QStringLiteral("TUTAR"));
        amounts.foreignCredit = ledger.value(QStringLiteral("DOVIZTUTAR"));
    }
    return amounts;
}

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

template <typename Source>
QString itemText(const Source& source) {
    return source.value(QStringLiteral("MALKODU")).toString() + QStringLiteral("- ") +
           source.value(QStringLiteral("MALADI")).toString();
}

// The weighbridge slips and contracts the period's rows of codes 401 and 404 look up, each read once.
struct RowLookups {
    QHash<qint64, QVariantMap> intakes;    // first approved fruit-intake slip by GIRISKODU
    QHash<qint64, QVariantMap> contracts;  // contract by SOZLESMENO
};

RowLookups readLookups(const Run& run, const std::vector<StatementLedgerRow>& ledger) {
    RowLookups found;
    bool intakes = false;
    bool contracts = false;
    for (const StatementLedgerRow& row : ledger) {
        const auto code = wholeCode(row.value(QStringLiteral("ISLEMTURU")));
        intakes = intakes || code == 401;
        contracts = contracts || code == 404;
    }
    if (intakes) {
        QVariantList params{run.company, run.account};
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
            if (!found.intakes.contains(number))
                found.intakes.insert(number, slip);
        }
    }
    if (contracts) {
        for (const QVariantMap& contract : run.db.rows(
                 QStringLiteral("SELECT SOZLESMENO, TARIH, MIKTAR, FIREORANI, MALADI FROM sozlesmebahce "
                                "WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY SIRANO"),
                 statementKey(run))) {
            const qint64 number = std::llround(contract.value(QStringLiteral("SOZLESMENO")).toDouble());
            if (!found.contracts.contains(number))
                found.contracts.insert(number, contract);
        }
    }
    return found;
}

void addFruitIntake(QVariantMap& row, const StatementLedgerRow& ledger, const RowLookups& lookups) {
    row.insert(QStringLiteral("BNO"), ledger.value(QStringLiteral("BELGENO")));
    copyFields(row, ledger, {QStringLiteral("SAAT"), QStringLiteral("PLAKA")});
    row.insert(QStringLiteral("DTURU"), QStringLiteral("TL"));
    const auto slip =
        lookups.intakes.constFind(std::llround(ledger.value(QStringLiteral("FISNO")).toDouble()));
    if (slip == lookups.intakes.constEnd())
        return;
    row.insert(QStringLiteral("MALADI"), itemText(*slip));
    row.insert(QStringLiteral("BOLGE"), slip->value(QStringLiteral("BOLGEADI")));
    row.insert(QStringLiteral("SOFOR"), slip->value(QStringLiteral("ADISOYADI")));
    row.insert(QStringLiteral("CAVUS"), slip->value(QStringLiteral("ADISOYADI")));
    row.insert(QStringLiteral("PALET"), slip->value(QStringLiteral("ADET")));
    // The weighbridge keeps the crates that came in with the vehicle as its crate count.
    row.insert(QStringLiteral("KASA"), slip->value(QStringLiteral("KASAMIKTARI")));
    copyFields(row, *slip,
               {QStringLiteral("BURUT"), QStringLiteral("DARA"), QStringLiteral("NET"),
                QStringLiteral("FIREORANI"), QStringLiteral("FIYAT"), QStringLiteral("TUTAR")});
    row.insert(QStringLiteral("FIRE"), slip->value(QStringLiteral("FIREKG")));
    row.insert(QStringLiteral("MIKTAR"), slip->value(QStringLiteral("FIRESIZ")));
}

void addContract(QVariantMap& row, const StatementLedgerRow& ledger, const RowLookups& lookups,
                 const Run& run) {
    row.insert(QStringLiteral("BOLGE"), ledger.value(QStringLiteral("MALADI")));
    bool numbered = false;
    const double belgeno = ledger.value(QStringLiteral("BELGENO")).toString().trimmed().toDouble(&numbered);
    const auto contract = lookups.contracts.constFind(std::llround(belgeno));
    if (!numbered || contract == lookups.contracts.constEnd())
        return;
    const QVariant number = contract->value(QStringLiteral("SOZLESMENO"));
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

QVariantMap statementRow(const StatementLedgerRow& ledger, const RowLookups& lookups, const Run& run) {
    QVariantMap row = newRow();
    copyFields(row, ledger, {QStringLiteral("TARIH"), QStringLiteral("BELGENO")});
    const auto code = wholeCode(ledger.value(QStringLiteral("ISLEMTURU")));
    const KnownKind* known = code ? knownKind(*code) : nullptr;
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
    if (!(kind->extras & kNoDocument)) {
        row.insert(QStringLiteral("FISTUR"), kind->code);
        // Which document wrote the row, for the drill-down; the grid and the templates do not show it.
        row.insert(QStringLiteral("KAYNAKFISTUR"), ledger.value(QStringLiteral("KAYNAKFISTUR")));
    }
    putAmounts(row, amountsOf(ledger, kind, kind->code));
    if (kind->extras & kWithSira)
        row.insert(QStringLiteral("SIRA"), ledger.value(QStringLiteral("SIRA")));
    if (kind->extras & kReceiptIntoBno)
        row.insert(QStringLiteral("BNO"), ledger.value(QStringLiteral("MAKNO")));
    if (kind->extras & kWithDno)
        row.insert(QStringLiteral("DNO"), ledger.value(QStringLiteral("DNO")));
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
    if (kind->extras & kIntakeFigures)
        addFruitIntake(row, ledger, lookups);
    if (kind->extras & kContract)
        addContract(row, ledger, lookups, run);
    return row;
}

// The account's ledger rows over the run's period by the account's date index, rows of one date in the
// order written.
db::Query ledgerQuery(const Run& run, const QString& columns) {
    QVariantList params = statementKey(run);
    const QString dates = periodCondition(run, "TARIH", params);
    return run.db.exec(QStringLiteral("SELECT ") + columns +
                           QStringLiteral(" FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ?") + dates +
                           QStringLiteral(" ORDER BY TARIH, HAREKETNO"),
                       params);
}

std::vector<StatementLedgerRow> periodLedger(const Run& run) {
    const QStringList& columns = statementLedgerColumns();
    db::Query query = ledgerQuery(run, columns.join(QStringLiteral(", ")));
    std::vector<StatementLedgerRow> rows;
    if (query.size() > 0)
        rows.reserve(std::size_t(query.size()));
    while (query.next()) {
        std::vector<QVariant> values;
        values.reserve(std::size_t(columns.size()));
        for (int i = 0; i < columns.size(); ++i) values.push_back(query.value(i));
        rows.emplace_back(std::move(values));
    }
    return rows;
}

// ---- instalment rows -----------------------------------------------------------------------------------

QVariantMap instalmentRow(const QString& kind, const QVariant& date, const QVariant& due,
                          const QVariant& number, const QVariantMap& source, const char* amountField,
                          bool credit, int mark) {
    QVariantMap row = newRow();
    row.insert(QStringLiteral("ISLEMTURU"), kind);
    row.insert(QStringLiteral("TARIH"), date);
    row.insert(QStringLiteral("VADETARIHI"), due);
    row.insert(QStringLiteral("BELGENO"), format::formatGeneral(number.toDouble()));
    row.insert(QStringLiteral("SIRA"), number);
    row.insert(QStringLiteral("FISNO"), source.value(QStringLiteral("FISNO")));
    row.insert(QStringLiteral("ACIKLAMA"), source.value(QStringLiteral("ACIKLAMA")));
    row.insert(credit ? QStringLiteral("ALACAK") : QStringLiteral("BORC"),
               source.value(QString::fromLatin1(amountField)));
    row.insert(QStringLiteral("ISARET"), mark);
    return row;
}

struct InstalmentSources {
    std::vector<QVariantMap> downPayments, instalments, collections;
};

// Over the period, or over every date; `from`/`to` override the period for the opening window.
InstalmentSources instalmentSources(const Run& run) {
    InstalmentSources sources;
    QVariantList params = statementKey(run);
    QString dates = periodCondition(run, "FISTAR", params);
    sources.downPayments =
        run.db.rows(QStringLiteral("SELECT FISTAR, FISNO, PESINAT, ACIKLAMA FROM kredistkfis "
                                   "WHERE SIRKOD = ? AND FIRKOD = ? AND PESINAT > 0") +
                        dates + QStringLiteral(" ORDER BY FISTAR, FISNO"),
                    params);
    sources.instalments =
        run.db.rows(QStringLiteral("SELECT FISTAR, VADETAR, FISNO, SIRA, SENETTUTARI, ACIKLAMA FROM "
                                   "kredistkdet WHERE SIRKOD = ? AND FIRKOD = ?") +
                        dates + QStringLiteral(" ORDER BY FISTAR, FISNO, SIRA"),
                    params);
    sources.collections = run.db.rows(
        QStringLiteral(
            "SELECT FISTAR, FISNO, SIRA, FIRKOD, TUTAR, ACIKLAMA FROM tahsilatdetay WHERE SIRKOD = ? AND "
            "FIRKOD = ? AND FISTUR = 20") +
            dates +
            QStringLiteral(
                " GROUP BY FISTAR, FISNO, SIRA, FIRKOD, TUTAR, ACIKLAMA ORDER BY FISTAR, FISNO, SIRA"),
        params);
    return sources;
}

void appendInstalmentRows(const InstalmentSources& sources, std::vector<QVariantMap>& rows) {
    for (const QVariantMap& sale : sources.downPayments) {
        const QVariant date = sale.value(QStringLiteral("FISTAR"));
        rows.push_back(instalmentRow(QStringLiteral("Peşinat Borç"), date, date,
                                     sale.value(QStringLiteral("FISNO")), sale, "PESINAT", false,
                                     kOrdinaryRow));
    }
    for (const QVariantMap& sale : sources.downPayments) {
        const QVariant date = sale.value(QStringLiteral("FISTAR"));
        rows.push_back(instalmentRow(QStringLiteral("Peşinat Tahsilat"), date, date,
                                     sale.value(QStringLiteral("FISNO")), sale, "PESINAT", true,
                                     kCollectionRow));
    }
    for (const QVariantMap& instalment : sources.instalments)
        rows.push_back(instalmentRow(
            QStringLiteral("Taksitli Satış"), instalment.value(QStringLiteral("FISTAR")),
            instalment.value(QStringLiteral("VADETAR")), instalment.value(QStringLiteral("SIRA")), instalment,
            "SENETTUTARI", false, kOrdinaryRow));
    for (const QVariantMap& collection : sources.collections) {
        const QVariant date = collection.value(QStringLiteral("FISTAR"));
        rows.push_back(instalmentRow(QStringLiteral("Taksit/Tahsilat"), date, date,
                                     collection.value(QStringLiteral("SIRA")), collection, "TUTAR", true,
                                     kCollectionRow));
    }
}

// ---- the opening row -------------------------------------------------------------------------------------

struct Sums {
    money::Money debit, credit, foreignDebit, foreignCredit;
    void add(const QVariantMap& row) {
        debit += amountOf(row, QStringLiteral("BORC"));
        credit += amountOf(row, QStringLiteral("ALACAK"));
        foreignDebit += amountOf(row, QStringLiteral("DBORC"));
        foreignCredit += amountOf(row, QStringLiteral("DALACAK"));
    }
    // Amounts already in ten-thousandths.
    void addUnits(const RowAmounts& amounts) {
        const auto of = [](const QVariant& value) {
            return value.isValid() && !value.isNull() ? money::Money::fromUnits(value.toLongLong())
                                                      : money::Money();
        };
        debit += of(amounts.debit);
        credit += of(amounts.credit);
        foreignDebit += of(amounts.foreignDebit);
        foreignCredit += of(amounts.foreignCredit);
    }
};

// One group of the opening window's ledger rows, summed on the server: its code and each amount column's
// sum in ten-thousandths, by column name, as the amounts read it.
struct OpeningGroup {
    static const QStringList& columns() {
        static const QStringList names{"TUTAR", "BORC", "ALACAK", "DOVIZTUTAR", "DOVIZBORC", "DOVIZALACAK"};
        return names;
    }
    QVariant code;
    std::vector<QVariant> units;  // in the order of columns(); NULL where the group holds no amount
    QVariant value(const QString& field) const {
        if (field == QLatin1String("ISLEMTURU"))
            return code;
        const qsizetype column = columns().indexOf(field);
        return column < 0 ? QVariant() : units[std::size_t(column)];
    }
};

// The window's ledger rows summed on the server by exact code and by the amounts it leaves to be rounded
// here (db/server_rounding.h): up to five years of the account's rows come back as a row or two a code.
std::vector<OpeningGroup> openingGroups(const Run& window) {
    const QStringList& columns = OpeningGroup::columns();
    QStringList selected{QStringLiteral("ISLEMTURU COLLATE utf8mb4_nopad_bin AS K")};
    QStringList grouped{QStringLiteral("K")};
    for (int i = 0; i < columns.size(); ++i) {
        selected << db::amountApart(columns[i]) + QStringLiteral(" AS A%1").arg(i);
        grouped << QStringLiteral("A%1").arg(i);
    }
    for (const QString& column : columns) selected << db::roundedUnitsSum(column);
    selected << QStringLiteral("COUNT(*)");
    QVariantList params = statementKey(window);
    const QString dates = periodCondition(window, "TARIH", params);
    db::Query query =
        window.db.exec(QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ?") + dates +
                           QStringLiteral(" GROUP BY ") + grouped.join(QStringLiteral(", ")),
                       params);
    const int count = int(columns.size());
    std::vector<OpeningGroup> groups;
    while (query.next()) {
        OpeningGroup group{query.value(0), {}};
        const double rows = query.value(1 + 2 * count).toDouble();
        for (int i = 0; i < count; ++i) {
            const QVariant apart = query.value(1 + i), units = query.value(1 + count + i);
            group.units.push_back(apart.isNull() && units.isNull()
                                      ? QVariant()
                                      : QVariant(qlonglong(db::groupSum(apart, units, rows).units())));
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

QVariantMap openingRow(const Run& run) {
    // 1 January five years before the start year up to the day before the start.
    Run window = run;
    window.period = Period{QDate(run.period->from.year() - 5, 1, 1), run.period->from.addDays(-1)};
    Sums sums;
    for (const OpeningGroup& group : openingGroups(window)) {
        const auto code = wholeCode(group.value(QStringLiteral("ISLEMTURU")));
        const StatementKind* kind = code ? statementKind(*code) : nullptr;
        sums.addUnits(amountsOf(group, kind, kind ? kind->code : 0));
    }
    std::vector<QVariantMap> instalments;
    appendInstalmentRows(instalmentSources(window), instalments);
    for (QVariantMap& row : instalments) {
        // The instalment tables keep one amount: it counts in the foreign sums as well.
        row.insert(QStringLiteral("DBORC"), row.value(QStringLiteral("BORC")));
        row.insert(QStringLiteral("DALACAK"), row.value(QStringLiteral("ALACAK")));
        sums.add(row);
    }
    QVariantMap row = newRow();
    row.insert(QStringLiteral("ISLEMTURU"), QStringLiteral("DEVREDEN"));
    row.insert(QStringLiteral("TARIH"), run.period->from);
    row.insert(QStringLiteral("BORC"), sums.debit.toDouble());
    row.insert(QStringLiteral("ALACAK"), sums.credit.toDouble());
    row.insert(QStringLiteral("DBORC"), sums.foreignDebit.toDouble());
    row.insert(QStringLiteral("DALACAK"), sums.foreignCredit.toDouble());
    row.insert(QStringLiteral("DTURU"), run.accountCurrency);
    return row;
}

// ---- sorting, balances, currency totals -------------------------------------------------------------------

}  // namespace

// Rows without a date first; rows of one date keep the order they were added in. Each row's day is read once:
// a statement of many thousand rows would otherwise convert its dates at every comparison.
void sortStatementByDate(std::vector<QVariantMap>& rows) {
    std::vector<std::pair<qint64, std::size_t>> keys;
    keys.reserve(rows.size());
    bool sorted = true;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QDate date = rows[i].value(QStringLiteral("TARIH")).toDate();
        keys.emplace_back(date.isValid() ? date.toJulianDay() : std::numeric_limits<qint64>::min(), i);
        sorted = sorted && (i == 0 || keys[i - 1].first <= keys[i].first);
    }
    if (sorted)
        return;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QVariantMap> ordered;
    ordered.reserve(rows.size());
    for (const auto& key : keys) ordered.push_back(std::move(rows[key.second]));
    rows = std::move(ordered);
}

QVariantMap currencyTotalRow(const QString& name, money::Money debit, money::Money credit) {
    return {{QStringLiteral("DOVIZCINSI"), name},
            {QStringLiteral("BORC"), debit.toDouble()},
            {QStringLiteral("ALACAK"), credit.toDouble()},
            {QStringLiteral("BAKIYE"), statementMagnitude(credit - debit)},
            {QStringLiteral("DURUM"), statementSide(credit - debit)}};
}

bool singleCurrency(const std::vector<QVariantMap>& rows) {
    QString seen;
    for (const QVariantMap& row : rows) {
        const QString name = row.value(QStringLiteral("DTURU")).toString().trimmed();
        if (name.isEmpty())
            continue;
        if (seen.isEmpty())
            seen = name;
        else if (name != seen)
            return false;
    }
    return true;
}

namespace {

// The running balances of the rows in their order, and in the same walk the totals per currency (`dovlist`):
// "TL TOPLAM" of the local amounts, then each currency name in order of first appearance but "TL" itself.
// The currency balance of a row runs over the rows of its own currency: amounts of two currencies never add.
std::vector<QVariantMap> addRunningBalance(std::vector<QVariantMap>& rows, const StatementAdvance& advance) {
    const QString debitKey = QStringLiteral("BORC"), creditKey = QStringLiteral("ALACAK");
    const QString foreignDebitKey = QStringLiteral("DBORC"), foreignCreditKey = QStringLiteral("DALACAK");
    const QString currencyKey = QStringLiteral("DTURU");
    money::Money balance;
    Sums local;
    struct Currency {
        QString name;
        money::Money debit, credit, balance;
    };
    std::vector<Currency> currencies;  // in order of first appearance
    std::size_t current = 0;           // the currency of the row before, which the next one mostly shares
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (advance)
            advance(qsizetype(i), qsizetype(rows.size()));
        QVariantMap& row = rows[i];
        const money::Money debit = amountOf(row, debitKey), credit = amountOf(row, creditKey);
        const money::Money foreignDebit = amountOf(row, foreignDebitKey);
        const money::Money foreignCredit = amountOf(row, foreignCreditKey);
        balance += credit - debit;
        local.debit += debit;
        local.credit += credit;
        const QString name = row.value(currencyKey).toString();
        if (currencies.empty() || currencies[current].name != name) {
            auto it = std::find_if(currencies.begin(), currencies.end(),
                                   [&name](const Currency& currency) { return currency.name == name; });
            if (it == currencies.end())
                it = currencies.insert(currencies.end(), Currency{name, {}, {}, {}});
            current = std::size_t(it - currencies.begin());
        }
        currencies[current].debit += foreignDebit;
        currencies[current].credit += foreignCredit;
        currencies[current].balance += foreignCredit - foreignDebit;
        row.insert(QStringLiteral("BAKIYE"), statementMagnitude(balance));
        row.insert(QStringLiteral("DBAKIYE"), statementMagnitude(currencies[current].balance));
        row.insert(QStringLiteral("DURUM"), statementSide(balance));
    }
    std::vector<QVariantMap> summary{
        currencyTotalRow(QStringLiteral("TL TOPLAM"), local.debit, local.credit)};
    for (const Currency& currency : currencies)
        if (currency.name != QLatin1String("TL"))
            summary.push_back(currencyTotalRow(currency.name, currency.debit, currency.credit));
    return summary;
}

// ---- document lines -----------------------------------------------------------------------------------

using DocumentKey = std::pair<int, qint64>;  // type, internal number

DocumentKey documentKey(int type, const QVariant& number) {
    return {type, qint64(std::llround(number.toDouble()))};
}

// The type of the document whose lines come before a row, none for a row without lines.
std::optional<int> linedDocumentType(const Run& run, const QVariantMap& row) {
    if (row.value(QStringLiteral("ISARET")).toInt() == kItemLine)
        return std::nullopt;
    const auto code = wholeCode(row.value(QStringLiteral("TURU")));
    if (!code)
        return std::nullopt;
    if (run.wording == StatementWording::Tracking) {
        const auto kind = movementKind(QString::number(*code));
        return kind && kind->itemLines ? std::optional<int>(*code) : std::nullopt;
    }
    const StatementKind* kind = statementKind(*code);
    return kind && (kind->extras & (kDocumentLines | kLoadingLines)) ? std::optional<int>(*code)
                                                                     : std::nullopt;
}

// The stock documents whose lines a "Detay" listing shows, each once, by type: from the rows listed (every
// wording), or straight from the period's ledger rows, the statement's own rows of those codes.
using LinedNumbers = std::map<int, QList<qint64>>;

// Each document once, in the rows' order, of the rows `typeOf` gives a type of lined document.
template <typename Row, typename TypeOf>
LinedNumbers distinctDocuments(const std::vector<Row>& rows, const TypeOf& typeOf) {
    LinedNumbers numbersByType;
    QSet<DocumentKey> seen;
    for (const Row& row : rows) {
        const std::optional<int> type = typeOf(row);
        if (!type)
            continue;
        const DocumentKey key = documentKey(*type, row.value(QStringLiteral("FISNO")));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        numbersByType[key.first] << key.second;
    }
    return numbersByType;
}

LinedNumbers linedNumbers(const Run& run, const std::vector<QVariantMap>& rows) {
    return distinctDocuments(rows, [&run](const QVariantMap& row) -> std::optional<int> {
        const auto type = linedDocumentType(run, row);
        return type && *type != 400 ? type : std::nullopt;
    });
}

LinedNumbers linedNumbers(const std::vector<StatementLedgerRow>& ledger) {
    return distinctDocuments(ledger, [](const StatementLedgerRow& row) -> std::optional<int> {
        const auto code = wholeCode(row.value(QStringLiteral("ISLEMTURU")));
        const StatementKind* kind = code ? statementKind(*code) : nullptr;
        return kind && (kind->extras & kDocumentLines) ? std::optional<int>(kind->code) : std::nullopt;
    });
}

using DocumentLines = QHash<DocumentKey, std::vector<QVariantMap>>;

// The lines of the documents. A statement over (FISTUR, FISNO) pairs costs the planner far more than the read
// (a row-constructor IN list of a few hundred pairs); one document type at a time, the numbers are ranges of
// the primary key and the read is as cheap as the rows it returns.
DocumentLines documentLines(const Run& run, const LinedNumbers& numbersByType) {
    constexpr int kNumbersPerRead = 500;
    QHash<DocumentKey, std::vector<QVariantMap>> lines;
    for (const auto& [type, numbers] : numbersByType) {
        for (qsizetype first = 0; first < numbers.size(); first += kNumbersPerRead) {
            const QList<qint64> part = numbers.mid(first, kNumbersPerRead);
            QVariantList params{run.company, double(type), run.account};
            for (const qint64 number : part) params << double(number);
            const QString marks = QStringLiteral("?, ").repeated(part.size()).chopped(2);
            for (const QVariantMap& line : run.db.rows(
                     QStringLiteral(
                         "SELECT FISTUR, FISNO, MALADI, MIKTAR, FIYATI, TUTAR, TOPLAMSATIRTUTARI, "
                         "DOVIZTURU, USER, "
                         "ACIKLAMA, PLAKA, PALET, KASA, BURUT, DARA, FIREORANI, FIRETOPLAMI, "
                         "PARCASAYIS, BMIKTAR, "
                         "ISK2, FARK, MUHKODU, MUSTADI FROM stkdet WHERE SIRKOD = ? AND FISTUR = ? AND "
                         "FIRKOD = ? AND FISNO IN (%1) ORDER BY FISNO, SIRA")
                         .arg(marks),
                     params))
                lines[documentKey(type, line.value(QStringLiteral("FISNO")))].push_back(line);
        }
    }
    if (run.wording == StatementWording::Statement && run.period) {
        QVariantList params{run.company, run.account, run.period->from, run.period->to};
        for (const QVariantMap& line :
             run.db.rows(QStringLiteral("SELECT FISNO, TARIH, DOVIZTURU, MALADI, PALETSAYISI, "
                                        "PARACASAYISI, NETMIKTAR, SATISFIYATI, "
                                        "SATISTUTARI, PARTINO, ACIKLAMA FROM yuklemetoplam "
                                        "WHERE SIRKOD = ? AND ALICIFIRKOD = ? AND "
                                        "TARIH BETWEEN ? AND ? ORDER BY FISNO, SIRA"),
                         params))
            lines[documentKey(400, line.value(QStringLiteral("FISNO")))].push_back(line);
    }
    return lines;
}

QVariantMap trackingLineRow(const QVariantMap& document, const QVariantMap& line) {
    QVariantMap row = newRow();
    copyFields(row, document,
               {QStringLiteral("BELGENO"), QStringLiteral("FISNO"), QStringLiteral("TARIH"),
                QStringLiteral("ISLEMTURU"), QStringLiteral("TURU"), QStringLiteral("VADETARIHI")});
    row.insert(QStringLiteral("DTURU"), line.value(QStringLiteral("DOVIZTURU")));
    row.insert(QStringLiteral("USER"), line.value(QStringLiteral("USER")));
    row.insert(QStringLiteral("ACIKLAMA"),
               line.value(QStringLiteral("MALADI")).toString() + QStringLiteral("  :") +
                   format::formatGeneral(line.value(QStringLiteral("MIKTAR")).toDouble()) +
                   QStringLiteral(" x ") +
                   format::formatMask(line.value(QStringLiteral("FIYATI")).toDouble(), format::kAmountMask) +
                   QStringLiteral(" = ") +
                   format::formatMask(line.value(QStringLiteral("TUTAR")).toDouble(), format::kAmountMask));
    row.insert(QStringLiteral("ISARET"), kItemLine);
    return row;
}

QVariantMap statementLineRow(int type, const QVariantMap& document, const QVariantMap& line) {
    QVariantMap row = newRow();
    copyFields(row, document,
               {QStringLiteral("BELGENO"), QStringLiteral("FISNO"), QStringLiteral("TARIH"),
                QStringLiteral("ISLEMTURU"), QStringLiteral("TURU"), QStringLiteral("VADETARIHI")});
    copyFields(
        row, line,
        {QStringLiteral("ACIKLAMA"), QStringLiteral("PLAKA"), QStringLiteral("MALADI"),
         QStringLiteral("USER"), QStringLiteral("PALET"), QStringLiteral("DARA"), QStringLiteral("MIKTAR")});
    row.insert(QStringLiteral("FIYAT"), line.value(QStringLiteral("FIYATI")));
    row.insert(QStringLiteral("DTURU"), line.value(QStringLiteral("DOVIZTURU")));
    if (type == 200) {
        row.insert(QStringLiteral("KASA"), line.value(QStringLiteral("PARCASAYIS")));
        row.insert(QStringLiteral("BURUT"), line.value(QStringLiteral("BMIKTAR")));
        row.insert(QStringLiteral("FIREORANI"), line.value(QStringLiteral("ISK2")));
        row.insert(QStringLiteral("FIRE"), line.value(QStringLiteral("FARK")));
        row.insert(QStringLiteral("PLAKA"), line.value(QStringLiteral("MUHKODU")));
        row.insert(QStringLiteral("CAVUS"), line.value(QStringLiteral("MUSTADI")));
    } else {
        copyFields(row, line, {QStringLiteral("KASA"), QStringLiteral("BURUT"), QStringLiteral("FIREORANI")});
        row.insert(QStringLiteral("FIRE"), line.value(QStringLiteral("FIRETOPLAMI")));
    }
    const bool ownAmount = type == 200 || type == 300;
    row.insert(QStringLiteral("TUTAR"),
               line.value(ownAmount ? QStringLiteral("TUTAR") : QStringLiteral("TOPLAMSATIRTUTARI")));
    if (type == 300)
        row.insert(QStringLiteral("BOLGE"), line.value(QStringLiteral("ACIKLAMA")));
    row.insert(QStringLiteral("ISARET"), kItemLine);
    return row;
}

QVariantMap loadingLineRow(const QVariantMap& document, const QVariantMap& line) {
    QVariantMap row = newRow();
    row.insert(QStringLiteral("BELGENO"), line.value(QStringLiteral("FISNO")));
    row.insert(QStringLiteral("TARIH"), line.value(QStringLiteral("TARIH")));
    copyFields(row, document,
               {QStringLiteral("TURU"), QStringLiteral("VADETARIHI"), QStringLiteral("FISNO")});
    row.insert(QStringLiteral("DTURU"), line.value(QStringLiteral("DOVIZTURU")));
    row.insert(QStringLiteral("MALADI"), line.value(QStringLiteral("MALADI")));
    row.insert(QStringLiteral("PALET"), line.value(QStringLiteral("PALETSAYISI")));
    row.insert(QStringLiteral("KASA"), line.value(QStringLiteral("PARACASAYISI")));
    row.insert(QStringLiteral("MIKTAR"), line.value(QStringLiteral("NETMIKTAR")));
    row.insert(QStringLiteral("FIYAT"), line.value(QStringLiteral("SATISFIYATI")));
    row.insert(QStringLiteral("TUTAR"), line.value(QStringLiteral("SATISTUTARI")));
    row.insert(QStringLiteral("ACIKLAMA"),
               QStringLiteral("Parti:") + line.value(QStringLiteral("PARTINO")).toString() +
                   QStringLiteral("  ") + line.value(QStringLiteral("ACIKLAMA")).toString());
    row.insert(QStringLiteral("ISARET"), kItemLine);
    return row;
}

std::vector<QVariantMap> withDocumentLines(const Run& run, std::vector<QVariantMap>& sorted,
                                           const DocumentLines& lines) {
    std::vector<QVariantMap> listing;
    listing.reserve(sorted.size());
    for (QVariantMap& row : sorted) {
        if (const auto type = linedDocumentType(run, row)) {
            const auto found = lines.constFind(documentKey(*type, row.value(QStringLiteral("FISNO"))));
            if (found != lines.constEnd()) {
                for (const QVariantMap& line : *found) {
                    if (run.wording == StatementWording::Tracking)
                        listing.push_back(trackingLineRow(row, line));
                    else if (*type == 400)
                        listing.push_back(loadingLineRow(row, line));
                    else
                        listing.push_back(statementLineRow(*type, row, line));
                }
            }
        }
        listing.push_back(std::move(row));
    }
    return listing;
}

// ---- the run -------------------------------------------------------------------------------------------

// What a listing reads before it makes its rows.
struct Reads {
    std::vector<StatementLedgerRow> ledger;
    RowLookups lookups;
    DocumentLines lines;
    std::optional<QVariantMap> opening;
    InstalmentSources instalments;
};

// The period's ledger rows with what they look up, and the lines of their documents.
void readLedgerSide(const Run& run, Reads& reads) {
    reads.ledger = periodLedger(run);
    if (run.wording == StatementWording::Statement)
        reads.lookups = readLookups(run, reads.ledger);
    if (run.detail && run.wording == StatementWording::Statement)
        reads.lines = documentLines(run, linedNumbers(reads.ledger));
}

// The opening window's sums, the instalments, and whatever else the caller reads beside them.
void readOtherSide(const Run& run, Reads& reads, const std::function<void()>& alongside) {
    if (run.period)
        reads.opening = openingRow(run);
    reads.instalments = instalmentSources(run);
    if (alongside)
        alongside();
}

// A statement waits on the server for its period's rows and, as long again, for up to five years of sums
// before them: the period's rows are read on a connection of their own meanwhile.
Reads readAll(const Run& run, const std::function<void()>& alongside) {
    Reads reads;
    const auto ledgerSide = [&](db::Database& connection) {
        Run own{connection,  run.company, run.account,        run.period,
                run.wording, run.detail,  run.accountCurrency};
        readLedgerSide(own, reads);
    };
    const auto otherSide = [&] { readOtherSide(run, reads, alongside); };
    if (!run.period) {
        ledgerSide(run.db);
        otherSide();
    } else {
        db::readBeside(run.db, ledgerSide, otherSide);
    }
    return reads;
}

AccountStatement statementOf(const Run& run, const std::function<void()>& alongside = {}) {
    Reads reads = readAll(run, alongside);
    const std::vector<StatementLedgerRow>& ledger = reads.ledger;
    std::vector<QVariantMap> dated;
    dated.reserve(ledger.size() + 1);
    if (reads.opening)
        dated.push_back(std::move(*reads.opening));
    for (const StatementLedgerRow& row : ledger)
        dated.push_back(run.wording == StatementWording::Tracking ? trackingRow(row)
                                                                  : statementRow(row, reads.lookups, run));
    appendInstalmentRows(reads.instalments, dated);
    sortStatementByDate(dated);

    std::vector<QVariantMap> sorted;
    if (!run.period) {
        // The whole ledger has nothing before it: an opening row of nothing but its side.
        sorted.reserve(dated.size() + 1);
        sorted.push_back(newRow());
        for (QVariantMap& row : dated) sorted.push_back(std::move(row));
    } else {
        sorted = std::move(dated);
    }
    AccountStatement statement;
    std::vector<QVariantMap> currencies = addRunningBalance(sorted, run.advance);
    if (run.wording == StatementWording::Statement)
        statement.currencies = std::move(currencies);
    if (run.detail) {
        if (run.wording == StatementWording::Tracking)
            reads.lines = documentLines(run, linedNumbers(run, sorted));
        statement.rows = withDocumentLines(run, sorted, reads.lines);
    } else {
        statement.rows = std::move(sorted);
    }
    return statement;
}

}  // namespace

AccountStatement accountStatement(db::Database& db, const QString& company, double account, const QDate& from,
                                  const QDate& to, StatementDetail detail, const StatementAdvance& advance) {
    Run run{db,
            company,
            account,
            Period{from, to},
            StatementWording::Statement,
            detail == StatementDetail::Detail,
            {},
            advance};
    run.accountCurrency =
        db.scalar(QStringLiteral("SELECT DOVIZCINSI FROM firma WHERE SIRKOD = ? AND FIRKOD = ? LIMIT 1"),
                  {company, account})
            .toString();
    AccountStatement totals;
    AccountStatement statement =
        statementOf(run, [&] { addItemTotals(db, company, account, from, to, totals); });
    statement.purchases = std::move(totals.purchases);
    statement.sales = std::move(totals.sales);
    return statement;
}

std::vector<QVariantMap> wholeLedgerListing(db::Database& db, const QString& company, double account) {
    const Run run{db, company, account, std::nullopt, StatementWording::Tracking, true, {}};
    return statementOf(run).rows;
}

const QStringList& statementFields() {
    static const QStringList fields{"TARIH",    "BELGENO", "ISLEMTURU",  "TURU",       "FISTUR",  "FISNO",
                                    "SIRA",     "BNO",     "DNO",        "VADETARIHI", "BORC",    "ALACAK",
                                    "BAKIYE",   "DURUM",   "DBORC",      "DALACAK",    "DBAKIYE", "DTURU",
                                    "ACIKLAMA", "USER",    "KKULLANICI", "DKULLANICI", "ISARET",  "VADEFARKI",
                                    "SAAT",     "PLAKA",   "CAVUS",      "SOFOR",      "MALADI",  "BOLGE",
                                    "PALET",    "KASA",    "BURUT",      "DARA",       "NET",     "FIREORANI",
                                    "FIRE",     "MIKTAR",  "FIYAT",      "TUTAR",      "BIRIM"};
    return fields;
}

const QStringList& currencyTotalFields() {
    static const QStringList fields{"DOVIZCINSI", "BORC", "ALACAK", "BAKIYE", "DURUM"};
    return fields;
}

}  // namespace zitra::accounts
