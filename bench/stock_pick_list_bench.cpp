// The stock pick list's search as the list runs it when typing pauses: the list's read of the search kind and
// text (a company of this many cards in parts over ranges of the search key, on connections of their own),
// limited to the first page the grid shows (the rest is read as the grid scrolls). Names are
// searched for a common name, a rare one and one that matches nothing (the whole key index is read), each
// beside its floor: the same LIKE on the plain name column's own index. Codes are searched for a common
// beginning, one card's whole code and a code no card has, the last two reading the whole code key index.
#include <stdexcept>

#include "browse/browse_declaration.h"
#include "browse/name_search.h"
#include "browse/rows_model.h"
#include "browse/split_search.h"
#include "code_forms/code_pick_list.h"
#include "documents/touch-retail/touch_pickers.h"
#include "stock/stock_list_declarations.h"
#include "stock_bench.h"
#include "support/bench_context.h"
#include "support/bulk_seed.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

enum class Found { Some, One, None };

void expectFound(const std::vector<QVariantMap>& rows, Found found) {
    const bool right = found == Found::Some ? !rows.empty() : rows.size() == (found == Found::One ? 1u : 0u);
    if (!right)
        throw std::runtime_error("the search found " + std::to_string(rows.size()) + " cards");
}

std::string label() {
    return stockSizes().label.toStdString();
}

// The seed, or the card saves before, leave the server flushing their pages for a while: a search timed then
// took twice its time in its first dozen runs.
void seed(benchmark::State&) {
    seedStockDatabase();
    waitForQuietServer();
}

// A search's work: 60 timed runs after two untimed ones, which read the index from disk.
Work search(const std::string& work) {
    Work timed{work, label(), 60};
    timed.warmUps = 2;
    return timed;
}

void registerSearch(const std::string& work, int kind, const QString& typed, Found found) {
    const browse::BrowseDeclaration list = stock::stockPickListDeclaration();
    addWork(search(work), seed, [list, kind, typed, found] {
        expectFound(browse::searchRows(benchDatabase(), list, benchCompany(), kind, typed,
                                       browse::RowsModel::kFirstPage),
                    found);
    });
}

// The floor of a name search: the list's own page statement, the typed text compared with the stored name
// through the name's own index (what a search would cost if the names needed no folding).
void registerNameFloor(const std::string& work, const QString& typed, Found found) {
    const browse::BrowseDeclaration list = stock::stockPickListDeclaration();
    const QString condition = QStringLiteral("`ADI` LIKE ? AND ") + list.searchKinds.at(0).condition;
    addWork(search(work + " floor"), seed, [list, condition, typed, found] {
        const browse::ListQuery plain{condition,
                                      {browse::likePattern(typed)},
                                      QStringLiteral("ADI"),
                                      0,
                                      QStringLiteral("ix_stok_sirkod_adi")};
        const browse::Statement statement = browse::pageStatement(list, benchCompany(), plain, std::nullopt,
                                                                  0, browse::RowsModel::kFirstPage);
        expectFound(benchDatabase().rows(statement.sql, statement.params), found);
    });
}

void registerNameSearch(const std::string& work, const QString& typed, Found found) {
    registerSearch(work, 0, typed, found);
    registerNameFloor(work, typed, found);
}

// The kind and the number of one card, typed as a clerk looking for that card would: "AVOKADO 077777".
QString oneCard() {
    const int number = stockSizes().cards * 7 / 9;
    const QStringList words = seededCardName(number).split(QLatin1Char(' '));
    return words.first() + QLatin1Char(' ') + words.last();
}

// The touch till's product list: two words typed on its keyboard, every card whose name holds them in that
// order read as the list reads them when typing pauses (a name typed on the till keeps to the active cards),
// beside its floor: the columns the list shows and returns of the same cards, read bare through the name
// key's index in its order.
void registerTouchSearch(const std::string& work, const QString& typed, Found found) {
    const code_forms::PickListDefinition list = documents::touchStockPicker();
    addWorkBesideFloor(
        search(work), seed,
        [list, typed, found] {
            expectFound(
                code_forms::searchRows(benchDatabase(), benchCompany(), list, list.searchColumn, typed, true),
                found);
        },
        [typed, found] {
            expectFound(
                benchDatabase().rows(
                    QStringLiteral("SELECT KODU, ADI, BIRIM, KDV, MEVCUT, SFIYAT1TEMP, BARKODU, URETICIKODU "
                                   "FROM stok FORCE INDEX (ix_stok_adi_anahtar) WHERE SIRKOD = ? AND "
                                   "ADI_ANAHTAR LIKE ? AND RENK_KODU = 'Aktif' ORDER BY ADI_ANAHTAR"),
                    {benchCompany(), browse::searchPattern(typed)}),
                found);
        });
}

// The code of one card, typed whole: the search still tests every code of the company for it.
QString oneCode() {
    return seededCardCode(stockSizes().cards * 7 / 9);
}

}  // namespace

void registerPickList() {
    // Kinds as the list offers them: 0 "Adı", 1 "Kodu".
    registerNameSearch("stock pick list search by name, common", QStringLiteral("PORTAKAL WAS"), Found::Some);
    registerNameSearch("stock pick list search by name, rare", oneCard(), Found::One);
    registerNameSearch("stock pick list search by name, no match", QStringLiteral("KARPUZ ÇEKİRDEKSİZ"),
                       Found::None);
    registerSearch("stock pick list search by code", 1, QStringLiteral("S0001"), Found::Some);
    registerSearch("stock pick list search by code, rare", 1, oneCode(), Found::One);
    registerSearch("stock pick list search by code, no match", 1, QStringLiteral("X077777"), Found::None);
    registerTouchSearch("touch product list search, two words", oneCard(), Found::One);
}

}  // namespace zitra::bench
