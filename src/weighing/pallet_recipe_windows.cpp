#include "weighing/pallet_recipe_windows.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <tuple>

#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "session/delete_question.h"
#include "session/open_requests.h"
#include "text/source_text.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "weighing/pallet_form_parts.h"
#include "weighing/pallet_recipe_editor.h"

namespace zitra::weighing {

namespace {

using text::s;

// Refreshes the recipe list when one is open, after a save or a delete.
void refreshRecipeList(session::FormContext& context) {
    browse::refreshOpenList(context, QString::fromLatin1(kRecipeListClass));
}

// "Ürün Palet Reçetesi": the family's window with the entry's own widget names, its product's stock pick
// list and look-up, no footer, and the delete right asked before anything else.
class Tpaletrecetegirisi : public documents::DocumentEditorForm {
  public:
    Tpaletrecetegirisi(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                       const session::UGFatura_& request)
        : DocumentEditorForm(ctx, std::move(editor), request) {
        static const std::pair<const char*, const char*> names[] = {{"save", "Kaydet"},
                                                                    {"delete", "Sil"},
                                                                    {"lineDelete", "SatirSil"},
                                                                    {"print", "Yazdir"},
                                                                    {"close", "Cikis"}};
        for (const auto& [from, to] : names)
            if (auto* button = findChild<QPushButton*>(s(from)))
                button->setObjectName(s(to));
        // A recipe has no printout.
        if (auto* print = findChild<QPushButton*>(s("Yazdir")))
            print->setEnabled(false);
        for (QAction* action : findChildren<QAction*>(s("popup_print"))) action->setEnabled(false);
        grid()->setObjectName(s("linesGrid"));
        // The footer's figures are none of a recipe's.
        for (const char* name : {"footerProfit", "footerHeaderFields"})
            if (auto* box = findChild<QWidget*>(s(name)))
                box->parentWidget()->hide();
        attachProductPicker();
        showOpened();
    }

  protected:
    void afterClosed() override { refreshRecipeList(ctx_); }

    bool headerCheck(int) override { return true; }
    void documentNumberLeft() override {}
    void currencyCheckStep() override {}

    void slipDeleteStep() override {
        const QString& role = ctx_.sirketBilgileri().YETKI;
        if (!session::mayDeleteRecords(role)) {
            ctx_.prompter().information(s("Kayıt Silme Yetkiniz Yok"));
            return;
        }
        DocumentEditorForm::slipDeleteStep();
        refreshRecipeList(ctx_);
    }

    void lineCommandStep(const QString& command) override {
        if (command == QLatin1String("lineDelete")) {
            if (editor_->header().isEmpty(editor_->numberColumn())) {
                focusHeader(editor_->numberColumn());
                return;
            }
            if (editor_->lines().empty())
                return;
        }
        DocumentEditorForm::lineCommandStep(command);
    }

  private:
    PalletRecipeEditor& recipe() { return static_cast<PalletRecipeEditor&>(*editor_); }
    QLineEdit* productField() const { return findChild<QLineEdit*>(s("MALKODU")); }

    // The entry opened: a stored recipe that is gone is said so, its number emptied; otherwise the date
    // takes the cursor.
    void showOpened() {
        product_ = editor_->header().text("MALKODU");
        if (!request_.OpenExisting || editor_->isLoaded()) {
            focusHeader(s("TARIH"));
            return;
        }
        editor_->header().set("TARIH", ctx_.clock().today());
        showHeaderField(s("TARIH"));
        ctx_.prompter().information(s("Reçete Kaydı Bulunamadı !"));
        if (auto* number = findChild<QLineEdit*>(s("RECETEKODU")))
            number->clear();
        focusHeader(s("RECETEKODU"));
    }

    // "...." beside "Stok Kodu", F11 (on key-up) and a double-click there open the stock pick list; leaving
    // the field with another code looks its card up.
    void attachProductPicker() {
        QLineEdit* field = productField();
        if (!field)
            return;
        auto* pick = new QPushButton(s("...."), field->parentWidget());
        pick->setObjectName(s("stockButton"));
        pick->setFocusPolicy(Qt::NoFocus);
        if (auto* row = qobject_cast<QHBoxLayout*>(field->parentWidget()->layout())) {
            if (auto* hint = findChild<QLabel*>(s("MALKODUHint")))
                hint->hide();
            row->addWidget(pick);
        }
        attachPicker(field, pick, [this] { pickProduct(); });
        ui::onFinish(field, [this] { lookUpProduct(); });
    }

    void showProduct() {
        for (const char* column : {"MALKODU", "MALADI"}) showHeaderField(s(column));
        product_ = editor_->header().text("MALKODU");
    }

    void pickProduct() {
        const auto picked = ctx_.pickers().pick(editor_->profile().stockPickClass, {});
        if (!picked)
            return;
        const auto p = [&picked](const char* picker, const char* card) {
            return picked->contains(s(picker)) ? picked->value(s(picker)) : picked->value(s(card));
        };
        recipe().takeProduct({{s("KODU"), p("STOKTKODU", "KODU")},
                              {s("ADI"), p("STOKTADI", "ADI")},
                              {s("BIRIM"), p("STOKTBIRIM", "BIRIM")}});
        showProduct();
        focusHeader(s("MALKODU"));
    }

    void lookUpProduct() {
        QLineEdit* field = productField();
        const QString code = field->text().trimmed();
        if (code.isEmpty() || code == product_)
            return;
        try {
            if (const auto card = recipeStockCard(editor_->database(), editor_->login().company, code)) {
                recipe().takeProduct(*card);
                showProduct();
                return;
            }
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        ctx_.prompter().information(s("Stok Kaydı Bulunamadı"));
        focusHeader(s("MALKODU"));
    }

    QString product_;  // the product code last shown from a card (or as loaded)
};

// The list's commands as buttons beside "Çıkış  Esc", and its menu with the recipe list's own entries.
class Tpaletrecete : public browse::BrowseListForm {
  public:
    explicit Tpaletrecete(session::FormContext& ctx) : BrowseListForm(ctx, recipeList()) {
        QBoxLayout* top = topRow();
        int at = top->count() - 1;  // before "Çıkış  Esc"
        for (const auto& [name, caption, action] :
             {std::tuple{"Ekle", "Ekle", "EkleRecete"}, std::tuple{"Degistir", "Değiştir", "Degistir"},
              std::tuple{"Incele", "İncele", "Incele"}}) {
            auto* button = new QPushButton(s(caption), this);
            button->setObjectName(s(name));
            button->setAutoDefault(false);
            QAction* command = findChild<QAction*>(s(action));
            ui::connect(button, &QPushButton::clicked, command, &QAction::trigger);
            top->insertWidget(at++, button);
        }
        // One kind of new entry: Insert opens it at once rather than the frame's menu of kinds.
        QAction* add = findChild<QAction*>(s("EkleRecete"));
        if (auto* insert = findChild<QShortcut*>(s("insertKey"))) {
            disconnect(insert, &QShortcut::activated, this, nullptr);
            ui::connect(insert, &QShortcut::activated, add, &QAction::trigger);
        }
        if (auto* excel = findChild<QAction*>(s("Excel")))
            excel->setText(s("Excele Aktar"));
        // The recipes are exported to a spreadsheet only; closing is the button's and Esc's.
        for (const char* name : {"Txt", "Html", "Yenile", "CikisMenu"})
            if (auto* action = findChild<QAction*>(s(name)))
                action->setVisible(false);
    }
};

}  // namespace

browse::BrowseListDeclaration recipeList() {
    browse::BrowseListDeclaration list;
    list.className = QString::fromLatin1(kRecipeListClass);
    list.opening = session::Opening::Maximised;
    list.caption = s("Ürün Palet Reçeteleri");
    // The recipes carry no type of their own: the list gives them the entry's 0, and their number and date
    // under the names the frame opens an entry by.
    list.rowsStatement =
        s("SELECT TARIH, RECETEKODU, MALKODU, MALADI, BIRIM, PARTINO, ACIKLAMA, KKULLANICI, DKULLANICI, "
          "0 AS FISTUR, RECETEKODU AS FISNO, RECETEKODU AS FATNO, TARIH AS FISTAR FROM paletreceteana "
          "WHERE SIRKOD = ? ORDER BY RECETEKODU");
    list.dateRange = false;
    list.columns = {{s("TARIH"), s("Tarih"), {}},
                    {s("RECETEKODU"), s("Reçete Kodu"), s("###,##0")},
                    {s("MALKODU"), s("Stok Kodu"), {}},
                    {s("MALADI"), s("Stok Adı"), {}},
                    {s("BIRIM"), s("Birim"), {}},
                    {s("PARTINO"), s("Parti No"), {}},
                    {s("ACIKLAMA"), s("Açıklama"), {}},
                    {s("KKULLANICI"), s("Kayıt Kullanıcı"), {}},
                    {s("DKULLANICI"), s("Değiştiren Kullanıcı"), {}}};
    const QString entry = QString::fromLatin1(kRecipeEntryClass);
    list.editors = {{0, entry, nullptr, {}}};
    list.newDocuments = {{s("Ekle"), entry, 0, std::nullopt, false, false, nullptr, s("EkleRecete")}};
    list.everyoneChanges = true;
    list.userHidesColumns = true;
    list.exportName = s("Ürün Palet Reçeleri");
    return list;
}

QWidget* createRecipeList(session::FormContext& context) {
    return new Tpaletrecete(context);
}

QWidget* createRecipeEntry(session::FormContext& context, const session::UGFatura_* request) {
    return documents::openMemberWindow(
        context, request, 0,
        [&context](db::Database& db,
                   documents::EditorLogin login) -> std::unique_ptr<documents::DocumentEditor> {
            // A new recipe is dated today.
            const QDate today = context.clock().today();
            login.workDate = today;
            return std::make_unique<PalletRecipeEditor>(db, std::move(login), today);
        },
        [](session::FormContext& c, std::unique_ptr<documents::DocumentEditor> editor,
           const session::UGFatura_& open) -> QWidget* {
            return new Tpaletrecetegirisi(c, std::move(editor), open);
        });
}

}  // namespace zitra::weighing
