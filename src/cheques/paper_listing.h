#pragma once

#include <QStringList>
#include <vector>

#include "report_form/report_declaration.h"

// The listings of cheques and notes as they stand now: one window per kind of paper, by entry, due or
// collection date, state and the account's code ranges. Each window is a declaration of this one listing.
namespace zitra::cheques {

// One item of "Koşul": the state letters it keeps and the words the summary's KOSUL gets.
struct PaperCondition {
    const char* item;
    const char* lowState;
    const char* highState;
    const char* kosul;
};

struct PaperListing {
    const char* className = nullptr;
    const char* caption = nullptr;
    const char* table = nullptr;     // cekdetay or senetdetay
    std::vector<double> kinds = {};  // FISTUR of the listed rows
    std::vector<PaperCondition> conditions = {};
    // Set: a third listing type "Tahsil Tarihine Göre" reading the collected papers ("T") of this table by
    // their collection date, which disables "Koşul".
    const char* collectionTable = nullptr;
    bool bankRange = true;     // the papers' bank (BANKAKODU) is one of the code ranges
    bool noteFigures = false;  // the remaining amount, term and days overdue of every listed note
    bool sortsByDate = true;   // listed in the order of the chosen date; otherwise by account and entry date
    bool showsTotals = false;  // the currency totals in a grid of their own; otherwise for the template only
    QStringList fields = {};
    QList<browse::BrowseColumn> columns = {};
    QList<report_form::FooterCell> footer = {};
    const char* templateFile = nullptr;
};

report_form::ReportDeclaration paperListing(const PaperListing& listing);

// A listed note's figures as of `today`: KALAN from TUTAR and ALINAN; FISTAR today when it has none, the due
// date the entry date when it has none or lies before it; VADEGUN the term, VADEASIMI the days past the due
// date (negative before it).
void computeNoteFigures(QVariantMap& row, const QDate& today);

// The listings' grid column with its heading, amounts in the listings' format.
browse::BrowseColumn paperColumn(const char* field, const char* caption, bool amount = false);

// The per-currency totals "Toplamlar" ("dovlist"), in a grid of their own or for the template only.
void currencyTotals(report_form::ReportDeclaration& d, bool shown = true);

// The report windows over this listing: the customer cheques (27), those at the bank (100, 101), own
// cheques (26), the customer (29) and own (28) notes, and the endorsed cheques (80).
const PaperListing& customerChequeListing();
const PaperListing& chequesAtBankListing();
const PaperListing& ownChequeListing();
const PaperListing& customerNoteListing();
const PaperListing& ownNoteListing();
const PaperListing& endorsedChequeListing();
const std::vector<const PaperListing*>& paperListings();

}  // namespace zitra::cheques
