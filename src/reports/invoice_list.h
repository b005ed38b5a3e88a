#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

namespace zitra::reports {

inline constexpr const char* kInvoiceListClass = "Tstokgirpt";

struct InvoiceKind {
    const char* option;  // "Rapor Kriteri" as captioned
    int type;            // FISTUR
    const char* title;   // RAPORTURU
};
const std::vector<InvoiceKind>& invoiceKinds();

// The ranges of the panel, each narrowing the documents only when its from box holds text: a from code
// with an empty to box lists that code and above.
struct InvoiceListRequest {
    QString company;
    QDate from;
    QDate to;
    int type = 20;
    report_form::Range account, accountType, group, group1, group2, group3, representative;
};

// The document headers of the kind dated in the range, by date and number, each with the list's fields and
// `KULADI` (the name of the user who saved it), and their VAT (`kdv`) and special tax (`OTV`) summaries.
struct InvoiceList {
    std::vector<QVariantMap> rows;
    std::vector<QVariantMap> vat;
    std::vector<QVariantMap> specialTax;
};
// How a long list is read: a period of at least `longList` documents is read in `parts` parts at once
// (0: one for each core of the machine, at most 8), each on a connection of its own.
struct InvoiceReadSplit {
    qsizetype longList = 20000;
    int parts = 0;
};

// A bound that is no whole number refuses the listing, keeping the last one.
InvoiceList invoiceList(db::Database& db, const InvoiceListRequest& request,
                        const report_form::Advance& advance = {}, const InvoiceReadSplit& split = {});

// "Fatura  Listesi / KDV Raporu" on the report frame, with its VAT (`kdv`) and special tax (`OTV`)
// summaries.
report_form::ReportDeclaration invoiceListDeclaration();

}  // namespace zitra::reports
