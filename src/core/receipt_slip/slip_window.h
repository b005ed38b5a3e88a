#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "db/database.h"
#include "receipt_slip/receipt_profile.h"
#include "report/report_model.h"
#include "session/open_requests.h"
#include "session/opening.h"
#include "session/sirket_bilgileri.h"

namespace zitra::session {
class FormContext;
class FormRegistry;
}  // namespace zitra::session

namespace zitra::receipt_slip {

// What a line's code names: a current account, a cash box or a bank account.
enum class LineSource { Account, CashBox, BankAccount };

// What lines of current accounts take from the accounts, which the frame does not link: the card offered for
// a typed code that has none, the pick list of F11 on the code and the balance shown for the chosen account.
struct AccountLines {
    QString cardClass;
    QString pickList;
    double (*balance)(db::Database& db, const QString& company,
                      double code) = nullptr;  // "Seçili Cari Bakiyesi"
};

// Lines that name a bank account beside their current account: "Banka Kodu" (BANKAKODU) and "Banka Adı"
// (BANKAADI). F11 in the code opens the bank account list; Enter in it reads the typed code's card. The bank
// account's currency is not compared with the slip's.
struct BankColumns {
    bool enabled = false;
    bool pickerOnName = false;   // F11 in "Banka Adı" opens the list too
    bool unknownClears = false;  // Enter on a code not on file: "Banka Kaydı Bulunamadı", both cleared
};

// Lines naming an account of the chart by a text code (HESAPKODU, HESAPADI) in place of a numbered account.
struct TextAccounts {
    bool enabled = false;
    // The account of a code: its HESAPADI and DOVIZTURU (empty: the company's money); nothing when none.
    std::optional<QVariantMap> (*find)(db::Database& db, const QString& company,
                                       const QString& code) = nullptr;
    // Opens the card of a new account with the typed code; unset: a code not on file is only refused.
    void (*openCard)(session::FormContext& ctx, const QString& code) = nullptr;
    QString pickList;  // F11 in the code: a chosen row's HesapKodu
    QString unknownQuestion;
    QString currencyMessage;
    // Up or Down in the code column leaves a line only while its code and name are those of an account this
    // window confirmed (found from the typed code or the pick list, or loaded with the slip).
    bool arrowsNeedConfirmed = false;
};

// Lines holding their side in the column of the amount: "Borç" (BORC, BORCDVZ) or "Alacak" (ALACAK,
// ALACAKDOVIZ), never both; the totals show both sides and their difference ("Fark").
struct SideAmounts {
    bool enabled = false;
    QString bothSidesMessage;
};

// F11 in a column of the member's own opens a pick list whose chosen row `take` puts into the line (it may
// refuse the row by leaving the line as it is).
struct ColumnPicker {
    QString field;
    QString pickList;
    void (*take)(QVariantMap& line, const QVariantMap& chosen, double documentType) = nullptr;
};

// What Enter in an empty or 0 "Cari Kodu" does.
enum class EmptyAccountEntry {
    Nothing,
    Empties,        // the line's account columns are emptied
    TakesLastCard,  // the line takes the account of the card the window read last
};

// A member printed by a text layout of its own instead of a template its users design: the layout, and the
// header record it prints from the screen's header and the lines that name a code.
struct BuiltInPrint {
    report::ReportTemplate (*layout)() = nullptr;
    QVariantMap (*header)(const QVariantMap& header, const std::vector<QVariantMap>& lines) = nullptr;
};

// Members whose papers are printed on forms of their own beside the slip (cheques): "Çek Yazdır" in place of
// the spreadsheet export (also its F12) prints `templateFile`, a design entry opens it, "Form Dizayn" opens
// `slipDesign` when named (not the slip's print template), and every print and design also gives the
// templates the slip total in words as the one-row `wordsDataset` (ACIKLAMA).
struct PaperPrint {
    QString templateFile;
    QString buttonCaption;
    QString designCaption;
    QString slipDesign;
    QString wordsDataset;
};

// The header's "Belge No" (DBEdit3, BELGENO, digits only), and the company's workplace "İş Yeri" (ISYERI) and
// department "Bölüm" (BOLUM) in the lookup fields the receipts give the cash box (DBLookupComboBox1) and the
// sales representative (DBLookupComboBox2), which such a member has not. Enter in an empty one shows its
// message and keeps the focus; a chosen workplace leads to the department, the department to "Açıklama", and
// "Belge No" to the currency while it may change, else to the rate. A stored value no longer listed is kept.
struct WorkplaceFields {
    bool enabled = false;
    QString workplaceMissing;
    QString departmentMissing;
    // The one-row record of heading values the print and the design also give: SIRKETADI, ISYERI and BOLUM
    // as the header shows them, RAPORADI the window's caption; empty: none.
    QString headingsDataset;
};

// The checks made as the grid takes the focus, in place of the receipts' two numbers, each with its message:
// no number ("Fiş No", focused), no date, no currency, no rate (the currency enabled again and focused). An
// emptied "Döviz Kuru" then stays empty until a rate is typed.
struct GridEntryChecks {
    QString numberMissing;
    QString dateMissing;
    QString currencyMissing;
    QString rateMissing;

    bool enabled() const { return !numberMissing.isEmpty(); }
};

// What one receipt window adds to its receipt's declaration: its class, caption, kind choice, list and how it
// finds the rate of a foreign currency.
struct SlipWindow {
    const ReceiptProfile* profile = nullptr;
    QString className;
    QString caption;
    session::Opening opening = session::Opening::AsDesigned;
    QStringList kindItems;  // "Türü"
    double session::TSirketBilgileri::*refreshFlag = nullptr;
    QString listClass;  // the list refreshed on close
    // The day's stored rate of a chosen foreign currency, nothing once the user was told there is none
    // (collection); unset, the rate is typed (payment) or stays 1 until typed (vouchers).
    std::optional<double> (*storedRate)(session::FormContext& ctx, const QDate& date,
                                        const QString& currency) = nullptr;
    bool salaryRun = false;  // one line per active staff member with a salary, by the command below
    QString salaryRunCaption = QStringLiteral("Toplu Maaş Ödemesi");
    // A member's own reading of the request of a new slip: header values it sets before the slip is stored,
    // and what its save writes besides the slip (Receipt::alsoSaved).
    void (*startsFrom)(const session::DocumentOpenRequest& request, QVariantMap& header,
                       std::function<void(db::Database&)>& alsoSaved) = nullptr;
    // Deletion asks before it tests the rights (payment) rather than after (collection).
    bool askBeforeRights = false;
    // Where Enter leads in the header past "Döviz Kuru": runs of field object names, "DBGrid1" being the
    // grid's first column; and where Enter in the cash box goes when the currency cannot be chosen.
    QList<QStringList> enterRuns;
    QString cashBoxSkipsTo;
    // Where Enter in a chosen sales representative leads (a field's object name); empty: the cash box, or the
    // currency when the member shows no cash box.
    QString representativeLeadsTo;
    LineSource lineSource = LineSource::Account;
    AccountLines accounts;  // for LineSource::Account
    // The grid's fields and captions; empty: the receipts' own (slipColumns()).
    QStringList columns;
    QStringList captions;
    // Header fields (object names) this member has not.
    QStringList hiddenFields;
    // A voucher: its numbers are typed or proposed in the window and a typed existing number opens that
    // voucher; a save or a deletion starts the next one in the same window; closing asks "Tfrmdialog".
    bool voucher = false;
    QString voucherPickList;       // "Fiş Listesi": the pick list of the member's vouchers
    BuiltInPrint builtInPrint;     // set: no design command
    bool datedByWorkDate = false;  // a new slip takes the login's work date, not today's
    BankColumns bankColumns;
    bool receiptNumberFixed = false;  // "Makbuz No" shows the proposed number and takes no typing
    EmptyAccountEntry emptyAccountEntry = EmptyAccountEntry::Nothing;
    // Enter here ends the line: on to the next one with an amount, else "Tutar Girmediniz!!!!".
    QString lineEndField = QStringLiteral("BELGENO");
    // Set: what the line still lacks when Enter ends it (its message, and the column to go to in `field`),
    // in place of the amount alone; empty when complete.
    QString (*lineEndRefusal)(const QVariantMap& line, QString& field) = nullptr;
    // Line columns typed as dates (dd.MM.yyyy).
    QStringList dateColumns;
    QList<ColumnPicker> columnPickers;
    std::optional<PaperPrint> paperPrint;
    // Typing into a line the profile no longer lets change (its paper moved on) shows that refusal and
    // changes nothing, besides the save's own test.
    bool lockedLinesRefuseTyping = false;
    // Bank account lines: the refusal of a bank account kept in another currency than the slip's, when its
    // code is typed or a column is left, and when it is picked with F11; empty: "Seçilen Döviz Cinsiyle
    // Bankanın Döviz Cinsi Aynı Değil!".
    QString bankCurrencyMessage;
    QString bankPickedCurrencyMessage;
    TextAccounts textAccounts;
    SideAmounts sideAmounts;
    // Header labels of this member (a field's object name and its caption) in place of the receipts' own.
    QList<QPair<QString, QString>> headerCaptions;
    // Set: the window's caption for the request it opens on (the voucher's kind) in place of `caption`.
    QString (*captionFor)(const session::DocumentOpenRequest& request) = nullptr;
    // A slip opened to be viewed still prints and opens its template's design (the vouchers).
    bool viewOnlyPrints = false;
    WorkplaceFields workplaceFields;
    // A stored slip asked for and not found: leaving the date starts a new one of the request's kind, as a
    // new slip is started (else the window offers nothing but closing).
    bool notFoundStartsNew = false;
    // Header fields (object names) shown white on navy while they have the focus.
    QStringList navyFields;
    // Leaving "Döviz Kuru" with a rate fixes the currency: "Döviz Türü" is disabled until the grid finds the
    // rate missing (gridEntry).
    bool rateFixesCurrency = false;
    GridEntryChecks gridEntry;
    // Closing with changed lines asks this (empty: "YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTERMİSİNİZ ").
    QString closeQuestion;
};

// The grid's columns of the receipts, in order.
const QStringList& slipColumns();
const QStringList& slipCaptions();

// Registers the member's window under its class name; it opens on a DocumentOpenRequest or a PaymentHandOff.
void registerSlipWindow(session::FormRegistry& registry, const SlipWindow& window);

}  // namespace zitra::receipt_slip
