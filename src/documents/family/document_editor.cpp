/*
 * Holds the working state of one document window: the header, the lines, a mirror of the lines as
 * last processed, and copies of what is stored. slipNew starts an empty document and openKey loads
 * a stored one; both first give up the header row the window held under its owner mark. An edit is
 * written to lines_, a lookup compares it with mirror_ and computes the line, and mirrorLineSync
 * then copies it over, which is how the footer totals see it. After a save, storedAs or
 * storedUnderEdits makes the stored rows the new starting point. lines_ and mirror_ run in
 * parallel by index, so code that adds or removes a line must do so in both.
 */
#include "documents/family/document_editor.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "db/change_counter.h"
#include "documents/family/document_discounts.h"
#include "documents/family/document_figures.h"
#include "documents/family/document_row_locks.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"
#include "documents/family/number_text.h"
#include "documents/family/reservations.h"
#include "documents/family/saved_marker.h"
#include "documents/family/variant_rows.h"
#include "documents/family/variant_split.h"
#include "stock/audit_log.h"

namespace zitra::documents {

// Only a header with its defaults is built here; numbering and reservation wait for slipNew, a
// stored document for openKey. The owner mark comes from the book of held rows of this connection
// and is what tells this window's rows from those of other windows on the same connection.
DocumentEditor::DocumentEditor(db::Database& db, DocumentProfile profile, EditorLogin login)
    : db_(db), profile_(std::move(profile)), login_(std::move(login)) {
    owner_ = db::HeldRows::of(db_).newOwner();
    header_ = newRow(db_, profile_.tables.header);
    headerDefaults(header_);
    clearExtraLines();
}

DocumentEditor::~DocumentEditor() = default;

// Expects a row fresh from newRow: it sets the key parts except the number, and the starting
// values, and leaves every other column as it finds it. The date and the numbers are added by
// slipNew.
void DocumentEditor::headerDefaults(DocRow& header) const {
    header.set("SIRKOD", login_.company);
    if (!profile_.tables.typeColumn.isEmpty())
        header.set(profile_.tables.typeColumn, profile_.type);
    setScope(header, profile_.tables);
    setIfPresent(header, "ODMTURU", profile_.defaultPaymentType);
    setIfPresent(header, "Bankaadi", profile_.defaultVatMode);
    writeColumn(profile_, header, "SATICIKODU", 0.0);
    writeColumn(profile_, header, "DEPOKODU", 0.0);
    // The header reserved for a new document starts its change counter where no deleted document of the
    // same number can have left a window's.
    setIfPresent(header, db::kChangeCounterColumn, db::firstChangeCounter());
}

// Asks with the key the header shows now, not the one it was reserved under, so a header whose
// number was changed since no longer counts as held.
bool DocumentEditor::holdsRow() const {
    return db::HeldRows::of(db_).ownsRow(profile_.tables.header, keyOf(profile_.tables, header_), owner_);
}

// The order of steps matters. The row held for the document before is given up first, then the
// window's state is emptied, then the number is proposed, then the printed number that may copy
// it, and the reservation comes last because it inserts the finished header. With `reserve` false,
// or a member that does not reserve on opening, the number stays a mere proposal that another
// window may take.
void DocumentEditor::slipNew(bool reserve) {
    readProfitSetting();
    unanswered_.reset();
    auto& book = db::HeldRows::of(db_);
    book.release(db_, heldHeaders(), owner_);
    orders_.release(db_);
    // Documents keyed by other columns than a number are never reserved: none is left behind. Without a
    // saved marker a dead program's reservation cannot be told from a document stored without lines: none
    // is taken for one.
    const bool numbered = documentsNumbered(profile_.tables);
    if (numbered && !profile_.savedMarker.isEmpty())
        book.removeOrphans(db_, heldHeaders(), login_.company, profile_.type);
    header_ = newRow(db_, profile_.tables.header);
    // None means that no account is tied to the header's balances yet, so the first account
    // entered does not count as a change of account in dropBalancesOfAnotherAccount.
    balancesAccount_.reset();
    headerDefaults(header_);
    reservedAs_.reset();
    lines_.clear();
    mirror_.clear();
    // The footer keeps sums over the mirror's lines, so wherever the mirror is replaced as a whole
    // it has to be told, or it would go on from lines that are gone.
    footer_.changedAll();
    loaded_.clear();
    deletions_.clear();
    variants_.clear();
    loadedVariants_.clear();
    clearExtraLines();
    lineCounter_ = 0;
    loadedDocument_ = false;
    loadedKey_.reset();
    standsAsNew_ = false;
    changed_ = false;
    // A member whose header keeps no date (or no printed number) names no column for it.
    if (!profile_.dateColumn.isEmpty())
        header_.set(profile_.dateColumn, login_.workDate);
    const QString& number = profile_.tables.numberColumn;
    if (numbered)
        header_.set(number, nextDocumentNumber(db_, profile_.tables, login_.company, profile_.type));
    const bool printedFollows = profile_.printedNumber == PrintedNumberProposal::SameAsNumber;
    const QString& printed = profile_.printedNumberColumn;
    // Reads the header's number when it runs, so it must come after the number is set. It is used
    // again inside the reservation when the number moves on.
    const auto proposePrinted = [&] {
        if (printed.isEmpty())
            return;
        header_.set(printed, printedFollows
                                 ? header_.value(number)
                                 : QVariant(proposedPrintedNumber(db_, profile_.tables, login_.company,
                                                                  profile_.type, profile_.printedNumber,
                                                                  printed, saveDateColumn(profile_))));
    };
    proposePrinted();
    // Emptied only after the printed number has been proposed from it. With a proposed 42 and a
    // printed number that follows it, the printed number stays 42 while the number field is blank
    // until proposeNumber fills it.
    if (!profile_.numberProposedOnLeaving.isEmpty() && numbered)
        header_.set(number, QVariant());
    // Takes the texts from the header at the moment it is called, so it may run only once the
    // reserved numbers are final.
    const auto auditReservation = [&] {
        if (!auditsReservation(profile_.reservation))
            return;
        stock::appendAuditRow(
            db_,
            {login_.company, QDateTime::currentDateTime(), QStringLiteral("EKLENDİ"),
             profile_.auditScreenName, login_.userName,
             QStringLiteral("FATNO:") + numberText(header_.value(printed)) + QStringLiteral("TARIH:") +
                 numberText(header_.value(profile_.dateColumn)) + QStringLiteral("C.KODU:") +
                 numberText(header_.value("FIRKOD")) + QStringLiteral("CARI ADI:") +
                 header_.text("FIRMAADI") + QStringLiteral("TUTAR:") + numberText(header_.value("GENTUT"))});
    };
    if (reserve && reservedOnOpening(profile_.reservation) && numbered) {
        if (profile_.printedNumber == PrintedNumberProposal::HighestHeldWithHeader) {
            reserveHeaderWithPrintedNumber(db_, profile_.tables, header_, owner_);
            auditReservation();
        } else {
            // Another window that took the number meanwhile took the printed number proposed with it: both
            // move on together.
            const double wanted = header_.num(number);
            // The callback gets the number the reservation settled on and puts it in the header
            // before the row is inserted. If 42 was wanted and 43 is given, the printed number is
            // proposed anew; if 42 is given, a printed number that does not follow the number
            // stays as first proposed.
            db::HeldRows::of(db_).reserve(
                db_, profile_.tables.header, login_.company, profile_.type, wanted, owner_,
                [&](double number) {
                    header_.set(profile_.tables.numberColumn, number);
                    if (number != wanted || printedFollows)
                        proposePrinted();
                    insertRow(db_, profile_.tables.header, header_);
                    // Written in the reservation's transaction: one commit with the header's, where a row
                    // written after it took a commit of its own.
                    auditReservation();
                },
                profile_.tables.typeColumn, profile_.tables.numberColumn, profile_.tables.scopeKey);
        }
        // The header as it was last written to the reserved row. headerUpsert renews it after each
        // write, and it is emptied when the reservation is given up or the document is stored.
        reservedAs_ = header_;
    }
}

bool DocumentEditor::openExisting(double documentNumber, double account) {
    // A document without a header account is found whatever its header's FIRKOD holds.
    return openKey(documentKey(profile_.tables, login_.company, profile_.type, documentNumber),
                   profile_.headerAccount ? std::optional<double>(account) : std::nullopt);
}

// The key built with number 0 only supplies the company and type; its values are replaced as a
// whole. The caller must therefore give a value for each key column, in the order of those
// columns. The account is not checked on this path.
bool DocumentEditor::openByKey(const QVariantList& keyValues) {
    DocumentKey key = documentKey(profile_.tables, login_.company, profile_.type, 0);
    key.values = keyValues;
    return openKey(key, std::nullopt);
}

// The window's lines, deletions and variants are emptied before it is known whether the document
// exists. When it does not, the result is false, the header keeps its former values, and the
// window counts as holding no loaded document.
bool DocumentEditor::openKey(const DocumentKey& key, std::optional<double> account) {
    readProfitSetting();
    unanswered_.reset();
    auto& book = db::HeldRows::of(db_);
    book.release(db_, heldHeaders(), owner_);
    orders_.release(db_);
    reservedAs_.reset();
    auto stored = loadDocument(db_, profile_.tables, key, account);
    lines_.clear();
    mirror_.clear();
    footer_.changedAll();
    loaded_.clear();
    deletions_.clear();
    variants_.clear();
    loadedVariants_.clear();
    clearExtraLines();
    changed_ = false;
    standsAsNew_ = false;
    if (!stored) {
        loadedDocument_ = false;
        loadedKey_.reset();
        lineCounter_ = 0;
        return false;
    }
    header_ = std::move(stored->header);
    // The stored balances belong to this account; dropBalancesOfAnotherAccount compares with it
    // when the header's account changes.
    balancesAccount_ = header_.num("FIRKOD");
    lines_ = std::move(stored->lines);
    extraLines_ = std::move(stored->extraLines);
    loadedExtraLines_ = extraLines_;
    // At loading, lines, mirror and loaded copy are equal. From here on the mirror follows each
    // processed edit, while loaded_ stays as stored until the next save, for linesRevert and for
    // telling stored lines from new ones.
    mirror_ = lines_;
    footer_.changedAll();
    loaded_ = lines_;
    // Asked of the table by key and not taken from the loaded rows. With a highest number of 7 the
    // next appended line becomes 8.
    lineCounter_ = highestLineNumber(db_, profile_.tables, key);
    if (profile_.variantRows) {
        variants_ = loadVariantRows(db_, profile_.variantTable, key);
        loadedVariants_ = variants_;
    }
    loadedDocument_ = true;
    // Kept apart from the header, whose key fields may still be edited: this stays the key the
    // document was read under.
    loadedKey_ = keyOf(profile_.tables, header_);
    book.noteOpened(profile_.tables.header, key, owner_);
    return true;
}

// With a saved marker the header itself decides, so a loaded header that was only reserved does
// not count as saved. Without one, having been loaded is all there is to go by.
bool DocumentEditor::savedOnce() const {
    return profile_.savedMarker.isEmpty() ? loadedDocument_ : carriesSavedMarker(profile_, header_);
}

// Describes which header rows may be removed when a hold is given up. For a member that keeps its
// unsaved header the condition becomes FALSE, which matches no row, so such a header is never
// deleted as unsaved.
db::HeldTables DocumentEditor::heldHeaders() const {
    db::HeldTables tables = heldTablesOf(profile_.tables, neverSavedCondition(profile_));
    if (keepsUnsavedHeader(profile_.reservation))
        tables.neverSaved = QStringLiteral("FALSE");
    return tables;
}

// headerUpsert refuses to write for these members unless enteringGrid_ is set. The flag is
// therefore raised just for this call and lowered on an exception too; left up, leaving any header
// field would start to write the header.
void DocumentEditor::gridEntered() {
    if (!reservedOnEnteringGrid(profile_.reservation) || loadedDocument_)
        return;
    enteringGrid_ = true;
    try {
        headerUpsert();
    } catch (...) {
        enteringGrid_ = false;
        throw;
    }
    enteringGrid_ = false;
}

bool DocumentEditor::headerLeftToSave() const {
    // Written from this window's copy, the header would undo what another window saved since the window
    // loaded it; its save writes it behind the change-counter check. So would it the document a save whose
    // commit went unanswered may have stored: the next save looks for that one first.
    return loadedDocument_ || savedOnce() || unanswered_.has_value();
}

// Writes the unsaved header while the user is still filling it in. A row this window holds is
// updated in place; otherwise the header is reserved under the proposed number, which can change
// that number. Once the document is loaded, saved or possibly stored by an unanswered save, it
// only sets the key columns and writes nothing.
void DocumentEditor::headerUpsert() {
    // Such a header is written by the grid's entry only: leaving a header field writes nothing.
    if (reservedOnEnteringGrid(profile_.reservation) && !enteringGrid_)
        return;
    const DocumentTables& tables = profile_.tables;
    // A document keyed by other columns than a number is written by its save alone.
    if (!documentsNumbered(tables))
        return;
    header_.set("SIRKOD", login_.company);
    if (!tables.typeColumn.isEmpty())
        header_.set(tables.typeColumn, profile_.type);
    setScope(header_, tables);
    if (headerLeftToSave())
        return;
    const DocumentKey key = keyOf(tables, header_);
    // Emptied before the write and set again after it, so a write that throws leaves no copy
    // claiming to match the stored row.
    reservedAs_.reset();
    if (db::HeldRows::of(db_).ownsRow(tables.header, key, owner_)) {
        updateRow(db_, tables.header, header_, keyColumns(tables), keyValues(tables, key));
        reservedAs_ = header_;
        return;
    }
    // A number this window only proposed: another document may stand there; never write over it.
    if (profile_.printedNumber == PrintedNumberProposal::HighestHeldWithHeader)
        reserveHeaderWithPrintedNumber(db_, profile_.tables, header_, owner_);
    else
        reserveHeader(db_, profile_.tables, header_, owner_);
    reservedAs_ = header_;
    // The reservation may have settled on another number than the one proposed, and lines already
    // entered carry the old one in their key.
    linesTake(tables.numberColumn, header_.value(tables.numberColumn));
}

// Looks at the lowest numbered document of the type that carries the printed number. Finding the
// document on screen counts as finding none, so typing its own printed number again does not load
// it anew. An account stored as NULL is given back as 0.
std::optional<DocumentEditor::StoredNumber> DocumentEditor::storedByPrintedNumber(
    double printedNumber) const {
    const TypeScope scope = typeScope(profile_.tables, login_.company, profile_.type);
    const QString& numbered = profile_.tables.numberColumn;
    const auto rows = db_.rows(
        QStringLiteral("SELECT %3 AS NUMBERED, COALESCE(FIRKOD, 0) AS FIRKOD FROM %1 WHERE %2 AND "
                       "FATNO = ? ORDER BY %3 LIMIT 1")
            .arg(db::quoteIdentifier(profile_.tables.header), scope.condition, db::quoteIdentifier(numbered)),
        QVariantList(scope.params) << printedNumber);
    if (rows.empty())
        return std::nullopt;
    const double number = rows.front().value(QStringLiteral("NUMBERED")).toDouble();
    if (!header_.isEmpty(numbered) && number == header_.num(numbered))
        return std::nullopt;
    return StoredNumber{number, rows.front().value(QStringLiteral("FIRKOD")).toDouble()};
}

// Writes to lines and mirror alike, so the lookups that compare the two do not take the new value
// for an edit by the user. The footer is not told, as the callers pass only the document number
// and the printed number, which enter no sum.
void DocumentEditor::linesTake(const QString& column, const QVariant& value) {
    for (DocRow& line : lines_) line.set(column, value);
    for (DocRow& line : mirror_) line.set(column, value);
}

// The counterpart of slipNew leaving the number blank. Does nothing for a loaded document or when
// a number is already there, so it can be called each time the field is left.
bool DocumentEditor::proposeNumber() {
    const QString& numbered = profile_.tables.numberColumn;
    if (loadedDocument_ || !header_.isEmpty(numbered))
        return false;
    header_.set(numbered, nextDocumentNumber(db_, profile_.tables, login_.company, profile_.type));
    linesTake(numbered, header_.value(numbered));
    return true;
}

// True only when another document was found and opened. Otherwise the document on screen keeps its
// lines and takes the number, and its row is written only if this window already holds it; a
// document not yet reserved stays unwritten.
bool DocumentEditor::openByPrintedNumber(double printedNumber) {
    if (const std::optional<StoredNumber> stored = storedByPrintedNumber(printedNumber))
        return openExisting(stored->number, stored->account);
    // A number no other document has: the document on screen takes it, in the row it holds (keyed by its
    // FISNO, so no second row appears).
    header_.set("FATNO", printedNumber);
    linesTake(QStringLiteral("FATNO"), printedNumber);
    changed_ = true;
    if (holdsRow())
        headerUpsert();
    return false;
}

// An unknown code returns with `found` false and the header untouched. For an account card the
// balance is debit less credit: 500 against 200 gives 300. The currency is looked at only after
// applyAccount has filled the header from the account.
DocumentEditor::AccountEntry DocumentEditor::accountEnter(double code) {
    AccountEntry entry;
    const AccountSource& source = profile_.accountSource;
    const auto account = findAccount(db_, login_.company, code, source);
    if (!account)
        return entry;
    entry.found = true;
    const QString representative =
        representativeName(db_, login_.company, account->value(QStringLiteral("SATICIKODU")).toDouble());
    if (source.isAccountCard()) {
        const AccountFigures figures = accountFigures(db_, login_.company, code);
        applyAccount(header_, *account, representative, figures.debit - figures.credit, profile_.dateColumn,
                     profile_.writesPresentColumnsOnly);
        entry.status = accountStatus(figures, account->value(QStringLiteral("RISKLIMITI")).toDouble());
        entry.electronicInvoice = usesElectronicInvoice(*account);
    } else {
        // Another source keeps no totals of its own: its balance is what its ledger holds.
        applyAccount(header_, *account, representative,
                     ledgerBalanceOf(db_, profile_.ledgerTable, login_.company, code), profile_.dateColumn,
                     profile_.writesPresentColumnsOnly);
    }
    if (source.withoutCurrencyInLocal && header_.text("DOVIZTURU").trimmed().isEmpty())
        header_.set("DOVIZTURU", login_.localCurrency);
    const QString currency = header_.text("DOVIZTURU");
    // An account without a currency counts as local. The local currency itself does not when the
    // member stores a rate for it; the rate is then left for the caller to ask for instead of
    // being set to 1.
    entry.localCurrency =
        currency.isEmpty() || (currency == login_.localCurrency && !profile_.localRateStored);
    if (entry.localCurrency)
        header_.set("DOVIZKUR", 1.0);
    changed_ = true;
    return entry;
}

// Gives the account of the stored header, not the one on screen, when a stored line with an item
// code was drawn from a source document (IRSNO other than 0). A line whose IRSNO is NULL does not
// count, since the comparison in SQL is then not true. Nothing is locked.
std::optional<double> DocumentEditor::accountHeldBySources() const {
    if (profile_.sourcesMarkedOnSave.empty())
        return std::nullopt;
    const DocumentKey key = keyOf(profile_.tables, header_);
    const std::optional<DocRow> stored = readHeader(db_, profile_.tables, key);
    if (!stored)
        return std::nullopt;
    const bool drawn =
        !db_.rows(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND IRSNO <> 0 AND MALKODU <> '' LIMIT 1")
                      .arg(db::quoteIdentifier(profile_.tables.lines), keyCondition(profile_.tables)),
                  keyValues(profile_.tables, key))
             .empty();
    return drawn ? std::optional<double>(stored->num("FIRKOD")) : std::nullopt;
}

// No rate is stored as an empty value and not as 0, which is what currencyCheck looks for. The
// lines keep their own rate here; reRateLines carries a new one over to them.
void DocumentEditor::setRate(std::optional<double> rate) {
    header_.set("DOVIZKUR", rate ? QVariant(*rate) : QVariant());
}

// A missing currency is reported first, as a missing account if that is empty as well. A rate
// already present is accepted for any currency. Only the local currency without a stored rate is
// completed here, with 1.
DocumentEditor::CurrencyState DocumentEditor::currencyCheck() {
    const QString currency = header_.text("DOVIZTURU").trimmed();
    if (currency.isEmpty())
        return header_.isEmpty("FIRKOD") ? CurrencyState::NoAccount : CurrencyState::NoCurrency;
    if (!header_.isEmpty("DOVIZKUR"))
        return CurrencyState::Ready;
    if (currency != login_.localCurrency || profile_.localRateStored)
        return CurrencyState::RateNeeded;
    header_.set("DOVIZKUR", 1.0);
    return CurrencyState::Ready;
}

// Copies onto a line what it shares with the header, including its key, so it has to run after the
// header's number is set. The header's DOVIZKUR goes into the line's DOVIZKURU. The profile's own
// list of columns comes last and so wins over the values set before it.
void DocumentEditor::lineDefaults(DocRow& line) const {
    for (const char* column : {"FIRKOD", "FIRMAADI", "SATICIDOLASIMPLANI", "FATNO"})
        writeColumn(profile_, line, column, header_.value(column));
    takeHeaderKey(profile_.tables, header_, line);
    const QString& date = saveDateColumn(profile_);
    if (!profile_.writesPresentColumnsOnly || line.has(date))
        line.set(date, header_.value(date));
    line.set("SIRKOD", login_.company);
    if (!profile_.tables.typeColumn.isEmpty())
        line.set(profile_.tables.typeColumn, profile_.type);
    writeColumn(profile_, line, "DOVIZTURU", header_.value("DOVIZTURU"));
    writeColumn(profile_, line, "DOVIZKURU", header_.value("DOVIZKUR"));
    setIfPresent(line, "TGKODU", header_.isEmpty("TGKODU") ? QVariant(0.0) : header_.value("TGKODU"));
    writeColumn(profile_, line, "TIP", profile_.lineKind);
    for (const QString& column : profile_.lineColumnsFromHeader) line.set(column, header_.value(column));
}

// The line goes into lines and mirror as the same row, so it starts out as unedited. The counter
// moves on even for tables whose lines carry no number. It does not go back when a line is
// removed, except through dropEntryLine, so numbers are normally not used twice. Returns the new
// line's index.
int DocumentEditor::appendLine() {
    DocRow line = newRow(db_, profile_.tables.lines);
    lineCounter_ += 1;
    if (linesNumbered(profile_.tables))
        line.set(profile_.tables.lineNumberColumn, lineCounter_);
    lineDefaults(line);
    lines_.push_back(line);
    mirror_.push_back(std::move(line));
    footer_.changedFrom(mirror_.size() - 1);
    return int(lines_.size()) - 1;
}

void DocumentEditor::removeLine(int row) {
    // The variant rows are found by the line's number, so they must go while the line is still
    // there to read it from.
    if (profile_.variantRows)
        dropLineVariantRows(variants_, lines_[std::size_t(row)].num(profile_.tables.lineNumberColumn));
    lines_.erase(lines_.begin() + row);
    mirror_.erase(mirror_.begin() + row);
    // The lines after the removed one move up by one, so the footer's sums are out of date from
    // this index on, not just for one line.
    footer_.changedFrom(std::size_t(row));
    keepDiscount();
}

void DocumentEditor::dropEntryLine(int row) {
    const DocRow& line = lines_[std::size_t(row)];
    const QString& column = profile_.tables.lineNumberColumn;
    const double number = line.num(column);
    const bool givesBack =
        linesNumbered(profile_.tables) && number == lineCounter_ && line == mirror_[std::size_t(row)] &&
        std::none_of(loaded_.begin(), loaded_.end(),
                     [&column, number](const DocRow& stored) { return stored.num(column) == number; });
    removeLine(row);
    if (givesBack)
        lineCounter_ -= 1;
}

// Collects what pricing and discounts need for one line. Without an account the price level and
// account discount are 0. The context points to the header instead of copying it, so it is to be
// used at once and not kept.
LineEntryContext DocumentEditor::lineContext(const std::optional<QVariantMap>& account) const {
    LineEntryContext ctx;
    ctx.pricing.priceSet = profile_.priceSet;
    ctx.pricing.columns = profile_.levelPrices;
    ctx.pricing.level = account ? account->value(QStringLiteral("SATIS")).toDouble() : 0.0;
    ctx.pricing.headerRate = header_.num("DOVIZKUR");
    ctx.pricing.fallbackBelow = profile_.priceFallbackBelow;
    ctx.header = &header_;
    ctx.accountDiscount = account ? account->value(QStringLiteral("ISKONTO")).toDouble() : 0.0;
    ctx.vatIncludedMode = profile_.includedModeKeepsLineVat &&
                          header_.text("Bankaadi").compare(QLatin1String("Dahil"), Qt::CaseInsensitive) == 0;
    ctx.userCode = login_.userCode;
    ctx.generalPercent = generalPercentOf(header_.value("ISKORN"));
    ctx.profit = profitRule();
    ctx.calcRules = profile_.lineCalcRules;
    ctx.oneUnitOnCode = profile_.codeEntryGivesOneUnit;
    ctx.costFromPurchasePrice = profile_.costFromPurchasePrice;
    return ctx;
}

std::optional<Card> DocumentEditor::findCard(const DocRow& line) const {
    const QString typed = line.text("MALKODU");
    const std::optional<double> account =
        profile_.accountSource.isAccountCard() ? std::optional<double>(header_.num("FIRKOD")) : std::nullopt;
    if (line.text("TIP") == QLatin1String(kServiceLine))
        return findServiceCard(db_, login_.company, typed, account);
    // The card goes only into enterCard: its code entry and the member's campaign step read these.
    CardExtras extras = cardExtras();
    // Built at the first lookup and kept, as it depends on the profile alone.
    if (cardColumns_.isEmpty())
        cardColumns_ = codeEntryCardColumns(profile_.levelPrices) + profile_.cardColumns;
    extras.cardColumns = cardColumns_;
    return findStockCard(db_, login_.company, typed, account, extras);
}

// A code equal to the mirror's is not looked up again, so leaving the cell unchanged costs no
// query and does not overwrite prices the user typed. An unknown code either goes back to the
// mirror's or stays as typed, by the profile; in both cases the mirror is not touched.
DocumentEditor::LineResult DocumentEditor::lineLookupCode(int row) {
    DocRow& line = lines_[std::size_t(row)];
    const QString kind = line.text("TIP");
    if (kind != QLatin1String(kGoodsLine) && kind != QLatin1String(kServiceLine))
        return LineResult::Untouched;
    if (line.text("MALKODU") == mirror_[std::size_t(row)].text("MALKODU"))
        return LineResult::Unchanged;
    std::optional<Card> card = findCard(line);
    if (!card) {
        if (profile_.unknownCodePutBack)
            line.set("MALKODU", mirror_[std::size_t(row)].value("MALKODU"));
        return LineResult::NoCard;
    }
    return enterCard(row, std::move(*card));
}

DocumentEditor::LineResult DocumentEditor::enterCard(int row, Card card) {
    DocRow& line = lines_[std::size_t(row)];
    const QString kind = line.text("TIP");
    // The account is read afresh at every lookup, in the card's own statement.
    const auto account = takeLineAccount(card);
    LineEntryContext ctx = lineContext(account);
    ctx.pricing.serviceLine = kind == QLatin1String(kServiceLine);
    // What a line keeps as typed (its own document number) is not the header's to replace at the lookup.
    std::vector<std::pair<QString, QVariant>> own;
    // Saved before enterCode and written back straight after it, so the line's own values are back
    // in place when the campaign step runs.
    for (const QString& column : profile_.lineOwnColumns)
        if (line.has(column))
            own.emplace_back(column, line.value(column));
    enterCode(line, card, ctx);
    for (const auto& [column, value] : own) line.set(column, value);
    // Another item: the sizes and colours of the one before do not apply.
    if (profile_.variantRows)
        dropLineVariantRows(variants_, line.num(profile_.tables.lineNumberColumn));
    if (profile_.campaigns)
        applyCampaign(line, card);
    changed_ = true;
    // Last, since it copies the finished line to the mirror: from here on the new code counts as
    // processed and the totals include the line.
    mirrorLineSync(row);
    return LineResult::Updated;
}

// False only for a code above 0 that no account has, and the line's name is then left as it was. A
// code of 0 or less is accepted and clears the name.
bool DocumentEditor::lineAccountOnFile(DocRow& line) const {
    const double code = line.num("FIRKOD");
    const std::optional<QVariantMap> account =
        code > 0 ? findAccount(db_, login_.company, code) : std::optional<QVariantMap>();
    if (code > 0 && !account)
        return false;
    // A line without an account shows no name either: a name typed or left from another code would stand
    // for an account the line does not post to.
    setIfPresent(line, "FIRMAADI", account ? account->value(QStringLiteral("FIRMAADI")) : QVariant());
    return true;
}

// Runs after a cell is edited. What has changed is read off the difference between the line and
// its mirror, so every such test must come before mirrorLineSync makes the two equal. A refused
// account returns earlier, which leaves the mirror at the last accepted state.
DocumentEditor::LineResult DocumentEditor::lineLookupCell(int row, const QString& column) {
    if (column.compare(QLatin1String("MALKODU"), Qt::CaseInsensitive) == 0)
        return lineLookupCode(row);
    DocRow& line = lines_[std::size_t(row)];
    if (postsPerLine(profile_.ledger) &&
        (column == QLatin1String("FIRKOD") || column == QLatin1String("FIRMAADI")) &&
        !lineAccountOnFile(line))
        return LineResult::NoAccount;
    // Done before the line's kind is looked at, so it reaches lines that are neither goods nor
    // service too.
    if (profile_.negativeEntriesToZero)
        zeroNegativeEntries(line);
    const QString kind = line.text("TIP");
    if (kind != QLatin1String(kGoodsLine) && kind != QLatin1String(kServiceLine))
        return LineResult::Untouched;
    // Built without an account: its price level and discount have their effect when the code is
    // entered, not at each later cell.
    LineEntryContext ctx = lineContext(std::nullopt);
    ctx.pricing.serviceLine = kind == QLatin1String(kServiceLine);
    // Another quantity: its breakdown into sizes and colours no longer adds up.
    const bool quantityChanged = profile_.variantRows &&
                                 column.compare(QLatin1String("MIKTAR"), Qt::CaseInsensitive) == 0 &&
                                 line.value("MIKTAR") != mirror_[std::size_t(row)].value("MIKTAR");
    if (quantityChanged)
        dropLineVariantRows(variants_, line.num(profile_.tables.lineNumberColumn));
    // The closing pass of a changed cell takes the line's cost from its own card as it stands now, before
    // the line's profit is worked out again.
    if (profile_.costFromPurchasePrice && !line.isEmpty("MALKODU") && !(line == mirror_[std::size_t(row)])) {
        const QString& table = ctx.pricing.serviceLine ? profile_.serviceCardTable : profile_.stockCardTable;
        const QVariant cost =
            db_.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE SIRKOD = ? AND KODU = ?")
                           .arg(QString::fromLatin1(purchaseCostColumn(ctx.pricing.serviceLine)),
                                db::quoteIdentifier(table)),
                       {login_.company, line.value("MALKODU")});
        // When the query brings nothing back the line keeps the cost it had.
        if (cost.isValid())
            line.set("ALISFIYATI", cost.toDouble());
    }
    const bool updated = finishCell(line, mirror_[std::size_t(row)], column, ctx);
    if (!(line == mirror_[std::size_t(row)]))
        changed_ = true;
    mirrorLineSync(row);
    if (quantityChanged && profile_.splitsChangedQuantity && line.num("MIKTAR") != 0 &&
        variantMatrixOf(db_, login_.company, line.text("MALKODU")))
        pendingSplit_ = row;
    return updated ? LineResult::Updated : LineResult::Unchanged;
}

// Translates the picked card's column names to the line's (KODU to MALKODU, ADI to MALADI) and
// then goes the way of a typed code. The quantity has to be on the line before the lookup so that
// the card entry finds it. Unit and group columns are written only when the pick list carried
// them.
DocumentEditor::LineResult DocumentEditor::fillFromPick(int row, const QVariantMap& picked, bool withPrice,
                                                        double quantity) {
    DocRow& line = lines_[std::size_t(row)];
    const auto p = [&picked](const char* column) { return picked.value(QString::fromLatin1(column)); };
    line.set("MALKODU", p("KODU"));
    line.set("BARKODU", p("BARKODU"));
    line.set("OZELKODU", p("OZELKODU"));
    line.set("MALADI", p("ADI"));
    if (picked.contains(QStringLiteral("BIRIM")))
        line.set("BIRIMI", p("BIRIM"));
    line.set("Uretici", p("URETICIKODU"));
    // In the VAT-included mode such members keep the VAT already on the line.
    if (!profile_.includedModeKeepsLineVat ||
        header_.text("Bankaadi").compare(QLatin1String("Dahil"), Qt::CaseInsensitive) != 0)
        line.set("KDV", p("KDV"));
    if (withPrice)
        line.set("FIYATI", p("SFIYAT1"));
    for (const char* group : {"GRUPKODU", "GRUPKODU1", "GRUPKODU2"})
        if (picked.contains(QString::fromLatin1(group)))
            line.set(QStringLiteral("STOK") + QString::fromLatin1(group), p(group));
    line.set("MIKTAR", quantity);
    return lineLookupCode(row);
}

// The mirror still holds the old price at this point, so the lookup treats the picked one just
// like a typed one.
DocumentEditor::LineResult DocumentEditor::setPickedPrice(int row, const QString& column, double price) {
    lines_[std::size_t(row)].set(column, price);
    return lineLookupCell(row, column);
}

void DocumentEditor::changeLineUnit(int row, const UnitChoice& choice) {
    // Only an account card carries a price level and a discount.
    const auto account = profile_.accountSource.isAccountCard()
                             ? findAccount(db_, login_.company, header_.num("FIRKOD"))
                             : std::nullopt;
    changeUnit(lines_[std::size_t(row)], choice, lineContext(account));
    changed_ = true;
    mirrorLineSync(row);
}

// The step that makes an edit count: the totals are read from the mirror, so a line changed
// without this call is missing from them. Any change of a line can shift the invoice discount,
// which is why it is spread again here.
void DocumentEditor::mirrorLineSync(int row) {
    mirror_[std::size_t(row)] = lines_[std::size_t(row)];
    footer_.changedFrom(std::size_t(row));
    keepDiscount();
}

// Spreads a fixed invoice discount over the lines as they now stand: 30 over three lines in equal
// shares is 10 each, and 15 each once one is removed. The spreading recalculates every line
// through recalcLine and mirrorLineSync, which lands here again; the flag ends that loop. It is
// also lowered on an exception, or later changes would leave the discount unspread.
void DocumentEditor::keepDiscount() {
    if (keepingDiscount_ || !header_.has(QStringLiteral("GENISKTUT")) || header_.num("GENISKTUT") <= 0)
        return;
    keepingDiscount_ = true;
    try {
        // The call stands first so that it runs even when the mark is already set; the mark itself
        // is only ever added to here.
        linesRespread_ = keepInvoiceDiscount(*this) || linesRespread_;
    } catch (...) {
        keepingDiscount_ = false;
        throw;
    }
    keepingDiscount_ = false;
}

// Counts the mirror, not the lines being edited, so a half-typed cell does not move the totals.
FooterTotals DocumentEditor::totalsCalc() const {
    return footer_.totals(mirror_, expenses_, header_.num("DOVIZKUR"),
                          !profile_.lineCalcRules.containedSpecialTax);
}

std::optional<FooterProfit> DocumentEditor::footerProfit() const {
    if (profile_.footerProfitColumn.isEmpty())
        return std::nullopt;
    const FooterTotals totals = totalsCalc();
    return documents::footerProfit(footer_.profitSums(mirror_, profile_.footerProfitColumn), profitBasis(),
                                   totals.grandTotal, totals.net);
}

ProfitRule DocumentEditor::profitRule() const {
    if (!profile_.profitBySetting)
        return {};
    return {profitBasis(), true};
}

// Read on first need and then kept, so all lines and the footer of one window use the same basis.
ProfitBasis DocumentEditor::profitBasis() const {
    if (!profitBasis_)
        profitBasis_ = storedProfitBasis(db_);
    return *profitBasis_;
}

void DocumentEditor::readProfitSetting() {
    // Read as the window's first document begins, not in the middle of a save; a changed setting reaches
    // the next window.
    if (!profitBasis_ && (profile_.profitBySetting || !profile_.footerProfitColumn.isEmpty()))
        profitBasis_ = storedProfitBasis(db_);
}

// Puts back lines, variants and extra lines as loaded; for a document never stored that means
// none. The header, the line counter and the changed mark stay as they are, so numbers given out
// meanwhile are not handed out again.
void DocumentEditor::linesRevert() {
    // The lines brought back are on the document again: the save must not take them off their cards.
    deletions_.clear();
    lines_ = loaded_;
    variants_ = loadedVariants_;
    extraLines_ = loadedExtraLines_;
    mirror_ = lines_;
    footer_.changedAll();
}

// Usable only while both account and document number match those the figures were read for;
// otherwise none. With a balance of 500 of which the document itself makes up 120, the balance
// before it is 380.
std::optional<double> DocumentEditor::balanceBeforeRead(const DocRow& header) const {
    if (!saveStanding_ || saveStanding_->account != header.num("FIRKOD") ||
        saveStanding_->number != header.num(profile_.tables.numberColumn))
        return std::nullopt;
    return saveStanding_->balance - saveStanding_->documentMovement;
}

// Makes the rows just written the loaded state, as if the document had been opened afresh but
// without reading it. Header and lines are replaced first because the variant rows and the key
// below are derived from them. Extra lines are not handled here.
void DocumentEditor::storedAs(DocRow header, std::vector<DocRow> lines) {
    header_ = std::move(header);
    balancesAccount_ = header_.num("FIRKOD");
    reservedAs_.reset();
    lines_ = std::move(lines);
    mirror_ = lines_;
    footer_.changedAll();
    loaded_ = lines_;
    deletions_.clear();
    if (profile_.variantRows) {
        variants_ = variantRowsAsStored(variants_, header_, lines_);
        loadedVariants_ = variants_;
    }
    for (const DocRow& line : lines_)
        lineCounter_ = std::max(lineCounter_, line.num(profile_.tables.lineNumberColumn));
    loadedDocument_ = true;
    loadedKey_ = keyOf(profile_.tables, header_);
    standsAsNew_ = false;
    changed_ = false;
    auto& book = db::HeldRows::of(db_);
    book.noteOpened(profile_.tables.header, *loadedKey_, owner_);
    // Stored with its saved marker, the header is no reservation any more: the window's close need not send
    // a delete that can find nothing.
    if (carriesSavedMarker(profile_, header_))
        book.noteSaved(profile_.tables.header, *loadedKey_, owner_);
}

namespace {

// The row as stored with every value the window changed since the save began (`began` to `now`) on top; a
// row of another table than the stored one is the window's as it stands.
DocRow storedWithChangesSince(DocRow stored, const DocRow& began, const DocRow& now) {
    // Values are compared by position, which means something only when all three rows share one
    // layout.
    if (stored.layoutPtr() != now.layoutPtr() || began.layoutPtr() != now.layoutPtr())
        return now;
    for (int i = 0; i < now.layout().size(); ++i)
        if (now.at(i) != began.at(i))
            stored.setAt(i, now.at(i));
    return stored;
}

}  // namespace

// Used when the user went on editing while the save ran. It joins three states: the rows as
// stored, as they were when the save began, and as they are now. The stored ones become the loaded
// state, and the changes made since are laid over them as unsaved edits.
void DocumentEditor::storedUnderEdits(WrittenSave saved) {
    // Copied before storedAs, which overwrites these members with the stored rows.
    const DocRow now = header_;
    const std::vector<DocRow> lines = lines_;
    const std::vector<DocRow> variants = variants_;
    const std::vector<std::vector<DocRow>> extraLines = extraLines_;
    storedAs(saved.header, saved.lines);
    if (saved.linesWritten && !profile_.tables.extraLines.empty())
        storedExtraLines(saved.extraLines);
    header_ = storedWithChangesSince(header_, saved.began, now);
    // With a hand-off, VGUN goes back to the value it had when the save began, whatever was stored
    // or merged into it.
    if (saved.handOff && header_.has(QStringLiteral("VGUN")))
        header_.set("VGUN", saved.began.value("VGUN"));
    const QString& number = profile_.tables.lineNumberColumn;
    lines_.clear();
    if (!linesNumbered(profile_.tables)) {
        // Lines without a number of their own are all written again by the next save.
        lines_ = lines;
    } else {
        // Both maps point into loaded_ and saved.linesBegan, so neither list may change while they
        // are in use.
        QHash<double, const DocRow*> stored, began;
        for (const DocRow& line : loaded_) stored.insert(line.num(number), &line);
        for (const DocRow& line : saved.linesBegan) began.insert(line.num(number), &line);
        QSet<double> shown;
        for (const DocRow& line : lines) {
            const double n = line.num(number);
            shown.insert(n);
            const DocRow* asStored = stored.value(n, nullptr);
            const DocRow* asBegan = began.value(n, nullptr);
            // A line present in both states is merged value by value; one added since the save
            // began is missing from them and is taken as it stands.
            lines_.push_back(asStored && asBegan ? storedWithChangesSince(*asStored, *asBegan, line) : line);
        }
        // A line that was stored but is no longer shown was removed during the save. If 1, 2 and 3
        // were saved and 2 was removed meanwhile, the stored 2 is noted here for the next save to
        // delete.
        for (const DocRow& line : loaded_)
            if (!shown.contains(line.num(number)))
                deletions_.push_back(line);
        for (const DocRow& line : lines_) lineCounter_ = std::max(lineCounter_, line.num(number));
    }
    mirror_ = lines_;
    footer_.changedAll();
    // Only the working copy goes back to what the window shows; loadedVariants_ keeps the stored
    // rows set by storedAs.
    variants_ = variants;
    extraLines_ = extraLines;
    // storedAs cleared this mark, but the edits laid on top are not stored yet.
    changed_ = true;
}

// One empty list per extra table of the profile, so a table's index is valid even before it has
// rows.
void DocumentEditor::clearExtraLines() {
    extraLines_.assign(profile_.tables.extraLines.size(), {});
    loadedExtraLines_ = extraLines_;
}

// Gives back a row with the header's present key without adding it to the document. An index
// beyond the profile's extra tables throws.
DocRow DocumentEditor::newExtraLine(std::size_t table) const {
    DocRow row = newRow(db_, profile_.tables.extraLines.at(table).table);
    setKey(row, profile_.tables, keyOf(profile_.tables, header_));
    return row;
}

// Turns the document on screen into an unsaved one: header and lines stay, while everything that
// ties them to stored rows is forgotten. The pending deletions go as well, since they name lines
// of the document left behind. The held row is given up first.
void DocumentEditor::standAsNew() {
    db::HeldRows::of(db_).release(db_, heldHeaders(), owner_);
    reservedAs_.reset();
    loadedDocument_ = false;
    loadedKey_.reset();
    loaded_.clear();
    deletions_.clear();
    loadedVariants_.clear();
    loadedExtraLines_.assign(profile_.tables.extraLines.size(), {});
    standsAsNew_ = true;
    changed_ = true;
}

std::optional<QString> DocumentEditor::emptyKeyColumn() const {
    const DocumentTables& tables = profile_.tables;
    if (!documentsNumbered(tables))
        return missingKeyColumn(tables, header_);
    return header_.isEmpty(tables.numberColumn) ? std::optional<QString>(tables.numberColumn) : std::nullopt;
}

// Returns whether giving up the hold deleted a reserved header. A document stored with its marker
// was noted as saved by storedAs and has nothing to delete.
bool DocumentEditor::close() {
    lineCounter_ = 0;
    reservedAs_.reset();
    const bool deleted = db::HeldRows::of(db_).release(db_, heldHeaders(), owner_);
    orders_.release(db_);
    return deleted;
}

// Gives the first missing field with its message, or none when lines may be entered. The account
// is asked for only where the header has one; a member that posts per line goes straight on to
// currency and rate.
std::optional<DocumentEditor::Refusal> DocumentEditor::lineEntryRefusal() const {
    if (const std::optional<QString> missing = emptyKeyColumn())
        return Refusal{
            QStringLiteral("İşlem No Boş. İşlem Yapamazsınız Lütfen Üst Paneldeki Alanları Doldurarak  "
                           "Enter Tuşu İle Devam Ediniz"),
            *missing};
    // A member whose header keeps no printed number has none to ask for.
    if (!profile_.printedNumberColumn.isEmpty() && header_.isEmpty(profile_.printedNumberColumn))
        return Refusal{
            QStringLiteral("Fatura No Boş. İşlem Yapamazsınız Lütfen Üst Paneldeki Alanları Doldurarak  "
                           "Enter Tuşu İle Devam Ediniz"),
            profile_.printedNumberColumn};
    // A document of no account at all is in the local currency: nothing more to ask.
    if (!profile_.headerAccount && !postsPerLine(profile_.ledger))
        return std::nullopt;
    if (profile_.headerAccount && header_.isEmpty("FIRKOD"))
        return Refusal{
            QStringLiteral("Cari Hesap Kodu Boş. İşlem Yapamazsınız. Lütfen  Üst Paneldeki Alanları "
                           "Doldurarak Enter Tuşu İle Devam Ediniz"),
            QStringLiteral("FIRKOD")};
    if (header_.isEmpty("DOVIZTURU"))
        return Refusal{QStringLiteral("Döviz Türü Seçilmeden İşlem Yapamazsınız"),
                       QStringLiteral("DOVIZTURU")};
    if (header_.isEmpty("DOVIZKUR"))
        return Refusal{QStringLiteral("Döviz Kuru Girilmemiş "), QStringLiteral("DOVIZKUR")};
    return std::nullopt;
}

// Two empty fields give the first message, one empty field beside warehouse 3 the second.
std::optional<DocumentEditor::Refusal> DocumentEditor::warehouseRefusal() const {
    // Two empty fields are the same warehouse too: that message comes first.
    if (header_.num("GIRISDEPOKODU") == header_.num("DEPOKODU"))
        return Refusal{QStringLiteral("Giriş ve çıkış deposu aynı olamaz"), QStringLiteral("DEPOKODU")};
    if (header_.num("GIRISDEPOKODU") == 0 || header_.num("DEPOKODU") == 0)
        return Refusal{QStringLiteral("Çıkış yada Giriş Depoları Boş olamaz "), QStringLiteral("DEPOKODU")};
    return std::nullopt;
}

std::optional<DocumentEditor::Refusal> DocumentEditor::saveRefusal(const std::vector<DocRow>&) const {
    return std::nullopt;
}

void DocumentEditor::saveHeader(DocRow&, const DocRow&, int) const {}

// None when the member does not take card prices from its first save; otherwise the header's VAT
// mode decides whether the line prices are read as including VAT.
std::optional<PurchasePrices> DocumentEditor::cardPrices(const std::vector<DocRow>& lines,
                                                         const std::vector<bool>& newToCard,
                                                         const DocRow& header) const {
    if (!profile_.firstSavePurchasePrices)
        return std::nullopt;
    return firstSavePurchasePrices(
        lines, newToCard, header.text("Bankaadi").compare(QLatin1String("Dahil"), Qt::CaseInsensitive) == 0);
}

void DocumentEditor::stockHook(const std::vector<DocRow>&, const std::vector<bool>&) {}

// A text print without a template of its own falls back on the ordinary one.
QString DocumentEditor::printTemplateName(bool text) const {
    return text && !profile_.textPrintTemplate.isEmpty() ? profile_.textPrintTemplate
                                                         : profile_.printTemplate;
}

// When the account changes, say from 120 to 130, the old and new balance on the header belong to
// the wrong account and are emptied. With no account noted yet nothing is emptied; the present one
// is only remembered.
void DocumentEditor::dropBalancesOfAnotherAccount() {
    const double account = header_.num("FIRKOD");
    if (balancesAccount_ && *balancesAccount_ != account)
        for (const char* column : {"ESKIBAKIYE", "YENIBAKIYE"}) setIfPresent(header_, column, QVariant());
    balancesAccount_ = account;
}

void DocumentEditor::printBalances(DocRow& header, double grandTotal) const {
    const double account = header.num("FIRKOD");
    // The document's own movement is taken out of the ledger balance, so printing a document
    // already posted does not count it twice. With 1000 in the ledger, 200 of it from this
    // document, the balance before is 800.
    const double before = ledgerBalanceOf(db_, profile_.ledgerTable, login_.company, account) -
                          ownMovementOf(db_, profile_.ledgerTable, login_.company, account,
                                        header.num(profile_.tables.numberColumn), profile_.movementText);
    // The total is passed with the sign of the side it posts to: plus for a document that debits
    // the account, minus for one that credits it.
    fillBalances(header, before, profile_.ledgerDebit ? grandTotal : -grandTotal, true,
                 profile_.figuresAtTwoDecimals);
    header.set("Kalan", grandTotal + header.num("Alinan"));
}

}  // namespace zitra::documents
