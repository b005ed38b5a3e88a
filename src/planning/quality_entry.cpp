/*
 * Sets up a document profile over the caller's own tables, links header fields by the Enter key
 * and adapts the family's window to quality entries. A member takes the profile first, fills in
 * its header fields and then chains them, since chaining only touches fields already in the
 * vector. The window works on the editor it was given: the constructor renames and hides widgets
 * the family form has built, printing reads the editor's current state, and closing refreshes the
 * list whose class name was passed in.
 */
#include "planning/quality_entry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/browse_list_form.h"
#include "documents/family/invoice_print.h"
#include "report/report.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/typed_capitals.h"

namespace zitra::planning {

using documents::EditorCommand;

using text::s;

documents::DocumentProfile qualityEntryProfile(const QString& header, const QString& lines,
                                               std::vector<std::pair<QString, QVariant>> scope) {
    using namespace documents;
    DocumentProfile p;
    p.tables.header = header;
    p.tables.lines = lines;
    p.tables.typeColumn.clear();
    p.tables.numberColumn = s("FISNO");
    p.tables.lineNumberColumn = s("SIRA");
    p.tables.scopeKey = std::move(scope);
    p.documentWord = s("Test");
    p.printedNumberColumn.clear();
    p.savedMarker = QStringLiteral("KAYITLI");
    p.writesPresentColumnsOnly = true;
    p.keepsHeaderAccountTexts = true;
    p.reservation = HeaderReservation::OnOpening;
    // The assignments after this call have the last word on any field it sets too, so keep them
    // below it.
    movesNothing(p);
    p.headerAccount = false;
    p.lineCards = LineCardSource::None;
    p.lineDeleteNeedsRole = false;
    p.figuresAtTwoDecimals = false;
    // Costs and quantities of the firm's own, not money charged: the lines keep their fractions.
    p.lineCalcRules.toTheKurus = false;
    p.afterSave = AfterCommand::NewDocument;
    p.afterDelete = AfterCommand::NewDocument;
    // An entry without a question is refused by the member's own check: the family's names the goods.
    p.savesWithoutLines = true;
    p.deleteQuestion = s("Fişi Silmek İstiyormusunuz ?");
    // The grid's blank line and a line whose question was emptied are none of the entry's.
    p.blankLineColumns = {s("SORU")};
    p.unnamedLineColumn = s("SORU");
    p.dropsUnnamedLines = true;
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    p.actions = {
        {EditorCommand::Save, "Kaydet", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Sil", key(Qt::Key_F3), true, false},
        {EditorCommand::Print, "Yazdır", key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10), true, false},
        {EditorCommand::TemplateDesign, "Form Dizayn", key(Qt::Key_F12), false, true},
        {EditorCommand::Close, "Çıkış", {}, true, false},
    };
    return p;
}

// The position in the chain decides the next field: with TESTADI, ISYERI, BOLUM, Enter on TESTADI
// goes to ISYERI and on BOLUM to the grid. A field the chain does not name keeps the key it had.
void chainQualityFields(std::vector<documents::HeaderField>& fields, const QStringList& chain) {
    for (documents::HeaderField& field : fields) {
        const qsizetype at = chain.indexOf(field.column);
        if (at >= 0)
            field.keys.enter =
                at + 1 < chain.size() ? chain[at + 1] : QString::fromLatin1(documents::kToGrid);
    }
}

QualityEntryForm::QualityEntryForm(session::FormContext& ctx,
                                   std::unique_ptr<documents::DocumentEditor> editor,
                                   const session::UGFatura_& request, QString listClass)
    : DocumentEditorForm(ctx, std::move(editor), request), listClass_(std::move(listClass)) {
    nameSlipBarHandles();
    grid()->setObjectName(s("cxGrid1"));
    // From here on this box answers to Edit1 when looked up by object name; the null test covers a
    // header without such a box.
    if (auto* number = findChild<QLineEdit*>(s("FISNO")))
        number->setObjectName(s("Edit1"));
    // The box's parent is hidden, which takes everything else inside that parent out of sight as
    // well.
    for (const char* name : {"footerProfit", "footerHeaderFields"})
        if (auto* box = findChild<QWidget*>(s(name)))
            box->parentWidget()->hide();
    for (const char* name : {"ISYERI", "BOLUM"})
        if (auto* box = findChild<QComboBox*>(s(name)))
            ui::typeInCapitals(box);
}

void QualityEntryForm::slipPrintStep() {
    if (documents::printedLines(*editor_).empty()) {
        ctx_.prompter().information(s("Ekranda Yazdırılacak  Bilgi yok"));
        return;
    }
    // The report is a local of this call, so the preview has to be modal: it must finish before
    // the report is destroyed on return.
    report::Report report;
    if (const report::Outcome prepared =
            documents::prepareInvoice(report, documents::InvoiceOutput::Graphic, *editor_);
        !prepared) {
        ctx_.prompter().error(prepared.message);
        return;
    }
    report.showPreview(ctx_, this, report::Report::PreviewMode::Modal);
}

void QualityEntryForm::afterClosed() {
    browse::refreshOpenList(ctx_, listClass_);
}

}  // namespace zitra::planning
