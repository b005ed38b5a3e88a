/*
 * Adapts the shared document editor to the two quality tests: a profile built per kind sets the
 * tables, key values, header boxes and grid, and the overrides add the test's own rules. A picked
 * definition fills the header, its questions become the lines, and a typed reading is judged as it
 * is entered. Saving leans on shared state: the save check judges the readings again and keeps the
 * overall verdict in a member, which the header write then stores, so the check has to run first.
 */
#include "planning/quality_test_member.h"

#include <algorithm>

#include "planning/quality_entry.h"
#include "planning/quality_forms.h"
#include "text/source_text.h"

namespace zitra::planning {

using documents::DocRow;
using text::s;

namespace {

using K = documents::FieldKind;

documents::HeaderField numberField(const char* column, const char* label, bool digitsOnly) {
    documents::HeaderField field{column, label, K::Number};
    field.digitsOnly = digitsOnly;
    return field;
}

documents::HeaderField shownField(const char* column, const char* label, K kind = K::Text) {
    return {column, label, kind, true};
}

// A box Enter leaves only once it holds something, saying so otherwise.
documents::HeaderField neededField(documents::HeaderField field, const char* message) {
    field.keys.enterNeedsText = true;
    field.keys.enterEmptyMessage = s(message);
    return field;
}

std::vector<documents::HeaderField> productionFields() {
    std::vector<documents::HeaderField> fields{
        {"FISNO", "İşlem No", K::Number, true},
        {"TARIH", "Tarih", K::Date},
        {"ISYERI", "İş Yeri", K::Lookup, false, {}, "isyeritanimi"},
        {"BOLUM", "Bölüm", K::Lookup, false, {}, "bolumtanimi"},
        neededField(numberField("PARTINO", "Parti No", true), "Parti No Girmelisiniz"),
        {"MALZEMEKODU", "Malzeme Kodu"},
        shownField("MALZEMEADI", "Malzeme Adı"),
        neededField(numberField("NUMUNEMIKTARI", "Numune Miktarı", false), "Numune Miktarı Girmelisiniz"),
        shownField("TESTKODU", "Test Kodu", K::Number),
        shownField("TESTADI", "Test Adı"),
        numberField("KALITEPUANI", "Kalite Kontrol Puanı", true),
        shownField("SONUC", "Sonuç"),
        shownField("USERADI", "Test Yapan")};
    // These two messages are attached by position, 2 for ISYERI and 3 for BOLUM, so a field
    // inserted above them shifts the messages onto the wrong boxes.
    fields[2].keys.enterEmptyMessage = s("İş Yeri Seçmelisiniz ");
    fields[3].keys.enterEmptyMessage = s("Bölüm Seçmelisiniz");
    chainQualityFields(fields, {"TARIH", "ISYERI", "BOLUM", "PARTINO", "MALZEMEKODU", "NUMUNEMIKTARI"});
    return fields;
}

std::vector<documents::HeaderField> purchaseFields() {
    std::vector<documents::HeaderField> fields{
        {"FISNO", "İşlem No", K::Number, true},
        {"TARIH", "Tarih", K::Date},
        shownField("TESTKODU", "Test Kodu", K::Number),
        shownField("TESTADI", "Test Adı"),
        {"MALZEMEKODU", "Malzeme Kodu"},
        {"FISTAR", "Belge Tarihi", K::Date},
        {"SIPARISNO", "Sipariş No"},
        numberField("IRSNO", "İrsaliye No", true),
        {"FATURANO", "Fatura No"},
        numberField("FIRKOD", "Tedarikçi Kodu", true),
        neededField(numberField("NUMUNEMIKTARI", "Numune Miktarı", false), "Numune Miktarı Girmelisiniz"),
        shownField("MALZEMEADI", "Malzeme Adı"),
        shownField("FIRMAADI", "Tedarikçi Adı"),
        numberField("KALITEPUANI", "Kalite Kontrol Puanı", true),
        shownField("SONUC", "Sonuç")};
    // The chain passes over the shown boxes: from TARIH it goes straight to MALZEMEKODU, past
    // TESTKODU and TESTADI.
    chainQualityFields(fields, {"TARIH", "MALZEMEKODU", "FISTAR", "SIPARISNO", "IRSNO", "FATURANO", "FIRKOD",
                                "NUMUNEMIKTARI"});
    return fields;
}

// Keeps the first three characters of a user code, so "ADMIN" is stored as "ADM"; a shorter code
// is kept whole.
QString cutUser(const QString& code) {
    return code.left(3);
}

// Carries the message and the field but no row. A refusal about a certain line, as in saveRefusal,
// has to add the row itself.
documents::DocumentEditor::Refusal toRefusal(const QualityOutcome& outcome) {
    return {outcome.message, outcome.field};
}

}  // namespace

// The TURU, DONEM and DONEMKODU values keep the kinds and periods apart in the shared tables. The
// period values must agree with those copyDefinition uses to look up definitions.
documents::DocumentProfile qualityTestProfile(QualityKind kind, double period, double periodCode) {
    using namespace documents;
    const bool production = kind == QualityKind::ProductionTest;
    // The kind is a text column: "1" and "2" are compared as text.
    DocumentProfile p = qualityEntryProfile(
        s("kalitekontroltestana"), s("kalitekontroltestdetay"),
        {{s("TURU"), qualityType(kind)}, {s("DONEM"), period}, {s("DONEMKODU"), periodCode}});
    p.className = s(production ? kProductionEditorClass : kPurchaseEditorClass);
    p.opening = session::Opening::Maximised;
    p.caption = production ? s("Üretim Kalite Kontrol Testi") : s("Satınalma Kalite Kontrol Testi");
    // Every reading is dated by the test's day.
    p.dateColumn = s("TARIH");
    p.savesOnDateColumn = true;
    // Entry and line end share one column because the reading is the one cell of a line that is
    // typed.
    p.entryColumn = s("NOMINALDEGER");
    p.lineEndColumn = s("NOMINALDEGER");
    p.fixedPrintTemplate = production ? s("WRAPOR\\uretimkalitekontroltestsonuclari.prt")
                                      : s("WRAPOR\\kalitekontroltestsonuclari.prt");
    p.headerFields = production ? productionFields() : purchaseFields();
    // A test's questions come from its definition: only the reading is typed.
    const auto shown = [](const char* field, const char* title, bool text = false) {
        GridColumn column{field, title, true};
        column.textCells = text;
        return column;
    };
    p.gridColumns = {shown("SORU", "Açıklama (Sorular)", true),
                     shown("MINDEGER", "Min.Değer"),
                     shown("MAXDEGER", "Max.Değer"),
                     shown("ARTIDEGER", " (+) %Tolerans"),
                     shown("EKSIDEGER", " (-) %Tolerans"),
                     {"NOMINALDEGER", "Nominal Değer"},
                     shown("CEVAP", "Sonuç", true)};
    return p;
}

// Judges through the QualityRow overload: seven columns are copied into a map, judged there, and
// the verdict and the two tolerance amounts are copied back. The line's reading, limits and
// percentages are not written.
void readingEvaluate(DocRow& line) {
    QualityRow reading;
    for (const char* column : {"NOMINALDEGER", "MINDEGER", "MAXDEGER", "ARTIDEGER", "EKSIDEGER",
                               "ARTIDEGERMIKTARI", "EKSIDEGERMIKTARI"})
        reading.insert(s(column), line.value(s(column)));
    readingEvaluate(reading);
    for (const char* column : {"CEVAP", "ARTIDEGERMIKTARI", "EKSIDEGERMIKTARI"})
        line.set(s(column), reading.value(s(column)));
}

// A period or period code of 0 falls back to 1, as in copyDefinition. A virtual call made while
// the base class is being built cannot reach this class's headerDefaults, so the body calls it
// once kind_ is set.
QualityTestEditor::QualityTestEditor(db::Database& db, QualityKind kind, documents::EditorLogin login)
    : DocumentEditor(
          db,
          qualityTestProfile(kind, login.period ? login.period : 1, login.periodCode ? login.periodCode : 1),
          login),
      kind_(kind) {
    // The profile's defaults were set before the kind was known.
    headerDefaults(header());
}

// The definition's own FISNO becomes the test's TESTKODU; the test's FISNO is left alone. Only the
// header changes here, the questions come with copyDefinition.
void QualityTestEditor::takeDefinition(const QVariantMap& definition) {
    header().set("MALZEMEKODU", definition.value(s("MALZEMEKODU")));
    header().set("MALZEMEADI", definition.value(s("MALZEMEADI")));
    header().set("TESTKODU", definition.value(s("FISNO")));
    header().set("TESTADI", definition.value(s("TESTADI")));
    markChanged();
}

// Searches within the login's company and passes on the code as stored on the card, not as typed.
// Without a card the previous supplier stays and the document is not marked changed.
bool QualityTestEditor::takeSupplier(double code) {
    const auto rows =
        db_.rows(s("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ? LIMIT 1"),
                 {login_.company, code});
    if (rows.empty())
        return false;
    takeSupplier(rows.front().value(s("FIRKOD")), rows.front().value(s("FIRMAADI")));
    return true;
}

void QualityTestEditor::takeSupplier(const QVariant& code, const QVariant& name) {
    header().set("FIRKOD", code);
    header().set("FIRMAADI", name);
    markChanged();
}

// The questions are fetched before the present lines are looked at, so a refusal leaves those
// lines as they were, and it is returned even for a test that would have kept them.
std::optional<QualityTestEditor::Refusal> QualityTestEditor::copyDefinition() {
    const QualityLogin who{login_.company,
                           double(login_.period ? login_.period : 1),
                           double(login_.periodCode ? login_.periodCode : 1),
                           login_.userCode,
                           login_.userName,
                           login_.workDate};
    std::vector<QVariantMap> questions;
    if (const auto refusal = definitionQuestions(db_, who, header().toMap(), questions))
        return toRefusal(*refusal);
    // Rows without a SORU do not count as content: a test holding only such rows has them removed
    // and gets the definition's questions, while one row with a SORU keeps everything.
    const bool anyQuestion =
        std::any_of(lines().begin(), lines().end(), [](const DocRow& line) { return !line.isEmpty("SORU"); });
    if (anyQuestion)
        return std::nullopt;
    while (!lines().empty()) removeLine(0);
    for (const QVariantMap& question : questions) {
        // The row is appended before the reference is taken, because a growing container may move
        // its rows.
        const int row = appendLine();
        DocRow& line = lines()[std::size_t(row)];
        line.copyFrom(question);
        // Set after the copy, so the header's material and test win over what the question carries
        // under the same names.
        for (const char* column : {"MALZEMEKODU", "MALZEMEADI", "TESTADI", "TESTKODU"})
            line.set(s(column), header().value(s(column)));
        if (kind_ == QualityKind::ProductionTest)
            for (const char* column : {"BOLUM", "ISYERI", "PARTINO"})
                line.set(s(column), header().value(s(column)));
        // The mirror takes the finished row, so the first reading typed is compared with the row
        // as copied.
        mirrorLineSync(row);
    }
    markChanged();
    return std::nullopt;
}

QualityTestEditor::LineResult QualityTestEditor::lineLookupCode(int row) {
    return lineLookupCell(row, s("NOMINALDEGER"));
}

// The column is ignored: whichever cell brings the call, the whole line is judged.
QualityTestEditor::LineResult QualityTestEditor::lineLookupCell(int row, const QString&) {
    DocRow& line = lines()[std::size_t(row)];
    readingEvaluate(line);
    // Compared before the mirror is synced; after the sync the two rows would be equal and no
    // change would be reported.
    const bool changed = !(line == mirror()[std::size_t(row)]);
    if (changed)
        markChanged();
    mirrorLineSync(row);
    return changed ? LineResult::Updated : LineResult::Unchanged;
}

std::optional<QualityTestEditor::Refusal> QualityTestEditor::lineEntryRefusal() const {
    if (const auto refusal = qualityLineEntryRefusal(header().toMap(), kind_))
        return toRefusal(*refusal);
    return std::nullopt;
}

// The header is checked before the lines and the first refusal wins. Though const, this leaves the
// verdict of judgeReadings in verdict_, so a save without this check would store an earlier or
// empty verdict.
std::optional<QualityTestEditor::Refusal> QualityTestEditor::saveRefusal(
    const std::vector<DocRow>& lines) const {
    if (const auto refusal = qualityTestSaveRefusal(header().toMap(), kind_))
        return toRefusal(*refusal);
    if (lines.empty())
        return Refusal{s("Ekranda Bilgi Yok"), {}};
    // Every reading is judged here, typed with Enter or not: the verdicts the save stores are these.
    std::vector<QualityRow> readings;
    for (const DocRow& line : lines) readings.push_back(line.toMap());
    if (const auto refusal = judgeReadings(readings, verdict_)) {
        int unmeasured = 0;
        // Finds the line to point at, the first whose reading is 0, empty or not a number:
        // readings 12.5, 0 and 9 stop at row 1. The bound keeps the index inside the list, so
        // without such a reading it ends on the last row.
        while (unmeasured + 1 < int(readings.size()) &&
               readings[std::size_t(unmeasured)].value(s("NOMINALDEGER")).toDouble() != 0)
            ++unmeasured;
        return Refusal{refusal->message, s("NOMINALDEGER"), unmeasured};
    }
    return std::nullopt;
}

// An empty score is written as 0, and a material code without a card in this company updates no
// row.
std::optional<QualityTestEditor::Refusal> QualityTestEditor::saveSideWrites(const DocRow& header,
                                                                            const std::vector<DocRow>&,
                                                                            const std::vector<DocRow>&) {
    // The production test's score is its material's, written with the test.
    if (kind_ == QualityKind::ProductionTest)
        db_.exec(s("UPDATE stok SET KALITEPUANI = ? WHERE SIRKOD = ? AND KODU = ?"),
                 {header.value("KALITEPUANI").toInt(), login_.company, header.value("MALZEMEKODU")});
    return std::nullopt;
}

// The base defaults go first, so that the values set here stay.
void QualityTestEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("USER", cutUser(login_.userCode));
    header.set("USERADI", login_.userName);
    header.set("ISYERI", 0.0);
    header.set("BOLUM", 0.0);
    // A purchase test's document is dated the test's day until the user types its own.
    if (kind_ == QualityKind::PurchaseTest)
        header.set("FISTAR", login_.workDate);
}

void QualityTestEditor::saveHeader(DocRow& header, const DocRow& before, int) const {
    // The purchase test's supplier is no ledger account of the document: it stays as typed.
    header.set("FIRKOD", before.value("FIRKOD"));
    header.set("USER", cutUser(login_.userCode));
    header.set("USERADI", login_.userName);
    header.set("TARIH", login_.workDate);
    header.set("SONUC", verdict_);
}

// Each line is judged once more and given the header's material, test and date, so the lines agree
// with a header edited after the questions were copied.
void QualityTestEditor::saveLine(DocRow& line, const DocRow& header) const {
    readingEvaluate(line);
    for (const char* column : {"MALZEMEKODU", "MALZEMEADI", "TESTADI", "TESTKODU", "TARIH"})
        line.set(s(column), header.value(s(column)));
    // A purchase test has no party of its own.
    line.set("PARTINO", kind_ == QualityKind::ProductionTest ? header.value("PARTINO") : QVariant(0.0));
    line.set("USER", cutUser(login_.userCode));
}

}  // namespace zitra::planning
