#include "documents/family/document_editor.h"

#include <algorithm>

#include "documents/family/document_commands.h"
#include "documents/family/document_figures.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_cards.h"
#include "documents/family/reservations.h"
#include "stock/audit_log.h"

namespace zitra::documents {

DocumentEditor::DocumentEditor(db::Database& db, DocumentProfile profile, EditorLogin login)
    : db_(db), profile_(std::move(profile)), login_(std::move(login)) {
    owner_ = db::HeldRows::of(db_).newOwner();
    header_ = newRow(db_, profile_.tables.header);
    headerDefaults(header_);
}

DocumentEditor::~DocumentEditor() = default;

void DocumentEditor::headerDefaults(DocRow& header) const {
    header.set("SIRKOD", login_.company);
    header.set("FISTUR", profile_.type);
    header.set("ODMTURU", profile_.defaultPaymentType);
    header.set("Bankaadi", profile_.defaultVatMode);
    header.set("SATICIKODU", 0.0);
    header.set("DEPOKODU", 0.0);
}

bool DocumentEditor::holdsRow() const {
    return db::HeldRows::of(db_).ownsRow(profile_.tables.header, keyOf(header_), owner_);
}

void DocumentEditor::slipNew(bool reserve) {
    auto& book = db::HeldRows::of(db_);
    book.release(db_, heldTables(profile_.tables), owner_);
    orders_.release(db_);
    book.removeOrphans(db_, heldTables(profile_.tables), login_.company, profile_.type);
    header_ = newRow(db_, profile_.tables.header);
    headerDefaults(header_);
    lines_.clear();
    mirror_.clear();
    footer_.changedAll();
    loaded_.clear();
    deletions_.clear();
    lineCounter_ = 0;
    loadedDocument_ = false;
    changed_ = false;
    header_.set("FISTAR", login_.workDate);
    header_.set("FISNO", nextDocumentNumber(db_, profile_.tables, login_.company, profile_.type));
    const bool printedFollows = profile_.printedNumber == PrintedNumberProposal::SameAsNumber;
    header_.set("FATNO", printedFollows
                             ? header_.value("FISNO")
                             : QVariant(proposedPrintedNumber(db_, profile_.tables, login_.company,
                                                              profile_.type, profile_.printedNumber)));
    if (reserve && profile_.reservation == HeaderReservation::OnOpening) {
        reserveHeader(db_, profile_.tables, header_, owner_, printedFollows);
        if (profile_.auditsReservation)
            stock::appendAuditRow(
                db_, {login_.company, QDateTime::currentDateTime(), QStringLiteral("EKLENDİ"),
                      profile_.auditScreenName, login_.userName, headerAuditText(header_, false)});
    }
}

bool DocumentEditor::openExisting(double documentNumber, double account) {
    auto& book = db::HeldRows::of(db_);
    book.release(db_, heldTables(profile_.tables), owner_);
    orders_.release(db_);
    const DocumentKey key{login_.company, profile_.type, documentNumber};
    auto stored = loadDocument(db_, profile_.tables, key, account);
    lines_.clear();
    mirror_.clear();
    footer_.changedAll();
    loaded_.clear();
    deletions_.clear();
    changed_ = false;
    if (!stored) {
        loadedDocument_ = false;
        lineCounter_ = 0;
        return false;
    }
    header_ = std::move(stored->header);
    lines_ = std::move(stored->lines);
    mirror_ = lines_;
    footer_.changedAll();
    loaded_ = lines_;
    lineCounter_ = highestLineNumber(db_, profile_.tables, key);
    loadedDocument_ = true;
    book.noteOpened(profile_.tables.header, key, owner_);
    return true;
}

void DocumentEditor::headerUpsert() {
    header_.set("SIRKOD", login_.company);
    header_.set("FISTUR", profile_.type);
    const DocumentKey key = keyOf(header_);
    if (db::HeldRows::of(db_).ownsRow(profile_.tables.header, key, owner_)) {
        updateRow(db_, profile_.tables.header, header_, {"SIRKOD", "FISTUR", "FISNO"},
                  {key.company, key.type, key.number});
        return;
    }
    // A number this window only proposed: another document may stand there; never write over it.
    reserveHeader(db_, profile_.tables, header_, owner_);
    for (DocRow& line : lines_) line.set("FISNO", header_.value("FISNO"));
    for (DocRow& line : mirror_) line.set("FISNO", header_.value("FISNO"));
}

DocumentEditor::AccountEntry DocumentEditor::accountEnter(double code) {
    AccountEntry entry;
    const auto account = findAccount(db_, login_.company, code);
    if (!account)
        return entry;
    entry.found = true;
    const AccountFigures figures = accountFigures(db_, login_.company, code);
    const QString representative =
        representativeName(db_, login_.company, account->value(QStringLiteral("SATICIKODU")).toDouble());
    applyAccount(header_, *account, representative, figures.debit - figures.credit);
    entry.status = accountStatus(figures, account->value(QStringLiteral("RISKLIMITI")).toDouble());
    entry.electronicInvoice = usesElectronicInvoice(*account);
    const QString currency = header_.text("DOVIZTURU");
    entry.localCurrency = currency.isEmpty() || currency == login_.localCurrency;
    if (entry.localCurrency)
        header_.set("DOVIZKUR", 1.0);
    changed_ = true;
    return entry;
}

void DocumentEditor::setRate(std::optional<double> rate) {
    header_.set("DOVIZKUR", rate ? QVariant(*rate) : QVariant());
}

DocumentEditor::CurrencyState DocumentEditor::currencyCheck() {
    const QString currency = header_.text("DOVIZTURU").trimmed();
    if (currency.isEmpty())
        return header_.isEmpty("FIRKOD") ? CurrencyState::NoAccount : CurrencyState::NoCurrency;
    if (!header_.isEmpty("DOVIZKUR"))
        return CurrencyState::Ready;
    if (currency != login_.localCurrency)
        return CurrencyState::RateNeeded;
    header_.set("DOVIZKUR", 1.0);
    return CurrencyState::Ready;
}

void DocumentEditor::lineDefaults(DocRow& line) const {
    for (const char* column : {"FIRKOD", "FIRMAADI", "FISTAR", "SATICIDOLASIMPLANI", "FATNO", "FISNO"})
        line.set(column, header_.value(column));
    line.set("SIRKOD", login_.company);
    line.set("FISTUR", profile_.type);
    line.set("DOVIZTURU", header_.value("DOVIZTURU"));
    line.set("DOVIZKURU", header_.value("DOVIZKUR"));
    line.set("TGKODU", header_.isEmpty("TGKODU") ? QVariant(0.0) : header_.value("TGKODU"));
    line.set("TIP", QString::fromLatin1(kGoodsLine));
    for (const QString& column : profile_.lineColumnsFromHeader) line.set(column, header_.value(column));
}

int DocumentEditor::appendLine() {
    DocRow line = newRow(db_, profile_.tables.lines);
    lineCounter_ += 1;
    line.set("SIRA", lineCounter_);
    lineDefaults(line);
    lines_.push_back(line);
    mirror_.push_back(std::move(line));
    footer_.changedFrom(mirror_.size() - 1);
    return int(lines_.size()) - 1;
}

void DocumentEditor::removeLine(int row) {
    lines_.erase(lines_.begin() + row);
    mirror_.erase(mirror_.begin() + row);
    footer_.changedFrom(std::size_t(row));
}

LineEntryContext DocumentEditor::lineContext(const std::optional<QVariantMap>& account) const {
    LineEntryContext ctx;
    ctx.pricing.priceSet = profile_.priceSet;
    ctx.pricing.columns = profile_.levelPrices;
    ctx.pricing.level = account ? account->value(QStringLiteral("SATIS")).toDouble() : 0.0;
    ctx.pricing.headerRate = header_.num("DOVIZKUR");
    ctx.pricing.fallbackBelow = profile_.priceFallbackBelow;
    ctx.header = &header_;
    ctx.accountDiscount = account ? account->value(QStringLiteral("ISKONTO")).toDouble() : 0.0;
    ctx.vatIncludedMode = header_.text("Bankaadi").compare(QLatin1String("Dahil"), Qt::CaseInsensitive) == 0;
    ctx.userCode = login_.userCode;
    ctx.generalPercent = generalPercentOf(header_.value("ISKORN"));
    ctx.profit = profitRule();
    ctx.calcRules = profile_.lineCalcRules;
    ctx.oneUnitOnCode = profile_.codeEntryGivesOneUnit;
    return ctx;
}

std::optional<Card> DocumentEditor::findCard(const DocRow& line) const {
    const QString typed = line.text("MALKODU");
    const double account = header_.num("FIRKOD");
    if (line.text("TIP") == QLatin1String(kServiceLine))
        return findServiceCard(db_, login_.company, typed, account);
    return findStockCard(db_, login_.company, typed, account);
}

DocumentEditor::LineResult DocumentEditor::lineLookupCode(int row) {
    DocRow& line = lines_[std::size_t(row)];
    const QString kind = line.text("TIP");
    if (kind != QLatin1String(kGoodsLine) && kind != QLatin1String(kServiceLine))
        return LineResult::Untouched;
    if (line.text("MALKODU") == mirror_[std::size_t(row)].text("MALKODU"))
        return LineResult::Unchanged;
    std::optional<Card> card = findCard(line);
    if (!card)
        return LineResult::NoCard;
    // The account is read afresh at every lookup, in the card's own statement.
    const auto account = takeLineAccount(*card);
    LineEntryContext ctx = lineContext(account);
    ctx.pricing.serviceLine = kind == QLatin1String(kServiceLine);
    enterCode(line, *card, ctx);
    if (profile_.campaigns)
        applyCampaign(line, *card);
    changed_ = true;
    mirrorLineSync(row);
    return LineResult::Updated;
}

DocumentEditor::LineResult DocumentEditor::lineLookupCell(int row, const QString& column) {
    if (column.compare(QLatin1String("MALKODU"), Qt::CaseInsensitive) == 0)
        return lineLookupCode(row);
    DocRow& line = lines_[std::size_t(row)];
    if (profile_.negativeEntriesToZero)
        zeroNegativeEntries(line);
    const QString kind = line.text("TIP");
    if (kind != QLatin1String(kGoodsLine) && kind != QLatin1String(kServiceLine))
        return LineResult::Untouched;
    LineEntryContext ctx = lineContext(std::nullopt);
    ctx.pricing.serviceLine = kind == QLatin1String(kServiceLine);
    const bool updated = finishCell(line, mirror_[std::size_t(row)], column, ctx);
    if (!(line == mirror_[std::size_t(row)]))
        changed_ = true;
    mirrorLineSync(row);
    return updated ? LineResult::Updated : LineResult::Unchanged;
}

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
    if (header_.text("Bankaadi").compare(QLatin1String("Dahil"), Qt::CaseInsensitive) != 0)
        line.set("KDV", p("KDV"));
    if (withPrice)
        line.set("FIYATI", p("SFIYAT1"));
    for (const char* group : {"GRUPKODU", "GRUPKODU1", "GRUPKODU2"})
        if (picked.contains(QString::fromLatin1(group)))
            line.set(QStringLiteral("STOK") + QString::fromLatin1(group), p(group));
    line.set("MIKTAR", quantity);
    return lineLookupCode(row);
}

DocumentEditor::LineResult DocumentEditor::setPickedPrice(int row, const QString& column, double price) {
    lines_[std::size_t(row)].set(column, price);
    return lineLookupCell(row, column);
}

void DocumentEditor::changeLineUnit(int row, const UnitChoice& choice) {
    const auto account = findAccount(db_, login_.company, header_.num("FIRKOD"));
    changeUnit(lines_[std::size_t(row)], choice, lineContext(account));
    changed_ = true;
    mirrorLineSync(row);
}

void DocumentEditor::mirrorLineSync(int row) {
    mirror_[std::size_t(row)] = lines_[std::size_t(row)];
    footer_.changedFrom(std::size_t(row));
}

FooterTotals DocumentEditor::totalsCalc() const {
    return footer_.totals(mirror_, expenses_, header_.num("DOVIZKUR"));
}

std::optional<FooterProfit> DocumentEditor::footerProfit() const {
    if (profile_.footerProfitColumn.isEmpty())
        return std::nullopt;
    const FooterTotals totals = totalsCalc();
    return documents::footerProfit(mirror_, profile_.footerProfitColumn, storedProfitBasis(db_),
                                   totals.grandTotal, totals.net);
}

ProfitRule DocumentEditor::profitRule() const {
    if (!profile_.profitBySetting)
        return {};
    return {storedProfitBasis(db_), true};
}

void DocumentEditor::linesRevert() {
    lines_ = loaded_;
    mirror_ = lines_;
    footer_.changedAll();
}

void DocumentEditor::storedAs(DocRow header, std::vector<DocRow> lines) {
    header_ = std::move(header);
    lines_ = std::move(lines);
    mirror_ = lines_;
    footer_.changedAll();
    loaded_ = lines_;
    deletions_.clear();
    for (const DocRow& line : lines_) lineCounter_ = std::max(lineCounter_, line.num("SIRA"));
    loadedDocument_ = true;
    changed_ = false;
    db::HeldRows::of(db_).noteOpened(profile_.tables.header, keyOf(header_), owner_);
}

bool DocumentEditor::close() {
    lineCounter_ = 0;
    const bool deleted = db::HeldRows::of(db_).release(db_, heldTables(profile_.tables), owner_);
    orders_.release(db_);
    return deleted;
}

std::optional<DocumentEditor::Refusal> DocumentEditor::lineEntryRefusal() const {
    if (header_.isEmpty("FISNO"))
        return Refusal{
            QStringLiteral("İşlem No Boş. İşlem Yapamazsınız Lütfen Üst Paneldeki Alanları Doldurarak  "
                           "Enter Tuşu İle Devam Ediniz"),
            QStringLiteral("FISNO")};
    if (header_.isEmpty("FATNO"))
        return Refusal{
            QStringLiteral("Fatura No Boş. İşlem Yapamazsınız Lütfen Üst Paneldeki Alanları Doldurarak  "
                           "Enter Tuşu İle Devam Ediniz"),
            QStringLiteral("FATNO")};
    if (header_.isEmpty("FIRKOD"))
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

std::optional<DocumentEditor::Refusal> DocumentEditor::saveRefusal(const std::vector<DocRow>&) const {
    return std::nullopt;
}

void DocumentEditor::saveHeader(DocRow&, const DocRow&, int) const {}

void DocumentEditor::stockHook(const std::vector<DocRow>&, const std::vector<bool>&) {}

void DocumentEditor::printBalances(DocRow& header, double grandTotal) const {
    const double balance = ledgerBalanceOf(db_, profile_.ledgerTable, login_.company, header.num("FIRKOD"));
    fillBalances(header, balance, grandTotal);
    header.set("Kalan", grandTotal + header.num("Alinan"));
}

}  // namespace zitra::documents
