// The invoicing editors' line grid and the check that the save books only confirmed lines.
#include "invoicing/invoicing_lines.h"

#include "documents/family/member_columns.h"
#include "invoicing/invoicing_editor.h"

namespace zitra::invoicing {

using documents::ColumnPlaces;
using documents::DocRow;
using documents::GridColumn;

namespace {

// The columns a confirmed line must still hold as confirmed: its item and the figures the save books.
constexpr const char* kConfirmedTexts[] = {"MALKODU", "MALADI"};
// Compared as numbers, unlike the texts above. A column in neither list, such as ACIKLAMA, may
// change after confirmation without stopping the save.
constexpr const char* kConfirmedFigures[] = {
    "MIKTAR",     "TUTAR",      "KDVTUT",      "SATIRISKONTOSU", "TOPLAMISKONTOTUTARI",
    "OTVTOPLAMI", "FIYATI",     "DOVIZFIYATI", "ISK1TUTARI",     "ISK2TUTARI",
    "ISK3TUTARI", "ISK4TUTARI", "ISK5TUTARI"};

// Every one of those columns, the texts first.
QStringList confirmedColumns() {
    // The texts must come first: unconfirmedLinesRefusal tells a text from a figure only by its
    // position in this list.
    QStringList columns;
    for (const char* column : kConfirmedTexts) columns << QString::fromLatin1(column);
    for (const char* column : kConfirmedFigures) columns << QString::fromLatin1(column);
    return columns;
}

}  // namespace

// Compares the lines about to be saved with the mirror, row by row and by position, and reports
// the first row that differs. A quantity of 3 on the second line where the mirror has 1 gives a
// refusal for row 1, counted from 0.
std::optional<documents::DocumentEditor::Refusal> unconfirmedLinesRefusal(const std::vector<DocRow>& lines,
                                                                          const std::vector<DocRow>& held,
                                                                          const std::vector<DocRow>& mirror) {
    // The count is taken from the lines the editor holds, not from those passed for saving. A
    // differing count has no single line to blame, so the refusal points at row 0.
    if (held.size() != mirror.size())
        return documents::DocumentEditor::Refusal{QString::fromUtf8(kUnconfirmedLinesRefusal),
                                                  QStringLiteral("MALKODU"), 0};
    constexpr std::size_t kTexts = std::size(kConfirmedTexts);
    // Each side looks up its own positions, so a[c] and b[c] mean the same column even where the
    // two rows hold it in different places.
    ColumnPlaces linePlaces(confirmedColumns()), mirrorPlaces(confirmedColumns());
    // Bounded by both lists, because the count test above did not look at `lines`.
    for (std::size_t i = 0; i < lines.size() && i < mirror.size(); ++i) {
        const DocRow& line = lines[i];
        const DocRow& confirmed = mirror[i];
        const std::vector<int>& a = linePlaces.of(line);
        const std::vector<int>& b = mirrorPlaces.of(confirmed);
        bool same = true;
        // Stops at the first difference. Figures must be exactly equal, with no tolerance for
        // rounding.
        for (std::size_t c = 0; same && c < a.size(); ++c)
            same = c < kTexts ? line.textAt(a[c]) == confirmed.textAt(b[c])
                              : line.numAt(a[c]) == confirmed.numAt(b[c]);
        if (!same)
            return documents::DocumentEditor::Refusal{QString::fromUtf8(kUnconfirmedLineRefusal),
                                                      QStringLiteral("MALKODU"), int(i)};
    }
    return std::nullopt;
}

// Builds the grid from left to right: the item columns, a middle part that differs by editor, the
// first two discounts, the shared discount and total columns, and last the profit columns.
std::vector<GridColumn> invoicingColumns(bool purchaseOrders) {
    std::vector<GridColumn> columns{
        {"MALKODU", "Stok Kodu", false, {}, true},
        {"MALADI", purchaseOrders ? "Stok Adı" : "Stok  Adı"},
        {"KDV", ""},
        {"MIKTAR", "Miktar"},
        {"BIRIMI", purchaseOrders ? "Birimi" : "Birim", true},
        {"FIYATI", "Fiyatı"},
    };
    // Purchase orders show the currency and its price ahead of the amount and have no description
    // among these columns; the other editor puts the amount and description first.
    if (purchaseOrders)
        columns.insert(columns.end(), {{"DOVIZTURU", "Döviz", true},
                                       {"DOVIZFIYATI", "Döv. Fiyatı"},
                                       {"TUTAR", "Tutar"},
                                       {"DOVIZKURU", "Döviz Kuru"}});
    else
        columns.insert(columns.end(), {{"TUTAR", "Tutar"},
                                       {"ACIKLAMA", "Açıklama"},
                                       {"DOVIZTURU", "Döviz", true},
                                       {"DOVIZFIYATI", "Döv. Fiyatı"},
                                       {"DOVIZKURU", "Döviz Kuru"}});
    columns.insert(columns.end(), {{"ISK1", "İsk1 %"},
                                   {"ISK1TUTARI", "İsk 1  Tutarı", true},
                                   {"ISK2", "İsk 2 %"},
                                   {"ISK2TUTARI", "İsk 2   Tutarı", true}});
    columns = documents::followedBy(columns, documents::discountAndTotalColumns());
    // Has to follow the joining above, since the titles changed here belong to columns that come
    // with the shared list. They are found by field name, so a field that is not there is simply
    // passed over.
    for (GridColumn& column : columns) {
        if (column.field == QLatin1String("KDVSIZISKDUSTUTAR"))
            column.title.clear();  // the grid shows the field name
        if (purchaseOrders && column.field == QLatin1String("DOVIZTUTAR"))
            column.title = QStringLiteral("Doviz Tutarı");
    }
    // The profit columns are kept on the lines but never shown.
    for (const auto& [field, title] : {std::pair{"ALISFIYATI", "Alış Fiyatı"}, std::pair{"KAR", ""},
                                       std::pair{"KARORANI", "KAR Oranı %"}}) {
        GridColumn column(QString::fromLatin1(field), QString::fromUtf8(title), true);
        column.startsHidden = true;
        columns.push_back(column);
    }
    return columns;
}

}  // namespace zitra::invoicing
