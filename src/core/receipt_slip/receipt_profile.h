#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "db/database.h"
#include "db/db_error.h"
#include "db/unanswered_save.h"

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
    QString table = QStringLiteral("carihareket");        // empty: the member posts no ledger rows
    QString accountColumn = QStringLiteral("FIRKOD");     // the line column that names the account
    QString documentColumn = QStringLiteral("MAKBUZNO");  // the line column written as BELGENO
    QString movementType;                                 // ISLEMTURU
    LedgerSide side = LedgerSide::Credit;
    QString sideMarker;  // BNO: empty for none, "A" or "B"
    // Quick entries write the short row: the description followed by "Bordro No:=" and the number, and none
    // of FISNO, KASAKODU, TGKODU, ONAY, the user names and the stock item.
    bool shortRow = false;
    // The ledger keeps the line's stock item (MALKODU, MALADI); the bank ledger has no such columns.
    bool stockColumns = true;
    // Two-sided lines post under the code of their side (TIPI "BORC" or "ALACAK"); a line of no side posts
    // nothing.
    QString debitMovementType;
    QString creditMovementType;
    // The line column whose text is written as FIRMAADI (the bank account's name on a bank row).
    QString nameColumn = QStringLiteral("FIRADI");
    // The row names the user who inserted and changed it and awaits approval (KKULLANICI, DKULLANICI, ONAY).
    bool audited = true;
    // The row carries the receipt's cash box (KASAKODU).
    bool cashBoxColumn = true;
    // Empty: the row's ACIKLAMA is the line's. Set: the line's title, this text and the line's description.
    QString titledDescription;
    // The row is taken off and written anew by every save instead of being changed in place.
    bool rewrittenEachSave = false;
    // A line column that keeps the account this row was last posted under (MERKEZHESAP); empty: none.
    QString postedColumn;
    // The row is found by the slip's number (FISNO) in place of its document number, which then only names
    // the paper (BELGENO := the line's `documentColumn`).
    bool keyedBySlip = false;
    // The line column written as the row's due date (VADETARIHI).
    QString dueDateColumn = QStringLiteral("FISTAR");
    // Set: the row's ACIKLAMA made from the line (takes the place of the line's own and of
    // titledDescription).
    QString (*describe)(const QVariantMap& line) = nullptr;
};

// Lines that carry their side in TIPI, "BORC" or "ALACAK", and a header with a total per side.
struct TwoSidedLines {
    bool enabled = false;
    // A line must name one of the two sides.
    bool sideRequired = false;
    // The save refuses totals of the two sides that differ; a saved line's deletion then waits for the save,
    // unless the member deletes at once whatever the balance left (`deletesAtOnce`).
    bool mustBalance = false;
    bool deletesAtOnce = false;
    // The save refuses a receipt whose lines carry no amount (empty: a header-only save is allowed).
    QString emptyMessage;
    // ISLEMTURU of the recycle-bin copy of a debit and of a credit line.
    QString binDebitType;
    QString binCreditType;
};

// Where the lines name a bank account beside their current account, the save refuses a line without one:
// `missingNameMessage` when BANKAADI is empty (after the title check), or `missingCodeMessage` when BANKAKODU
// is below 1 (before every other check of the line). A code with no bank account card is always refused.
struct BankCheck {
    bool enabled = false;
    QString missingNameMessage;
    QString missingCodeMessage;
};

using db::Unanswered;
using db::UnansweredSave;
using db::WrittenLines;

// What a save or a deletion answered.
struct SlipOutcome {
    enum class Kind { Done, Refused, Failed };
    Kind kind = Kind::Done;
    QString message;
    QString field;  // header or line column to put the focus on
    int line = -1;  // line index for a line's refusal
    QString title;  // of the box that shows the message; empty: the program's own
    // The save's commit went and its answer did not come: the receipt may be stored or not. Its lines as
    // the save wrote them.
    bool commitInDoubt = false;
    WrittenLines writtenLines;

    bool done() const { return kind == Kind::Done; }
    static SlipOutcome ok() { return {}; }
    static SlipOutcome refused(const QString& message, const QString& field = {}, int line = -1) {
        return {Kind::Refused, message, field, line, {}};
    }
    static SlipOutcome failed(const QString& message) { return {Kind::Failed, message, {}, -1, {}}; }
    // A database failure, told with its own text.
    static SlipOutcome failedOn(const db::DbError& error);
    // Another window changed the receipt since this one loaded it.
    static SlipOutcome staleWindow();
};

struct ReceiptProfile;
struct SlipActor;
struct Receipt;

// A member that keeps its own tables and postings (the journal vouchers): the frame's store hands the
// receipt to these in place of its own. A saved line's deletion then waits for the save, and the rights to
// delete are the member's.
struct MemberStore {
    // A new receipt of the header's kind, its numbers proposed, nothing written.
    Receipt (*start)(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                     QVariantMap header) = nullptr;
    // The stored receipt of the kind and number; nothing when there is none.
    std::optional<Receipt> (*load)(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                                   double kind, double fisno) = nullptr;
    SlipOutcome (*save)(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                        Receipt& receipt) = nullptr;
    SlipOutcome (*remove)(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                          Receipt& receipt) = nullptr;

    bool enabled() const { return save != nullptr; }
};

// Lines that hold papers of other lines (a portfolio cheque an endorsement carries) or that other slips moved
// on since (an endorsed cheque's own line). Every hook runs inside the save's or deletion's transaction, on
// the stored lines read under its lock, and refuses by throwing SlipRefusal.
struct LinkedLines {
    // After the lines are written: `kept` as stored now, `before` every line of the slip as it was before
    // the save.
    void (*saved)(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                  const std::vector<QVariantMap>& kept, const std::vector<QVariantMap>& before) = nullptr;
    // Stored lines a deletion takes away (a line, or the slip's all): what they moved is put back.
    void (*removed)(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                    const std::vector<QVariantMap>& storedLines) = nullptr;
    // A stored line that may no longer change or go: the refusal of changing it, of deleting it (empty:
    // free).
    QString (*changeRefusal)(const QVariantMap& storedLine) = nullptr;
    QString (*deleteRefusal)(const QVariantMap& storedLine) = nullptr;
    // The columns whose change counts as changing a line; a line that may no longer change is kept as stored
    // when none of them differs.
    QStringList guardedColumns;
};

// The declaration of one member of the receipt-slip family: its tables, type, columns, checks and postings.
struct ReceiptProfile {
    QString headerTable;
    QString lineTable;
    double documentType = 0;  // FISTUR
    QStringList headerColumns;
    QStringList lineColumns;
    LedgerPosting ledger;
    // Further rows every line posts besides `ledger` (a bank transfer's bank row beside its account row).
    std::vector<LedgerPosting> alsoPosts;
    // The line's bank account (BANKAKODU, BANKAADI) must be one on file, checked at the save.
    BankCheck bankCheck;
    CardEffect cardEffect = CardEffect::None;
    QString binMovementType;  // ISLEMTURU of the recycle-bin copies
    // A line deleted on its own is described in the recycle bin by this text and its description (empty:
    // its description followed by the receipt number, as with the whole receipt).
    QString binLinePrefix;
    // The recycle-bin copies keep the line's MERKEZHESAP (false: written as 0).
    bool binCentralAccount = true;

    // Lines that take part in other lines' states (portfolio papers); unset: none.
    LinkedLines linked;
    // Set: the checks of one line, in the member's order, replacing the frame's title and amount checks.
    std::optional<SlipOutcome> (*checkLine)(const ReceiptProfile& profile, const QVariantMap& line,
                                            int index) = nullptr;
    // Values every new line starts with (a paper's state TIP, DURUM).
    QVariantMap lineDefaults;
    // Set: completes a new line from the stored papers (the proposed number of a note).
    void (*newLine)(db::Database& db, const ReceiptProfile& profile, const QVariantMap& header,
                    QVariantMap& line) = nullptr;
    // Header columns every line repeats (the kind text TURADI).
    QStringList headerToLines;
    // Set: the line column holding its amount in words, and the words.
    QString lineWordsColumn;
    QString (*lineWords)(double amount) = nullptr;

    // Checks of the save, with their texts.
    bool cashBoxRequired = true;   // "Kasa Adı Giriniz "
    QString kindColumn;            // header column that must be chosen (collection: DEPARTMAN)
    QString kindMissingMessage;    // "Tahsilat Türünü Giriniz "
    QString kindLineColumn;        // line column that takes the header's kind (BANKAADI, TURU)
    QString amountMissingMessage;  // line amount 0
    QString titleMissingMessage = QStringLiteral("Cari Ünvanı Boş geçemezsiniz!");
    // A receipt left with no line is refused with the title message instead of being stored empty.
    bool linesRequired = false;
    // A line amount below 0 is refused with this text (empty: allowed).
    QString negativeAmountMessage;
    // Quick entries take no currency: a line's currency amount is its amount.
    bool localCurrencyOnly = false;
    // The save refuses a line whose currency amount strays more than 0.01 from its amount at the rate.
    bool rateAgreement = false;
    TwoSidedLines sides;
    // False: nothing is stored before the save; the numbers are proposed, and the header is written by the
    // save like the lines (the vouchers). True: the header is stored when the receipt opens.
    bool reserveHeader = true;
    // The printed number is counted over all the company's headers, whatever their type.
    bool numberOverCompany = false;

    // Defaults of a new header (SATICINO, DOVIZTURU, KASAKODU...); the company currency is filled in by the
    // window when DOVIZTURU is left empty here.
    QVariantMap headerDefaults;
    QString templateFile;  // under WRAPOR
    // Set: the member's own store (MemberStore).
    MemberStore store;
};

// Who saves or deletes, and when.
struct SlipActor {
    QString company;
    QString companyName;
    QString userCode;
    QString userName;
    QString role;  // "S" and "A" may delete saved lines and receipts
    QDateTime now;
    int owner = 0;  // the window holding the headers it reserves (db::HeldRows::newOwner)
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
    // The header row exists in the database (reserved, loaded or saved).
    bool stored = false;
    // What the member writes in the save's transaction besides the receipt (the month a salary accrual
    // marks), run after the receipt's own rows; empty: nothing.
    std::function<void(db::Database&)> alsoSaved;
    // The change counter the save writes into the header, drawn for that save alone (db::saveMark).
    qlonglong saveMark = 0;
    // This window's last save, whose commit went unanswered: the next save and the close read the header
    // back for its mark before anything else.
    std::optional<UnansweredSave> unansweredMark;
};

// The message of a receipt number another receipt of the type carries.
QString numberTakenMessage(double number);

}  // namespace zitra::receipt_slip
