#include "accounts/account_statement.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "accounts/account_tracking.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "format/number_text.h"
#include "money/money.h"
#include "report_form/currency_totals.h"
#include "text/source_text.h"

namespace zitra::accounts {

namespace {

using text::s;

// What a statement row takes from its ledger row besides the common fields.
enum StatementExtra : unsigned {
    kWithSira = 1u << 0,
    kReceiptIntoBno = 1u << 1,  // MAKNO as "Mak.No"
    kWithDno = 1u << 2,
    kReceiptIntoSaat = 1u << 3,  // retail sales carry their register receipt in SAAT
    kPlateAndForeman = 1u << 4,  // PLAKA, and the ledger's SOFOR as the foreman
    kSideColumns = 1u << 5,      // BORC / ALACAK and their foreign columns rather than TUTAR
    kNoDocument = 1u << 6,       // no FISTUR: opens nothing
    kIntakeFigures = 1u << 7,      // 401: the weighbridge slip's figures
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

const StatementKind* statementKind(int code) {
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
    for (const StatementKind& kind : kinds) {
        if (kind.code == code)
            return &kind;
    }
    return nullptr;
}

std::optional<int> wholeCode(const QVariant& stored) {
    bool whole = false;
    const int code = stored.toString().trimmed().toInt(&whole);
    if (!whole)
        return std::nullopt;
    return code;
}

bool isDebit(int code) {
    for (const MovementKind& kind : movementKinds()) {
        if (kind.code == code)
            return kind.side == MovementSide::Debit;
    }
    return false;
}

QVariantMap newRow() {
    QVariantMap row;
    row.insert(s("ISARET"), kOrdinaryRow);
    return row;
}

money::Money amountOf(const QVariantMap& row, const QString& field) {
    const QVariant value = row.value(field);
    if (value.isNull() || !value.isValid())
        return {};
    return money::Money::fromDouble(value.toDouble());
}

QString sideLetter(money::Money balance) {
    if (balance > money::Money())
        return s("A");
    if (balance < money::Money())
        return s("B");
    return s("-");
}

double absolute(money::Money balance) {
    return money::Money::fromUnits(std::llabs(balance.units())).toDouble();
}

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

void copyFields(QVariantMap& row, const QVariantMap& ledger, std::initializer_list<const char*> fields) {
    for (const char* field : fields)
        row.insert(QString::fromLatin1(field), ledger.value(QString::fromLatin1(field)));
}

QVariantMap trackingRow(const QVariantMap& ledger) {
    QVariantMap row = newRow();
    copyFields(row, ledger, {"TARIH", "BELGENO"});
    const auto kind = movementKind(ledger.value(s("ISLEMTURU")).toString());
    if (!kind)
        return row;
    const bool debit = kind->side == MovementSide::Debit;
    row.insert(s("ISLEMTURU"), QString::fromUtf8(kind->name));
    copyFields(row, ledger, {"FISNO", "VADETARIHI", "ACIKLAMA", "USER"});
    row.insert(s("FISTUR"), kind->code);
    row.insert(s("TURU"), QString::number(kind->code));
    row.insert(s("DTURU"), ledger.value(s("DOVIZTURU")));
    row.insert(debit ? s("BORC") : s("ALACAK"), ledger.value(s("TUTAR")));
    row.insert(debit ? s("DBORC") : s("DALACAK"), ledger.value(s("DOVIZTUTAR")));
    if (kind->receiptIntoBno)
        row.insert(s("BNO"), ledger.value(s("MAKNO")));
    if (kind->withDno)
        row.insert(s("DNO"), ledger.value(s("DNO")));
    if (kind->receiptIntoSaat)
        row.insert(s("SAAT"), ledger.value(s("MAKNO")));
    return row;
}

// The local and foreign amount of a ledger row on its side; a code the statement does not know counts by
// its own debit and credit columns, so a movement of a newer writer is never lost from the balance.
struct RowAmounts {
    QVariant debit, credit, foreignDebit, foreignCredit;
};

RowAmounts amountsOf(const QVariantMap& ledger, const StatementKind* kind, int code) {
    RowAmounts amounts;
    if (!kind || (kind->extras & kSideColumns)) {
        amounts.debit = ledger.value(s("BORC"));
        amounts.credit = ledger.value(s("ALACAK"));
        amounts.foreignDebit = ledger.value(s("DOVIZBORC"));
        amounts.foreignCredit = ledger.value(s("DOVIZALACAK"));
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
        amounts.debit = ledger.value(s("TUTAR"));
        amounts.foreignDebit = ledger.value(s("DOVIZTUTAR"));
    } else {
        amounts.credit = ledger.value(s("TUTAR"));
        amounts.foreignCredit = ledger.value(s("DOVIZTUTAR"));
    }
    return amounts;
}

void putAmounts(QVariantMap& row, const RowAmounts& amounts) {
    const auto put = [&row](const char* field, const QVariant& value) {
        if (value.isValid() && !value.isNull())
            row.insert(QString::fromLatin1(field), value.toDouble());
    };
    put("BORC", amounts.debit);
    put("ALACAK", amounts.credit);
    put("DBORC", amounts.foreignDebit);
    put("DALACAK", amounts.foreignCredit);
}

QString itemText(const QVariantMap& source) {
    return source.value(s("MALKODU")).toString() + s("- ") + source.value(s("MALADI")).toString();
}

// The weighbridge slips and contracts the period's rows of codes 401 and 404 look up, each read once.
struct RowLookups {
    QHash<qint64, QVariantMap> intakes;     // first approved fruit-intake slip by GIRISKODU
    QHash<qint64, QVariantMap> contracts;  // contract by SOZLESMENO
};

RowLookups readLookups(const Run& run, const std::vector<QVariantMap>& ledger) {
    RowLookups found;
    bool intakes = false;
    bool contracts = false;
    for (const QVariantMap& row : ledger) {
        const auto code = wholeCode(row.value(s("ISLEMTURU")));
        intakes = intakes || code == 401;
        contracts = contracts || code == 404;
    }
    if (intakes) {
        QVariantList params{run.company, run.account};
        const QString dates = periodCondition(run, "GIRISTARIHI", params);
        for (const QVariantMap& slip : run.db.rows(
                 s("SELECT GIRISKODU, MALKODU, MALADI, BOLGEADI, ADISOYADI, ADET, BURUT, DARA, NET, "
                   "FIREORANI, "
                   "FIREKG, FIRESIZ, FIYAT, TUTAR FROM kantargiris WHERE SIRKOD = ? AND FIRKOD = ? AND "
                   "FISTUR = 10 AND KONAY > 0") +
                     dates + s(" ORDER BY GIRISKODU, IDNO"),
                 params)) {
            const qint64 number = std::llround(slip.value(s("GIRISKODU")).toDouble());
            if (!found.intakes.contains(number))
                found.intakes.insert(number, slip);
        }
    }
    if (contracts) {
        for (const QVariantMap& contract :
             run.db.rows(s("SELECT SOZLESMENO, TARIH, MIKTAR, FIREORANI, MALADI FROM sozlesmebahce "
                           "WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY SIRANO"),
                         statementKey(run))) {
            const qint64 number = std::llround(contract.value(s("SOZLESMENO")).toDouble());
            if (!found.contracts.contains(number))
                found.contracts.insert(number, contract);
        }
    }
    return found;
}

void addFruitIntake(QVariantMap& row, const QVariantMap& ledger, const RowLookups& lookups) {
    row.insert(s("BNO"), ledger.value(s("BELGENO")));
    copyFields(row, ledger, {"SAAT", "PLAKA"});
    row.insert(s("DTURU"), s("TL"));
    const auto slip = lookups.intakes.constFind(std::llround(ledger.value(s("FISNO")).toDouble()));
    if (slip == lookups.intakes.constEnd())
        return;
    row.insert(s("MALADI"), itemText(*slip));
    row.insert(s("BOLGE"), slip->value(s("BOLGEADI")));
    row.insert(s("SOFOR"), slip->value(s("ADISOYADI")));
    row.insert(s("CAVUS"), slip->value(s("ADISOYADI")));
    row.insert(s("PALET"), slip->value(s("ADET")));
    copyFields(row, *slip, {"BURUT", "DARA", "NET", "FIREORANI", "FIYAT", "TUTAR"});
    row.insert(s("FIRE"), slip->value(s("FIREKG")));
    row.insert(s("MIKTAR"), slip->value(s("FIRESIZ")));
}

void addContract(QVariantMap& row, const QVariantMap& ledger, const RowLookups& lookups, const Run& run) {
    row.insert(s("BOLGE"), ledger.value(s("MALADI")));
    bool numbered = false;
    const double belgeno = ledger.value(s("BELGENO")).toString().trimmed().toDouble(&numbered);
    const auto contract = lookups.contracts.constFind(std::llround(belgeno));
    if (!numbered || contract == lookups.contracts.constEnd())
        return;
    const QVariant number = contract->value(s("SOZLESMENO"));
    row.insert(s("TARIH"), contract->value(s("TARIH")));
    row.insert(s("BELGENO"), number);
    row.insert(s("FISNO"), number);
    row.insert(s("SIRA"), number);
    row.insert(s("ACIKLAMA"),
               s("Tahmini Tonaj  =") + format::formatGeneral(contract->value(s("MIKTAR")).toDouble()) +
                   s(" /Fire Oranı %") + format::formatGeneral(contract->value(s("FIREORANI")).toDouble()));
    row.insert(s("MALADI"), contract->value(s("MALADI")));
    row.insert(s("DTURU"), run.accountCurrency);
    row.insert(s("ISARET"), kCollectionRow);
}

QVariantMap statementRow(const QVariantMap& ledger, const RowLookups& lookups, const Run& run) {
    QVariantMap row = newRow();
    copyFields(row, ledger, {"TARIH", "BELGENO"});
    const auto code = wholeCode(ledger.value(s("ISLEMTURU")));
    const StatementKind* kind = code ? statementKind(*code) : nullptr;
    if (!kind) {
        putAmounts(row, amountsOf(ledger, nullptr, 0));
        row.insert(s("DTURU"), ledger.value(s("DOVIZTURU")));
        return row;
    }
    row.insert(s("ISLEMTURU"), QString::fromUtf8(kind->text));
    row.insert(s("TURU"), QString::number(kind->code));
    copyFields(row, ledger, {"FISNO", "VADETARIHI", "ACIKLAMA", "USER", "KKULLANICI", "DKULLANICI"});
    row.insert(s("DTURU"), ledger.value(s("DOVIZTURU")));
    if (!(kind->extras & kNoDocument)) {
        row.insert(s("FISTUR"), kind->code);
        // Which document wrote the row, for the drill-down; the grid and the templates do not show it.
        row.insert(s("KAYNAKFISTUR"), ledger.value(s("KAYNAKFISTUR")));
    }
    putAmounts(row, amountsOf(ledger, kind, kind->code));
    if (kind->extras & kWithSira)
        row.insert(s("SIRA"), ledger.value(s("SIRA")));
    if (kind->extras & kReceiptIntoBno)
        row.insert(s("BNO"), ledger.value(s("MAKNO")));
    if (kind->extras & kWithDno)
        row.insert(s("DNO"), ledger.value(s("DNO")));
    if (kind->extras & kReceiptIntoSaat)
        row.insert(s("SAAT"), ledger.value(s("MAKNO")));
    if (kind->extras & kPlateAndForeman) {
        row.insert(s("PLAKA"), ledger.value(s("PLAKA")));
        row.insert(s("CAVUS"), ledger.value(s("SOFOR")));
    }
    if (kind->extras & (kTransport | kService)) {
        row.insert(s("MALADI"), itemText(ledger));
        row.insert(s("BOLGE"), ledger.value(s("BOLGE")));
    }
    if (kind->extras & kTransport)
        copyFields(row, ledger, {"PLAKA", "SOFOR"});
    if (kind->extras & kIntakeFigures)
        addFruitIntake(row, ledger, lookups);
    if (kind->extras & kContract)
        addContract(row, ledger, lookups, run);
    return row;
}

const QString& ledgerColumns() {
    static const QString columns =
        s("TARIH, BELGENO, ISLEMTURU, FISNO, SIRA, MAKNO, DNO, VADETARIHI, TUTAR, BORC, ALACAK, DOVIZTUTAR, "
          "DOVIZBORC, DOVIZALACAK, DOVIZTURU, ACIKLAMA, USER, KKULLANICI, DKULLANICI, SAAT, PLAKA, SOFOR, "
          "BOLGE, "
          "MALKODU, MALADI, KAYNAKFISTUR");
    return columns;
}

std::vector<QVariantMap> periodLedger(const Run& run) {
    QVariantList params = statementKey(run);
    const QString dates = periodCondition(run, "TARIH", params);
    return run.db.rows(s("SELECT ") + ledgerColumns() +
                           s(" FROM carihareket WHERE SIRKOD = ? AND FIRKOD = ?") + dates +
                           s(" ORDER BY TARIH, HAREKETNO"),
                       params);
}

// ---- instalment rows -----------------------------------------------------------------------------------

QVariantMap instalmentRow(const QString& kind, const QVariant& date, const QVariant& due,
                          const QVariant& number, const QVariantMap& source, const char* amountField,
                          bool credit, int mark) {
    QVariantMap row = newRow();
    row.insert(s("ISLEMTURU"), kind);
    row.insert(s("TARIH"), date);
    row.insert(s("VADETARIHI"), due);
    row.insert(s("BELGENO"), format::formatGeneral(number.toDouble()));
    row.insert(s("SIRA"), number);
    row.insert(s("FISNO"), source.value(s("FISNO")));
    row.insert(s("ACIKLAMA"), source.value(s("ACIKLAMA")));
    row.insert(credit ? s("ALACAK") : s("BORC"), source.value(QString::fromLatin1(amountField)));
    row.insert(s("ISARET"), mark);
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
    sources.downPayments = run.db.rows(s("SELECT FISTAR, FISNO, PESINAT, ACIKLAMA FROM kredistkfis "
                                         "WHERE SIRKOD = ? AND FIRKOD = ? AND PESINAT > 0") +
                                           dates + s(" ORDER BY FISTAR, FISNO"),
                                       params);
    sources.instalments = run.db.rows(s("SELECT FISTAR, VADETAR, FISNO, SIRA, SENETTUTARI, ACIKLAMA FROM "
                                        "kredistkdet WHERE SIRKOD = ? AND FIRKOD = ?") +
                                          dates + s(" ORDER BY FISTAR, FISNO, SIRA"),
                                      params);
    sources.collections = run.db.rows(
        s("SELECT FISTAR, FISNO, SIRA, FIRKOD, TUTAR, ACIKLAMA FROM tahsilatdetay WHERE SIRKOD = ? AND "
          "FIRKOD = ? AND FISTUR = 20") +
            dates + s(" GROUP BY FISTAR, FISNO, SIRA, FIRKOD, TUTAR, ACIKLAMA ORDER BY FISTAR, FISNO, SIRA"),
        params);
    return sources;
}

void appendInstalmentRows(const InstalmentSources& sources, std::vector<QVariantMap>& rows) {
    for (const QVariantMap& sale : sources.downPayments) {
        const QVariant date = sale.value(s("FISTAR"));
        rows.push_back(instalmentRow(s("Peşinat Borç"), date, date, sale.value(s("FISNO")), sale, "PESINAT",
                                     false, kOrdinaryRow));
    }
    for (const QVariantMap& sale : sources.downPayments) {
        const QVariant date = sale.value(s("FISTAR"));
        rows.push_back(instalmentRow(s("Peşinat Tahsilat"), date, date, sale.value(s("FISNO")), sale,
                                     "PESINAT", true, kCollectionRow));
    }
    for (const QVariantMap& instalment : sources.instalments)
        rows.push_back(instalmentRow(s("Taksitli Satış"), instalment.value(s("FISTAR")),
                                     instalment.value(s("VADETAR")), instalment.value(s("SIRA")), instalment,
                                     "SENETTUTARI", false, kOrdinaryRow));
    for (const QVariantMap& collection : sources.collections) {
        const QVariant date = collection.value(s("FISTAR"));
        rows.push_back(instalmentRow(s("Taksit/Tahsilat"), date, date, collection.value(s("SIRA")),
                                     collection, "TUTAR", true, kCollectionRow));
    }
}

// ---- the opening row -------------------------------------------------------------------------------------

struct Sums {
    money::Money debit, credit, foreignDebit, foreignCredit;
    void add(const QVariantMap& row) {
        debit += amountOf(row, s("BORC"));
        credit += amountOf(row, s("ALACAK"));
        foreignDebit += amountOf(row, s("DBORC"));
        foreignCredit += amountOf(row, s("DALACAK"));
    }
};

QVariantMap openingRow(const Run& run) {
    // 1 January five years before the start year up to the day before the start.
    Run window = run;
    window.period = Period{QDate(run.period->from.year() - 5, 1, 1), run.period->from.addDays(-1)};
    Sums sums;
    for (const QVariantMap& ledger : periodLedger(window)) {
        const auto code = wholeCode(ledger.value(s("ISLEMTURU")));
        const StatementKind* kind = code ? statementKind(*code) : nullptr;
        QVariantMap amounts;
        putAmounts(amounts, amountsOf(ledger, kind, kind ? kind->code : 0));
        sums.add(amounts);
    }
    std::vector<QVariantMap> instalments;
    appendInstalmentRows(instalmentSources(window), instalments);
    for (QVariantMap& row : instalments) {
        // The instalment tables keep one amount: it counts in the foreign sums as well.
        row.insert(s("DBORC"), row.value(s("BORC")));
        row.insert(s("DALACAK"), row.value(s("ALACAK")));
        sums.add(row);
    }
    QVariantMap row = newRow();
    row.insert(s("ISLEMTURU"), s("DEVREDEN"));
    row.insert(s("TARIH"), run.period->from);
    row.insert(s("BORC"), sums.debit.toDouble());
    row.insert(s("ALACAK"), sums.credit.toDouble());
    row.insert(s("DBORC"), sums.foreignDebit.toDouble());
    row.insert(s("DALACAK"), sums.foreignCredit.toDouble());
    row.insert(s("DTURU"), run.accountCurrency);
    return row;
}

// ---- sorting, balances, currency totals -------------------------------------------------------------------

// Rows without a date first; rows of one date keep the order they were added in.
void sortByDate(std::vector<QVariantMap>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const QDate left = a.value(s("TARIH")).toDate();
        const QDate right = b.value(s("TARIH")).toDate();
        if (!left.isValid() || !right.isValid())
            return !left.isValid() && right.isValid();
        return left < right;
    });
}

void addRunningBalance(std::vector<QVariantMap>& rows) {
    money::Money balance;
    money::Money currencyBalance;
    for (QVariantMap& row : rows) {
        balance += amountOf(row, s("ALACAK")) - amountOf(row, s("BORC"));
        currencyBalance += amountOf(row, s("DALACAK")) - amountOf(row, s("DBORC"));
        row.insert(s("BAKIYE"), absolute(balance));
        row.insert(s("DBAKIYE"), absolute(currencyBalance));
        row.insert(s("DURUM"), sideLetter(balance));
    }
}

QVariantMap currencyRow(const QString& name, money::Money debit, money::Money credit) {
    return {{s("DOVIZCINSI"), name},
            {s("BORC"), debit.toDouble()},
            {s("ALACAK"), credit.toDouble()},
            {s("BAKIYE"), absolute(credit - debit)},
            {s("DURUM"), sideLetter(credit - debit)}};
}

std::vector<QVariantMap> currencySummary(const std::vector<QVariantMap>& rows) {
    Sums local;
    for (const QVariantMap& row : rows) local.add(row);
    std::vector<QVariantMap> summary{currencyRow(s("TL TOPLAM"), local.debit, local.credit)};
    for (const QVariantMap& total :
         report_form::currencyTotals(rows, s("DTURU"), {}, {s("DBORC"), s("DALACAK")})) {
        const QString name = total.value(s("DTURU")).toString();
        if (name == QLatin1String("TL"))
            continue;
        summary.push_back(currencyRow(name, amountOf(total, s("DBORC")), amountOf(total, s("DALACAK"))));
    }
    return summary;
}

// ---- document lines -----------------------------------------------------------------------------------

using DocumentKey = std::pair<int, qint64>;  // type, internal number

DocumentKey documentKey(int type, const QVariant& number) {
    return {type, qint64(std::llround(number.toDouble()))};
}

// The type of the document whose lines come before a row, none for a row without lines.
std::optional<int> linedDocumentType(const Run& run, const QVariantMap& row) {
    if (row.value(s("ISARET")).toInt() == kItemLine)
        return std::nullopt;
    const auto code = wholeCode(row.value(s("TURU")));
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

// The lines of every listed document. A statement over (FISTUR, FISNO) pairs costs the planner far more than
// the read (a row-constructor IN list of a few hundred pairs); one document type at a time, the numbers are
// ranges of the primary key and the read is as cheap as the rows it returns.
QHash<DocumentKey, std::vector<QVariantMap>> documentLines(const Run& run,
                                                           const std::vector<QVariantMap>& rows) {
    constexpr int kNumbersPerRead = 500;
    std::map<int, QList<qint64>> numbersByType;
    QSet<DocumentKey> seen;
    for (const QVariantMap& row : rows) {
        const auto type = linedDocumentType(run, row);
        if (!type || *type == 400)
            continue;
        const DocumentKey key = documentKey(*type, row.value(s("FISNO")));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        numbersByType[key.first] << key.second;
    }
    QHash<DocumentKey, std::vector<QVariantMap>> lines;
    for (const auto& [type, numbers] : numbersByType) {
        for (qsizetype first = 0; first < numbers.size(); first += kNumbersPerRead) {
            const QList<qint64> part = numbers.mid(first, kNumbersPerRead);
            QVariantList params{run.company, double(type), run.account};
            for (const qint64 number : part) params << double(number);
            const QString marks = s("?, ").repeated(part.size()).chopped(2);
            for (const QVariantMap& line :
                 run.db.rows(s("SELECT FISTUR, FISNO, MALADI, MIKTAR, FIYATI, TUTAR, TOPLAMSATIRTUTARI, "
                               "DOVIZTURU, USER, "
                               "ACIKLAMA, PLAKA, PALET, KASA, BURUT, DARA, FIREORANI, FIRETOPLAMI, "
                               "PARCASAYIS, BMIKTAR, "
                               "ISK2, FARK, MUHKODU, MUSTADI FROM stkdet WHERE SIRKOD = ? AND FISTUR = ? AND "
                               "FIRKOD = ? AND FISNO IN (%1) ORDER BY FISNO, SIRA")
                                 .arg(marks),
                             params))
                lines[documentKey(type, line.value(s("FISNO")))].push_back(line);
        }
    }
    if (run.wording == StatementWording::Statement && run.period) {
        QVariantList params{run.company, run.account, run.period->from, run.period->to};
        for (const QVariantMap& line : run.db.rows(s("SELECT FISNO, TARIH, DOVIZTURU, MALADI, PALETSAYISI, "
                                                     "PARACASAYISI, NETMIKTAR, SATISFIYATI, "
                                                     "SATISTUTARI, PARTINO, ACIKLAMA FROM yuklemetoplam "
                                                     "WHERE SIRKOD = ? AND ALICIFIRKOD = ? AND "
                                                     "TARIH BETWEEN ? AND ? ORDER BY FISNO, SIRA"),
                                                   params))
            lines[documentKey(400, line.value(s("FISNO")))].push_back(line);
    }
    return lines;
}

QVariantMap trackingLineRow(const QVariantMap& document, const QVariantMap& line) {
    QVariantMap row = newRow();
    copyFields(row, document, {"BELGENO", "FISNO", "TARIH", "ISLEMTURU", "TURU", "VADETARIHI"});
    row.insert(s("DTURU"), line.value(s("DOVIZTURU")));
    row.insert(s("USER"), line.value(s("USER")));
    row.insert(s("ACIKLAMA"),
               line.value(s("MALADI")).toString() + s("  :") +
                   format::formatGeneral(line.value(s("MIKTAR")).toDouble()) + s(" x ") +
                   format::formatMask(line.value(s("FIYATI")).toDouble(), format::kAmountMask) + s(" = ") +
                   format::formatMask(line.value(s("TUTAR")).toDouble(), format::kAmountMask));
    row.insert(s("ISARET"), kItemLine);
    return row;
}

QVariantMap statementLineRow(int type, const QVariantMap& document, const QVariantMap& line) {
    QVariantMap row = newRow();
    copyFields(row, document, {"BELGENO", "FISNO", "TARIH", "ISLEMTURU", "TURU", "VADETARIHI"});
    copyFields(row, line, {"ACIKLAMA", "PLAKA", "MALADI", "USER", "PALET", "DARA", "MIKTAR"});
    row.insert(s("FIYAT"), line.value(s("FIYATI")));
    row.insert(s("DTURU"), line.value(s("DOVIZTURU")));
    if (type == 200) {
        row.insert(s("KASA"), line.value(s("PARCASAYIS")));
        row.insert(s("BURUT"), line.value(s("BMIKTAR")));
        row.insert(s("FIREORANI"), line.value(s("ISK2")));
        row.insert(s("FIRE"), line.value(s("FARK")));
        row.insert(s("PLAKA"), line.value(s("MUHKODU")));
        row.insert(s("CAVUS"), line.value(s("MUSTADI")));
    } else {
        copyFields(row, line, {"KASA", "BURUT", "FIREORANI"});
        row.insert(s("FIRE"), line.value(s("FIRETOPLAMI")));
    }
    const bool ownAmount = type == 200 || type == 300;
    row.insert(s("TUTAR"), line.value(ownAmount ? s("TUTAR") : s("TOPLAMSATIRTUTARI")));
    if (type == 300)
        row.insert(s("BOLGE"), line.value(s("ACIKLAMA")));
    row.insert(s("ISARET"), kItemLine);
    return row;
}

QVariantMap loadingLineRow(const QVariantMap& document, const QVariantMap& line) {
    QVariantMap row = newRow();
    row.insert(s("BELGENO"), line.value(s("FISNO")));
    row.insert(s("TARIH"), line.value(s("TARIH")));
    copyFields(row, document, {"TURU", "VADETARIHI", "FISNO"});
    row.insert(s("DTURU"), line.value(s("DOVIZTURU")));
    row.insert(s("MALADI"), line.value(s("MALADI")));
    row.insert(s("PALET"), line.value(s("PALETSAYISI")));
    row.insert(s("KASA"), line.value(s("PARACASAYISI")));
    row.insert(s("MIKTAR"), line.value(s("NETMIKTAR")));
    row.insert(s("FIYAT"), line.value(s("SATISFIYATI")));
    row.insert(s("TUTAR"), line.value(s("SATISTUTARI")));
    row.insert(s("ACIKLAMA"), s("Parti:") + line.value(s("PARTINO")).toString() + s("  ") +
                                  line.value(s("ACIKLAMA")).toString());
    row.insert(s("ISARET"), kItemLine);
    return row;
}

std::vector<QVariantMap> withDocumentLines(const Run& run, std::vector<QVariantMap>& sorted) {
    const auto lines = documentLines(run, sorted);
    std::vector<QVariantMap> listing;
    listing.reserve(sorted.size());
    for (QVariantMap& row : sorted) {
        if (const auto type = linedDocumentType(run, row)) {
            const auto found = lines.constFind(documentKey(*type, row.value(s("FISNO"))));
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

AccountStatement statementOf(const Run& run) {
    const std::vector<QVariantMap> ledger = periodLedger(run);
    std::vector<QVariantMap> dated;
    dated.reserve(ledger.size() + 1);
    if (run.period)
        dated.push_back(openingRow(run));
    const RowLookups lookups =
        run.wording == StatementWording::Statement ? readLookups(run, ledger) : RowLookups{};
    for (const QVariantMap& row : ledger)
        dated.push_back(run.wording == StatementWording::Tracking ? trackingRow(row)
                                                                  : statementRow(row, lookups, run));
    appendInstalmentRows(instalmentSources(run), dated);
    sortByDate(dated);

    std::vector<QVariantMap> sorted;
    if (!run.period) {
        // The whole ledger has nothing before it: an opening row of nothing but its side.
        sorted.reserve(dated.size() + 1);
        sorted.push_back(newRow());
        for (QVariantMap& row : dated) sorted.push_back(std::move(row));
    } else {
        sorted = std::move(dated);
    }
    addRunningBalance(sorted);

    AccountStatement statement;
    if (run.wording == StatementWording::Statement)
        statement.currencies = currencySummary(sorted);
    statement.rows = run.detail ? withDocumentLines(run, sorted) : std::move(sorted);
    return statement;
}

// ---- item totals -----------------------------------------------------------------------------------------

struct ItemGroup {
    QVariant code, name, unit;
    double pallets = 0, crates = 0, gross = 0, tare = 0, waste = 0, net = 0;
    money::Money amount;
};

void setPrice(QVariantMap& row) {
    const double amount = row.value(s("TUTAR")).toDouble();
    const double net = row.value(s("NET")).toDouble();
    if (amount > 0 && net != 0)
        row.insert(s("FIYAT"), amount / net);
}

QVariantMap itemRow(const ItemGroup& group, bool withWaste) {
    QVariantMap row{
        {s("MALKODU"), group.code},  {s("MALADI"), group.name}, {s("BIRIM"), group.unit},
        {s("PALET"), group.pallets}, {s("KASA"), group.crates}, {s("BURUT"), group.gross},
        {s("DARA"), group.tare},     {s("NET"), group.net},     {s("TUTAR"), group.amount.toDouble()}};
    if (withWaste)
        row.insert(s("FIRE"), group.waste);
    setPrice(row);
    return row;
}

void merge(std::vector<QVariantMap>& rows, const ItemGroup& group, bool withWaste) {
    const QString code = group.code.toString();
    const auto found = std::find_if(rows.begin(), rows.end(), [&code](const QVariantMap& row) {
        return row.value(s("MALKODU")).toString() == code;
    });
    if (found == rows.end()) {
        rows.push_back(itemRow(group, withWaste));
        return;
    }
    QVariantMap& row = *found;
    const auto add = [&row](const char* field, double value) {
        row.insert(QString::fromLatin1(field), row.value(QString::fromLatin1(field)).toDouble() + value);
    };
    add("PALET", group.pallets);
    add("KASA", group.crates);
    add("BURUT", group.gross);
    add("DARA", group.tare);
    if (withWaste)
        add("FIRE", group.waste);
    add("NET", group.net);
    row.insert(s("TUTAR"), (amountOf(row, s("TUTAR")) + group.amount).toDouble());
    setPrice(row);
}

// Groups of one query whose columns are, in order: code, name, unit, pallets, crates, gross, tare, waste,
// net, amount.
std::vector<ItemGroup> groupsOf(db::Database& db, const QString& sql, const QVariantList& params) {
    std::vector<ItemGroup> groups;
    for (const QVariantMap& row : db.rows(sql, params)) {
        ItemGroup group;
        group.code = row.value(s("MALKODU"));
        group.name = row.value(s("MALADI"));
        group.unit = row.value(s("BIRIM"));
        group.pallets = row.value(s("P")).toDouble();
        group.crates = row.value(s("K")).toDouble();
        group.gross = row.value(s("B")).toDouble();
        group.tare = row.value(s("D")).toDouble();
        group.waste = row.value(s("F")).toDouble();
        group.net = row.value(s("N")).toDouble();
        group.amount = money::Money::fromDouble(row.value(s("T")).toDouble());
        groups.push_back(group);
    }
    return groups;
}

std::vector<ItemGroup> invoiceGroups(db::Database& db, const QVariantList& params, int first, int second) {
    QVariantList bound = params;
    bound << first << second;
    return groupsOf(
        db,
        s("SELECT MALKODU, MALADI, BIRIMI AS BIRIM, SUM(PALET) AS P, SUM(KASA) AS K, SUM(BURUT) AS B, "
          "SUM(DARA) AS D, 0 AS F, SUM(MIKTAR) AS N, SUM(TOPLAMSATIRTUTARI) AS T FROM stkdet "
          "WHERE SIRKOD = ? AND FIRKOD = ? AND FISTAR BETWEEN ? AND ? AND FISTUR IN (?, ?) "
          "GROUP BY MALKODU, MALADI, BIRIMI ORDER BY MALKODU, MALADI, BIRIMI"),
        bound);
}

}  // namespace

AccountStatement accountStatement(db::Database& db, const QString& company, double account, const QDate& from,
                                  const QDate& to, StatementDetail detail) {
    Run run{db,
            company,
            account,
            Period{from, to},
            StatementWording::Statement,
            detail == StatementDetail::Detail,
            {}};
    run.accountCurrency = db.scalar(s("SELECT DOVIZCINSI FROM firma WHERE SIRKOD = ? AND FIRKOD = ? LIMIT 1"),
                                    {company, account})
                              .toString();
    AccountStatement statement = statementOf(run);
    addItemTotals(db, company, account, from, to, statement);
    return statement;
}

std::vector<QVariantMap> wholeLedgerListing(db::Database& db, const QString& company, double account) {
    const Run run{db, company, account, std::nullopt, StatementWording::Tracking, true, {}};
    return statementOf(run).rows;
}

void addItemTotals(db::Database& db, const QString& company, double account, const QDate& from,
                   const QDate& to, AccountStatement& statement) {
    const QVariantList params{company, account, from, to};
    statement.purchases.clear();
    statement.sales.clear();
    for (const ItemGroup& group : invoiceGroups(db, params, 10, 224))
        statement.purchases.push_back(itemRow(group, true));
    for (const ItemGroup& group : groupsOf(
             db,
             s("SELECT MALKODU, MALADI, BIRIM, SUM(ADET) AS P, 0 AS K, SUM(BURUT) AS B, SUM(DARA) AS D, "
               "SUM(FIREKG) AS F, SUM(FIRESIZ) AS N, SUM(TUTAR) AS T FROM kantargiris WHERE SIRKOD = ? AND "
               "FIRKOD = ? AND GIRISTARIHI BETWEEN ? AND ? AND FISTUR = 10 AND KONAY > 0 "
               "GROUP BY MALKODU, MALADI, BIRIM ORDER BY MALKODU, MALADI, BIRIM"),
             params))
        merge(statement.purchases, group, true);
    for (ItemGroup group : groupsOf(
             db,
             s("SELECT MALKODU, MALADI, BIRIMI AS BIRIM, SUM(PALET) AS P, SUM(PARCASAYIS) AS K, "
               "SUM(BURUT) AS B, SUM(DARA) AS D, SUM(FARK) AS F, SUM(MIKTAR) AS N, SUM(TOPLAMSATIRTUTARI) "
               "AS T FROM stkdet WHERE SIRKOD = ? AND FIRKOD = ? AND FISTAR BETWEEN ? AND ? AND "
               "FISTUR = 200 GROUP BY MALKODU, MALADI, BIRIMI ORDER BY MALKODU, MALADI, BIRIMI"),
             params)) {
        group.unit = QVariant();  // an orchard intake names no unit of its own
        merge(statement.purchases, group, true);
    }
    for (const ItemGroup& group : invoiceGroups(db, params, 20, 225))
        statement.sales.push_back(itemRow(group, false));
    for (ItemGroup group : groupsOf(
             db,
             s("SELECT MALKODU, MALADI, SUM(PALETSAYISI) AS P, SUM(PARACASAYISI) AS K, SUM(BURUTKG) AS B, "
               "SUM(TOPLAMDARA) AS D, 0 AS F, SUM(NETMIKTAR) AS N, SUM(SATISTUTARI) AS T FROM yuklemetoplam "
               "WHERE SIRKOD = ? AND ALICIFIRKOD = ? AND TARIH BETWEEN ? AND ? GROUP BY MALKODU, MALADI "
               "ORDER BY MALKODU, MALADI"),
             params)) {
        group.unit = s("KG");
        merge(statement.sales, group, false);
    }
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

const QStringList& itemTotalFields() {
    static const QStringList fields{"MALKODU", "MALADI", "PALET", "KASA",  "BURUT", "DARA",
                                    "FIRE",    "NET",    "BIRIM", "FIYAT", "TUTAR"};
    return fields;
}

const QStringList& currencyTotalFields() {
    static const QStringList fields{"DOVIZCINSI", "BORC", "ALACAK", "BAKIYE", "DURUM"};
    return fields;
}

}  // namespace zitra::accounts
