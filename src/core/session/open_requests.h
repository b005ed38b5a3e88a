#pragma once

#include <QDate>
#include <QString>

#include "session/typed_request.h"

namespace zitra::session {

// What a caller hands a document or slip editor: which document to open, or which new one to start.
//
// A caller builds a fresh value for every opening and passes it to the window; requests are never kept in a
// shared place. A field the caller does not set therefore stays at its default and cannot carry a value over
// from an earlier opening (a plain new invoice must not inherit the source type of a conversion made before).
struct DocumentOpenRequest {
    bool OpenExisting = false;  // true: open the stored document FISNO; false: start a new one
    double FISNO = 0;           // internal document or slip number
    double FISTUR = 0;          // document type code (stock documents only)
    // Stock documents: type of the source documents of a conversion (220 purchase dispatch notes,
    // 221 purchase-return dispatch notes, 222 sales dispatch notes, 223 sales-return dispatch notes,
    // 230 sales orders, 231 purchase orders, 232 offers), otherwise 0. Slips: the slip type code.
    double SourceFISTUR = 0;
    double FATNO = 0;  // printed document number; for slips the receipt number MAKBUZNO
    QDate FISTAR;      // document or slip date
    QString ACIKLAMA;
    // Slips: 1 when opened from the account statement or the instalment card; the slip then takes the account
    // from the request and offers no account picker in its lines. Stock documents: always 0.
    int FromStatement = 0;
    double FIRKOD = 0;  // current-account code
    QString FIRMAADI;   // current-account name
    // A list's "İncele": the editor opens the document for reading only (no saving, deleting or printing).
    bool ViewOnly = false;
};

// What a saved document hands the receipt it opens for its payment ("NAKİT TAHSİLAT", "NAKİT ÖDEME"): a new
// slip whose first line is filled as handed and then completed from the account card.
struct PaymentHandOff {
    DocumentOpenRequest slip;
    QString DOVIZTURU;
    double DOVIZTUTAR = 0;
    double FIRKOD = 0;
    QString FIRADI;
    double TUTAR = 0;
    QString ACIKLAMA;
};

// What a receipt slip window is opened with: a document's payment, a list's or a statement's open request, or
// none (the menu's new slip).
using SlipRequest = OneOf<PaymentHandOff, DocumentOpenRequest>;

// The same request under the name each family of editors knows it by.
using UGFatura_ = DocumentOpenRequest;     // stock documents
using UGTahsilat_ = DocumentOpenRequest;   // collections, cheques, notes, card slips, wires
using UGBorc_ = DocumentOpenRequest;       // debit notes, account transfers, opening slips
using UGAlacak_ = DocumentOpenRequest;     // credit notes
using UGodeme_ = DocumentOpenRequest;      // payments
using UGMustahsil_ = DocumentOpenRequest;  // producer receipts

// Open request of the production order.
struct UGIsEmri_ {
    bool OpenExisting = false;
    QString PARTINO;
    QString RECETE_KODU;
    QString RECETE_ADI;
};

// Open request of the accounting voucher editor.
struct VoucherOpenRequest {
    bool OpenExisting = false;
    double FISTUR = 0;  // 10 to 80 by voucher kind
    double FISNO = 0;
    double ViewOnly = 0;  // flag
};

// What the production order hands its entry, consumption and waste slips.
struct UGUretimAmbarTransfer_ {
    double DEPOKODU = 0;
    double GIRISDEPOKODU = 0;
    QString DepoAdi;
    QString GirisDepoAdi;
    QString ACIKLAMA;
};

// What "Taksitlendir" of a sales invoice hands the instalment sale: the invoice's figures.
struct InstalmentSaleRequest {
    double FATNO = 0;   // printed invoice number
    double FATSNO = 0;  // the invoice's internal number FISNO
    QDate FISTAR;
    double FIRKOD = 0;
    QString FIRMAADI;
    QString USER;
    double TUTAR = 0;  // grand total
};

}  // namespace zitra::session
