// The loading slip's commands on the slip the editor holds: the pallet calls, the summary, its pricing, the
// mobile loading's hold on the delete and what the print reads.
#include <QSet>

#include "loading/slip_document.h"
#include "loading/slip_member.h"
#include "text/source_text.h"

namespace zitra::loading {

using documents::DocRow;
using text::s;

// Copies of the lines, so work on the returned maps reaches the editor only when takeRows writes
// them back.
std::vector<SlipRow> SlipEditor::rowMaps() const {
    std::vector<SlipRow> rows;
    rows.reserve(lines().size());
    for (const DocRow& line : lines()) rows.push_back(line.toMap());
    return rows;
}

// Makes the editor's lines match the maps by position. The line count is levelled first, dropping
// or adding lines at the end, so that every index in the copy loop exists and the lines before the
// cut keep their places.
void SlipEditor::takeRows(const std::vector<SlipRow>& rows) {
    while (lines().size() > rows.size()) removeLine(int(lines().size()) - 1);
    while (lines().size() < rows.size()) appendLine();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        lines()[row].copyFrom(rows[row]);
        mirrorLineSync(int(row));
    }
    markChanged();
}

// The defaults each summary row starts from, whichever way the summary is built. The slip's FIRKOD
// and AFIRKOD go in under the buyer columns ALICIFIRKOD and ALT_ALICIFIRKOD.
SlipRow SlipEditor::newSummaryRow() const {
    const DocRow& h = header();
    return {{"SIRKOD", login().company},        {"TARIH", h.value("TARIH")},
            {"FISNO", h.value("FISNO")},        {"PARTINO", h.value("PARTINO")},
            {"ALICIFIRKOD", h.value("FIRKOD")}, {"ALT_ALICIFIRKOD", h.value("AFIRKOD")},
            {"DOVIZTURU", h.value("DOVIZTURU")}};
}

void SlipEditor::takeSummary(const std::vector<SlipRow>& summary) {
    std::vector<DocRow> rows;
    rows.reserve(summary.size());
    for (const SlipRow& values : summary) {
        DocRow entry = newExtraLine(0);
        entry.copyFrom(values);
        // Numbered from 1 in the order given, and set after copyFrom so that a SIRA among the
        // copied values cannot stand.
        entry.set("SIRA", double(rows.size() + 1));
        rows.push_back(std::move(entry));
    }
    // The parameter hides the method of the same name, hence this->. The old summary is replaced
    // whole, so nothing set on its rows carries over.
    this->summary() = std::move(rows);
    markChanged();
}

// The batch is trimmed here because the callers compare it with an empty text and with "0".
PalletSelection SlipEditor::selection(const QDate& from) const {
    const DocRow& h = header();
    return {login().company,           h.num("FIRKOD"), h.text("PARTINO").trimmed(), from,
            h.value("TARIH").toDate(), h.num("FISNO")};
}

// Checks the buyer first, then the batch, then the rows already on screen, and queries only when
// all three pass. An empty outcome means either that the pallets were laid out or that there was
// no batch to call. The second text of the first refusal names the header field at fault.
SlipEditor::Outcome SlipEditor::callPallets(bool mobile, const QDate& from) {
    if (header().isEmpty("FIRKOD") || header().num("FIRKOD") == 0)
        return {QStringLiteral("Alıcı Cari Kodu Seçiniz "), QStringLiteral("FIRKOD")};
    const PalletSelection where = selection(from);
    if (!mobile && (where.batch.isEmpty() || where.batch == QLatin1String("0")))
        return {};
    // A single line is let through because layOutPallets reuses it as the first row.
    if (lines().size() >= 2)
        return {QStringLiteral("Ekranda Yükleme İşlemi var ")};
    const std::vector<QVariantMap> pallets =
        mobile ? mobilePallets(database(), where) : batchPallets(database(), where);
    if (pallets.empty())
        return {mobile || perRow_ != 3 ? s("Yükleme  Bulunamadı")
                                       : s("Parti Numarasına Bağlı Tartım Fişleri Bulunamadı")};
    // Seven pallets at three a row give rows of 3, 3 and 1; the two unused slots of the last row
    // end without a number when they hold no product.
    std::vector<SlipRow> rows = rowMaps();
    layOutPallets(rows, pallets, perRow_, [] { return SlipRow{}; });
    takeRows(rows);
    return {};
}

void SlipEditor::buildSummary(const QDate& from, bool bySize) {
    const PalletSelection where = selection(from);
    std::vector<SlipRow> summary;
    // Batch "0" has no stored batch to sum, so the summary then comes from the rows on screen; an
    // empty batch still goes to the query.
    if (where.batch != QLatin1String("0")) {
        for (const SlipRow& entry : batchSummary(database(), where, bySize)) {
            SlipRow row = newSummaryRow();
            // insert replaces the value of an existing key, so the query's values win over the
            // defaults.
            for (auto it = entry.cbegin(); it != entry.cend(); ++it) row.insert(it.key(), it.value());
            if (!text(row, "MALADI").isEmpty())
                summary.push_back(std::move(row));
        }
    } else {
        summary = summaryFromRows(rowMaps(), perRow_, false, [this] { return newSummaryRow(); });
    }
    takeSummary(summary);
}

void SlipEditor::rebuildFromRows() {
    // The load cap comes first, so the summary never counts the pallet it takes off.
    std::vector<SlipRow> rows = rowMaps();
    // Written back only when the cap changed something; otherwise the lines on screen are left
    // alone.
    if (applyLoadCap(rows))
        takeRows(rows);
    takeSummary(summaryFromRows(rows, perRow_, true, [this] { return newSummaryRow(); }));
}

// Prices each summary row, then sums the rows into the header, then returns the load total. The
// order matters: the header's SATISTUTARI is the sum of the amounts priced in the first loop, and
// loadTotal reads it from the header totals.
AccountTotal SlipEditor::complete() {
    for (DocRow& entry : summary()) {
        SlipRow priced = entry.toMap();
        priceSummaryRow(priced);
        entry.copyFrom(priced);
    }
    std::vector<SlipRow> priced;
    for (const DocRow& entry : summary()) priced.push_back(entry.toMap());
    SlipRow totals = header().toMap();
    totalHeader(totals, priced);
    header().copyFrom(totals);
    return loadTotal(totals);
}

bool SlipEditor::mobileBlocksDelete(int currentRow, const QDate& from) const {
    SlipDocument slip;
    slip.header = header().toMap();
    slip.rows = rowMaps();
    slip.perRow = perRow_;
    slip.currentRow = currentRow;
    return mobileLoadingBlocksDelete(database(), slip, from);
}

// Queues the loaded lines that are neither shown nor already queued, matched by SIRA. With 1, 2
// and 3 loaded, 1 shown and 2 queued, only 3 is added, and a second call adds nothing.
void SlipEditor::queueRowsNoLongerShown() {
    const QString sira = QStringLiteral("SIRA");
    QSet<double> kept;
    for (const DocRow& line : lines()) kept.insert(line.num(sira));
    for (const DocRow& line : queuedDeletions()) kept.insert(line.num(sira));
    for (const DocRow& line : loadedLines())
        if (!kept.contains(line.num(sira)))
            queuedDeletions().push_back(line);
}

SlipPrint SlipEditor::printData(const QDate& from, bool bySize, std::vector<SlipRow> totals) const {
    const PalletSelection batch = selection(from);
    SlipPrint print;
    print.header = header().toMap();
    print.rows = rowMaps();
    for (const DocRow& entry : summary()) print.summary.push_back(entry.toMap());
    print.totals = std::move(totals);
    print.pallets = palletTypes(database(), batch);
    // Reads the pallets and the summary, so both must be filled before it.
    print.packaging = packagingList(print.pallets, print.summary);
    // Queried afresh, while print.summary is what the editor holds, so the two can differ.
    print.batch = batchSummary(database(), batch, bySize);
    print.collections = collectionLines(database(), login().company, header().num("FIRKOD"),
                                        header().value("TARIH").toDate());
    return print;
}

}  // namespace zitra::loading
