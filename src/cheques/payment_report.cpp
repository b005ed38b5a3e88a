/*
 * Reads the papers and plan rows falling due between two dates, then turns them into a flat
 * printable list in which headings, items and totals are all rows of the same shape. paymentLists
 * runs the queries once. selectionList works on those results without touching the database,
 * walking a table of boxes whose builders call addSection for each block. A SectionSource tells
 * addSection which source columns to read, so papers and plans share one layout. Sums are kept as
 * Money and become doubles only when written into a row.
 */
#include "cheques/payment_report.h"

#include <functional>

#include "money/money.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using money::Money;
using text::s;

// TIP BETWEEN 'B' AND 'B' matches 'B' alone, and both ends of the due-date range are included. The
// table name is spliced into the text because a placeholder can bind only a value; callers pass
// fixed literals. The four bound values must stay in the order of the question marks.
std::vector<QVariantMap> openPapers(db::Database& db, const char* table, double kind, const QString& company,
                                    const QDate& from, const QDate& to) {
    return db.rows(s("SELECT * FROM `%1` WHERE SIRKOD = ? AND FISTUR = ? AND TIP BETWEEN 'B' AND 'B' AND "
                     "VADETARIHI BETWEEN ? AND ? ORDER BY FIRKOD, FISTAR, FISNO, SIRA")
                       .arg(QString::fromLatin1(table)),
                   {company, kind, from, to});
}

// What a section takes from its source's rows.
struct SectionSource {
    // Key in the source row that ends up in CEKSENETNO.
    const char* number;
    const char* account;
    const char* amount;
    const char* bank;  // nullptr: none
    // Used unless the caller of addSection passes a heading of its own.
    const char* heading;
    const char* totalLabel;
};

const SectionSource kCustomerCheques{
    "CEKNO", "FIRADI", "TUTAR", "BANKAADI", "-------- MÜŞTERİ ÇEKLERİ--------", "MÜŞTERİ ÇEKLERİ TOPLAMI"};
// On these rows FIRADI holds the bank the cheque was given to, so it fills BANKA, and the account
// shown is the cheque's owner from CEKSAHIBI.
const SectionSource kChequesAtBank{"CEKNO",
                                   "CEKSAHIBI",
                                   "TUTAR",
                                   "FIRADI",
                                   "-------- TAKASTAKİ MÜŞTERİ ÇEKLERİ--------",
                                   "TAKASTAKİ MÜŞTERİ ÇEKLERİ TOPLAMI"};
const SectionSource kCustomerNotes{
    "SENETNO", "FIRADI", "TUTAR", nullptr, "-------- MÜŞTERİ SENETLERİ --------", "MÜŞTERİ SENET TOPLAMI"};
const SectionSource kOwnCheques{"CEKNO",
                                "FIRADI",
                                "TUTAR",
                                "BANKAADI",
                                "---- FİRMA ÇEKLERİ KENDİ ÇEKİMİZ ----",
                                "FİRMA ÇEKLERİ KENDİ ÇEKİMİZ"};
const SectionSource kOwnNotes{"SENETNO",
                              "FIRADI",
                              "TUTAR",
                              nullptr,
                              "---- FİRMA SENETLERİ KENDİ SENETLERİMİZ ----",
                              "FİRMA SENETLERİ KENDİ SENETLERİMİZ"};

// The text goes into CARIHESAP, so headings and totals print in the account column. A heading
// carries no TUTAR at all, while total rows add one afterwards.
QVariantMap labelRow(const QString& label) {
    return {{s("CARIHESAP"), label}};
}

// A section: its heading, one row per item the filter keeps, its total; nothing when the source is empty.
Money addSection(std::vector<QVariantMap>& rows, const std::vector<QVariantMap>& source,
                 const SectionSource& how, const char* heading = nullptr,
                 bool (*keeps)(const QVariantMap&) = nullptr) {
    Money total;
    // Emptiness is tested before the filter. Plans holding only payments still give the
    // collections section its heading and a total of 0.
    if (source.empty())
        return total;
    rows.push_back(labelRow(s(heading ? heading : how.heading)));
    for (const QVariantMap& item : source) {
        // With collects and plans whose BORC is 100, 0 and 50, the second is skipped: the section
        // has four rows (heading, two items, total) and the total is 150.
        if (keeps && !keeps(item))
            continue;
        // A missing or null amount converts to 0, so the item is still listed without changing the
        // total.
        const Money amount = Money::fromDouble(item.value(s(how.amount)).toDouble());
        total += amount;
        rows.push_back({{s("CEKSENETNO"), item.value(s(how.number)).toString()},
                        {s("VADE"), item.value(s("VADETARIHI"))},
                        {s("CARIHESAP"), item.value(s(how.account)).toString()},
                        {s("TUTAR"), amount.toDouble()},
                        {s("BANKA"), how.bank ? item.value(s(how.bank)).toString() : QString()},
                        {s("ACIKLAMA"), item.value(s("ACIKLAMA")).toString()}});
    }
    QVariantMap totalRow = labelRow(s(how.totalLabel));
    totalRow.insert(s("TUTAR"), total.toDouble());
    rows.push_back(totalRow);
    // Returned so that the "Tümü" boxes can add the sections into a grand total without reading
    // the rows back.
    return total;
}

// Both paperless sections read the same plan rows. This one takes BORC and the next ALACAK, each
// paired with its own filter, collects or pays.
const SectionSource kPaperlessCollections{
    "FISNO", "FIRADI", "BORC", nullptr, "-------- EVRAKSIZ TAHSİLAT --------", " EVRAKSIZ TAHSİLAT TOPLAMI"};
const SectionSource kPaperlessPayments{"FISNO",
                                       "FIRADI",
                                       "ALACAK",
                                       nullptr,
                                       "-------- EVRAKSIZ ÖDEME LİSTESİ --------",
                                       " EVRAKSIZ ÖDEME TOPLAMI"};
// Strictly above zero, so null, zero and negative amounts are left out.
bool collects(const QVariantMap& plan) {
    return plan.value(QStringLiteral("BORC")).toDouble() > 0;
}
bool pays(const QVariantMap& plan) {
    return plan.value(QStringLiteral("ALACAK")).toDouble() > 0;
}

// Appended whatever the sections held, so a "Tümü" list has at least this row, with 0 when nothing
// falls due.
void grandTotalRow(std::vector<QVariantMap>& rows, const char* label, Money total) {
    QVariantMap row = labelRow(s(label));
    row.insert(s("TUTAR"), total.toDouble());
    rows.push_back(row);
}

}  // namespace

PaymentLists paymentLists(db::Database& db, const QString& company, const QDate& from, const QDate& to) {
    PaymentLists lists;
    lists.customerCheques = openPapers(db, "cekdetay", 27, company, from, to);
    lists.chequesAtBank = openPapers(db, "cekdetay", 100, company, from, to);
    lists.customerNotes = openPapers(db, "senetdetay", 29, company, from, to);
    lists.ownCheques = openPapers(db, "cekdetay", 26, company, from, to);
    lists.ownNotes = openPapers(db, "senetdetay", 28, company, from, to);
    // Comparing null with 'EVET' gives null, which would drop the row; COALESCE keeps plan rows
    // whose BELGENO was never filled.
    lists.plans =
        db.rows(s("SELECT * FROM odemeplanidetay WHERE SIRKOD = ? AND VADETARIHI BETWEEN ? AND ? AND "
                  "COALESCE(BELGENO, '') <> 'EVET' ORDER BY FIRKOD, VADETARIHI"),
                {company, from, to});
    return lists;
}

SelectionList selectionList(const PaymentLists& lists, int collections, int payments,
                            const QString& previousTitle) {
    SelectionList list;
    list.title = previousTitle;
    struct Box {
        bool ticked;
        const char* title;
        bool onlyWithRows;  // replaces the list only when its source has rows
        const std::vector<QVariantMap>* source;
        std::function<void(std::vector<QVariantMap>&)> build;
    };
    // Bits count from 0: collections 5 is binary 101, so boxes 0 and 2 are ticked and box 1 is
    // not.
    const auto bit = [](int bits, int i) { return (bits & (1 << i)) != 0; };
    // The order decides which box wins. Payments come after collections, so a ticked payment box
    // replaces whatever a collection box built. The builders hold references to lists and must not
    // outlive this call.
    const std::vector<Box> boxes{
        {bit(collections, 0), "TAHSİLAT LİSTESİ", false, nullptr,
         [&](std::vector<QVariantMap>& rows) {
             Money total = addSection(rows, lists.customerCheques, kCustomerCheques);
             total += addSection(rows, lists.chequesAtBank, kChequesAtBank);
             total += addSection(rows, lists.customerNotes, kCustomerNotes);
             // Only here does the paperless section take a different heading; box 4 prints the one
             // in kPaperlessCollections.
             total += addSection(rows, lists.plans, kPaperlessCollections,
                                 "-------- MÜŞTERİ EVRAKSIZ TAHSİLAT --------", &collects);
             grandTotalRow(rows, "GENEL ALACAK  TOPLAMI", total);
         }},
        {bit(collections, 1), "PORTFÖYDE BULUNAN MÜŞTERİ ÇEKLERİ", true, &lists.customerCheques,
         [&](std::vector<QVariantMap>& rows) { addSection(rows, lists.customerCheques, kCustomerCheques); }},
        {bit(collections, 2), "TAKASTA BULUNAN MÜŞTERİ ÇEKLERİ", false, nullptr,
         [&](std::vector<QVariantMap>& rows) { addSection(rows, lists.chequesAtBank, kChequesAtBank); }},
        {bit(collections, 3), "MÜŞTERİ SENETLERİ", true, &lists.customerNotes,
         [&](std::vector<QVariantMap>& rows) { addSection(rows, lists.customerNotes, kCustomerNotes); }},
        {bit(collections, 4), "EVRAKSIZ TAHSİLAT LİSTESİ", true, &lists.plans,
         [&](std::vector<QVariantMap>& rows) {
             addSection(rows, lists.plans, kPaperlessCollections, nullptr, &collects);
         }},
        {bit(payments, 0), "ÖDEME LİSTESİ", false, nullptr,
         [&](std::vector<QVariantMap>& rows) {
             Money total = addSection(rows, lists.ownCheques, kOwnCheques);
             total += addSection(rows, lists.ownNotes, kOwnNotes);
             total += addSection(rows, lists.plans, kPaperlessPayments, nullptr, &pays);
             grandTotalRow(rows, "GENEL BORÇ TOPLAMI", total);
         }},
        {bit(payments, 1), "FİRMA ÇEKLERİ KENDİ ÇEKİMİZ", false, nullptr,
         [&](std::vector<QVariantMap>& rows) { addSection(rows, lists.ownCheques, kOwnCheques); }},
        {bit(payments, 2), "FİRMA SENETLERİ KENDİ SENETLERİMİZ", false, nullptr,
         [&](std::vector<QVariantMap>& rows) { addSection(rows, lists.ownNotes, kOwnNotes); }},
        {bit(payments, 3), "EVRAKSIZ ÖDEME LİSTESİ", false, nullptr,
         [&](std::vector<QVariantMap>& rows) {
             addSection(rows, lists.plans, kPaperlessPayments, nullptr, &pays);
         }},
    };
    for (const Box& box : boxes) {
        if (!box.ticked)
            continue;
        // Set before the row check, so a ticked box names the list even when it leaves the rows
        // alone.
        list.title = s(box.title);
        // source is null for boxes without onlyWithRows, so the flag has to be tested first.
        if (box.onlyWithRows && box.source->empty())
            continue;
        // Each box starts from an empty vector, so sections of two boxes never mix.
        std::vector<QVariantMap> rows;
        box.build(rows);
        list.rows = std::move(rows);
    }
    return list;
}

}  // namespace zitra::cheques
