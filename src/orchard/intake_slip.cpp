/*
 * Drives the slip that takes a producer's goods into stock and credits the producer for them. A
 * profile built once per editor describes the window, and the editor class fills in account,
 * contract, price and amounts on top of the shared document editor. An edited cell is compared
 * with the line's mirror, weighed quantity becomes net quantity, price and total follow, and the
 * tax and profit figures come last. The header's contract number and currency rate feed these
 * steps. On saving, saveRefusal reads the contract and passes it to saveHeader through
 * checkedContract_; printBalances works out the producer's balances separately.
 */
#include "orchard/intake_slip.h"

#include <map>

#include "accounts/account_ledger.h"
#include "db/values_table.h"
#include "documents/family/account_entry.h"
#include "documents/family/document_store.h"
#include "documents/family/line_calc.h"
#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"
#include "documents/family/member_columns.h"
#include "documents/family/number_text.h"
#include "documents/family/slip_actions.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "session/prompter.h"
#include "ui/touch_panels.h"

namespace zitra::orchard {

using documents::Card;
using documents::DocRow;
using documents::DocumentEditor;
using documents::EditorCommand;

namespace {

const QString kAttention = QStringLiteral("Dikkat");
// These two texts are matched exactly against a contract's TURU. KABALA forbids a price on the
// lines and TONAJ demands one; a contract of another kind passes saveRefusal without a price
// check.
const QString kLumpSum = QStringLiteral("KABALA");
const QString kTonnage = QStringLiteral("TONAJ");

QVariant cardValue(const Card& card, const char* column) {
    return card.value(QString::fromLatin1(column));
}

// QVariant turns a null or non-numeric value into 0, so the price tests below treat an unfilled
// card column like a price of zero.
double cardNumber(const Card& card, const char* column) {
    return cardValue(card, column).toDouble();
}

// The packaging code as the stock cards hold codes: a whole number's digits.
QString packagingCode(const DocRow& line) {
    // An empty cell and a zero both mean that no packaging is chosen, so code 0 is not looked up.
    return line.isEmpty("SANDIKKODU") || line.num("SANDIKKODU") == 0
               ? QString()
               : format::formatGeneral(line.num("SANDIKKODU"));
}

// The stock card the line's packaging code names, if any.
std::optional<Card> packagingCard(db::Database& db, const QString& company, const DocRow& line) {
    const QString code = packagingCode(line);
    if (code.isEmpty())
        return std::nullopt;
    return documents::findStockCard(db, company, code);
}

// The card's price when no contract price was taken: its currency purchase price when it sells in a currency,
// else its purchase price for a price below 1.
void fallbackPrice(DocRow& line, const Card& card, double rate) {
    // USDSATIS only decides which branch applies; the price itself comes from USDALIS. With
    // USDALIS 2 and a rate of 30, DOVIZFIYATI becomes 2 and FIYATI 60, replacing whatever price
    // the line had.
    if (cardNumber(card, "USDSATIS") > 0) {
        line.set("DOVIZFIYATI", cardNumber(card, "USDALIS"));
        line.set("FIYATI", line.num("DOVIZFIYATI") * rate);
    } else if (line.num("FIYATI") < 1) {
        line.set("FIYATI", cardNumber(card, "ALISFIYAT"));
        // A rate of 0 gives a currency price of 0 instead of a division by zero.
        line.set("DOVIZFIYATI", rate != 0 ? line.num("FIYATI") / rate : 0.0);
    }
    // This matters after the currency branch: 0.02 at a rate of 30 gives 0.6, which is below 1, so
    // FIYATI takes ALISFIYAT while DOVIZFIYATI stays 0.02. After the other branch it only writes
    // the same value again.
    if (line.num("FIYATI") < 1)
        line.set("FIYATI", cardNumber(card, "ALISFIYAT"));
}

}  // namespace

// Returns a fresh declaration by value. The header fields are listed first with their captions and
// kinds, and the loop further down completes them from tables keyed by column name.
documents::DocumentProfile orchardIntakeProfile() {
    using namespace documents;
    DocumentProfile p;
    p.type = 200;
    p.className = QString::fromLatin1(kOrchardIntakeClass);
    p.caption = QStringLiteral("Bahçeden Giriş");
    p.auditScreenName = QStringLiteral("BAHÇEDEN GİRİŞ FİŞİ");
    p.auditNewLineScreen = QStringLiteral("BAHÇEDEN GİRİŞ");
    p.documentWord = QStringLiteral("Fiş");
    p.printedNumber = PrintedNumberProposal::Highest;
    p.reservation = HeaderReservation::OnOpening;
    p.priceSet = PriceSet::None;
    p.defaultVatMode = QStringLiteral("Dahil");
    p.stock = StockPolicy::Entry;
    // The same code as the type above, but as text: the carihareket queries in usedPrintedNumber
    // and printBalances bind it to ISLEMTURU, so the two have to change together.
    p.movementText = QStringLiteral("200");
    // The slip credits the producer, which is why printBalances subtracts its total from the old
    // balance.
    p.ledgerDebit = false;
    p.riskCheck = false;
    p.profitBySetting = true;
    p.namesChanger = true;
    // The slip's VAT mode is always "Dahil" (saveHeader): a first save prices the card with VAT taken out.
    p.firstSavePurchasePrices = true;
    p.auditLineText = QStringLiteral("BAHÇEDEN GİRİŞ FİŞİ");
    p.listClass = QStringLiteral("Tfaturalar");
    p.listRefreshFlag = &session::TSirketBilgileri::OrchardIntakeListRefresh;
    p.afterSave = AfterCommand::NewDocument;
    p.afterDelete = AfterCommand::NewDocument;
    p.fixedPrintTemplate = QStringLiteral("wındowsrapor\\bahce.prt");
    p.emptyDocumentMessage = QStringLiteral("Fiş Tutarı Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = QStringLiteral("Fişte Ürün Hareketi Yapılmamış Faturayı Kayıt Edemezsiniz");
    p.deleteQuestion = QStringLiteral("Fişi Silmek İstiyormusunuz ?");
    p.noDeleteRightMessage = QStringLiteral("Silme Yetkiniz Yok");
    // Names the weighed quantity, not the net MIKTAR that applyWaste derives from it.
    p.quantityColumn = QStringLiteral("BMIKTAR");
    p.lineEndColumn = QStringLiteral("MUSTADI");
    p.hiddenFooter = documents::footerWithTotalsOnly(false);
    using K = documents::FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", "Belge No", K::Number},
        {"SERI", "Seri", K::Text},
        {"FISTAR", "Tarihi", K::Date},
        {"VADETAR", "Vade", K::Date},
        {"FIRKOD", "Mustahsil Kodu", K::Number},
        {"FIRMAADI", "Müstahsil Adı", K::Text, true},
        {"DEPOKODU", "Depo", K::Lookup, false, {}, "ambar"},
        {"SOZLESMENO", "Bahçe Sözleşme", K::Lookup},
        {"ACIKLAMA", "Açıklama", K::Memo},
        {"POSZISYON", "Parti No", K::Number},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"DOVIZKUR", "Döviz Kuru", K::Number},
    };
    // Columns left out here (FISNO, FATNO, FISTAR, FIRKOD) get step 0, the value QHash returns for
    // a missing int.
    const QHash<QString, int> steps{{"VADETAR", 3},    {"SERI", 4},       {"FIRMAADI", 7},
                                    {"DEPOKODU", 8},   {"SOZLESMENO", 9}, {"ACIKLAMA", 10},
                                    {"POSZISYON", 11}, {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    const QString grid = QString::fromLatin1(kToGrid);
    // The first member of each entry forms a chain from FISNO through FATNO, SERI, FISTAR,
    // VADETAR, FIRKOD, DEPOKODU, SOZLESMENO, ACIKLAMA, POSZISYON, DOVIZTURU and DOVIZKUR to the
    // grid. FIRMAADI is not on it, but leads on to DEPOKODU. When a field is removed or renamed,
    // the entries that name it must be repointed too.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"SERI", {}, {}, true}},
        {"SERI", {"FISTAR", "FATNO", "FISTAR"}},
        {"FISTAR", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "FISTAR", "FIRKOD"}},
        {"FIRKOD", {"DEPOKODU", {}, {}}},
        {"FIRMAADI", {"DEPOKODU", "FIRKOD", "DEPOKODU"}},
        {"DEPOKODU", {"SOZLESMENO", {}, {}}},
        {"SOZLESMENO", {"ACIKLAMA", {}, {}}},
        {"ACIKLAMA", {"POSZISYON", "SOZLESMENO", "POSZISYON"}},
        {"POSZISYON", {"DOVIZTURU", {}, {}}},
        {"DOVIZTURU", {"DOVIZKUR", "POSZISYON", "DOVIZKUR"}},
        {"DOVIZKUR", {grid, "DOVIZTURU", grid}},
    };
    const QStringList navy{"FISNO", "FATNO", "SERI", "FIRKOD", "FIRMAADI", "DOVIZTURU", "DOVIZKUR"};
    // Each field shows its column's value whole: the numbers, a date, the series, a producer's name (room for
    // thirty letters of the alphabet holds the names of a register).
    const QString number = QStringLiteral("99999999");
    const QString date = QStringLiteral("00.00.0000");
    // DEPOKODU, SOZLESMENO and ACIKLAMA have no entry and so receive an empty text.
    const QHash<QString, QString> widest{{"FISNO", number},
                                         {"FATNO", number},
                                         {"SERI", QStringLiteral("WWWW")},
                                         {"FISTAR", date},
                                         {"VADETAR", date},
                                         {"FIRKOD", number},
                                         {"FIRMAADI", ui::thirtyLetters()},
                                         {"POSZISYON", number},
                                         {"DOVIZTURU", QStringLiteral("WWWWW")},
                                         {"DOVIZKUR", QStringLiteral("9.999,9999")}};
    // The tables are joined to the fields by column name. A name that does not match raises no
    // error: the field just gets the default value, so spelling must agree between the tables and
    // headerFields.
    for (HeaderField& field : p.headerFields) {
        field.checkStep = steps.value(field.column);
        field.keys = keys.value(field.column);
        field.navyFocus = navy.contains(field.column);
        field.widestValue = widest.value(field.column);
    }
    // The discount columns of the family stay read-only: nothing here discounts a line.
    p.gridColumns = {
        {"MALKODU", "Stok Kodu", false, {}, true},
        {"MALADI", "Stok Adı"},
        {"SANDIKKODU", "Amb.Kodu"},
        {"SANDIKADI", "Ambalaj Adı"},
        {"PALET", "Palet"},
        {"ISK2", "Fire%"},
        {"PARCASAYIS", "Prç.Miktarı"},
        {"BMIKTAR", "Net Miktar"},
        {"FARK", "Fire Miktarı", true},
        {"MIKTAR", "NET"},
        {"BIRIMI", "Birim", true},
        {"FIYATI", "Fiyatı"},
        {"TUTAR", "Tutar"},
        {"MUHKODU", "Araç Plaka"},
        {"MUSTADI", "Çavuş Adı"},
        {"ACIKLAMA", "Açıklama"},
        {"DOVIZTURU", "Döviz", true},
        {"DOVIZFIYATI", "Döv. Fiyatı"},
        {"DOVIZKURU", "Döviz Kuru", true},
        {"ISK1", "İsk1 %", true},
        {"ISK1TUTARI", "İsk 1  Tutarı", true},
        {"ISK2TUTARI", "İsk 2  Tutarı", true},
        {"ISK3", "İsk 3 %", true},
        {"ISK3TUTARI", "İsk 3   Tutarı", true},
        {"ISK4", "İsk 4 %", true},
        {"ISK4TUTARI", "İsk 4   Tutarı", true},
        {"ISK5", "İsk 5 %", true},
        {"ISK5TUTARI", "İsk 5  Tutarı", true},
        {"SATIRISKONTOSU", "Satır İskontosu", true},
        {"TOPLAMISKONTOTUTARI", "İskonto Toplamı", true},
        {"KDVSIZISKDUSTUTAR", "", true},
        {"KDVTUT", "KDV Tutarı", true},
        {"TOPLAMSATIRTUTARI", "Net Satır Tutarı", true},
        {"DOVIZTUTAR", "Döviz Tutarı", true},
    };
    // Addressed by position: index 2 is SANDIKKODU in the list above, and a column inserted before
    // it would move the message to another column. The code must be a number because packagingCode
    // reads it as one.
    p.gridColumns[2].wholeNumberMessage = QStringLiteral("Ambalaj Kodu Sayısal Olmalıdır");
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // The shared slip buttons go in first, then the popup entries, and this slip's own three
    // commands last.
    p.actions = documents::slipBarButtons();
    documents::appendActions(p.actions, documents::slipPopupEntries(QStringLiteral("Kaydet ")));
    documents::appendActions(p.actions,
                             {
                                 {EditorCommand::TemplateDesign, "Fatura Dizaynı", key(Qt::Key_F12)},
                                 {EditorCommand::Payment, "Ödeme Çıkışı"},
                                 {EditorCommand::Close, "Çıkış"},
                             });
    p.handOffs = {{EditorCommand::Payment, HandOffKind::Slip, "TodemeGirisi", 23, {}}};
    return p;
}

// For 1000 weighed at 5 percent, the waste is 50, MIKTAR becomes 950 and FARK 50. Callers that
// need a new total must multiply MIKTAR by the price afterwards, since TUTAR is not touched here.
void applyWaste(DocRow& line) {
    const double weighed = line.num("BMIKTAR");
    // Leaving early also keeps FARK as it was; going on would overwrite a net quantity typed
    // without weighing with 0.
    if (weighed == 0)
        return;
    const double waste = line.num("ISK2") == 0 ? 0.0 : weighed * line.num("ISK2") / 100;
    line.set("MIKTAR", weighed - waste);
    // Taken from the MIKTAR just stored, so net and waste add up to the weighed quantity.
    line.set("FARK", weighed - line.num("MIKTAR"));
}

// TUTAR must be up to date before the call, as everything else is calculated from it. Only total,
// tax rates and currency rate are filled in; the other inputs keep their defaults.
void intakeLineAmounts(DocRow& line, double headerRate) {
    documents::LineCalcInput input;
    input.amount = line.num("TUTAR");
    input.specialTaxRate = line.num("OTV");
    input.vatRate = line.num("KDV");
    input.headerRate = headerRate;
    documents::writeLineCalc(line, input);
}

OrchardIntakeEditor::OrchardIntakeEditor(db::Database& db, documents::EditorLogin login,
                                         session::Prompter& prompter)
    : DocumentEditor(db, orchardIntakeProfile(), std::move(login)), prompter_(prompter) {
    // While the base class is being constructed, a virtual call cannot reach this class's
    // override, so the slip's own defaults are set here.
    headerDefaults(header());
}

// The base defaults go first so that the values below have the last word. A rate of 1 goes with
// TL, and contract number 0 means that no contract is chosen, which the contract lookups test for.
void OrchardIntakeEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("DOVIZTURU", QStringLiteral("TL"));
    header.set("DOVIZKUR", 1.0);
    header.set("USER", login_.userCode);
    header.set("SOZLESMENO", 0.0);
}

void OrchardIntakeEditor::lineDefaults(DocRow& line) const {
    DocumentEditor::lineDefaults(line);
    // A new line starts with the header's contract number. lineLookupCode copies it again when a
    // product is entered, since the header may have changed in between.
    line.set("SOZLESMENO", header().value("SOZLESMENO"));
}

double OrchardIntakeEditor::proposedPrintedNumber() const {
    return documents::proposedPrintedNumber(db_, profile_.tables, login_.company, profile_.type,
                                            profile_.printedNumber);
}

// Fills the header from the producer's account and reports whether the code was found. An unknown
// code returns before the header is touched, so the previous producer's data stays in place.
DocumentEditor::AccountEntry OrchardIntakeEditor::accountEnter(double code) {
    AccountEntry entry;
    const auto account = documents::findAccount(db_, login_.company, code);
    if (!account)
        return entry;
    entry.found = true;
    // The producer's balance over the approved movements only: an intake waits for approval.
    const accounts::LedgerBalance approved = accounts::ledgerBalance(db_, login_.company, code, true);
    accounts::AccountFigures figures;
    figures.debit = approved.debit;
    figures.credit = approved.credit;
    entry.status = accounts::accountStatus(figures, 0);
    DocRow& h = header();
    const QString representative = documents::representativeName(
        db_, login_.company, account->value(QStringLiteral("SATICIKODU")).toDouble());
    // The representative's name and the approved balance are looked up beforehand because they are
    // passed in along with the account.
    documents::applyAccount(h, *account, representative, approved.balance());
    // The due date follows the producer's terms from the slip date.
    const QDate date = h.value("FISTAR").toDate();
    // Without a valid slip date the due date keeps its value. The terms are cut to whole days: 30
    // days from 1 March give 31 March, and 30.9 would count as 30 too.
    if (date.isValid())
        h.set("VADETAR", date.addDays(qint64(account->value(QStringLiteral("VADESURESI")).toDouble())));
    // Read after applyAccount, so a currency set there is the one judged.
    const QString currency = h.text("DOVIZTURU");
    // An empty currency, the login's own currency and TL all count as local. They force the rate
    // to 1 below, while a foreign currency keeps the header's rate.
    entry.localCurrency = currency.isEmpty() || currency == login_.localCurrency || currency == "TL";
    if (entry.localCurrency)
        h.set("DOVIZKUR", 1.0);
    // The header is written while the slip was never saved (its reservation, or the slip a save prepared);
    // a saved slip's new producer waits for the save, which moves header, lines and credit together.
    if (!isLoaded())
        headerUpsert();
    markChanged();
    return entry;
}

std::vector<QVariantMap> OrchardIntakeEditor::producerContracts() const {
    if (header().num("FIRKOD") == 0)
        return {};
    return db_.rows(QStringLiteral("SELECT SOZLESMENO, SOZLESMEADI, TURU, MALKODU FROM sozlesmebahce "
                                   "WHERE SIRKOD = ? AND FIRKOD = ? ORDER BY SOZLESMENO"),
                    {login_.company, header().num("FIRKOD")});
}

// Searches by company and contract number alone, whereas contractRow also matches the product and
// the producer. A number that finds no row gives the same empty result as no choice at all.
std::optional<QVariantMap> OrchardIntakeEditor::chosenContract() const {
    if (header().num("SOZLESMENO") == 0)
        return std::nullopt;
    const auto rows =
        db_.rows(QStringLiteral("SELECT * FROM sozlesmebahce WHERE SIRKOD = ? AND SOZLESMENO = ?"),
                 {login_.company, header().num("SOZLESMENO")});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<QVariantMap> OrchardIntakeEditor::contractRow(const DocRow& line) const {
    const auto rows =
        db_.rows(QStringLiteral("SELECT * FROM sozlesmebahce WHERE SIRKOD = ? AND MALKODU = ? "
                                "AND SOZLESMENO = ? AND FIRKOD = ? LIMIT 1"),
                 {login_.company, line.text("MALKODU"), header().num("SOZLESMENO"), header().num("FIRKOD")});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::optional<QString> OrchardIntakeEditor::usedPrintedNumber(double number) const {
    // A FIRKODTEMP of 1 or more marks a slip that was saved already; its own ledger entry would
    // otherwise be reported as a duplicate.
    if (header().num("FIRKODTEMP") >= 1)
        return std::nullopt;
    // Only movements with an amount above 0 count, so an entry with a zero amount does not make
    // its number taken. The number is bound as text through numberText.
    const auto rows = db_.rows(QStringLiteral("SELECT TARIH, FIRMAADI FROM carihareket WHERE SIRKOD = ? AND "
                                              "BELGENO = ? AND ISLEMTURU = ? AND TUTAR > 0 LIMIT 1"),
                               {login_.company, documents::numberText(number), profile_.movementText});
    if (rows.empty())
        return std::nullopt;
    // Only the text is built here, from the date and account name of the one row found; the caller
    // decides what to do with it.
    return QStringLiteral(" Bu Fiş Daha Önce  ") + format::formatDate(rows.front().value("TARIH").toDate()) +
           QStringLiteral(" Tarihinde ") + rows.front().value("FIRMAADI").toString() +
           QStringLiteral(" isimli hesap için kullanılmıştır.");
}

// Last step of a line change: the amounts are calculated from TUTAR, then the cost is stored, then
// the profit is worked out on the line that holds both.
void OrchardIntakeEditor::finishAmounts(DocRow& line, const std::optional<Card>& card) const {
    intakeLineAmounts(line, header().num("DOVIZKUR"));
    // Without a card the cost already on the line is kept, so a product whose card cannot be found
    // does not drop to a cost of 0.
    const double cost = card ? cardNumber(*card, "ALISFIYAT") : line.num("ALISFIYATI");
    line.set("ALISFIYATI", cost);
    documents::lineProfit(line, profitRule());
}

// Enters a product on a line: card, contract check, packaging, price, then quantities and amounts.
// The mirror holds the line as last synchronised, and an empty or unchanged code ends the call
// before anything is looked up or asked again.
DocumentEditor::LineResult OrchardIntakeEditor::lineLookupCode(int row) {
    DocRow& line = lines()[std::size_t(row)];
    const DocRow& before = mirror()[std::size_t(row)];
    if (line.isEmpty("MALKODU") || line.text("MALKODU") == before.text("MALKODU"))
        return LineResult::Unchanged;
    const std::optional<Card> card = documents::findStockCard(db_, login_.company, line.text("MALKODU"));
    // The mirror is not synchronised here, so the unknown code still differs from it and is looked
    // up again on the next call.
    if (!card)
        return LineResult::NoCard;
    // The card's own form of the code replaces the typed one before contractRow compares it with
    // the contract's MALKODU.
    line.set("MALKODU", cardValue(*card, "KODU"));

    // Under a contract only its product for this producer is taken.
    std::optional<QVariantMap> contract;
    if (header().num("SOZLESMENO") != 0) {
        contract = contractRow(line);
        if (!contract) {
            prompter_.information(
                QStringLiteral("Hatalı Ürün Seçtiğiniz Lütfen  Sözleşmeye Bağlı  Ürün  Çağırın"));
            // Only code and name are cleared. Synchronising the mirror afterwards makes the
            // emptied line the new basis for comparison, so entering the same wrong product again
            // is checked again.
            line.set("MALKODU", QVariant());
            line.set("MALADI", QVariant());
            mirrorLineSync(row);
            return LineResult::Refused;
        }
    }

    // A different name means another product, whose total and net quantity must not carry over.
    // The test has to run before copyCardIntoLine, while the line still has its former name. A
    // weighed quantity is not cleared here; if one remains, applyWaste works out MIKTAR from it
    // again.
    if (line.text("MALADI") != cardValue(*card, "ADI").toString()) {
        line.set("TUTAR", 0.0);
        line.set("MIKTAR", 0.0);
    }
    const DocRow& h = header();
    documents::copyCardIntoLine(line, *card, &h, login_.userCode);
    line.set("KDV", cardNumber(*card, "KDV"));
    // Looked up after the card was copied, so it uses the packaging code the line has by then. A
    // code without a stock card is blanked together with its name.
    const auto box = packagingCard(db_, login_.company, line);
    line.set("SANDIKKODU", box ? QVariant(cardNumber(*box, "KODU")) : QVariant());
    line.set("SANDIKADI", box ? cardValue(*box, "ADI") : QVariant());
    line.set("SOZLESMENO", h.value("SOZLESMENO"));
    const auto account = documents::findAccount(db_, login_.company, h.num("FIRKOD"));
    line.set("ISK1", account ? account->value(QStringLiteral("ISKONTO")).toDouble() : 0.0);

    // An accepted contract price stands, and a lump-sum contract has no price at all; the card prices a line
    // without a contract or whose contract price was declined.
    const double rate = h.num("DOVIZKUR");
    // Stays false when the question is not asked. A line with MIKTARTEMP of 1 or more therefore
    // goes to fallbackPrice, which keeps a price of 1 or more unless the card has USDSATIS above
    // 0.
    bool accepted = false;
    if (contract && line.num("MIKTARTEMP") < 1) {
        if (prompter_.confirm(QStringLiteral("Sözleşme Fiyatı Uygulanacakmı ? "), kAttention)) {
            line.set("FIYATI", contract->value(QStringLiteral("FIYAT")).toDouble());
            // The contract's waste percent has to be on the line before applyWaste runs below.
            line.set("ISK2", contract->value(QStringLiteral("FIREORANI")).toDouble());
            line.set("DOVIZFIYATI", rate != 0 ? line.num("FIYATI") / rate : 0.0);
            accepted = true;
        } else {
            // Clearing the price makes fallbackPrice see a value below 1 and take the card's
            // price; otherwise an earlier price of 1 or more could survive the refusal.
            line.set("FIYATI", 0.0);
        }
    }
    // Checked after the question, so a lump-sum contract ends with price 0 even if its price was
    // accepted, though the waste percent taken over then remains. saveRefusal would reject such a
    // line with a price above 0.
    const bool lumpSum = contract && contract->value(QStringLiteral("TURU")).toString() == kLumpSum;
    if (lumpSum) {
        line.set("FIYATI", 0.0);
        line.set("DOVIZFIYATI", 0.0);
    } else if (!accepted) {
        fallbackPrice(line, *card, rate);
    }
    line.set("DOVIZKURU", rate);
    // The order matters: waste gives the net quantity, net times price gives the total, and
    // finishAmounts starts from the total. 1000 weighed at 5 percent and a price of 12 give 950
    // and 11400.
    applyWaste(line);
    line.set("TUTAR", line.num("MIKTAR") * line.num("FIYATI"));
    finishAmounts(line, card);
    markChanged();
    mirrorLineSync(row);
    return LineResult::Updated;
}

// Recalculates a line after one cell was edited: the edited column decides which other values
// follow from it. A product code takes the longer path through lineLookupCode.
DocumentEditor::LineResult OrchardIntakeEditor::lineLookupCell(int row, const QString& column) {
    const QString c = column.toUpper();
    if (c == QLatin1String("MALKODU"))
        return lineLookupCode(row);
    DocRow& line = lines()[std::size_t(row)];
    const DocRow& before = mirror()[std::size_t(row)];
    const double rate = header().num("DOVIZKUR");
    std::optional<Card> card;
    if (!line.isEmpty("MALKODU"))
        card = documents::findStockCard(db_, login_.company, line.text("MALKODU"));
    // Cleared by the columns that have no effect on money, so that editing them does not
    // recalculate the line.
    bool amounts = true;
    if (c == QLatin1String("SANDIKKODU")) {
        const auto box = packagingCard(db_, login_.company, line);
        line.set("SANDIKADI", box ? cardValue(*box, "ADI") : QVariant());
        amounts = false;
    } else if (c == QLatin1String("MALADI")) {
        // The name belongs to the product, so a typed name is put back from the mirror. If nothing
        // else differs, the result is Unchanged.
        line.set("MALADI", before.value("MALADI"));
        amounts = false;
    } else if (c == QLatin1String("BMIKTAR") || c == QLatin1String("ISK2")) {
        applyWaste(line);
        line.set("TUTAR", line.num("MIKTAR") * line.num("FIYATI"));
    } else if (c == QLatin1String("TUTAR")) {
        // A typed total sets the price: 11400 for 950 net gives 12. With no net quantity the price
        // becomes 0 instead of being divided by zero.
        line.set("FIYATI", line.num("MIKTAR") == 0 ? 0.0 : line.num("TUTAR") / line.num("MIKTAR"));
        line.set("DOVIZFIYATI", rate == 0 ? 0.0 : line.num("FIYATI") / rate);
    } else if (c == QLatin1String("FIYATI")) {
        line.set("TUTAR", line.num("MIKTAR") * line.num("FIYATI"));
        line.set("DOVIZFIYATI", rate == 0 ? 0.0 : line.num("FIYATI") / rate);
    } else if (c == QLatin1String("MIKTAR")) {
        // BMIKTAR and FARK stay as they were when the net quantity is typed. A later change of
        // BMIKTAR or ISK2 replaces the typed value if the line has a weighed quantity.
        line.set("TUTAR", line.num("MIKTAR") * line.num("FIYATI"));
    } else if (c == QLatin1String("DOVIZFIYATI")) {
        // The reverse of the FIYATI case: a currency price of 0.5 at a rate of 30 gives 15, and
        // the total follows from that.
        line.set("FIYATI", rate * line.num("DOVIZFIYATI"));
        line.set("TUTAR", line.num("MIKTAR") * line.num("FIYATI"));
    } else if (c != QLatin1String("KDV")) {
        // KDV alone passes this test with the flag still set: it changes no quantity or price, but
        // the line calculation takes the VAT rate as input.
        amounts = false;
    }
    if (amounts && !line.isEmpty("MALKODU"))
        finishAmounts(line, card);
    // Must be compared before the synchronisation below: the name before refers to the mirror's
    // own row, which would by then match the line and hide the change.
    const bool changed = !(line == before);
    if (changed)
        markChanged();
    mirrorLineSync(row);
    return changed ? LineResult::Updated : LineResult::Unchanged;
}

void OrchardIntakeEditor::changeLineUnit(int row, const documents::UnitChoice& choice) {
    lines()[std::size_t(row)].set("BIRIMI", choice.unit);
    markChanged();
    mirrorLineSync(row);
}

std::optional<DocumentEditor::Refusal> OrchardIntakeEditor::lineEntryRefusal() const {
    // The shared checks decide whether lines may be entered. Only the wording for an empty FATNO
    // is replaced, and the column it points to is kept.
    auto refusal = DocumentEditor::lineEntryRefusal();
    // The slip names its printed number a slip number.
    if (refusal && refusal->column == QLatin1String("FATNO"))
        refusal->message = QStringLiteral(
            "Fiş  No Boş. İşlem Yapamazsınız Lütfen Üst Paneldeki Alanları "
            "Doldurarak  Enter Tuşu İle Devam Ediniz");
    return refusal;
}

std::optional<DocumentEditor::Refusal> OrchardIntakeEditor::saveRefusal(
    const std::vector<DocRow>& lines) const {
    const auto contract = chosenContract();
    // Stored even when no contract was found, so saveHeader can tell a contract that was read and
    // is absent from one that was not read. The member is mutable because the checks are const.
    checkedContract_.emplace(header().num("SOZLESMENO"), contract);
    if (!contract)
        return std::nullopt;
    // The first offending line ends the check, and its index and the FIYATI column are returned
    // with the message. An empty list of lines passes.
    const QString kind = contract->value(QStringLiteral("TURU")).toString();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double price = lines[i].num("FIYATI");
        if (kind == kLumpSum && price > 0)
            return Refusal{QStringLiteral("Seçtiğiniz Sözleşmenin Türü KABALA ürün Fiyatı Giremezsiniz"),
                           QStringLiteral("FIYATI"), int(i)};
        // Prices below 0.001 count as missing: 0.0005 is refused and 0.001 is accepted.
        if (kind == kTonnage && price < 0.001)
            return Refusal{QStringLiteral("Seçtiğiniz Sözleşmenin Türü TONAJ ürün Fiyatı Belirtmelisiniz"),
                           QStringLiteral("FIYATI"), int(i)};
    }
    return std::nullopt;
}

void OrchardIntakeEditor::saveHeader(DocRow& header, const DocRow& before, int lineCount) const {
    // The first save's time stands; the balances are the print's.
    if (!before.isEmpty("MUHKODU"))
        header.set("MUHKODU", before.value("MUHKODU"));
    // Both balances are carried over from the stored header, so saving does not alter what
    // printBalances worked out.
    header.set("ESKIBAKIYE", before.value("ESKIBAKIYE"));
    header.set("YENIBAKIYE", before.value("YENIBAKIYE"));
    // Bankaadi holds the VAT mode in this slip's header and Bankakodu the number of lines, despite
    // their names.
    header.set("Bankaadi", QStringLiteral("Dahil"));
    header.set("Bankakodu", double(lineCount));
    // The contract the checks of this save read, unless the window chose another since.
    const auto contract = checkedContract_ && checkedContract_->first == this->header().num("SOZLESMENO")
                              ? checkedContract_->second
                              : chosenContract();
    // The contract read serves one save only; without this, a later save could store a name that
    // has since changed in the table.
    checkedContract_.reset();
    // SATICIADI receives the contract's name here, or null when the slip has none.
    header.set("SATICIADI", contract ? contract->value(QStringLiteral("SOZLESMEADI")) : QVariant());
    // The warehouse's name as the window shows it: none while no warehouse is chosen (0).
    header.set("DEPOADI",
               header.num("DEPOKODU") == 0
                   ? QVariant()
                   : db_.scalar(QStringLiteral("SELECT ADI FROM ambar WHERE SIRKOD = ? AND KODU = ?"),
                                {login_.company, header.num("DEPOKODU")}));
}

void OrchardIntakeEditor::printBalances(DocRow& header, double grandTotal) const {
    // The balance before the slip is taken once, at the first print (or the first after a change of
    // account), without the slip's own credit.
    if (header.num("ODM") == 0 || header.isEmpty("ESKIBAKIYE")) {
        const accounts::LedgerBalance approved =
            accounts::ledgerBalance(db_, login_.company, header.num("FIRKOD"), true);
        // Debit less credit of this slip's own approved movements, 0 if there are none. The
        // approval condition matches the balance above: a slip not yet approved is not in that
        // balance and must not be taken out of it.
        const double own =
            db_.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(BORC, 0) - COALESCE(ALACAK, 0)), 0) FROM "
                                      "carihareket WHERE SIRKOD = ? AND FIRKOD = ? AND FISNO = ? AND "
                                      "ISLEMTURU = ? AND ONAY = 1"),
                       {login_.company, header.num("FIRKOD"), header.num("FISNO"), profile_.movementText})
                .toDouble();
        // With an approved balance of -800 that includes this slip's credit of 300, own is -300
        // and the balance before the slip is -500.
        header.set("ESKIBAKIYE", approved.balance() - own);
    }
    // Worked out on every call, so a reprint after a changed total keeps the old balance but shows
    // a new result: -500 less 300 gives -800. A total of zero or below leaves the balance
    // unchanged.
    header.set("YENIBAKIYE", header.num("ESKIBAKIYE") - (grandTotal > 0 ? grandTotal : 0.0));
}

}  // namespace zitra::orchard
