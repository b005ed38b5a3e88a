// The invoicing editors' line grid and the check that the save books only confirmed lines.
#include "invoicing/invoicing_lines.h"

#include "documents/family/member_columns.h"
#include "invoicing/invoicing_editor.h"

namespace zitra::invoicing {

using documents::DocRow;
using documents::GridColumn;

namespace {

// The columns a confirmed line must still hold as confirmed: its item and the figures the save books.
constexpr const char* kConfirmedTexts[] = {"MALKODU", "MALADI"};
constexpr const char* kConfirmedFigures[] = {
    "MIKTAR",     "TUTAR",      "KDVTUT",      "SATIRISKONTOSU", "TOPLAMISKONTOTUTARI",
    "OTVTOPLAMI", "FIYATI",     "DOVIZFIYATI", "ISK1TUTARI",     "ISK2TUTARI",
    "ISK3TUTARI", "ISK4TUTARI", "ISK5TUTARI"};

// Those columns' places in a row's layout (-1 where it has none), found once for all the rows of a layout.
struct ConfirmedPlaces {
    std::shared_ptr<const documents::RowLayout> layout;
    bool found = false;
    std::vector<int> texts, figures;

    const ConfirmedPlaces& of(const DocRow& row) {
        if (found && row.layoutPtr() == layout)
            return *this;
        found = true;
        layout = row.layoutPtr();
        const auto place = [this](const char* column) {
            return layout ? layout->indexOf(QString::fromLatin1(column)) : -1;
        };
        texts.clear();
        figures.clear();
        for (const char* column : kConfirmedTexts) texts.push_back(place(column));
        for (const char* column : kConfirmedFigures) figures.push_back(place(column));
        return *this;
    }
};

// What DocRow::text and DocRow::num give for the column at `place`.
QString textAt(const DocRow& row, int place) {
    return place < 0 ? QString() : row.at(place).toString();
}

double numAt(const DocRow& row, int place) {
    return place < 0 ? 0.0 : row.at(place).toDouble();
}

}  // namespace

std::optional<documents::DocumentEditor::Refusal> unconfirmedLinesRefusal(const std::vector<DocRow>& lines,
                                                                          const std::vector<DocRow>& held,
                                                                          const std::vector<DocRow>& mirror) {
    if (held.size() != mirror.size())
        return documents::DocumentEditor::Refusal{QString::fromUtf8(kUnconfirmedLinesRefusal),
                                                  QStringLiteral("MALKODU"), 0};
    ConfirmedPlaces linePlaces, mirrorPlaces;
    for (std::size_t i = 0; i < lines.size() && i < mirror.size(); ++i) {
        const DocRow& line = lines[i];
        const DocRow& confirmed = mirror[i];
        const ConfirmedPlaces& a = linePlaces.of(line);
        const ConfirmedPlaces& b = mirrorPlaces.of(confirmed);
        bool same = true;
        for (std::size_t c = 0; same && c < a.texts.size(); ++c)
            same = textAt(line, a.texts[c]) == textAt(confirmed, b.texts[c]);
        for (std::size_t c = 0; same && c < a.figures.size(); ++c)
            same = numAt(line, a.figures[c]) == numAt(confirmed, b.figures[c]);
        if (!same)
            return documents::DocumentEditor::Refusal{QString::fromUtf8(kUnconfirmedLineRefusal),
                                                      QStringLiteral("MALKODU"), int(i)};
    }
    return std::nullopt;
}

std::vector<GridColumn> invoicingColumns(bool purchaseOrders) {
    std::vector<GridColumn> columns{
        {"MALKODU", "Stok Kodu", false, {}, true},
        {"MALADI", purchaseOrders ? "Stok Adı" : "Stok  Adı"},
        {"KDV", ""},
        {"MIKTAR", "Miktar"},
        {"BIRIMI", purchaseOrders ? "Birimi" : "Birim", true},
        {"FIYATI", "Fiyatı"},
    };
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
