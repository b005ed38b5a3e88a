#pragma once

#include <QHash>
#include <QVariantMap>
#include <vector>

#include "db/database.h"
#include "documents/family/document_editor.h"
#include "loading/slip_print.h"
#include "loading/slip_rows.h"
#include "loading/slip_store.h"

// Loading slips ("Araç Yükleme Fişi 2' li" / "3' li") as one member of the document family declared twice:
// the header yuklemeana keyed by company and number, the pallet rows yuklemedetay (two or three pallet slots
// a row) numbered by SIRA, the summary per product and packaging yuklemetoplam saved with them. A slip moves
// no stock; its save posts the summary's sale as one "400" debit on the buyer, found by the slip's number,
// and marks the pallets on its rows loaded.
namespace zitra::loading {

inline constexpr double kSlipType = 160;

documents::DocumentProfile slipProfile(int perRow);

class SlipEditor : public documents::DocumentEditor {
  public:
    SlipEditor(db::Database& db, documents::EditorLogin login, int perRow);

    int perRow() const { return perRow_; }
    // The summary (the further line table the save stores with the rows).
    std::vector<documents::DocRow>& summary() { return extraLines(0); }
    const std::vector<documents::DocRow>& summary() const { return extraLines(0); }

    // The stored slip, its rows as the screen shows them: a row without a product in its first two slots is
    // left out (the save takes it off), the others numbered along the rows. A revert goes back to the same.
    bool openExisting(double documentNumber, double account) override;
    void linesRevert() override;
    // The buyer typed: an active account of the company gives its name and currency, and the balance before
    // the slip date stands as the slip's previous balance (PALETDARA) while it holds none.
    AccountEntry accountEnter(double code) override;
    // The rows take entry at any time: the slip asks for its header's fields when it is saved.
    std::optional<Refusal> lineEntryRefusal() const override { return std::nullopt; }
    // A product or packaging code typed into a slot takes its stock card; another item than the slot had
    // clears its crates and weights (a packaging its unit tare and weights). NoCard for a code on no card.
    LineResult lineLookupCode(int row) override;
    LineResult lineLookupCell(int row, const QString& column) override;
    LineResult extraLineCell(std::size_t table, int row, const QString& column) override;

    // The window's commands (slip_member_commands.cpp). What a command tells the user: nothing when it did
    // its work, else its message and the header field to go back to.
    struct Outcome {
        QString message;
        QString field;
        bool done() const { return message.isEmpty() && field.isEmpty(); }
    };
    // Where the calls look for pallets: the buyer's, of the slip's batch, weighed from `from` to the slip
    // date; pallets of this slip still offered.
    PalletSelection selection(const QDate& from) const;
    // "Parti Yükleme Çağır" (the packed pallets of the batch) or "Mobil Yükleme Çağır" (the pallets the
    // mobile loading registered for the slip), laid out perRow to a row.
    Outcome callPallets(bool mobile, const QDate& from);
    // "Yüklemeyi Hesapla": the summary of the batch's weighings (by size when `bySize`), or of the rows for
    // the batch "0".
    void buildSummary(const QDate& from, bool bySize);
    // "." of the three-pallet window: the load cap, then the summary from the rows, net as gross less tare.
    void rebuildFromRows();
    // "Yüklemeyi Tamamla": every summary row priced and the header totalled; the load it comes to.
    AccountTotal complete();
    // The delete is held back by the mobile loading (the current row has no product in its first two slots
    // and more than one mobile pallet of the slip is registered since `from`).
    bool mobileBlocksDelete(int currentRow, const QDate& from) const;
    // A stored row the screen no longer holds goes with the next save.
    void queueRowsNoLongerShown();
    // What the print and the designer hand the slip's template.
    SlipPrint printData(const QDate& from, bool bySize, std::vector<SlipRow> totals) const;
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;
    void saveExtraLine(std::size_t table, documents::DocRow& row,
                       const documents::DocRow& header) const override;
    std::optional<double> ledgerAmount(
        const documents::DocRow& header,
        const std::vector<std::vector<documents::DocRow>>& extra) const override;
    void ledgerColumns(const documents::DocRow& header, QVariantMap& columns) const override;
    std::optional<Refusal> saveSideWrites(const documents::DocRow& header,
                                          const std::vector<documents::DocRow>& lines,
                                          const std::vector<documents::DocRow>& storedLines) override;
    void deleteHook(const documents::DocRow& stored) override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;

  private:
    // The loaded rows as the screen shows them (openExisting, linesRevert).
    void showableRows();
    // The rows as maps and back: a command works on the maps, the editor's lines take what it left.
    std::vector<SlipRow> rowMaps() const;
    void takeRows(const std::vector<SlipRow>& rows);
    void takeSummary(const std::vector<SlipRow>& summary);
    SlipRow newSummaryRow() const;

    int perRow_;
    // The stock cards of the rows' product codes, read once by the save's checks for its later steps.
    mutable QHash<QString, QVariantMap> cards_;
};

}  // namespace zitra::loading
