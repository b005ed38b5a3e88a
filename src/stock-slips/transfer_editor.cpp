#include "stock-slips/transfer_editor.h"

#include "documents/family/document_store.h"
#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"

namespace zitra::stock_slips {

using documents::DocRow;

TransferEditor::TransferEditor(db::Database& db, TransferScreen screen, documents::EditorLogin login)
    : DocumentEditor(db, transferProfile(screen), std::move(login)), screen_(screen) {
    headerDefaults(header());
}

void TransferEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    // A transfer is in the local currency at rate 1; the editors offer no other.
    header.set("DOVIZTURU", login_.localCurrency);
    header.set("DOVIZKUR", 1.0);
    header.set("GIRISDEPOKODU", 0.0);
    header.set("FIRKOD", 0.0);
}

void TransferEditor::slipNew(bool reserve) {
    DocumentEditor::slipNew(reserve);
    header().set("IRSTAR", header().value("FISTAR"));
    proposed_ = header().num("FATNO");
    currentNumber_ = proposed_;
}

bool TransferEditor::openExisting(double documentNumber, double) {
    // A transfer names no account: any stored header of the number is the slip.
    const bool loaded = DocumentEditor::openExisting(documentNumber, 0);
    if (loaded)
        currentNumber_ = header().num("FATNO");
    return loaded;
}

bool TransferEditor::openByPrintedNumber(double printedNumber) {
    const bool loaded = DocumentEditor::openByPrintedNumber(printedNumber);
    currentNumber_ = printedNumber;
    return loaded;
}

double TransferEditor::freshProposal(double held) const {
    // Asked only for a header no row stands for yet: any stored header of the number took it.
    if (held != proposed_ ||
        !documents::printedNumberTaken(db_, profile_.tables, login_.company, profile_.type, held, -1))
        return held;
    return documents::proposedPrintedNumber(db_, profile_.tables, login_.company, profile_.type,
                                            profile_.printedNumber);
}

void TransferEditor::headerUpsert() {
    // The branch transfer's header reaches the table only through its save.
    // A stored slip's header is the save's to write: written here, over a row another window saved since,
    // it would undo that save.
    if (documents::neverReserved(profile_.reservation) || isLoaded())
        return;
    if (header().isEmpty("FATNO"))
        header().set("FATNO", currentNumber_);
    // Another window that opened with the same proposal and wrote its header first has the number: this one
    // takes the next, as its internal number does.
    if (!holdsRow()) {
        const double number = freshProposal(header().num("FATNO"));
        if (number != header().num("FATNO")) {
            header().set("FATNO", number);
            proposed_ = number;
        }
        currentNumber_ = number;
    }
    DocumentEditor::headerUpsert();
}

std::optional<TransferEditor::Refusal> TransferEditor::lineEntryRefusal() const {
    if (auto refusal = warehouseRefusal())
        return refusal;
    return DocumentEditor::lineEntryRefusal();
}

void TransferEditor::saveHeader(DocRow& header, const DocRow&, int) const {
    if (screen_ != TransferScreen::Branch)
        return;
    if (header.num("Kalan") == 0)
        header.set("Kalan", 3.0);
    // Written only by this save: the proposal another window saved meanwhile goes to the next number.
    if (!isLoaded())
        header.set("FATNO", freshProposal(header.num("FATNO")));
}

void TransferEditor::saveLine(DocRow& line, const DocRow& header) const {
    if (screen_ == TransferScreen::Warehouse) {
        line.set("TIP", QString::fromLatin1(documents::kGoodsLine));
    } else {
        // Every line of a branch transfer carries the slip's description and its cancel mark.
        line.set("ACIKLAMA", header.value("ACIKLAMA"));
        line.set("IPTAL", header.value("IPTAL"));
    }
}

void TransferEditor::printBalances(DocRow&, double) const {
    // A transfer has no account whose balance a print could show; `Kalan` keeps its lock state.
}

std::vector<std::pair<QString, QVariantMap>> TransferEditor::printTables() const {
    const auto warehouseName = [this](const char* column) {
        return db_
            .scalar(QStringLiteral("SELECT ADI FROM ambar WHERE SIRKOD = ? AND KODU = ?"),
                    {login_.company, header().num(column)})
            .toString();
    };
    return {
        {QStringLiteral("depolar"),
         {{QStringLiteral("CIKISDEPO"), warehouseName("DEPOKODU")},
          {QStringLiteral("GIRISDEPO"), warehouseName("GIRISDEPOKODU")}}},
        {QStringLiteral("firmabakiyetoplami"), {{QStringLiteral("Bakiyetoplami"), header().num("GENTUT")}}}};
}

std::optional<documents::Card> TransferEditor::findCard(const DocRow& line) const {
    const QString typed = line.text("MALKODU");
    // The warehouse transfer also finds a card by any of its barcodes, the branch transfer by its code only.
    if (screen_ == TransferScreen::Warehouse)
        return documents::findStockCard(db_, login_.company, typed);
    const auto rows = db_.rows(QStringLiteral("SELECT * FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"),
                               {login_.company, typed});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace zitra::stock_slips
