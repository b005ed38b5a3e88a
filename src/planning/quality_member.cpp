/*
 * Describes the definition document to the family and supplies the rules the family calls for
 * while it is edited and saved. The profile function starts from the shared quality profile and
 * adds caption, fields, grid and keys; the editor's constructor passes it to the base class.
 * Editing a cell compares the line with its mirror, queues or unqueues a stored line for deletion
 * and then brings the mirror up to date. The save hooks stamp the user and copy the header's
 * naming fields into the lines.
 */
#include "planning/quality_member.h"

#include "planning/quality_entry.h"
#include "planning/quality_forms.h"
#include "text/source_text.h"

namespace zitra::planning {

using documents::DocRow;
using documents::EditorCommand;
using text::s;

documents::DocumentProfile qualityDefinitionProfile(double period, double periodCode) {
    using namespace documents;
    DocumentProfile p = qualityEntryProfile(s("malzemekaliteana"), s("malzemekalitedetay"),
                                            {{s("DONEM"), period}, {s("DONEMKODU"), periodCode}});
    p.className = s(kDefinitionEditorClass);
    p.opening = session::Opening::Maximised;
    p.caption = s("Kalite Kontrol Test Tanımı");
    // A definition keeps no date.
    p.dateColumn.clear();
    p.entryColumn = s("SORU");
    p.lineEndColumn = s("EKSIDEGER");
    p.fixedPrintTemplate = s("WRAPOR\\kalitekontroltesti.prt");
    using K = FieldKind;
    // The indexes used below, 2 for ISYERI, 3 for BOLUM and 4 for DEPARTMANADI, are positions in
    // this list; a field inserted before them shifts all three.
    p.headerFields = {{"FISNO", "Test No", K::Number, true},
                      {"TESTADI", "Test Adı"},
                      {"ISYERI", "İş Yeri", K::Lookup, false, {}, "isyeritanimi"},
                      {"BOLUM", "Bölüm", K::Lookup, false, {}, "bolumtanimi"},
                      {"DEPARTMANADI", "Depatman Adı", K::Lookup, false, {}, "DEPRTMAN"},
                      {"MALZEMEKODU", "Malzeme Kodu"},
                      {"MALZEMEADI", "Malzeme Adı"}};
    p.headerFields[4].lookupStoresName = true;
    p.headerFields[2].keys.enterEmptyMessage = s("İş Yeri Seçmelisiniz ");
    p.headerFields[3].keys.enterEmptyMessage = s("Bölüm Seçmelisiniz");
    // Enter leads along the header into the questions; leaving the material looks its card up.
    chainQualityFields(p.headerFields,
                       {"TESTADI", "ISYERI", "BOLUM", "DEPARTMANADI", "MALZEMEKODU", "MALZEMEADI"});
    GridColumn question{"SORU", "Test Soruları"};
    question.textCells = true;
    p.gridColumns = {question,
                     {"MINDEGER", "Min.Değer"},
                     {"MAXDEGER", "Max.Değer"},
                     {"ARTIDEGER", " (+) %Tolerans"},
                     {"EKSIDEGER", " (-) % Tolerans"}};
    // A definition's questions are typed: a line of them may go.
    p.actions.insert(p.actions.begin() + 2, EditorAction{EditorCommand::LineDelete, "Satır Sil",
                                                         QKeySequence(Qt::Key_F4), true, false});
    return p;
}

// A login with period or period code 0 works under 1, so these scope keys are never 0; the login
// itself goes on to the base unchanged.
QualityDefinitionEditor::QualityDefinitionEditor(db::Database& db, documents::EditorLogin login)
    : DocumentEditor(
          db,
          qualityDefinitionProfile(login.period ? login.period : 1, login.periodCode ? login.periodCode : 1),
          login) {}

// Looks the code up among the login company's stock cards and leaves the header alone when there
// is none; a hit goes through the two-argument overload, which marks the document changed.
bool QualityDefinitionEditor::takeMaterial(const QString& code) {
    const auto rows =
        db_.rows(s("SELECT ADI FROM stok WHERE SIRKOD = ? AND KODU = ? LIMIT 1"), {login_.company, code});
    if (rows.empty())
        return false;
    takeMaterial(code, rows.front().value(s("ADI")));
    return true;
}

void QualityDefinitionEditor::takeMaterial(const QVariant& code, const QVariant& name) {
    header().set("MALZEMEKODU", code);
    header().set("MALZEMEADI", name);
    markChanged();
}

QualityDefinitionEditor::LineResult QualityDefinitionEditor::lineLookupCode(int row) {
    return lineLookupCell(row, s("SORU"));
}

QualityDefinitionEditor::LineResult QualityDefinitionEditor::lineLookupCell(int row, const QString&) {
    // A stored question emptied goes with the save (a line without a question is written no more); typed
    // again, it stays.
    const DocRow& line = lines()[std::size_t(row)];
    auto& queued = queuedDeletions();
    std::erase_if(queued, [&line](const DocRow& gone) { return gone.num("SIRA") == line.num("SIRA"); });
    if (line.text("SORU").trimmed().isEmpty() && line.num("SIRA") > 0)
        queued.push_back(line);
    // The comparison has to come before mirrorLineSync, which brings the mirror level with the
    // line; afterwards a change would no longer show.
    const bool changed = !(lines()[std::size_t(row)] == mirror()[std::size_t(row)]);
    if (changed)
        markChanged();
    mirrorLineSync(row);
    return changed ? LineResult::Updated : LineResult::Unchanged;
}

// Checks run in the order of the header, and the first gap found is reported with the field it
// concerns. Spaces alone count as blank; workplace and section may stay unchosen.
std::optional<QualityDefinitionEditor::Refusal> QualityDefinitionEditor::lineEntryRefusal() const {
    const DocRow& h = header();
    if (h.num("FISNO") <= 0)
        return Refusal{s("İşlem No Boş İşlem Yapamazsınız Lütfen  üst paneldeki alanları  doludurarak  "
                         "Enter tuşu ile devam ediniz"),
                       s("FISNO")};
    const auto blank = [&h](const char* column) { return h.text(s(column)).trimmed().isEmpty(); };
    if (blank("TESTADI"))
        return Refusal{s("Test Adını Belirtmelisiniz"), s("TESTADI")};
    if (blank("DEPARTMANADI"))
        return Refusal{s("Depatman Adı Girmelisiniz"), s("DEPARTMANADI")};
    if (blank("MALZEMEKODU"))
        return Refusal{s("Malzeme Kodu Girmelisiniz"), s("MALZEMEKODU")};
    if (blank("MALZEMEADI"))
        return Refusal{s("Malzeme Adı Girmelisiniz"), s("MALZEMEADI")};
    return std::nullopt;
}

std::optional<QualityDefinitionEditor::Refusal> QualityDefinitionEditor::saveRefusal(
    const std::vector<DocRow>& lines) const {
    if (lines.empty())
        return Refusal{s("Ekranda Bilgi Yok"), {}};
    return std::nullopt;
}

void QualityDefinitionEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    // No workplace or section chosen is 0, so that the lists' ranges find the definition.
    header.set("ISYERI", 0.0);
    header.set("BOLUM", 0.0);
    header.set("USER", login_.userCode);
}

// The user is set again on each save, so a changed definition names the one who saved it last.
void QualityDefinitionEditor::saveHeader(DocRow& header, const DocRow&, int) const {
    header.set("USER", login_.userCode);
}

void QualityDefinitionEditor::saveLine(DocRow& line, const DocRow& header) const {
    // Every question carries the definition's test, material, place and user, as the lists read them.
    for (const char* column : {"MALZEMEKODU", "MALZEMEADI", "TESTADI", "ISYERI", "BOLUM", "DEPARTMANADI"})
        line.set(s(column), header.value(s(column)));
    line.set("USER", login_.userCode);
}

}  // namespace zitra::planning
