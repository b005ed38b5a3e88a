#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "browse/browse_declaration.h"
#include "cheques/cheque_payments.h"

namespace zitra::session {
class FormRegistry;
}

namespace zitra::cheques {

// A cheque picker opened on the papers of one number, every state: a typed number that several rows carry.
struct ChequePickRequest {
    QString chequeNo;
};

// A modal list of one kind of paper by state, or of the papers of one number.
struct ChequePickDeclaration {
    QString className;
    QString caption;
    const ChequeProfile* profile;
    QList<browse::BrowseColumn> columns;
    QString stateCaption;
    QStringList stateItems;
    QStringList stateValues;  // TIP of each item; empty: every state
    // Exact: the row whose number equals the typed text is made current. Otherwise the typed text narrows the
    // waiting papers by the chosen column.
    bool exactSearch = true;
    QString searchLabel;
    QList<QPair<QString, QString>> searchKinds;  // caption, column
    QString order;
};

struct ChequeField {
    const char* column;
    const char* caption;
    const char* name;
};

// A screen that pays or collects one paper found by its number, and cancels that.
struct ChequeScreenDeclaration {
    QString className;
    QString caption;
    const ChequeProfile* profile;
    QString pickerClass;
    std::vector<ChequeField> fields;
    QString dateCaption;
    QString payText, cancelText, listText;
    QString listButton, newButton;
    QString alreadyDoneMessage;
    QString cancelQuestion;
    bool stateBeforeDate = false;      // a paid cheque is refused before a missing date is
    bool emptyDateWarnsFirst = false;  // Enter in an empty date says "Tahsil Tarihi Girmelisiniz" first
    bool dateEnterPays = true;         // otherwise Enter stores the row and moves on to "Durumu"
    bool newNeedsNumber = true;        // "Yeni" with no number says so
    bool returnGroup = false;          // "Çek Durumu" with "Durumu" and "İade Tarihi"
    // The paper's words: the number's edit and caption, and the screen's messages about it.
    QString numberEdit = QStringLiteral("Edit1");
    QString numberCaption = QStringLiteral("Çek No");
    QString needNumber = QStringLiteral("Çek No Girmelisiniz");
    QString notFound = QStringLiteral("Çek Kaydı Bulunamadı");
    QString emptyDate = QStringLiteral("Tahsil Tarihi boş geçilemez.!");
    QString payWithoutNumber;  // "Kaydet" with no number, when it says more than `needNumber`
    // The picker a number several rows carry opens on them; empty: `pickerClass`.
    QString numberPickerClass;
    // "Kasa Adı": the cash box the money went into, chosen from the company's boxes.
    bool cashBox = false;
    QString noCashBox;
    // The cancellation of an unpaid paper clears the screen (otherwise it keeps the paper loaded).
    bool cancelOfUnpaidClears = true;
    // "Çek Listesi" empties the number before it opens the picker.
    bool listEmptiesNumber = false;
};

// The paper number a statement's line hands to a screen it opens (its "BNO"); empty without a line.
QString handedPaperNumber(const QVariantMap* request);

void registerChequeScreen(session::FormRegistry& registry, const ChequeScreenDeclaration& screen);
void registerChequePicker(session::FormRegistry& registry, const ChequePickDeclaration& picker);

// "Müsteri Çek Tahsilatı  Girişi" (customer cheques collected into a cash box) and "Firma Senet  Ödeme
// Girişi" (own notes paid), with the lists their numbers open.
void registerPaperCollections(session::FormRegistry& registry);

// "Müsteri Senet  Tahsilatı  Girişi" and "Firma Senet Ödeme": customer notes collected and own notes paid in
// parts or returned, each with the list of the notes one number names.
void registerNoteCollection(session::FormRegistry& registry);

}  // namespace zitra::cheques
