/*
 * Puts the quality test editor behind a window and registers that window for both kinds. Events on
 * the material and supplier boxes run lookups that change the editor's header, after which the
 * affected boxes are redrawn or the line model is reloaded. The window remembers the material last
 * handled, so leaving its box unchanged does not fetch the questions again while the test has
 * lines.
 */
#include "planning/quality_test_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "db/db_error.h"
#include "documents/family/lines_model.h"
#include "planning/quality_entry.h"
#include "planning/quality_forms.h"
#include "planning/quality_test_member.h"
#include "session/form_context.h"
#include "text/source_text.h"
#include "ui/field_keys.h"

namespace zitra::planning {

namespace {

using text::s;

// "Üretim Kalite Kontrol Testi" and "Satınalma Kalite Kontrol Testi". The material's definition is picked
// from the test list (F11), its questions copied as the material is left; a purchase test's supplier is
// looked up on its account card.
class QualityTestForm : public QualityEntryForm {
  public:
    QualityTestForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                    const session::UGFatura_& request, const QString& listClass)
        : QualityEntryForm(ctx, std::move(editor), request, listClass) {
        if (QLineEdit* material = findChild<QLineEdit*>(s("MALZEMEKODU"))) {
            ui::onKey(material, Qt::Key_F11, [this] { pickDefinition(s("MALZEMEKODU")); });
            ui::onDoubleClick(material, [this] { pickDefinition(s("MALZEMEKODU")); });
            ui::onFinish(material, [this] { materialLeft(); });
        }
        if (QLineEdit* testCode = findChild<QLineEdit*>(s("TESTKODU")))
            ui::onKey(testCode, Qt::Key_F11, [this] { pickDefinition(s("TESTADI")); });
        // Taken from the loaded header, so passing through the material box of a stored test with
        // lines does not count as a change of material.
        material_ = editor_->header().text("MALZEMEKODU");
        focusHeader(s("TARIH"));
    }

  protected:
    // The supplier's code names the supplier from its account card; no card is said so.
    void accountEnterStep() override {
        const QString code = headerText(s("FIRKOD")).trimmed();
        if (code.isEmpty())
            return;
        try {
            if (test().takeSupplier(code.toDouble())) {
                // FIRKOD is redrawn along with the name, since the card's code replaces the typed
                // text.
                for (const char* column : {"FIRKOD", "FIRMAADI"}) showHeaderField(s(column));
                focusHeader(s("NUMUNEMIKTARI"));
                return;
            }
        } catch (const db::DbError& error) {
            // A failed query ends the step here, without the message about a missing supplier,
            // since the card may well exist.
            ctx_.prompter().error(error.message());
            return;
        }
        ctx_.prompter().information(s("Tedarikçi Kaydı Bulunamadı"));
        focusHeader(s("FIRKOD"));
    }

  private:
    // The cast holds because testEditor is what builds the editor for this window.
    QualityTestEditor& test() { return static_cast<QualityTestEditor&>(*editor_); }

    // A cancelled pick changes nothing. Otherwise the boxes must be redrawn before materialLeft
    // runs, because it reads the material from the box and not from the editor's header.
    void pickDefinition(const QString& focusAfter) {
        const auto picked = ctx_.pickers().pick(s("Ttestlistesi"), {});
        if (!picked)
            return;
        test().takeDefinition(*picked);
        for (const char* column : {"MALZEMEKODU", "MALZEMEADI", "TESTKODU", "TESTADI"})
            showHeaderField(s(column));
        // The definition's questions come at once.
        materialLeft();
        focusHeader(focusAfter);
    }

    // Leaving the material with another code brings its definition's questions into a test without lines.
    void materialLeft() {
        const QString code = headerText(s("MALZEMEKODU")).trimmed();
        // With "A1" held and lines present, leaving "A1" does nothing; "B2", or "A1" without
        // lines, goes on to the copy.
        if (code.isEmpty() || (code == material_ && !editor_->lines().empty()))
            return;
        // copyDefinition takes the material from the header, so the typed code has to be there
        // first.
        editor_->header().set("MALZEMEKODU", code);
        std::optional<documents::DocumentEditor::Refusal> refusal;
        try {
            refusal = test().copyDefinition();
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        if (refusal) {
            ctx_.prompter().information(refusal->message);
            focusHeader(s("MALZEMEKODU"));
            return;
        }
        // Recorded only after success: a refusal or database error keeps the old value, so leaving
        // the box again makes another try.
        material_ = code;
        linesModel()->reload();
    }

    QString material_;  // the material whose questions the test holds (or as loaded)
};

std::unique_ptr<documents::DocumentEditor> testEditor(db::Database& db, QualityKind kind,
                                                      documents::EditorLogin login) {
    return std::make_unique<QualityTestEditor>(db, kind, std::move(login));
}

}  // namespace

void registerQualityTestEditors(session::FormRegistry& registry, double productionType, double purchaseType) {
    for (const auto& [kind, type] : {std::pair{QualityKind::ProductionTest, productionType},
                                     std::pair{QualityKind::PurchaseTest, purchaseType}}) {
        const QString className =
            kind == QualityKind::ProductionTest ? s(kProductionEditorClass) : s(kPurchaseEditorClass);
        const QString listClass =
            kind == QualityKind::ProductionTest ? s(kProductionListClass) : s(kPurchaseListClass);
        // The functions run after this loop has ended, so kind, type and listClass are captured by
        // value; references would dangle.
        registry.registerForm<session::UGFatura_>(
            className, [kind, type, listClass](session::FormContext& ctx, const session::UGFatura_* request) {
                return documents::openMemberWindow(
                    ctx, request, type,
                    [kind](db::Database& db, documents::EditorLogin login) {
                        return testEditor(db, kind, login);
                    },
                    [listClass](session::FormContext& c, std::unique_ptr<documents::DocumentEditor> editor,
                                const session::UGFatura_& open) -> QWidget* {
                        return new QualityTestForm(c, std::move(editor), open, listClass);
                    });
            });
    }
}

}  // namespace zitra::planning
