#pragma once

// The recipe and order editors driven as a window drives them: a window's copy of the document saved over
// the stored one it loaded (a new one: under its key) and deleted, the user's questions answered Yes. A
// refusal is thrown as the windows tell it: db::StaleWindow for a document another window changed or
// deleted since, ProductionRefusal with the message otherwise.

#include <QDateTime>
#include <optional>

#include "db/change_counter.h"
#include "db/db_error.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "production/detail_rows.h"
#include "production/order_store.h"
#include "production/recipe_member.h"
#include "production/recipe_recalc.h"
#include "production/recipe_rows.h"
#include "production/recipe_store.h"
#include "session/prompter.h"
#include "testing/test_database.h"

namespace zitra::production::test {

class AnsweredPrompter : public session::Prompter {
  public:
    void showMessage(session::MessageKind, const QString&, const QString&) override {}
    session::Answer ask(const QString&, session::Answers, session::Answer, const QString&) override {
        return session::Answer::Yes;
    }
};

inline void throwRefusal(const documents::CommandResult& result) {
    if (result.outcome == documents::CommandResult::Outcome::Failed)
        throw db::DbError(result.message);
    if (result.message == db::staleWindowMessage() ||
        result.message.endsWith(
            QString::fromUtf8(" Başka Bir Kullanıcı Tarafından Silinmiş. Değişiklikler Kaydedilmedi.")))
        throw db::StaleWindow();
    throw ProductionRefusal(result.message);
}

inline void saveMember(RecipeEditor& editor, RecipeDocument& doc) {
    // A document another window deleted meanwhile is not brought back from this window's copy.
    if (!editor.openAsHeld(doc))
        throw db::StaleWindow();
    editor.takeRecipe(doc);
    AnsweredPrompter prompter;
    const documents::CommandResult saved = documents::slipSave(
        editor, {prompter, QDateTime::currentDateTime(), [](const QString&) { return true; }});
    if (saved.done())
        doc = editor.recipe();
    editor.close();
    if (!saved.done())
        throwRefusal(saved);
}

inline bool deleteMember(RecipeEditor& editor, const RecipeDocument& doc) {
    if (doc.loaded.isEmpty() || !editor.openAsHeld(doc))
        return false;
    // The window's change counter: a document another window changed since is not deleted.
    const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
    editor.header().set(counter, doc.loaded.value(counter));
    AnsweredPrompter prompter;
    const documents::CommandResult deleted = documents::slipDelete(
        editor, {prompter, QDateTime::currentDateTime(), [](const QString&) { return true; }});
    editor.close();
    if (!deleted.done())
        throwRefusal(deleted);
    return true;
}

inline std::optional<RecipeDocument> loadRecipe(db::Database& db, const QString& company, const QString& code,
                                                const QString& name) {
    RecipeEditor editor(db, productionLogin(company));
    if (!editor.openRecipe(code, name))
        return std::nullopt;
    RecipeDocument recipe = editor.recipe();
    editor.close();
    return recipe;
}

inline void saveRecipe(db::Database& db, RecipeDocument& recipe) {
    RecipeEditor editor(db, productionLogin(recipe.header.value(QStringLiteral("SIRKOD")).toString()));
    saveMember(editor, recipe);
}

inline bool deleteRecipe(db::Database& db, const RecipeDocument& recipe) {
    RecipeEditor editor(db, productionLogin(recipe.loaded.value(QStringLiteral("SIRKOD")).toString()));
    return deleteMember(editor, recipe);
}

inline void saveOrder(db::Database& db, RecipeDocument& order) {
    OrderEditor editor(db, productionLogin(order.header.value(QStringLiteral("SIRKOD")).toString()));
    saveMember(editor, order);
}

inline bool deleteOrder(db::Database& db, const RecipeDocument& order) {
    OrderEditor editor(db, productionLogin(order.loaded.value(QStringLiteral("SIRKOD")).toString()));
    return deleteMember(editor, order);
}

// A start of production whose slips are all closed unsaved: the order as it is stored then (finished).
inline RecipeDocument startAndEndProduction(db::Database& db, const QString& company, double batch,
                                            const QDateTime& now) {
    const ProductionStart start =
        startProduction(db, {company, now.date(), QStringLiteral("TL")}, batch, now);
    for (const ProductionSlip& slip : start.slips)
        endProductionSlip(db, company, batch, slip.preparation, now);
    return *loadOrder(db, company, batch);
}

// The recipe "100" "PORTAKAL KOLI" of 1 KG of M1, stored: inputs H1 1.2 at 1.5 and H2 (warehouse 1) 0.5 at 2,
// a fixed cost item of 0.4 and the by-products given.
inline void storeOrangeRecipe(std::vector<QVariantMap> byProducts = {}) {
    RecipeDocument recipe = newRecipe(QString::fromLatin1(testing::kCompany));
    recipe.header.insert(QStringLiteral("RECETE_KODU"), QStringLiteral("100"));
    recipe.header.insert(QStringLiteral("RECETE_ADI"), QStringLiteral("PORTAKAL KOLI"));
    recipe.header.insert(QStringLiteral("MALZEME_KODU"), QStringLiteral("M1"));
    recipe.header.insert(QStringLiteral("MALZEME_ADI"), QStringLiteral("PORTAKAL 1 KG"));
    recipe.header.insert(QStringLiteral("ALISFIYATI"), 2.0);
    recipe.header.insert(QStringLiteral("SATISFIYATI"), 5.0);
    recipe.mainProduct = {{QStringLiteral("CIKTITURU"), QString::fromUtf8(kMainProductKind)},
                          {QStringLiteral("MALZEME_KODU"), QStringLiteral("M1")},
                          {QStringLiteral("MALZEME_ADI"), QStringLiteral("PORTAKAL")},
                          {QStringLiteral("BIRIM"), QStringLiteral("KG")},
                          {QStringLiteral("MIKTAR"), 1.0}};
    recipe.inputs = {{{QStringLiteral("MALZEME_KODU"), QStringLiteral("H1")},
                      {QStringLiteral("MALZEME_ADI"), QStringLiteral("KOLI")},
                      {QStringLiteral("BURUTMIKTARI"), 1.2},
                      {QStringLiteral("BIRIM_FIYAT"), 1.5}},
                     {{QStringLiteral("MALZEME_KODU"), QStringLiteral("H2")},
                      {QStringLiteral("MALZEME_ADI"), QStringLiteral("ETIKET")},
                      {QStringLiteral("BURUTMIKTARI"), 0.5},
                      {QStringLiteral("BIRIM_FIYAT"), 2.0},
                      {QStringLiteral("DEPO_KODU"), 1.0}}};
    recipe.byProducts = std::move(byProducts);
    recipe.costItems.resize(1);
    takeCostItem(recipe.costItems[0],
                 {7, QStringLiteral("ENERJİ"), 0, 0.4, QStringLiteral("KW"), QStringLiteral("Sabit")});
    recalculate(recipe, CostBasis::Recipe);
    saveRecipe(testing::testDatabase(), recipe);
}

}  // namespace zitra::production::test
