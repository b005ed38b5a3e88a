/*
 * Runs the touch till's slip by wrapping the keyboard slip's steps: most overrides call the base
 * and then correct or add to what it left. One piece of state, invoiceMode_, is settled when a
 * slip is started or opened and then decides line pricing, the printer and whether VAT totals are
 * kept. The payment lives in the header as typed, cash in Alinan and card in Kalan; the save
 * checks it against the total, then stores the change in FAIZTUT.
 */
#include "documents/touch-retail/touch_retail_editor.h"

#include "documents/family/document_figures.h"
#include "documents/family/line_entry.h"
#include "documents/touch-retail/quick_keys.h"
#include "documents/touch-retail/touch_retail.h"
#include "money/rounding.h"
#include "session/prompter.h"

namespace zitra::documents {

TouchRetailEditor::TouchRetailEditor(db::Database& db, EditorLogin login)
    : RetailSlipEditor(db, touchRetailSlipProfile(), std::move(login)) {}

void TouchRetailEditor::slipNew(bool reserve) {
    // Reset before the base call, so that whatever the base does for the new slip already sees
    // receipt mode.
    invoiceMode_ = false;
    RetailSlipEditor::slipNew(reserve);
}

bool TouchRetailEditor::openExisting(double documentNumber, double account) {
    const bool found = RetailSlipEditor::openExisting(documentNumber, account);
    // Read after the base call, since KDVTUT comes from the slip just opened; when none is found
    // the mode falls back to receipt.
    invoiceMode_ = found && header().num("KDVTUT") > 0;
    return found;
}

QString TouchRetailEditor::printTemplateName(bool text) const {
    return text ? QString() : RetailSlipEditor::printTemplateName(false);
}

QString TouchRetailEditor::printerName() const {
    return invoiceMode_ ? QStringLiteral("FATURA") : QStringLiteral("FIS");
}

DocumentEditor::AccountEntry TouchRetailEditor::accountEnter(double code) {
    // The payment typed so far stays with the slip whoever pays it.
    const QVariant cash = header().value("Alinan");
    const QVariant card = header().value("Kalan");
    AccountEntry entry = DocumentEditor::accountEnter(code);
    // Put back before the found test, so an unknown code costs the cashier no typed payment
    // either.
    header().set("Alinan", cash);
    header().set("Kalan", card);
    if (!entry.found)
        return entry;
    header().set("TIP", isCashAccount(code) ? QStringLiteral("PESIN") : QStringLiteral("VERESIYE"));
    // A balance taken for the customer entered before is his, not this one's: it goes, and this customer's is
    // taken, at the decimals the save keeps it at.
    dropBalancesOfAnotherAccount();
    // A balance still on the slip after the drop is kept; only a zero one is looked up. Cash
    // accounts get none.
    if (!isCashAccount(code) && header().num("ESKIBAKIYE") == 0)
        header().set("ESKIBAKIYE",
                     storedFigure(ledgerBalanceOf(db_, profile_.ledgerTable, login_.company, code),
                                  profile_.figuresAtTwoDecimals));
    return entry;
}

void TouchRetailEditor::applyCampaign(DocRow& line, const Card& card) {
    if (invoiceMode_) {
        const double vat = card.value(QStringLiteral("KDV")).toDouble();
        line.set("KDV", vat);
        // VAT comes off before the base applies the campaign, so the campaign works on the net
        // price: 120 at 20 percent VAT goes in as 100. In receipt mode it stays 120.
        line.set("FIYATI", priceWithoutVat(line.num("FIYATI"), vat));
    } else {
        line.set("KDV", 0.0);
    }
    RetailSlipEditor::applyCampaign(line, card);
}

QStringList TouchRetailEditor::scaleLabelPrefixes() const {
    return {QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("29")};
}

DocumentEditor::LineResult TouchRetailEditor::quickKey(int row, const QString& keyCode) {
    if (row < 0 || row >= int(lines().size()) || !lines()[std::size_t(row)].isEmpty("MALKODU"))
        return LineResult::Untouched;
    const QString item = quickKeyItem(db_, login_.company, keyCode);
    if (item.isEmpty())
        return LineResult::Untouched;
    DocRow& line = lines()[std::size_t(row)];
    // Taken before the lookup, which may write its own quantity into the row.
    const double typed = line.num("MIKTAR");
    line.set("MALKODU", item);
    const LineResult result = lineLookupCode(row);
    if (result != LineResult::Updated) {
        // The row gets its empty code back, so the next key touched can still use it.
        line.set("MALKODU", QVariant());
        return LineResult::Untouched;
    }
    // The quantity typed on the keypad before the touch is what is sold.
    if (typed > 0 && line.num("MIKTAR") != typed) {
        line.set("MIKTAR", typed);
        // The changed quantity goes through its own cell lookup, as if typed, so that what depends
        // on it follows.
        lineLookupCell(row, QStringLiteral("MIKTAR"));
    }
    return result;
}

double TouchRetailEditor::change(double grandTotal) const {
    return changeOf(double((long double)(header().num("Alinan")) + header().num("Kalan")), grandTotal);
}

void TouchRetailEditor::linesClear() {
    // Runs from the last row up, so a removal does not shift the rows still to be visited. A
    // stored line is copied to the deletions before removeLine, because `line` refers into the
    // list.
    for (int row = int(lines().size()) - 1; row >= 0; --row) {
        const DocRow& line = lines()[std::size_t(row)];
        for (const DocRow& stored : loadedLines())
            if (stored.num("SIRA") == line.num("SIRA") && !stored.isEmpty("MALKODUTEMP")) {
                queuedDeletions().push_back(line);
                break;
            }
        removeLine(row);
    }
    markChanged();
}

std::optional<DocumentEditor::Refusal> TouchRetailEditor::saveRefusal(const std::vector<DocRow>&) const {
    const double total = totalsCalc().grandTotal;
    if (total <= 0)
        return Refusal{QStringLiteral("Fiş Tutarı Yok Geçersiz Kayıt"), QStringLiteral("MALKODU"), 0};
    if (till_.tenderedCheck && header().text("TIP").trimmed() == QLatin1String("PESIN")) {
        const double cash = header().num("Alinan");
        const double card = header().num("Kalan");
        // Nothing typed: the cashier is sent to the cash field without a word.
        if (cash == 0 && card == 0)
            return Refusal{{}, QStringLiteral("Alinan")};
        // Exact payment passes: 40 cash and 20 card cover 60.00 but not 60.01.
        if (total > double((long double)(cash) + card))
            return Refusal{QStringLiteral("Alınan Para Fiş Toplamından Küçük"), QStringLiteral("Alinan")};
    }
    return std::nullopt;
}

void TouchRetailEditor::saveHeader(DocRow& header, const DocRow& before, int lineCount) const {
    RetailSlipEditor::saveHeader(header, before, lineCount);
    // The payment is read from `before`, the total from the header the base has just filled: 100
    // cash, no card and a total of 87.35 store 12.65 as change.
    const double card = before.num("Kalan");
    header.set("Kalan", card);
    header.set("FAIZTUT", money::roundHalfAwayFromZero(
                              double((long double)(before.num("Alinan")) + card - header.num("GENTUT")), 2));
    QString kind = isCashAccount(header.num("FIRKOD")) ? QStringLiteral("PESIN") : QStringLiteral("VERESIYE");
    // Any card amount outranks the account, so a credit customer's slip paid partly by card is
    // also stored as KREDI KARTI.
    if (card > 0)
        kind = QStringLiteral("KREDI KARTI");
    header.set("TIP", kind);
    header.set("Bankakodu", double(lineCount));
    // The VAT breakdown belongs to an invoice; a receipt keeps none.
    if (!invoiceMode_)
        for (int n = 1; n <= 5; ++n) {
            header.set(QStringLiteral("KDV%1").arg(n), 0.0);
            header.set(QStringLiteral("KDV%1TOP").arg(n), 0.0);
            header.set(QStringLiteral("KDV%1KDVSIZMATRAH").arg(n), 0.0);
        }
    // Comes last, so nothing above overwrites what it keeps.
    keepStoredPayment(header, before);
}

void TouchRetailEditor::printBalances(DocRow& header, double grandTotal) const {
    RetailSlipEditor::printBalances(header, grandTotal);
    // `this->` is needed because the parameter hides the header() method; the card amount comes
    // from the open slip.
    header.set("Kalan", this->header().num("Kalan"));
    header.set("FAIZTUT", change(grandTotal));
}

CommandResult linesClearCommand(TouchRetailEditor& editor, const CommandServices& services) {
    if (editor.login().role != QLatin1String("S"))
        return CommandResult::refused(QStringLiteral(" Yetkiniz Yok"));
    // Refusals without a message are silent: the form warns only when there is text, so a missing
    // number or a declined question just leaves the lines standing.
    if (editor.header().isEmpty("FATNO"))
        return CommandResult::refused({}, QStringLiteral("FATNO"));
    if (!services.prompter.confirm(QStringLiteral("Yaptığınız değişlikliklerden Vazgeçmek İstiyormusunuz  ?"),
                                   QString::fromLatin1(kAttentionTitle)))
        return CommandResult::refused({});
    editor.linesClear();
    return {};
}

}  // namespace zitra::documents
