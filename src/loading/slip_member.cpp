#include "loading/slip_member.h"

#include "loading/loading_documents.h"
#include "loading/pallet_markers.h"
#include "loading/slip_form.h"
#include "loading/slip_form_parts.h"
#include "loading/slip_rows.h"
#include "loading/slip_store.h"
#include "text/source_text.h"

namespace zitra::loading {

using documents::DocRow;
using documents::EditorCommand;
using text::s;

namespace {

// The header's copies every pallet row carries: the row's column and the header's.
constexpr std::pair<const char*, const char*> kRowCopies[] = {{"TARIH", "TARIH"},
                                                              {"ALICIFIRKOD", "FIRKOD"},
                                                              {"ALICIFIRMAADI", "FIRMAADI"},
                                                              {"ALT_ALICIFIRKOD", "AFIRKOD"},
                                                              {"ALT_ALICIFIRMAADI", "AFIRMAADI"},
                                                              {"PARTINO", "PARTINO"},
                                                              {"SOFOR", "SOFOR"}};

// The slip's figures as the summary rows hold them, priced.
std::vector<SlipRow> pricedSummary(const std::vector<DocRow>& rows) {
    std::vector<SlipRow> summary;
    summary.reserve(rows.size());
    for (const DocRow& row : rows) {
        SlipRow entry = row.toMap();
        priceSummaryRow(entry);
        summary.push_back(std::move(entry));
    }
    return summary;
}

}  // namespace

documents::DocumentProfile slipProfile(int perRow) {
    using namespace documents;
    DocumentProfile p;
    p.type = kSlipType;
    p.tables.header = s(kHeaderTable);
    p.tables.lines = s(kRowsTable);
    p.tables.typeColumn.clear();
    p.tables.lineNumberColumn = QStringLiteral("SIRA");
    p.tables.extraLines = {{s(kSummaryTable), QStringLiteral("SIRA")}};
    const bool three = perRow == 3;
    p.className = s(three ? kThreePalletSlipClass : kTwoPalletSlipClass);
    p.opening = session::Opening::Maximised;
    p.caption = three ? QStringLiteral("Araç Yükleme Fişi 3' li") : QStringLiteral("Araç Yükleme Fişi 2' li");
    p.printTemplate = three ? QStringLiteral("yukleme2.prt") : QStringLiteral("yukleme.prt");
    p.documentWord = QStringLiteral("Fiş");
    // A slip has no printed number of its own: its number is the one it is known by.
    p.printedNumber = PrintedNumberProposal::SameAsNumber;
    p.printedNumberColumn = QStringLiteral("FISNO");
    p.dateColumn = QStringLiteral("TARIH");
    p.savesOnDateColumn = true;
    // FIRKODTEMP holds the buyer the last save posted to: 0 on a header no save wrote, which the close
    // removes.
    p.savedMarker = QStringLiteral("FIRKODTEMP");
    p.writesPresentColumnsOnly = true;
    p.keepsHeaderAccountTexts = true;
    // The window writes the header itself when the buyer box is left, while no save wrote it.
    p.reservation = HeaderReservation::Never;
    declareLoadingDocument(p);
    // The one posting: the sale, a debit on the buyer, found by the slip's number.
    p.movementText = s(kSaleMovement);
    p.ledgerDebit = true;
    p.ledger = LedgerPolicy::OneRowFoundByDocumentText;
    p.quantityColumn = QStringLiteral("NETMIKTAR");
    p.lineEndColumn = slotColumn(QStringLiteral("NETMIKTAR"), perRow - 1);
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"TARIH", "Tarihi", K::Date},
        {"PARTINO", "Parti No"},
        {"IRSALIYENO", "İrsaliye No"},
        {"FIRKOD", "Alıcı Kodu"},
        {"FIRMAADI", "Alıcı Ünvanı"},
        {"NAKLIYECI", "Nakliyeci"},
        {"PLAKA", "Araç Plakası"},
        {"SOFOR", "Şoför Adı"},
        {"SOFORTELEFON", "Telefon No"},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"AFIRKOD", "Alıcı Kodu"},
        {"AFIRMAADI", "Alıcı Ünvanı"},
        {"ACIKLAMA", "Navlon Bedeli"},
    };
    // Enter and Down lead to the next field, Up to the one before; the telephone leads into the rows. The
    // account codes take digits only: the window refuses anything else as the box is left.
    const QStringList chain{"TARIH",     "PARTINO", "IRSALIYENO", "FIRKOD",      "FIRMAADI",
                            "NAKLIYECI", "PLAKA",   "SOFOR",      "SOFORTELEFON"};
    for (HeaderField& field : p.headerFields) {
        field.navyFocus = field.kind != K::Date;
        if (field.column == QLatin1String("FIRKOD") || field.column == QLatin1String("AFIRKOD"))
            field.hint = QStringLiteral("[F11 ] Cari Listesi");
        const qsizetype at = chain.indexOf(field.column);
        if (at < 0)
            continue;
        const QString next = at + 1 < chain.size() ? chain[at + 1] : QString::fromLatin1(kToGrid);
        field.keys = {next, at > 0 ? chain[at - 1] : QString(), next};
    }
    // The pallet slots and the summary as the slip's screen shows them, the summary under the rows.
    p.gridColumns = slip_form::gridColumnsOf(slip_form::palletColumns(perRow));
    ExtraLineGrid summaryGrid{s(kSummaryTable),
                              QStringLiteral("cxGrid1"),
                              {},
                              slip_form::gridColumnsOf(slip_form::summaryColumns())};
    summaryGrid.besideLines = true;
    p.extraGrids = {std::move(summaryGrid)};
    // The calls and the summary's commands are the window's buttons; the three-pallet window rebuilds the
    // summary from its rows with ".".
    std::vector<EditorAction> own = {{EditorCommand::BatchCall, "Parti Yükleme Çağır", {}, true, false},
                                     {EditorCommand::MobileCall, "Mobil Yükleme Çağır", {}, true, false},
                                     {EditorCommand::Compute, "Yüklemeyi Hesapla", {}, true, false},
                                     {EditorCommand::Complete, "Yüklemeyi Tamamla", {}, true, false}};
    if (three)
        own.push_back({EditorCommand::Rebuild, "."});
    for (const EditorAction& action : own) p.memberCommands.push_back(action.command);
    p.actions = loadingActions(std::move(own));
    // Closing asks nothing: a slip is stored by "Kaydet" alone, and a header no save stored goes with the
    // window.
    p.closeAsks = documents::CloseQuestion::None;
    return p;
}

SlipEditor::SlipEditor(db::Database& db, documents::EditorLogin login, int perRow)
    : DocumentEditor(db, slipProfile(perRow), std::move(login)), perRow_(perRow) {}

void SlipEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("GUMRUKFIRKOD", double(perRow_));
}

bool SlipEditor::openExisting(double documentNumber, double account) {
    if (!DocumentEditor::openExisting(documentNumber, account))
        return false;
    showableRows();
    return true;
}

void SlipEditor::linesRevert() {
    DocumentEditor::linesRevert();
    showableRows();
}

void SlipEditor::showableRows() {
    for (int row = int(lines().size()) - 1; row >= 0; --row) {
        const DocRow& line = lines()[std::size_t(row)];
        if (line.text("MALKODU").isEmpty() && line.text("MALKODU_1").isEmpty())
            removeLine(row);
    }
    // The pallets numbered along the rows; a slot without a product has no number.
    std::vector<SlipRow> rows = rowMaps();
    numberRows(rows, perRow_);
    for (SlipRow& row : rows)
        for (int slot = 0; slot < perRow_; ++slot)
            if (text(row, slotColumn(QStringLiteral("MALKODU"), slot)).trimmed().isEmpty())
                row.insert(slotColumn(QStringLiteral("PALETNO"), slot), QVariant());
    for (std::size_t row = 0; row < rows.size(); ++row) {
        lines()[row].copyFrom(rows[row]);
        mirrorLineSync(int(row));
    }
}

SlipEditor::AccountEntry SlipEditor::accountEnter(double code) {
    AccountEntry entry;
    const auto account = activeAccount(database(), login().company, code);
    if (!account)
        return entry;
    entry.found = true;
    DocRow& h = header();
    h.set("FIRKOD", code);
    h.set("FIRMAADI", account->value(QStringLiteral("FIRMAADI")).toString().left(100));
    h.set("DOVIZTURU", account->value(QStringLiteral("DOVIZCINSI")));
    if (h.num("PALETDARA") == 0)
        h.set("PALETDARA",
              previousBalance(database(), login().company, code, h.value("TARIH").toDate()).balance());
    markChanged();
    return entry;
}

SlipEditor::LineResult SlipEditor::lineLookupCode(int row) {
    return lineLookupCell(row, QStringLiteral("MALKODU"));
}

SlipEditor::LineResult SlipEditor::lineLookupCell(int row, const QString& column) {
    if (row < 0 || std::size_t(row) >= lines().size())
        return LineResult::Unchanged;
    DocRow& line = lines()[std::size_t(row)];
    const bool product = column.startsWith(QLatin1String("MALKODU"));
    const bool packaging = column.startsWith(QLatin1String("AMBKODU"));
    const QString code = line.text(column).trimmed();
    if ((product || packaging) && !code.isEmpty()) {
        const std::optional<QVariantMap> card = stockCard(database(), login().company, code);
        if (!card)
            return LineResult::NoCard;
        const int slot = column.endsWith(QLatin1String("_2"))   ? 2
                         : column.endsWith(QLatin1String("_1")) ? 1
                                                                : 0;
        const auto col = [slot](const char* base) { return slotColumn(s(base), slot); };
        const QString name = card->value(QStringLiteral("ADI")).toString();
        if (product) {
            if (line.text(col("MALADI")) != name)
                for (const char* c : {"PARCASAYISI", "BURUTMIKTAR", "DARAMIKTARI", "NETMIKTAR"})
                    line.set(col(c), 0.0);
            line.set(col("MALADI"), name);
            line.set(col("STOKGRUP"), card->value(QStringLiteral("GRUPKODU")));
            line.set(col("STOKGRUP1"), card->value(QStringLiteral("GRUPKODU1")));
            line.set(col("STOKGRUP2"), card->value(QStringLiteral("GRUPKODU2")));
        } else {
            if (line.text(col("AMBADI")) != name)
                for (const char* c : {"AMBBIRIMDARA", "DARAMIKTARI", "NETMIKTAR"}) line.set(col(c), 0.0);
            line.set(col("AMBADI"), name);
            line.set(col("AMBBIRIMDARA"), card->value(QStringLiteral("NETAGIRLIK")));
        }
    }
    const bool changed = !(line == mirror()[std::size_t(row)]);
    if (changed)
        markChanged();
    mirrorLineSync(row);
    return changed ? LineResult::Updated : LineResult::Unchanged;
}

SlipEditor::LineResult SlipEditor::extraLineCell(std::size_t table, int row, const QString& column) {
    if (table != 0 || row < 0 || std::size_t(row) >= summary().size())
        return LineResult::Unchanged;
    if (column != QLatin1String("SATISFIYATI") && column != QLatin1String("ORAN") &&
        column != QLatin1String("NETMIKTAR"))
        return LineResult::Unchanged;
    // A price, a discount rate or a net typed prices the row at once.
    DocRow& entry = summary()[std::size_t(row)];
    SlipRow priced = entry.toMap();
    priceSummaryRow(priced);
    entry.copyFrom(priced);
    markChanged();
    return LineResult::Updated;
}

std::optional<SlipEditor::Refusal> SlipEditor::saveRefusal(const std::vector<DocRow>& lines) const {
    static const std::pair<const char*, const char*> required[] = {
        {"PARTINO", "Parti No Belirtmediniz"},
        {"NAKLIYECI", "Nakliyeci Bilgisi Girmediniz"},
        {"PLAKA", "Araç Plakası Girmediniz"},
        {"SOFOR", "Soför Adı Girmediniz"},
        {"SOFORTELEFON", "Soför Telefonu Girmediniz"}};
    for (const auto& [column, message] : required)
        if (header().text(s(column)).trimmed().isEmpty())
            return Refusal{QString::fromUtf8(message), s(column)};
    // Every product code of the rows is read in one statement, however many pallets the slip holds.
    QStringList codes;
    for (const DocRow& line : lines)
        for (int slot = 0; slot < kMaxSlots; ++slot) {
            const QString code = line.text(slotColumn(QStringLiteral("MALKODU"), slot)).trimmed();
            if (!code.isEmpty() && !codes.contains(code))
                codes << code;
        }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const QString code = lines[i].text(QStringLiteral("MALKODU")).trimmed();
        if (code.isEmpty() || code == QLatin1String("0"))
            return Refusal{QStringLiteral("Stok Belirtmediniz"), QStringLiteral("MALKODU"), int(i)};
    }
    cards_ = stockCards(database(), login().company, codes);
    return std::nullopt;
}

void SlipEditor::saveLine(DocRow& line, const DocRow& header) const {
    for (const auto& [target, source] : kRowCopies) line.set(s(target), header.value(s(source)));
    // Every slot takes its card, whatever the window shows: a slot of an unknown code is emptied. A
    // three-pallet slip saved from the two-pallet window keeps its third slots.
    for (int slot = 0; slot < kMaxSlots; ++slot) {
        const auto col = [slot](const char* base) { return slotColumn(s(base), slot); };
        const QString code = line.text(col("MALKODU")).trimmed();
        const QVariantMap card = code.isEmpty() ? QVariantMap{} : cards_.value(code);
        if (slot > 0 && code.isEmpty())
            continue;
        line.set(col("MALKODU"), card.value(QStringLiteral("KODU")));
        line.set(col("MALADI"), card.value(QStringLiteral("ADI")));
        line.set(col("STOKGRUP"), card.value(QStringLiteral("GRUPKODU")));
        line.set(col("STOKGRUP1"), card.value(QStringLiteral("GRUPKODU1")));
        line.set(col("STOKGRUP2"), card.value(QStringLiteral("GRUPKODU2")));
    }
}

void SlipEditor::saveExtraLine(std::size_t table, DocRow& row, const DocRow& header) const {
    if (table != 0)
        return;
    SlipRow priced = row.toMap();
    priceSummaryRow(priced);
    row.copyFrom(priced);
    for (const auto& [target, source] :
         std::initializer_list<std::pair<const char*, const char*>>{{"TARIH", "TARIH"},
                                                                    {"PARTINO", "PARTINO"},
                                                                    {"ALICIFIRKOD", "FIRKOD"},
                                                                    {"ALT_ALICIFIRKOD", "AFIRKOD"}})
        row.set(s(target), header.value(s(source)));
}

void SlipEditor::saveHeader(DocRow& header, const DocRow& before, int lineCount) const {
    DocumentEditor::saveHeader(header, before, lineCount);
    header.set("GUMRUKFIRKOD", double(perRow_));
    // The totals come from the summary as the save prices it.
    SlipRow totals = header.toMap();
    totalHeader(totals, pricedSummary(summary()));
    header.copyFrom(totals);
    header.set("FIRMAADITEMP", header.value("FIRMAADI"));
    // The user who wrote the slip first stays; the one saving is its last writer.
    if (!before.isEmpty("KKULLANICI"))
        header.set("KKULLANICI", before.value("KKULLANICI"));
    header.set("DKULLANICI", login().userName);
}

std::optional<double> SlipEditor::ledgerAmount(const DocRow&,
                                               const std::vector<std::vector<DocRow>>& extra) const {
    double amount = 0;
    for (const DocRow& row : extra.at(0)) amount += row.num("SATISTUTARI");
    return amount;
}

void SlipEditor::ledgerColumns(const DocRow& header, QVariantMap& columns) const {
    columns.insert(QStringLiteral("FIRMAADI"), header.text("FIRMAADI").left(50));
    columns.insert(QStringLiteral("AFIRKOD"), header.value("AFIRKOD"));
    columns.insert(QStringLiteral("AFIRMAADI"), header.text("AFIRMAADI").left(100));
    columns.insert(QStringLiteral("PARTINO"), header.value("PARTINO"));
    columns.insert(QStringLiteral("VADETARIHI"), header.value("TARIH"));
    columns.insert(
        QStringLiteral("ACIKLAMA"),
        (header.text("ACIKLAMA") + QStringLiteral("Parti No:=") + header.text("PARTINO")).left(50));
    columns.insert(QStringLiteral("USER"), login().userCode);
    columns.insert(QStringLiteral("SATICIKODU"), 0.0);
    columns.insert(QStringLiteral("MERKEZHESAP"), 0.0);
}

std::optional<SlipEditor::Refusal> SlipEditor::saveSideWrites(const DocRow& header,
                                                              const std::vector<DocRow>&,
                                                              const std::vector<DocRow>&) {
    // The pallets of every row the slip now stores, in every slot, whatever the window shows: the markers
    // follow the stored rows exactly.
    const std::vector<SlipRow> rows = database().rows(
        QStringLiteral("SELECT BARKOD, BARKOD_1, BARKOD_2 FROM yuklemedetay WHERE SIRKOD = ? AND FISNO = ? "
                       "ORDER BY SIRA"),
        {header.value("SIRKOD"), header.value("FISNO")});
    if (auto taken = markPallets(database(), header.text("SIRKOD"), header.num("FISNO"),
                                 header.value("TARIH").toDate(), rowBarcodes(rows, kMaxSlots)))
        return Refusal{*taken, QStringLiteral("MALKODU")};
    return std::nullopt;
}

void SlipEditor::deleteHook(const DocRow& stored) {
    const QVariant company = stored.value("SIRKOD");
    const double number = stored.num("FISNO");
    database().exec(QStringLiteral("DELETE FROM yuklenenpaletler WHERE SIRKOD = ? AND FISNO = ?"),
                    {company, number});
    unmarkPallets(database(), company.toString(), number);
}

}  // namespace zitra::loading
