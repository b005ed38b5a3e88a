#include "planning/quality_definition_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "db/db_error.h"
#include "planning/quality_entry.h"
#include "planning/quality_forms.h"
#include "planning/quality_member.h"
#include "session/form_context.h"
#include "text/source_text.h"
#include "ui/field_keys.h"

namespace zitra::planning {

namespace {

using text::s;

// "Kalite Kontrol Test Tanımı": the family's window under the entry's own widget names, its workplace and
// section found by their names typed in capitals, its material looked up on its stock card (F11 or a
// double-click opens the stock list).
class Tkalitekontroltestgirisleri : public QualityEntryForm {
  public:
    Tkalitekontroltestgirisleri(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                                const session::UGFatura_& request)
        : QualityEntryForm(ctx, std::move(editor), request, s(kDefinitionListClass)) {
        if (QLineEdit* material = findChild<QLineEdit*>(s("MALZEMEKODU"))) {
            ui::onKey(material, Qt::Key_F11, [this] { pickMaterial(); });
            ui::onDoubleClick(material, [this] { pickMaterial(); });
            ui::onFinish(material, [this] { lookUpMaterial(); });
        }
        material_ = editor_->header().text("MALZEMEKODU");
        // The department the opened definition names is offered even when it is no longer on file.
        refillLookup(s("DEPARTMANADI"));
        focusHeader(s("TESTADI"));
    }

  protected:
    // A department's name stored with the definition stays one to choose: a save keeps it as it was.
    std::vector<std::pair<QVariant, QString>> lookupItems(const documents::HeaderField& field) override {
        auto items = DocumentEditorForm::lookupItems(field);
        const QString stored = editor_->header().text(field.column);
        if (field.column != QLatin1String("DEPARTMANADI") || stored.isEmpty())
            return items;
        const bool onFile = std::any_of(items.begin(), items.end(),
                                        [&stored](const auto& item) { return item.second == stored; });
        if (!onFile)
            items.emplace_back(stored, stored);
        return items;
    }

  private:
    QualityDefinitionEditor& definition() { return static_cast<QualityDefinitionEditor&>(*editor_); }

    void showMaterial() {
        for (const char* column : {"MALZEMEKODU", "MALZEMEADI"}) showHeaderField(s(column));
        material_ = editor_->header().text("MALZEMEKODU");
    }

    void pickMaterial() {
        const auto picked = ctx_.pickers().pick(s("Tstoklist"), {});
        if (!picked)
            return;
        definition().takeMaterial(picked->value(s("STOKTKODU")), picked->value(s("STOKTADI")));
        showMaterial();
        focusHeader(s("MALZEMEADI"));
    }

    // Leaving the material with another code names it from its card; a code without one is said so.
    void lookUpMaterial() {
        auto* field = findChild<QLineEdit*>(s("MALZEMEKODU"));
        const QString code = field->text().trimmed();
        if (code.isEmpty() || code == material_)
            return;
        try {
            if (definition().takeMaterial(code)) {
                showMaterial();
                return;
            }
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        ctx_.prompter().information(s("Kayıt Bulunmadı"));
        focusHeader(s("MALZEMEKODU"));
    }

    QString material_;  // the material last named from a card (or as loaded)
};

}  // namespace

void registerQualityDefinitionEditor(session::FormRegistry& registry, double listType) {
    registry.registerForm<session::UGFatura_>(
        s(kDefinitionEditorClass), [listType](session::FormContext& ctx, const session::UGFatura_* request) {
            return documents::openMemberWindow(
                ctx, request, listType,
                [](db::Database& db,
                   documents::EditorLogin login) -> std::unique_ptr<documents::DocumentEditor> {
                    return std::make_unique<QualityDefinitionEditor>(db, std::move(login));
                },
                [](session::FormContext& c, std::unique_ptr<documents::DocumentEditor> editor,
                   const session::UGFatura_& open) -> QWidget* {
                    return new Tkalitekontroltestgirisleri(c, std::move(editor), open);
                });
        });
}

}  // namespace zitra::planning
