#pragma once

#include <QHash>
#include <QKeySequence>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "documents/family/account_entry.h"
#include "documents/family/document_store.h"
#include "documents/family/hand_offs.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_pricing.h"
#include "documents/family/variant_rows.h"
#include "format/figure_text.h"
#include "session/opening.h"
#include "session/sirket_bilgileri.h"
#include "shell/pick_list_classes.h"

namespace zitra::documents {

// When a new document's header row is written: as the window opens, when the number field is left, when the
// line grid is first entered (the header checks passed; updated in place at every later entry), or only by
// the save; for tables keyed by other columns (`keyedBy`), when the last of the key's fields is left
// (DocumentEditor::reserveByKey).
enum class HeaderReservation { OnOpening, OnLeavingNumber, OnEnteringGrid, Never, OnLeavingKey };

enum class FieldKind { Text, Number, Date, Choice, Lookup, Memo };

// Key targets of a header field besides another field's column: the line grid's code column, or staying in
// the field (the key is swallowed).
inline constexpr char kToGrid[] = "<grid>";
inline constexpr char kStay[] = "<stay>";

// Where Enter, Up and Down move the focus from a header field. An empty target leaves the key to the field
// itself; Enter without a target goes to the next field.
struct HeaderKeys {
    QString enter;
    QString up;
    QString down;
    // Enter moves on only when the field holds text.
    bool enterNeedsText = false;
    // Enter with nothing chosen (a lookup left on its empty entry, a field left empty) shows this message and
    // keeps the cursor; empty: no message.
    QString enterEmptyMessage{};
};

// A header field: its column, label and kind. A choice offers `items`; a lookup offers the company's rows of
// `lookupTable` (KODU, shown by ADI); a memo is typed over several lines.
struct HeaderField {
    HeaderField(QString column, QString label, FieldKind kind = FieldKind::Text, bool readOnly = false,
                QStringList items = {}, QString lookupTable = {})
        : column(std::move(column)),
          label(std::move(label)),
          kind(kind),
          readOnly(readOnly),
          items(std::move(items)),
          lookupTable(std::move(lookupTable)) {}

    QString column;
    QString label;
    FieldKind kind = FieldKind::Text;
    bool readOnly = false;
    QStringList items;
    QString lookupTable;
    // Leaving the field checks the header up to this step (date from 2, number from 5, account from 6).
    int checkStep = 0;
    HeaderKeys keys;
    // Drawn white on navy while it has the focus.
    bool navyFocus = false;
    // A label that stands beside the field (the key that opens its list).
    QString hint;
    // The field stands in a box of the footer instead of the header area.
    bool inFooter = false;
    // Leaving the field turns its letters a to z into capitals; other letters (Turkish ones too) stay.
    bool latinCapitals = false;
    // A number field that takes digits only (a code): no sign, comma or point.
    bool digitsOnly = false;
    // A lookup that stores the chosen row's name (ADI) instead of its code; no choice stores nothing.
    bool lookupStoresName = false;
    // A lookup that offers its rows by their codes (KODU) instead of their names.
    bool lookupShowsCode = false;
    // A number field shows its figure rounded to `decimals` places, trailing zeros dropped down to
    // `leastDecimals` (format::formatFigure).
    int decimals = format::kAllDecimals;
    int leastDecimals = 0;
    // Set: the number field shows its figure in this display mask ("###,##0.#0") instead.
    QString mask;
    // The widest value of the field's column as the field shows it (a whole date, the longest code, a
    // name): the field is never narrower than that text in its own font. Empty: as the layout gives it.
    QString widestValue;
    // A text field at least this many letters wide (a name's first thirty), up to what its column holds.
    int lettersShown = 0;
};

struct GridColumn {
    GridColumn(QString field, QString title, bool readOnly = false, QStringList pickList = {},
               bool ellipsis = false)
        : field(std::move(field)),
          title(std::move(title)),
          readOnly(readOnly),
          pickList(std::move(pickList)),
          ellipsis(ellipsis) {}

    QString field;
    QString title;  // empty: the grid shows the field name
    bool readOnly = false;
    QStringList pickList;
    bool ellipsis = false;
    // A number column that takes whole numbers only; anything else is refused with this message.
    QString wholeNumberMessage;
    // Ticking the footer's profit box shows the column, unticking it hides it.
    bool followsProfitBox = false;
    // The column is hidden when the window opens.
    bool startsHidden = false;
    // The cells hold free text, whatever the type of the column they are stored in (otherwise its type
    // says whether they take text or figures).
    bool textCells = false;
    // The display mask of the column's numbers; empty: the family's mask of the field, if it has one.
    QString mask;
    // A date column: typed and shown as the header's dates are (dd.MM.yyyy); text that is no date is refused.
    bool date = false;
    // A number column whose 0 stands for none (a card's numeric barcode): such a cell shows empty.
    bool zeroShownEmpty = false;
};

// The grid of a further line table (DocumentTables::extraLines, named by `table`) on a tab of its own beside
// the lines' tab: its object name, its tab's caption and its columns. A finished cell goes to the editor's
// extraLineCell.
struct ExtraLineGrid {
    QString table;
    QString objectName;
    QString caption;
    std::vector<GridColumn> columns;
    // A view for reading alone: it names no table, takes no cell and is neither saved nor deleted; its rows
    // are the member's (DocumentEditor::viewGridRows), shown again whenever the document is.
    bool viewOnly = false;
    // Shown under the lines' grid, both in sight at once, rather than on a tab of its own.
    bool besideLines = false;
    // Shown on the tab of the further grid of this object name, under that grid with `caption` as its
    // heading, rather than on a tab of its own.
    QString under;
};

// A button or popup entry of the editor. The command name is what the window wires to a step; an entry whose
// step the member lacks (or that a later part brings) shows disabled.
struct EditorAction {
    EditorAction(QString command, QString caption, QKeySequence key = {}, bool button = false,
                 bool popup = true, bool visible = true)
        : command(std::move(command)),
          caption(std::move(caption)),
          key(std::move(key)),
          button(button),
          popup(popup),
          visible(visible) {}

    QString command;
    QString caption;
    QKeySequence key;
    bool button = false;
    bool popup = true;
    bool visible = true;
};

// Which running totals of the stock card a document's goods lines move: goods out (CIKMIK and its values),
// goods in (GIRMIK and its values), the quantity on open sales orders (SIPARIS, quantity only), or none.
enum class StockSide { None, Exit, Entry, Ordered };

// A payment type that settles the document at once: after the save the window of the slip opens with the
// total. The description is written as prefix + printed number + suffix; neither given leaves it empty.
struct PaymentSlip {
    QString paymentType;  // the ODMTURU text, compared exactly
    QString className;    // the slip window in the form registry
    double slipType = 0;  // FISTUR of the new slip
    QString descriptionPrefix;
    QString descriptionSuffix;
    bool describes = false;
    // The slip takes the document's currency and its total in it; otherwise only account, name and total.
    bool handsCurrency = true;
    // A header marked settled (VGUN 1) opens no slip; otherwise every save opens one.
    bool skippedWhenSettled = true;
};

// Where the save looks a line's code up: the stock or service card its kind (TIP) names; a code table of the
// member's own (`lineCardTable`, by company and KODU: no unit, no stock, no cost); or nowhere, the lines
// carrying a fixed code of no card.
enum class LineCardSource { StockOrService, OwnTable, None };

// What the window does once a command completed.
// Stay: the window keeps the document as it holds it (after a delete, a new document under its number that
// the next save stores again).
enum class AfterCommand { Close, NewDocument, Stay };

// What makes one stock-document editor: a declaration. Steps it changes are overrides of the editor's
// virtual steps; everything else comes from the family.
struct DocumentProfile {
    double type = 0;  // FISTUR
    DocumentTables tables;
    QString className;  // the form registry name (Tsatisfaturasi)
    QString caption;    // window caption
    session::Opening opening = session::Opening::AsDesigned;
    // The window's inside when it first shows at a size of its own (a screen too small for it fits it to
    // itself); empty: as its layout sizes it.
    QSize designSize;
    // The title bar carries the window manager's buttons; off, it shows the caption alone and the window is
    // left by its own button and key (a member whose leaving saves what it holds).
    bool titleBarButtons = true;
    QString auditScreenName;     // screen name of the audit rows
    QString auditNewLineScreen;  // of the row of a line stored for the first time; empty: auditScreenName
    // The audit rows of the lines a save writes: the word of a line stored before, the word of a new line
    // (written after the stored line's row for every line, when `newLineRowForEveryLine`), and the labels
    // of the description (number, date, code, name, quantity).
    struct LineAuditTexts {
        QString storedLine = QStringLiteral("ÜRÜN DÜZELTİLDİ");
        QString newLine = QStringLiteral("ÜRÜN EKLENDİ");
        bool newLineRowForEveryLine = false;
        QString numberLabel = QStringLiteral("FAT NO:");
        QString dateLabel = QStringLiteral("TARIH:");
        QString codeLabel = QStringLiteral("MAL KODU:");
        QString nameLabel = QStringLiteral("MAL ADI:");
        QString quantityLabel = QStringLiteral("MIKTAR:");
    };
    LineAuditTexts lineAudit;
    QString documentWord;  // "Fatura" or "Fiş" in the messages
    std::vector<HeaderField> headerFields;
    std::vector<GridColumn> gridColumns;
    // Grids of further line tables, each on its own tab after the lines' (captioned `linesCaption`); none:
    // the lines' grid stands alone, without tabs.
    std::vector<ExtraLineGrid> extraGrids;
    QString linesCaption;
    // The place of the lines' tab among the tabs (0: the first; beyond the last: the last).
    int linesTabPosition = 0;
    std::vector<EditorAction> actions;
    // The entries of `actions` the member's window runs itself (DocumentEditorForm::memberCommandStep).
    QStringList memberCommands;
    // The entries of `actions` that open another window.
    std::vector<HandOff> handOffs;
    PrintedNumberProposal printedNumber = PrintedNumberProposal::LatestByDate;
    // The printed number is held as the number is: the type's next free FATNO is taken when the header row is
    // reserved, under a lock of the type's printed numbers (two tills never print one number).
    bool printedNumberReserved = false;
    // The header columns of the printed number and of the document's date (a dispatch note keeps the
    // invoice's number and date in FATNO and FISTAR once invoiced, its own in IRSNO and IRSTAR). Empty: the
    // header keeps no printed number, or no date.
    QString printedNumberColumn = QStringLiteral("FATNO");
    QString dateColumn = QStringLiteral("FISTAR");
    // The save dates the lines, the ledger row and the traces by dateColumn instead of FISTAR (a member whose
    // tables keep the date under another name).
    bool savesOnDateColumn = false;
    // The header column whose value of 1 or more marks a document saved once and keeps the account the save
    // posted to (1 for a document without one; KAYITLI is a mark alone: 1, the account the header's own).
    // Empty: the member's tables keep no marker; a stored header counts as saved once it holds a line, a
    // window's document once it was loaded or saved, and the account saved is the header's own; opening a
    // new document removes no header left without lines.
    QString savedMarker = QStringLiteral("FIRKODTEMP");
    // The save writes the stock documents' header and line columns only where the member's tables have them
    // (off: a column the tables lack is a fault).
    bool writesPresentColumnsOnly = false;
    // The save stores the header's account code, name and address as the window holds them (the account entry
    // filled them, the user may have typed over them) instead of copying them from the account card again.
    bool keepsHeaderAccountTexts = false;
    // A stored document shown under another number typed into its number field is saved as a new document
    // under that number, the loaded one left as it stands; a number another document holds is refused with
    // "<number>    Nolu Belge Daha Önce Kullanılmıştır". Off, a loaded document is saved under its own
    // number.
    bool typedNumberStoresCopy = false;
    // The refusal of a new document (tables keyed by `keyedBy`) whose key another document or, reserving by
    // key, another window holds; empty: "<key>    Nolu Belge Daha Önce Kullanılmıştır".
    QString keyTakenMessage;
    // A loaded document of such tables whose key columns were typed over is saved under its new key: in the
    // save's transaction its stored header (unchanged since the window loaded it), lines and further line
    // tables leave the old key and the window's go in under the new one, a key another document holds
    // refused as a new document's is. For documents that move no card and post nothing. Off, a loaded
    // document is looked up under the key typed.
    bool keyChangeMovesDocument = false;
    // Header columns another command of the member owns (a state and the moment it was reached): the save
    // takes them from the stored header it locked, never from the window. A new document writes the window's.
    QStringList storedOnlyColumns;
    HeaderReservation reservation = HeaderReservation::OnOpening;
    // A header the window wrote stays when the window closes without lines (the list shows it, "Sil" removes
    // it); off, a header no save wrote is deleted with the window.
    bool keepsUnsavedHeader = false;
    // A header reserved as the window opens is traced with an "EKLENDİ" audit row.
    bool auditsReservation = false;
    PriceSet priceSet = PriceSet::Sales;
    LevelPriceColumns levelPrices = LevelPriceColumns::salesDefaults();
    QString defaultVatMode = QStringLiteral("Hariç");
    // Under "Dahil" a line's code entry keeps the line's VAT rate instead of the card's (the prices are taken
    // as charged); off, every line takes the card's rate whatever the mode.
    bool includedModeKeepsLineVat = true;
    bool campaigns = false;
    // Stock card columns the member's own steps read from the card a code entry found (applyCampaign), beside
    // those the family's code entry reads (codeEntryCardColumns).
    QStringList cardColumns;
    QString defaultPaymentType = QStringLiteral("AÇIK HESAP");
    // A document's lines are kept to the kuruş (LineCalcRules::toTheKurus), so what it prints adds up.
    LineCalcRules lineCalcRules{.toTheKurus = true};
    // The invoice discount amount (GENISKTUT) becomes one fifth-discount percent of every line with a
    // quantity (the amount over the gross); otherwise it is spread in equal shares.
    bool invoiceDiscountAsFifthRate = false;
    // "Hariç" takes the card's VAT out of the price of lines without a rate only; otherwise of every line.
    bool vatSplitOnlyWithoutRate = false;
    // A line's profit follows the program's profit setting and keeps its percent; otherwise it is taken on
    // the price alone.
    bool profitBySetting = false;
    // The footer shows the document's profit ("Toplam KAR", "KAR %") on this line column, and the save keeps
    // it in TOPLAMKAR and KARORANI; empty: no footer profit.
    QString footerProfitColumn;
    // The local currency too takes the day's stored rate (a row in kur), asked for as any other's; otherwise
    // it is 1 without a lookup.
    bool localRateStored = false;
    // A code entry priced below this falls back to the level's price and its currency price follows; 0: only
    // a line without a positive price falls back.
    double priceFallbackBelow = 0;
    // The header percent is a whole number: its field takes digits only.
    bool wholeGeneralPercent = false;

    // The source type the bring-in pickers list when the window's request names none; 0 leaves it to the
    // pickers (sales dispatch notes and orders).
    double bringInSource = 0;

    // Save, delete and cancel.
    StockSide stockSide = StockSide::Exit;
    QString stockCardTable = QStringLiteral("stok");
    QString serviceCardTable = QStringLiteral("hizmetkarti");
    // The service lines move their service cards on the document's side as goods lines move theirs (their
    // unit found among the card's three, the main unit first); off, a service line moves no card.
    bool serviceCardsMove = false;
    // The kind (TIP) a new or pasted line takes.
    QString lineKind = QStringLiteral("Malzeme");
    QString ledgerTable = QStringLiteral("carihareket");
    QString movementText;        // ISLEMTURU of the document's own ledger row ("20")
    bool ledgerDebit = true;     // the own row is a debit (BORC, "B"); the cancel row takes the other side
    QString cancelMovementText;  // ISLEMTURU of the cancel's counter-row ("42")
    // The own ledger row is found by the account and the document's number as text in BELGENO (the number
    // column's value), not by FISNO and the document's type: a member whose stored rows were always keyed so
    // keeps updating them instead of posting a second one. Its currency amount is the amount where the header
    // holds no rate; the member adds its own columns (DocumentEditor::ledgerColumns).
    bool ledgerByDocument = false;
    bool riskCheck = false;  // the account's risk limit is asked about before the save
    QString riskQuestion = QStringLiteral("Cari  Risk Limitini Aşıyor, İşleme Devametmek İstermisiniz ?");
    // Asked instead in the currency risk mode of the login (EditorLogin::currencyRiskMode).
    QString currencyRiskQuestion =
        QStringLiteral("Cari Döviz Risk Limitini Aşıyor, İşleme Devametmek İstermisiniz ?");
    // The header names the account the document is posted to. Off, the header has none: each line names its
    // own account in FIRKOD (the line keeps it, its name and its account's type and groups).
    bool headerAccount = true;
    QString noAccountMessage = QStringLiteral("Cari Hesap Kodu Belirtilmemiş ");
    QString unknownAccountMessage = QStringLiteral("Cari Kaydı Bulunamadı");
    // One ledger row per line on the line's own account with the line's amount (TUTAR), keyed by company,
    // FIRKOD, FISNO, SIRA and `movementText`; off, one row for the document with its grand total.
    bool ledgerPerLine = false;
    // What a row posted per line carries of its line: the line column whose value keys the row (its SIRA),
    // the amount posted, the document number (a line without one takes the header's FATNO), a mark in DNO,
    // the plate (MAKNO and PLAKA) and the driver (SOFOR). Empty columns are not written. With `footerTotal`
    // the amount posted is the line's total as the footer adds it up, to the kuruş, the rows adding up to the
    // grand total (lineLedgerAmounts) instead of `amountColumn`.
    struct LineLedger {
        QString keyColumn = QStringLiteral("SIRA");
        QString amountColumn = QStringLiteral("TUTAR");
        QString documentNumberColumn;
        QString mark;
        QString plateColumn;
        QString driverColumn;
        bool footerTotal = false;
    } lineLedger;
    // Line columns a line keeps as entered instead of taking the header's; a line without a value takes it.
    QStringList lineOwnColumns;
    LineCardSource lineCards = LineCardSource::StockOrService;
    QString lineCardTable;
    // A code the member's own table (or, when given, the stock card) does not hold.
    QString unknownLineCardMessage;
    // The save refuses a line without a quantity.
    bool quantityRequired = true;
    // Deleting a saved document needs role "S" or "A".
    bool deleteNeedsRole = true;
    // Deleting a stored line needs role "S" or "A" too.
    bool lineDeleteNeedsRole = true;
    // The save and the delete write audit rows (under `auditScreenName`).
    bool audited = true;
    // The delete writes one audit row per line in this state under this screen (`auditScreenName` when empty)
    // and none for the header, whatever `audited` says; an empty state leaves the delete to `audited`.
    struct DeleteAudit {
        QString lineState;  // DURUM
        QString screen;     // EKRAN
    } deleteAudit;
    // A line's cost (ALISFIYATI) is the stock card's purchase price without VAT (USDALIS; a service card's
    // only price, ALISFIYAT), taken at its lookup and again from the card after every changed cell and at the
    // save of a new or changed line; otherwise the save takes a new or changed line's cost from the card's
    // ALISFIYAT.
    bool costFromPurchasePrice = false;
    // The audit row "Satır Sil F4" writes the moment the user confirms a line's removal, whether or not the
    // document is saved later: it records what the user did, the line itself goes with the save. An empty
    // state writes none.
    struct LineRemovalAudit {
        QString state;   // DURUM
        QString screen;  // EKRAN
        // A line never saved writes one too.
        bool neverSavedLines = true;
    } lineRemovalAudit;
    // Who made and who changed the document: off, every save names its user in KKULLANICI and leaves
    // DKULLANICI empty; on, the first save names the maker in KKULLANICI, and each later save keeps the
    // maker and names its user in DKULLANICI.
    bool namesChanger = false;
    // The save keeps each line's unit multiplier in BIRIMMIKTARTEMP; off, 0 (a document that moves no card).
    bool storesUnitMultiplier = true;
    // The header column the save writes its time of day into; empty: none (the column is the document's own).
    QString saveTimeColumn = QStringLiteral("MUHKODU");
    // Deleted lines leave their deleted-lines rows and a deleted stored document its recycle row.
    bool archivesDeletions = true;
    // The own row's description names the document ("Fisno No:=" and its number after the header's text).
    bool ledgerNamesDocument = false;
    // The own row's description is the header's alone, after a cancel and its undo too.
    bool ledgerKeepsHeaderText = false;
    // The description of the deleted-movements row (cop) a delete leaves: this text and the document's FISNO;
    // empty: auditScreenName alone.
    QString deletedTraceText;
    // A document posted line by line leaves a recycle row per stored line, described by this text; empty:
    // the header's description and the line's item name.
    QString lineRecycleText;
    // The save drops the lines without a name (a code that found no card) instead of refusing them.
    bool dropsUnnamedLines = false;
    // A typed code that finds no card gives the line back the code it held before (the previous item's, or
    // none), and the user is told so; off, the line keeps the typed code and the user is asked whether to
    // add a stock card for it.
    bool unknownCodePutBack = false;
    // A line with every one of these columns empty, at the end of the lines, is the grid's blank line and no
    // line of the document.
    QStringList blankLineColumns{QStringLiteral("MALKODU"), QStringLiteral("MALADI")};
    // The column that names a line: a line without it is dropped by `dropsUnnamedLines`.
    QString unnamedLineColumn = QStringLiteral("MALADI");
    // A naming column that holds a number code: 0 in it names no line either (else only NULL or empty text).
    bool zeroLeavesLineUnnamed = false;
    // The account card's stored debit (or credit) follows the document: the save moves it by the change from
    // the stored header, the delete and the cancel take off what the stored header put there, undoing the
    // cancel puts it back. Off, none of them touches the card's totals.
    bool movesAccountTotals = false;
    // A goods line saved for the first time (and booked by no source document) sets its card's purchase
    // prices (ALISFIYAT with VAT, USDALIS without, REZERV the first sale price's margin over it) inside the
    // save's transaction.
    bool firstSavePurchasePrices = false;
    // The save stores a document without lines (its header alone); off, it refuses one with
    // `emptyDocumentMessage` or `noGoodsMessage`.
    bool savesWithoutLines = false;
    // The save refuses a document without a warehouse with this text; empty: a warehouse is not required.
    QString noWarehouseMessage;
    // A cancelled document is read-only: its save, delete and print are refused with these texts before
    // anything is written. An empty text lets the command run on a cancelled document.
    struct CancelledRefusals {
        QString save;
        QString remove;
        QString print;
        // The texts of the invoices ("Fatura").
        static CancelledRefusals ofInvoice() {
            return {QStringLiteral("İptal edilmiş Fatura üzerinde değişiklik yapamazsınız!"),
                    QStringLiteral("İptal edilmiş Fatura üzerinde silme işlemi yapamazsınız!"),
                    QStringLiteral("İptal edilmiş Faturayı yazdıramazsınız!")};
        }
    } cancelled;
    // A source document the invoicing marks (FATNO, FISTAR and Kalan of its header, FATNO of its lines): the
    // save carries the stored marks, never the window's, and an invoiced document refuses a change of its
    // lines, a line delete, the delete and the revert with these texts, judged by its stored header.
    struct InvoicedRefusals {
        bool marksOwnedByInvoicing = false;
        QString save;
        QString lineDelete;
        QString remove;
        QString revert;
        // An order taken into an invoice not saved yet (Kalan 2, held by a live window) refuses the same
        // commands with this text; one whose window is gone is opened again first. Empty: no such state.
        QString taken;
    } invoiced;
    std::vector<double> sourcesMarkedOnSave;      // source document types the save marks invoiced
    std::vector<double> sourcesReopenedOnDelete;  // and the delete opens again
    std::vector<PaymentSlip> paymentSlips;
    // A purchase document whose serial numbers were sold since may not be deleted (the serial register
    // names it by its printed number).
    bool soldSerialGuard = false;
    QString auditLineText;  // ISLEM of the deleted-lines table ("SATIŞ FATURASI ")
    // ISLEM of the lines a whole document's delete takes; empty: auditLineText.
    QString auditDocumentText;
    // The list window re-reads its rows after a command when the login's refresh flag of the member is on
    // (the list sets it before it opens a document).
    QString listClass;
    double session::TSirketBilgileri::*listRefreshFlag = nullptr;
    AfterCommand afterSave = AfterCommand::Close;
    AfterCommand afterDelete = AfterCommand::Close;
    // A delete refused or answered No leaves the window as it was (otherwise the window goes all the same).
    bool deleteRefusalKeepsWindow = false;
    // A stored document tells how often it was printed as it opens, and a print of it asks first.
    bool printCountNotice = false;
    // The word the opening's notice names the document with ("Bu Fiş daha önce ..."); empty: "Fatura", as the
    // print's question does.
    QString printCountOpeningWord;
    AfterCommand afterCancel = AfterCommand::NewDocument;
    // The cancel of a cancelled document undoes it; off, a cancelled document refuses a second cancel with
    // the cancelled save's text (or "Fatura Zaten İptal Edilmiş.").
    bool cancelUndoes = true;
    // The header column that counts the prints (the print's question and the opening's notice read it).
    QString printCountColumn = QStringLiteral("ODM");
    // The print's template, looked up in WINRAPOR (graphic) or RAPOR (text) as the company prints.
    QString printTemplate;
    // The text print's own template in RAPOR; empty: printTemplate there too.
    QString textPrintTemplate;
    // The template the design command opens; empty: the one the print loads.
    QString designTemplate;
    // The document prints (and designs) on the text template whatever the company's setting.
    bool printsTextOnly = false;
    // The printer a graphic print is put on; empty: the default printer.
    QString invoicePrinter = QStringLiteral("FATURA");
    // Lines of one item at one price print as one row (mergedByItemAndPrice).
    bool printMergesLines = false;
    // A template file of the member's own beside the program, printed as graphics whatever the company's
    // setting; empty: the company's setting chooses.
    QString fixedPrintTemplate;

    // Texts of the save and the delete that name the document.
    QString emptyDocumentMessage = QStringLiteral("Fatura Tutarı Boş Kayıt Yapamazsınız....");
    QString noGoodsMessage = QStringLiteral("Faturada Ürün Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz");
    QString deleteQuestion = QStringLiteral("Faturayı Silmek İstiyormusunuz ?");
    QString noDeleteRightMessage = QStringLiteral("Kayıt Silme Yetkiniz Yok");
    // The close question for a document changed since its last save, and for one holding lines never saved;
    // an empty second text asks the first for both.
    QString changedCloseQuestion;
    QString unsavedCloseQuestion;
    // Closing a window that holds changes asks whether to save them; off, they go without a question.
    bool closeAsks = true;
    // A window without a line naming an item closes without the question (a header written at the grid's
    // entry stays as it is).
    bool closeAsksOnlyWithLines = false;
    // The close asks the shared question what to do with the screen (Kaydet, Sil, Vazgeç) instead of yes or
    // no; Vazgeç and a question closed without an answer keep the window with what was typed.
    bool closeAsksScreenData = false;
    // The member's own line column: a line without a value in it is a blank one, whose cursor goes back to
    // it (the grid's Enter, Right and arrow keys weigh this column).
    QString entryColumn = QStringLiteral("MALKODU");
    // The grid column Enter from the header lands on and a new or the next line starts in; empty: the
    // entry column.
    QString firstLineColumn;
    const QString& lineStartColumn() const {
        return firstLineColumn.isEmpty() ? entryColumn : firstLineColumn;
    }
    // The column a line without a quantity sends the cursor to.
    QString quantityColumn = QStringLiteral("PALET");
    // The column whose Enter finishes a line (the next line, or the quantity when it has none).
    QString lineEndColumn = QStringLiteral("TUTAR");
    // A code found finishes its line too (a scanner's next code goes to the next line's code cell).
    bool foundCodeEndsLine = false;
    // Footer fields (by object name) the member does not show, with their captions.
    QStringList hiddenFooter;
    // Footer captions a member words otherwise, by the field they stand beside.
    QHash<QString, QString> footerLabels;
    // Display masks of footer figures a member shows otherwise, by the field's object name.
    QHash<QString, QString> footerMasks;
    // The account code has a "...." button that opens its list beside F11.
    bool accountListButton = true;
    // The hint the line grid shows under the mouse.
    QString gridHint;
    // Line columns that new, pasted and saved lines take from the header column of the same name.
    QStringList lineColumnsFromHeader;
    // The header's figures (and so the ledger's and the balances) are stored and printed at 2 decimals; off,
    // as computed. The currency total is kept at 4 decimals either way. The lines are stored as computed: the
    // footer's sums of them, rounded once here, are what the header, the ledger and the print hold.
    bool figuresAtTwoDecimals = true;
    // The save writes an audit row for the header besides those of its lines.
    bool auditsHeaderOnSave = true;
    // A code entered on a line without a quantity gives it one unit; off, the quantity stays 0 for the user
    // to type (the grid sends the cursor there).
    bool codeEntryGivesOneUnit = true;
    // A negative quantity, price or amount typed or pasted into a line becomes 0.
    bool negativeEntriesToZero = false;
    // "Yapıştır" keeps each copied line's kind and the buffer, so the same lines go into several documents;
    // off, every pasted line is goods and the buffer is emptied.
    bool pasteKeepsKindAndBuffer = false;
    // What "Yapıştır" tells once it pasted.
    QString pastedMessage =
        QStringLiteral("Ürün detayları yapıştırıldı. Satırlardan her hangi  birine tıklaryınız");
    // The customer's e-invoice flag is shown beside the account and asked about before a print.
    bool electronicInvoice = true;
    // The document's own ledger row carries the header's position number (PARTINO) and plate.
    bool ledgerCarriesPositionAndPlate = false;
    // The document's own ledger row carries the header's `saveTimeColumn` (the time of the first save, which
    // a member keeps) as its MAKNO: a till's ledger row is matched to its slip by that time.
    bool ledgerCarriesSaveTime = false;
    // The VAT mode offers "Dahil" only: any other text, an empty one included, puts VAT on the prices as
    // "Hariç" does.
    bool vatModeOnlyIncluded = false;
    // The card's sale price a line pasted from a purchase document takes.
    QString purchasePastePriceColumn = QStringLiteral("SFIYAT1");
    // The lines carry colour and size rows (variant_rows.h): loaded with the document, dropped with their
    // line or when its item or quantity changes, put back by the revert, written by the save and deleted with
    // the document.
    bool variantRows = false;
    // The table the variant rows are kept in.
    QString variantTable = QString::fromLatin1(kVariantTable);
    // The table a bring-in reads the colour and size rows of the brought source lines from (a member with
    // variant rows); the rows join the document's under its new lines. Empty: none are brought.
    QString sourceVariantTable;
    // Another quantity, not 0, of a line whose item is kept in colours or sizes asks for its split, and asks
    // again until the line has one (variantSplitUntilEntered).
    bool splitsChangedQuantity = false;
    // Keys the line grid runs a command on while it has the focus, also a command whose popup entry is
    // hidden; a key a popup entry already carries stays that entry's.
    std::vector<std::pair<QKeySequence, QString>> gridCommandKeys;
    // The pick lists the grid's code column and the header's account field open (F11, the ellipsis).
    QString stockPickClass = QStringLiteral("Tstoklist");
    QString accountPickClass = QString::fromLatin1(shell::kAccountPickListClass);
    // The table the header's account is a card of (the account cards unless a member names another); the
    // ledger table serves save, cancel, undo and delete alike.
    AccountSource accountSource;
    // The header names an entry warehouse (GIRISDEPOKODU) beside the exit one (DEPOKODU): lines are entered
    // and the document saved only with both given and different.
    bool twoWarehouses = false;
    // Enter in the printed number opens the stored document of that number, or gives the number to the
    // document on screen.
    bool numberOpensDocument = false;
    // Where the focus goes after Enter in the printed number.
    QString afterPrintedNumber = QStringLiteral("FISTAR");
    // A new document shows no number until this header field is left; the next number is proposed then
    // (and taken again at the save when another document took it). Empty: proposed on opening.
    QString numberProposedOnLeaving;
    // Asked before a document of another number replaces one never saved that holds changes (a document
    // saved before is asked the close question).
    QString unsavedSwitchQuestion;
    // The delete leaves a recycle row only for a document whose stored header names an account.
    bool recycleNeedsAccount = false;
    // The line delete refuses on a cancelled document (IPTAL 1) and on one turned into an invoice (Kalan 1)
    // with these texts; empty: it does not ask.
    QString cancelledLineDeleteMessage;
    QString invoicedLineDeleteMessage;
    // A document marked locked (Kalan 1) shows its header closed and its lines read-only; "Kaydet" opens them
    // again and saves.
    bool lockedByKalan = false;
    // Leaving "Döviz Kuru" with a rate other than the lines' (the document's net above 0) takes every line
    // to the header rate (reRateLines).
    bool reRatesLines = false;
};

// A member whose documents move no stock, post nothing and are neither audited nor archived, their lines
// priced by nobody and counted in no unit of a card: the profile's settings for all of that.
inline void movesNothing(DocumentProfile& p) {
    p.priceSet = PriceSet::None;
    p.defaultPaymentType.clear();
    p.stockSide = StockSide::None;
    p.movementText.clear();
    p.audited = false;
    p.auditsHeaderOnSave = false;
    p.archivesDeletions = false;
    p.quantityRequired = false;
    p.storesUnitMultiplier = false;
    p.saveTimeColumn.clear();
    p.codeEntryGivesOneUnit = false;
    p.electronicInvoice = false;
    p.accountListButton = false;
}

}  // namespace zitra::documents
