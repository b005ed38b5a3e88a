#include "documents/sales-return/sales_return_editor.h"

#include <map>

#include "db/change_counter.h"
#include "db/primary_key.h"
#include "db/values_table.h"
#include "documents/family/account_entry.h"
#include "documents/family/line_cards.h"
#include "documents/family/line_entry.h"
#include "documents/sales-return/sales_return.h"

namespace zitra::documents {

SalesReturnEditor::SalesReturnEditor(db::Database& db, EditorLogin login)
    : DocumentEditor(db, salesReturnProfile(), std::move(login)) {}

DocumentEditor::AccountEntry SalesReturnEditor::accountEnter(double code) {
    const QString state =
        db_.scalar(QStringLiteral("SELECT DURUMU FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                   {login_.company, code})
            .toString();
    if (state != QLatin1String("Aktif"))
        return {};
    return DocumentEditor::accountEnter(code);
}

std::optional<DocumentEditor::Refusal> SalesReturnEditor::saveRefusal(
    const std::vector<DocRow>& lines) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].num("MIKTAR") < 0 || lines[i].num("FIYATI") < 0)
            return Refusal{QStringLiteral("Miktar ve Fiyat Eksi Olamaz"), QStringLiteral("MIKTAR"), int(i)};
    return std::nullopt;
}

void SalesReturnEditor::saveHeader(DocRow& header, const DocRow& before, int lineCount) const {
    // The time of the first save stays.
    if (!before.isEmpty("MUHKODU"))
        header.set("MUHKODU", before.value("MUHKODU"));
    header.set("Bankakodu", double(lineCount));
    creditBalances(header, header.num("GENTUT"));
}

void SalesReturnEditor::creditBalances(DocRow& header, double grandTotal) const {
    if (header.num("ODM") > 0)
        return;
    const double account = header.num("FIRKOD");
    const std::optional<double> read = balanceBeforeRead(header);
    const double before = read ? *read
                               : ledgerBalanceOf(db_, profile_.ledgerTable, login_.company, account) -
                                     ownMovementOf(db_, profile_.ledgerTable, login_.company, account,
                                                   header.num("FISNO"), profile_.movementText);
    header.set("ESKIBAKIYE", before);
    header.set("YENIBAKIYE", before - grandTotal);
}

void SalesReturnEditor::printBalances(DocRow& header, double grandTotal) const {
    creditBalances(header, grandTotal);
    header.set("Kalan", grandTotal + header.num("Alinan"));
}

void SalesReturnEditor::stockHook(const std::vector<DocRow>& lines, const std::vector<bool>&) {
    // Lines of one card act one after another: the last one's prices stand.
    std::map<QString, std::pair<double, double>> prices;
    for (const DocRow& line : lines) {
        const double quantity = line.num("MIKTAR");
        const double total = line.num("TOPLAMSATIRTUTARI");
        if (line.text("TIP") != QLatin1String(kGoodsLine) || quantity == 0 || total == 0)
            continue;
        prices[line.text("MALKODU")] = {total / quantity, line.num("KDVSIZISKDUSTUTAR") / quantity};
    }
    std::vector<QVariantList> rows;
    for (const auto& [code, price] : prices) rows.push_back({code, price.first, price.second});
    // The card's counter moves: a card window opened before this save must not write its older prices back.
    db::forEachSlice(rows, 3, [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable values = db::valuesTable({"KODU", "P", "N"}, slice);
        db_.exec(QStringLiteral("UPDATE %1 s%4 JOIN (%2) d ON s.KODU = d.KODU SET s.ALISFIYAT = d.P, "
                                "s.USDALIS = d.N, s.%3 WHERE s.SIRKOD = ?")
                     .arg(db::quoteIdentifier(profile_.stockCardTable), values.sql, db::raisedChangeCounter(),
                          db::primaryKeyHint(db_, profile_.stockCardTable,
                                             {QStringLiteral("SIRKOD"), QStringLiteral("KODU")})),
                 values.params + QVariantList{login_.company});
    });
}

std::optional<Card> SalesReturnEditor::findCard(const DocRow& line) const {
    DocRow scanned = line;
    scanned.set("MALKODU", scaleItemCode(line.text("MALKODU")));
    return DocumentEditor::findCard(scanned);
}

}  // namespace zitra::documents
