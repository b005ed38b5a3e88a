#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "report_form/report_declaration.h"

// "Ödeme Raporu": what falls due in a due-date range on both sides (the open papers and the plans' rows) and
// the printable selection list of collections or payments built from them. No widgets.
namespace zitra::cheques {

struct PaymentLists {
    std::vector<QVariantMap> customerCheques;  // 27 in the portfolio
    std::vector<QVariantMap> chequesAtBank;    // 100 not yet collected
    std::vector<QVariantMap> customerNotes;    // 29 in the portfolio
    std::vector<QVariantMap> ownCheques;       // 26 not yet paid
    std::vector<QVariantMap> ownNotes;         // 28 not yet paid
    std::vector<QVariantMap> plans;            // payment and collection plan rows without a paper
};

PaymentLists paymentLists(db::Database& db, const QString& company, const QDate& from, const QDate& to);

// The ticked boxes as bits. Collections: 0 "Tümü", 1 "Müşteri Çekleri", 2 "Banka Müşteri Çekleri",
// 3 "Müşteri Senetleri", 4 "Evraksız Tahsilat"; payments: 0 "Tümü", 1 "Firma Çekleri", 2 "Firma Senetleri",
// 3 "Evraksız Ödeme".
struct SelectionList {
    std::vector<QVariantMap> rows;  // CEKSENETNO VADE CARIHESAP TUTAR BANKA ACIKLAMA
    QString title;                  // LISTETURU; the previous one when no box is ticked
};

// Each ticked box in turn replaces the list with its sections (a later box the earlier one's), as the
// window has always done; the customer cheques, customer notes and paperless collections replace it only
// when they have rows.
SelectionList selectionList(const PaymentLists& lists, int collections, int payments,
                            const QString& previousTitle);

// The window over the selection list, its two groups of boxes clearing each other.
report_form::ReportDeclaration paymentReport();

}  // namespace zitra::cheques
