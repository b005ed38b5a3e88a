#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <set>
#include <vector>

namespace zitra::receipt_slip {

// Which side of the account a line's amount lands on.
enum class LedgerSide { Debit, Credit };

// What a saved line does to the account card's stored totals besides its ledger row.
enum class CardEffect {
    None,
    // ALACAK and DALACAK move by the line's amounts; BAKIYE, DBAKIYE and RUTTIPI follow from the locked row.
    CreditTotals,
};

// One ledger row per saved line, found again by company, account, document number, line, movement type and
// the posting document's type.
struct LedgerPosting {
    QString table = QStringLiteral("carihareket");
    QString accountColumn = QStringLiteral("FIRKOD");     // the line column that names the account
    QString documentColumn = QStringLiteral("MAKBUZNO");  // the line column written as BELGENO
    QString movementType;                                 // ISLEMTURU
    LedgerSide side = LedgerSide::Credit;
    QString sideMarker;  // BNO: empty for none, "A" or "B"
    // Quick entries write the short row: the description followed by "Bordro No:=" and the number, and none
    // of FISNO, KASAKODU, TGKODU, ONAY, the user names and the stock item.
    bool shortRow = false;
};

// The declaration of one member of the receipt-slip family: its tables, type, columns, checks and postings.
struct ReceiptProfile {
    QString headerTable;
    QString lineTable;
    double documentType = 0;  // FISTUR
    QStringList headerColumns;
    QStringList lineColumns;
    LedgerPosting ledger;
    CardEffect cardEffect = CardEffect::None;
    QString binMovementType;  // ISLEMTURU of the recycle-bin copies

    // Checks of the save, with their texts.
    bool cashBoxRequired = true;   // "Kasa Adı Giriniz "
    QString kindColumn;            // header column that must be chosen (collection: DEPARTMAN)
    QString kindMissingMessage;    // "Tahsilat Türünü Giriniz "
    QString kindLineColumn;        // line column that takes the header's kind (BANKAADI, TURU)
    QString amountMissingMessage;  // line amount 0
    QString titleMissingMessage = QStringLiteral("Cari Ünvanı Boş geçemezsiniz!");
    // Quick entries take no currency: a line's currency amount is its amount.
    bool localCurrencyOnly = false;

    // Defaults of a new header (SATICINO, DOVIZTURU, KASAKODU...); the company currency is filled in by the
    // window when DOVIZTURU is left empty here.
    QVariantMap headerDefaults;
    QString templateFile;  // under WRAPOR
};

// Who saves or deletes, and when.
struct SlipActor {
    QString company;
    QString companyName;
    QString userCode;
    QString userName;
    QString role;  // "S" and "A" may delete saved lines and receipts
    QDateTime now;
};

// A receipt as the window holds it: the header and the lines by column name. The saved copies TLTEMP,
// DOVTEMP, FIRKODTEMP and FIRADITEMP of each line say what was last stored.
struct Receipt {
    QVariantMap header;
    std::vector<QVariantMap> lines;
    // Line numbers this window loaded or saved: only these are taken off the database when they leave the
    // screen, never a line another window added meanwhile.
    std::set<double> knownLines;
    // Highest line number handed out in this window; numbers are never reused within it.
    double lastLineNumber = 0;
};

// What a save or a deletion answered.
struct SlipOutcome {
    enum class Kind { Done, Refused, Failed };
    Kind kind = Kind::Done;
    QString message;
    QString field;  // header or line column to put the focus on
    int line = -1;  // line index for a line's refusal

    bool done() const { return kind == Kind::Done; }
    static SlipOutcome ok() { return {}; }
    static SlipOutcome refused(const QString& message, const QString& field = {}, int line = -1) {
        return {Kind::Refused, message, field, line};
    }
    static SlipOutcome failed(const QString& message) { return {Kind::Failed, message, {}, -1}; }
};

// The message of a receipt number another receipt of the type carries.
QString numberTakenMessage(double number);

}  // namespace zitra::receipt_slip
