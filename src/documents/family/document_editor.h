#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "db/database.h"
#include "documents/family/account_entry.h"
#include "documents/family/doc_row.h"
#include "documents/family/document_profile.h"
#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"
#include "documents/family/line_profit.h"
#include "documents/family/order_reservations.h"
#include "documents/family/purchase_prices.h"
#include "documents/family/totals_calc.h"
#include "documents/family/unanswered_save.h"

namespace zitra::documents {

// Who is working: the login's company, user and local currency, and the work date of new documents.
struct EditorLogin {
    QString company;
    QString userCode;
    QString localCurrency;
    QDate workDate;
    QString userName;     // written into the audit rows and the ledger
    QString role;         // "A", "S" or "N": who may delete saved documents and lines
    QString companyName;  // SIRKETADI of the header
    int period = 0;       // DONEM and DONEMKODU of the rows written
    int periodCode = 0;
    double currencyRiskMode = 0;  // not 0: the risk question weighs the currency limit (DOVIZRISKLIMITI)
};

// The document held by one editor window, without any widget: the header, the lines, the lines as loaded,
// each line as last finished (the mirror: a cell that differs from it was edited), and the lines queued for
// deletion by the save. Each step is virtual so a member overrides only the steps its document changes; the
// sales invoice's steps are the defaults.
class DocumentEditor {
  public:
    DocumentEditor(db::Database& db, DocumentProfile profile, EditorLogin login);
    virtual ~DocumentEditor();
    DocumentEditor(const DocumentEditor&) = delete;
    DocumentEditor& operator=(const DocumentEditor&) = delete;

    const DocumentProfile& profile() const { return profile_; }
    // The header column that numbers the documents (FISNO unless the member's tables name another).
    const QString& numberColumn() const { return profile_.tables.numberColumn; }
    // The header's key column left empty (its number, or a column of a key of other columns), if any.
    std::optional<QString> emptyKeyColumn() const;
    const EditorLogin& login() const { return login_; }
    db::Database& database() const { return db_; }

    DocRow& header() { return header_; }
    const DocRow& header() const { return header_; }
    std::vector<DocRow>& lines() { return lines_; }
    const std::vector<DocRow>& lines() const { return lines_; }
    const std::vector<DocRow>& mirror() const { return mirror_; }
    const std::vector<DocRow>& loadedLines() const { return loaded_; }
    std::vector<DocRow>& queuedDeletions() { return deletions_; }
    // The colour and size rows of the lines, and as loaded (a member with variant rows).
    std::vector<DocRow>& variantRows() { return variants_; }
    const std::vector<DocRow>& variantRows() const { return variants_; }
    const std::vector<DocRow>& loadedVariantRows() const { return loadedVariants_; }
    // The line whose changed quantity wants its split (DocumentProfile::splitsChangedQuantity), once; -1 for
    // none.
    int takePendingSplit() { return std::exchange(pendingSplit_, -1); }
    const std::vector<DocRow>& queuedDeletions() const { return deletions_; }
    double lineCounter() const { return lineCounter_; }
    // The rows of the member's further line table `table` (DocumentTables::extraLines), as the save will
    // store them.
    std::vector<DocRow>& extraLines(std::size_t table) { return extraLines_.at(table); }
    const std::vector<DocRow>& extraLines(std::size_t table) const { return extraLines_.at(table); }
    // A fresh row of the further line table carrying the document's key.
    DocRow newExtraLine(std::size_t table) const;
    // The save stored the further line tables' rows: they are what a revert goes back to.
    void storedExtraLines(std::vector<std::vector<DocRow>> rows) {
        extraLines_ = std::move(rows);
        loadedExtraLines_ = extraLines_;
    }
    bool isLoaded() const { return loadedDocument_; }
    // The key the document was loaded or last saved under; none for a document never stored.
    const std::optional<DocumentKey>& loadedKey() const { return loadedKey_; }
    // The window's document was deleted but the window keeps showing it: from now on it is treated as a new
    // document, which the next save stores under the number shown if that is free, else under the next one.
    void standAsNew();
    bool standsAsNew() const { return standsAsNew_; }
    // The document was saved once: by the header's saved marker, or for a member without one, loaded or
    // saved by this window.
    bool savedOnce() const;
    // The window's token in the program's book of reserved header rows.
    int owner() const { return owner_; }
    // The header row exists in the table on behalf of this window (the window inserted or loaded it).
    bool holdsRow() const;
    // The header as this window last wrote it into the row it reserved, the values as bound; none when it
    // wrote none since it was opened or saved, or a write of it failed.
    const std::optional<DocRow>& reservedAs() const { return reservedAs_; }

    // A new document: never-saved headers other programs left are removed, the numbers proposed and, as the
    // profile says, the header row written at once under a free number (unless `reserve` is false: the
    // member writes it later).
    virtual void slipNew(bool reserve = true);
    // The stored document; false when there is none (the header keeps its defaults and no numbers).
    virtual bool openExisting(double documentNumber, double account);
    // The stored document of tables keyed by other columns than a number, by their values (`keyedBy`).
    bool openByKey(const QVariantList& keyValues);
    // The last of the key's fields was left (HeaderReservation::OnLeavingKey): the stored document of the key
    // is opened (`opened`); otherwise a header row is inserted under the key and held by this window, and
    // closing the window deletes it again unless a save stored it. A key another program or window is writing
    // meanwhile is refused. A key left incomplete, or the one the window already holds, changes nothing.
    struct KeyReservation {
        bool opened = false;
        std::optional<QString> refusal;
    };
    KeyReservation reserveByKey();
    // Writes the header (leaving the number): over the reservation this window holds, else under a free
    // number; a loaded or once-saved document's header is left to its save, and so is one whose last save
    // went unanswered.
    virtual void headerUpsert();
    bool headerLeftToSave() const;
    // The printed number typed and confirmed: the stored document of that number is opened (true), or the
    // document on screen takes the number, over the header row the window holds (false).
    virtual bool openByPrintedNumber(double printedNumber);
    // The stored document of this printed number other than the one on screen, if any.
    struct StoredNumber {
        double number;
        double account;
    };
    std::optional<StoredNumber> storedByPrintedNumber(double printedNumber) const;
    // A new document without a number yet gets the next one; true when it did.
    bool proposeNumber();
    // The line grid was entered with the header complete: a member that reserves its header there writes it
    // now (a new document under a free number, then in place). A loaded document's header is the save's.
    virtual void gridEntered();

    // The account typed into the header. Not found: nothing changes. Found: the header takes its attributes.
    struct AccountEntry {
        bool found = false;
        AccountStatus status;
        bool electronicInvoice = false;
        bool localCurrency = true;  // otherwise the caller finds the rate of the date (setRate)
    };
    virtual AccountEntry accountEnter(double code);
    // The stored account of a stored document whose stored lines draw on sources (dispatch notes, orders,
    // offers): those belong to that account, so the document keeps it. None: the account may change.
    std::optional<double> accountHeldBySources() const;
    // The document's rate: none leaves DOVIZKUR empty and the grid refuses entry.
    virtual void setRate(std::optional<double> rate);

    // The header's currency once the user has passed it. The local currency without a rate takes 1; a
    // foreign one without a rate needs the rate of the document date (setRate).
    enum class CurrencyState { NoCurrency, NoAccount, RateNeeded, Ready };
    virtual CurrencyState currencyCheck();

    // Appends an empty line with the header's values; the mirror grows by the same line.
    virtual int appendLine();
    void removeLine(int row);
    // Drops the grid's entry line; one never typed into and never stored gives its number back.
    void dropEntryLine(int row);

    // Refused: the member told the user why and emptied the line's code; the cursor goes back to it.
    // NoAccount: the line's own account code names no account card; the line is otherwise as it was.
    enum class LineResult { Unchanged, Updated, NoCard, NoAccount, Untouched, Refused };
    // The code cell of the row was finished: the card is found, copied, priced and computed.
    virtual LineResult lineLookupCode(int row);
    // The card (already read) goes into the row as a code the user typed for it would bring it.
    LineResult enterCard(int row, Card card);
    // Another cell of the row was finished. In a document posted line by line the account's code and name
    // cells take the line's account card: its name beside its code.
    virtual LineResult lineLookupCell(int row, const QString& column);
    // A line of the grid that takes no typing (one another process owns); every line takes it by default.
    virtual bool lineTakesNoChange(int row) const { return false; }
    // The rows of the view-only grid `grid` (its index among the profile's extraGrids) for the document as it
    // stands; none by default.
    virtual std::vector<QVariantMap> viewGridRows(std::size_t grid) const { return {}; }
    // A cell of a row of the further line table `table` was finished (the value is in the row): the member
    // works the row out again and may change the header's figures with it. Unchanged: nothing to show again.
    virtual LineResult extraLineCell(std::size_t table, int row, const QString& column) {
        return LineResult::Updated;
    }
    // A card picked from the stock list (or one row of its basket) goes into the row and is looked up as a
    // typed code; `withPrice` also takes the list's first sale price, `quantity` is the line's starting
    // quantity.
    virtual LineResult fillFromPick(int row, const QVariantMap& picked, bool withPrice, double quantity);
    // A price chosen with the price list, into FIYATI or DOVIZFIYATI, finished as a typed price.
    LineResult setPickedPrice(int row, const QString& column, double price);
    // Another unit of the item for the row (the unit list).
    virtual void changeLineUnit(int row, const UnitChoice& choice);

    // Copies the line into the mirror (the line is finished). With an invoice discount amount the amount is
    // spread over the lines again, as it is when a line goes (removeLine).
    void mirrorLineSync(int row);
    // Whether spreading the invoice discount again changed lines since last asked (a grid shows them anew).
    bool takeLinesRespread() { return std::exchange(linesRespread_, false); }

    // The footer from the mirror: only the lines finished since the last footer are added again.
    virtual FooterTotals totalsCalc() const;
    // The footer's profit of the finished lines; none when the member shows none.
    std::optional<FooterProfit> footerProfit() const;
    // The sum of one column over the finished lines (a count the footer shows beside its totals).
    double finishedLinesSum(const QString& column) const { return footer_.columnSum(mirror_, column); }
    // How the member's lines work out their profit (the setting is read when the profile follows it).
    ProfitRule profitRule() const;
    // The company's profit setting, read once a window: every line's computation asks for it, and the
    // save's footer profit takes the same.
    ProfitBasis profitBasis() const;
    Expenses& expenses() { return expenses_; }
    const Expenses& expenses() const { return expenses_; }

    // The lines go back to what was loaded (a new document: no lines), and with them the further line
    // tables' rows; the header and the tables stay.
    virtual void linesRevert();

    // A change the user made since the document was opened: the close asks before it drops it.
    void markChanged() { changed_ = true; }
    // What the window itself puts on a fresh document (a default account) is no change of the user's.
    void forgetChanges() { changed_ = false; }
    bool hasChanges() const { return changed_; }

    // A command stored the document: the window now holds it as loaded (numbers, snapshots, no queued
    // deletions, nothing changed).
    void storedAs(DocRow header, std::vector<DocRow> lines);
    // The window's save whose commit went unanswered did land, and the user changed the document after it
    // (`saved`): the window holds the document as that save stored it, as storedAs leaves it, with what was
    // changed since on top: every header and line value that differs from the one the save began with, the
    // lines added since, and the stored lines taken off since queued for deletion. A payment hand-off that
    // save made is still owed: the next save makes it with the document's total as it then stands.
    void storedUnderEdits(WrittenSave saved);

    // The window's last save sent its commit and got no answer: whether it landed is read back before the
    // window writes again or closes (slip_save.h). Another document opened in the window forgets it.
    std::optional<WrittenSave>& unansweredSave() { return unanswered_; }
    const std::optional<WrittenSave>& unansweredSave() const { return unanswered_; }

    // The window closes: a header this window wrote that was never saved is deleted. Returns true when it
    // was. The orders it reserved and did not invoice are open again.
    virtual bool close();

    // The orders brought into the document since it was opened or last saved.
    OrderReservations& orderReservations() { return orders_; }

    // The header check for the grid: the first missing value's message and field; none when the lines may be
    // entered.
    struct Refusal {
        QString message;
        QString column;
        int line = -1;
    };
    virtual std::optional<Refusal> lineEntryRefusal() const;
    // The two warehouses of a member that has them: both given and different, or the refusal.
    std::optional<Refusal> warehouseRefusal() const;

    // Steps of the save and the print a member adds to the family's.
    // Checks of the lines the member makes before the family's; a refusal stops the save before anything is
    // written.
    virtual std::optional<Refusal> saveRefusal(const std::vector<DocRow>& lines) const;
    // The header as the save will store it, once the family filled it; `before` is the window's header.
    virtual void saveHeader(DocRow& header, const DocRow& before, int lineCount) const;
    // A line as the save will store it, once the family filled it from the header it stores.
    virtual void saveLine(DocRow& line, const DocRow& header) const {}
    // A row of the further line table `table` as the save will store it, once it carries the document's key.
    virtual void saveExtraLine(std::size_t table, DocRow& row, const DocRow& header) const {}
    // The amount the document's own ledger row posts, from the header and the further line tables' rows as
    // the save stored them; none: the header's grand total.
    virtual std::optional<double> ledgerAmount(const DocRow& header,
                                               const std::vector<std::vector<DocRow>>& extraLines) const {
        return std::nullopt;
    }
    // The own ledger row's columns as the family filled them from the header it posts: a member sets or
    // overrides its own (names cut, copies of the header, who posted).
    virtual void ledgerColumns(const DocRow& header, QVariantMap& columns) const {}
    // The purchase prices the save gives the stock cards, in the update that moves them (`newToCard` marks
    // the lines new to their cards, `header` as the save writes it); none: the cards keep theirs. The
    // family's: the first purchase prices, where the profile asks for them.
    virtual std::optional<PurchasePrices> cardPrices(const std::vector<DocRow>& lines,
                                                     const std::vector<bool>& newToCard,
                                                     const DocRow& header) const;
    // Inside the save's transaction, after the stock cards moved (they are locked): `firstSave` marks the
    // lines stored for the first time.
    virtual void stockHook(const std::vector<DocRow>& lines, const std::vector<bool>& firstSave);
    // Inside the save's transaction, once the header is written as `header`; and inside the delete's, before
    // the header row goes (`stored`: the stored header, or the window's when none was stored).
    virtual void saveHook(const DocRow& header) {}
    // Inside the save's transaction, once the lines and the header are written: the member's writes to other
    // tables that follow the document (`lines` as stored, `storedLines` as they stood before the save). A
    // refusal rolls the whole save back and tells the user why.
    virtual std::optional<Refusal> saveSideWrites(const DocRow& header, const std::vector<DocRow>& lines,
                                                  const std::vector<DocRow>& storedLines) {
        return std::nullopt;
    }
    virtual void deleteHook(const DocRow& stored) {}
    // Inside the delete's transaction, on the stored header as locked: a member's refusal of the delete
    // (nothing is written then).
    virtual std::optional<Refusal> deleteRefusal(const DocRow& stored) const { return std::nullopt; }
    // Inside the save's transaction, on the stored header as locked and before the window's copy is weighed
    // against it: a member's refusal of the save (nothing is written then).
    virtual std::optional<Refusal> saveRefusalOnStored(const DocRow& stored) const { return std::nullopt; }
    // The account balances a print shows in the header (before and after the document, and what is left).
    virtual void printBalances(DocRow& header, double grandTotal) const;

    // What the save read of the header account's ledger with its card, before its transaction: the balance
    // and this document's own movement on it, for the account and number it read them for. A member's
    // saveHeader weighs these instead of asking the ledger again; none outside a save.
    struct SaveStanding {
        double account = 0;
        double number = 0;
        double balance = 0;
        double documentMovement = 0;
    };
    void setSaveStanding(std::optional<SaveStanding> standing) { saveStanding_ = standing; }
    // The balance before this document for `header`'s account and number, when the save read it.
    std::optional<double> balanceBeforeRead(const DocRow& header) const;
    // The header's balances (ESKIBAKIYE, YENIBAKIYE) belong to the account they were loaded, stored or
    // printed with: once the header names another account they are emptied, for the save or the print that
    // calls this to take them again for the new one.
    void dropBalancesOfAnotherAccount();
    // One-row tables the member's templates read besides the header and the lines, by name.
    virtual std::vector<std::pair<QString, QVariantMap>> printTables() const { return {}; }
    // The template a print loads, the text or the graphic one of the profile; empty: nothing is printed.
    virtual QString printTemplateName(bool text) const;
    // The printer a graphic print goes to; empty: the template's own.
    virtual QString printerName() const { return profile_.invoicePrinter; }

  protected:
    // The book's view of the member's headers: one that keeps unsaved headers has none to clean up.
    db::HeldTables heldHeaders() const;
    virtual void headerDefaults(DocRow& header) const;
    virtual void lineDefaults(DocRow& line) const;
    virtual LineEntryContext lineContext(const std::optional<QVariantMap>& account) const;
    // The card of the line's code, carrying the header account's price level and discount (takeLineAccount).
    virtual std::optional<Card> findCard(const DocRow& line) const;
    // What the member reads with a stock card in the card's own statement (line_cards.h); none by default.
    virtual CardExtras cardExtras() const { return {}; }
    // A campaign price or discount for a freshly entered line (members whose documents use campaigns).
    virtual void applyCampaign(DocRow& line, const Card& card) {}

    db::Database& db_;
    DocumentProfile profile_;
    EditorLogin login_;
    int owner_ = 0;

  private:
    // A line posted to its own account takes its card's name; false when its code (above 0) names no card.
    bool lineAccountOnFile(DocRow& line) const;
    // Every line and its mirror take the header's new value of `column`.
    void linesTake(const QString& column, const QVariant& value);
    // No rows in any further line table, loaded or held.
    void clearExtraLines();
    // Opens the stored document of the key (and account, where given).
    bool openKey(const DocumentKey& key, std::optional<double> account);

    mutable std::optional<ProfitBasis> profitBasis_;
    // The stock card's columns a code entry reads, named once for the window's profile.
    mutable QStringList cardColumns_;
    // The profit setting taken once for the window where the member's lines or footer follow it.
    void readProfitSetting();
    std::optional<SaveStanding> saveStanding_;
    std::optional<WrittenSave> unanswered_;
    // The account the header's balances were taken for; none for a document that took none yet.
    std::optional<double> balancesAccount_;
    DocRow header_;
    std::optional<DocRow> reservedAs_;
    std::vector<DocRow> lines_;
    std::vector<DocRow> mirror_;
    mutable FooterSums footer_;  // follows mirror_: every change of it names the rows it changed
    std::vector<DocRow> loaded_;
    std::vector<DocRow> deletions_;
    std::vector<DocRow> variants_;
    std::vector<DocRow> loadedVariants_;
    // Every further line table's rows, one vector per declared table.
    std::vector<std::vector<DocRow>> extraLines_;
    std::vector<std::vector<DocRow>> loadedExtraLines_;
    Expenses expenses_;
    OrderReservations orders_;
    double lineCounter_ = 0;
    int pendingSplit_ = -1;
    bool loadedDocument_ = false;
    std::optional<DocumentKey> loadedKey_;
    bool standsAsNew_ = false;
    bool changed_ = false;
    bool enteringGrid_ = false;
    // The invoice discount is being spread again: the lines it recomputes do not spread it once more.
    bool keepingDiscount_ = false;
    bool linesRespread_ = false;
    void keepDiscount();
};

}  // namespace zitra::documents
