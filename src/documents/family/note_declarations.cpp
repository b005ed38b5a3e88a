/*
 * Supplies the parts from which the profile and editor of a note are put together: header fields,
 * grid columns, commands, profile settings and checks. The declaring functions only build lists or
 * fill the profile passed in. The two refusal functions return the first problem found, with the
 * column it concerns, or nullopt when there is none. linesFollowRate changes the lines of a live
 * editor, and unknownItemRefusal is the one function here that queries the database.
 */
#include "documents/family/note_declarations.h"

#include <QSet>

#include "text/source_text.h"

namespace zitra::documents {

using text::s;

void decorateHeaderFields(std::vector<HeaderField>& fields, const QHash<QString, HeaderKeys>& keys,
                          const QHash<QString, int>& steps) {
    // Step, keys and focus are overwritten on every field, whatever it held before. A column
    // missing from `steps` gets step 0 and one missing from `keys` gets default HeaderKeys, so a
    // misspelt column name passes silently.
    for (HeaderField& field : fields) {
        field.checkStep = steps.value(field.column);
        field.keys = keys.value(field.column);
        field.navyFocus = field.kind != FieldKind::Lookup;
        if (field.column == QLatin1String("FIRKOD"))
            field.hint = s("[F11 ] Cari Listesi");
    }
}

std::vector<HeaderField> deliveryHeaderFields(const QString& numberLabel, const QHash<QString, int>& steps) {
    using K = FieldKind;
    std::vector<HeaderField> fields = {
        {"FISNO", s("İşlem No"), K::Number, true},
        {"IRSNO", numberLabel, K::Number},
        {"SERI", s("Seri"), K::Text},
        {"IRSTAR", s("Tarihi"), K::Date},
        {"VADETAR", s("Teslim Tar."), K::Date},
        {"FIRKOD", s("Cari Kodu"), K::Number},
        {"FIRMAADI", s("Cari Ünvanı"), K::Text},
        {"SATICIKODU", s("Müş.Temsil."), K::Lookup, false, {}, "satici"},
        {"ACIKLAMA", s("Açıklama"), K::Text},
        {"POSZISYON", s("Pozisyon"), K::Number},
        {"DOVIZTURU", s("Döviz Türü"), K::Text, true},
        {"DOVIZKUR", s("Döviz Kuru"), K::Number, true},
    };
    const QString grid = QString::fromLatin1(kToGrid);
    // The first name in each row is the field that follows, running from FISNO through to DOVIZKUR
    // and then the grid; the second, where given, is the field before. No row leads to FIRMAADI:
    // FIRKOD goes straight on to SATICIKODU. A field added in the middle needs the rows of both
    // its neighbours changed too.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"IRSNO", {}, "IRSNO"}},
        {"IRSNO", {"SERI", "FISNO", {}, true}},
        {"SERI", {"IRSTAR", "IRSNO", "IRSTAR"}},
        {"IRSTAR", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", {"FIRKOD", "IRSTAR", "FIRKOD"}},
        {"FIRKOD", {"SATICIKODU", "VADETAR", "SATICIKODU"}},
        {"FIRMAADI", {"SATICIKODU", "FIRKOD", "SATICIKODU"}},
        {"SATICIKODU", {"ACIKLAMA"}},
        {"ACIKLAMA", {"POSZISYON", "SATICIKODU", "POSZISYON"}},
        {"POSZISYON", {"DOVIZTURU", "ACIKLAMA", "DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR", "POSZISYON", "DOVIZKUR"}},
        {"DOVIZKUR", {grid, "DOVIZTURU", grid}},
    };
    decorateHeaderFields(fields, keys, steps);
    return fields;
}

std::vector<GridColumn> noteItemColumns(bool barcode) {
    std::vector<GridColumn> columns{{"MALKODU", s("Stok Kodu"), false, {}, true}};
    if (barcode) {
        // A card without a barcode holds 0 in its numeric column: the cell shows nothing.
        GridColumn column{"BARKODU", s("Barkodu")};
        column.zeroShownEmpty = true;
        columns.push_back(std::move(column));
    }
    // Appended after the optional barcode, which gives the order MALKODU, BARKODU, MALADI, KDV,
    // MIKTAR.
    columns.insert(columns.end(), {{"MALADI", s("Stok Adı")}, {"KDV", {}}, {"MIKTAR", s("Miktar")}});
    return columns;
}

// Unlike discountAndTotalColumns, this list starts at ISK1 and has no invoice discount share. The
// two are alternatives: joined, they would show ISK3 to ISK5 and the totals twice.
std::vector<GridColumn> noteDiscountColumns(const QString& netCaption) {
    return {
        {"ISK1", s("İsk1 %"), true},
        {"ISK1TUTARI", s("İsk 1  Tutarı"), true},
        {"ISK2", s("İsk 2 %"), true},
        {"ISK2TUTARI", s("İsk 2   Tutarı"), true},
        {"ISK3", s("İsk 3 %")},
        {"ISK3TUTARI", s("İsk 3   Tutarı"), true},
        {"ISK4", s("İsk 4 %")},
        {"ISK4TUTARI", s("İsk 4   Tutarı"), true},
        {"ISK5", s("İsk 5 %")},
        {"ISK5TUTARI", s("İsk 5  Tutarı"), true},
        {"SATIRISKONTOSU", s("Satır İskontosu")},
        {"TOPLAMISKONTOTUTARI", s("İskonto Toplamı"), true},
        {"KDVSIZISKDUSTUTAR", netCaption, true},
        {"KDVTUT", s("KDV Tutarı"), true},
        {"TOPLAMSATIRTUTARI", s("Net Satır Tutarı"), true},
        {"DOVIZTUTAR", s("Döviz Tutarı"), true},
    };
}

std::vector<GridColumn> noteProfitColumns() {
    std::vector<GridColumn> columns{
        {"ALISFIYATI", s("Alış Fiyatı"), true}, {"KAR", {}, true}, {"KARORANI", s("KAR Oranı %"), true}};
    // Set in a loop so that a column added to the list above gets both flags.
    for (GridColumn& column : columns) {
        column.followsProfitBox = true;
        column.startsHidden = true;
    }
    return columns;
}

// Six commands stand twice, once as a button and once as a popup entry, with the same key in both
// places except Close, whose popup entry has none. TemplateDesign and BarcodeLabels have no button
// row.
std::vector<EditorAction> noteActions(const QString& templateDesign, bool labels) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup
    std::vector<EditorAction> actions{
        {EditorCommand::Save, s("Kaydet F2"), key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, s("Sil F3"), key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, s("Satır Sil F4"), key(Qt::Key_F4), true, false},
        {EditorCommand::Print, s("Yazdır  F8"), key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, s("Vazgeç F10"), key(Qt::Key_F10), true, false},
        {EditorCommand::Close, s("Çıkış Esc"), key(Qt::Key_Escape), true, false},
        {EditorCommand::Save, s("Kaydet"), key(Qt::Key_F2)},
        {EditorCommand::Delete, s("Kayıt Sil"), key(Qt::Key_F3)},
        {EditorCommand::LineDelete, s("Satır Sil"), key(Qt::Key_F4)},
        {EditorCommand::Print, s("Yazdır"), key(Qt::Key_F8)},
        {EditorCommand::Revert, s("Vazgeç"), key(Qt::Key_F10)},
        {EditorCommand::TemplateDesign, templateDesign, key(Qt::Key_F12)},
    };
    if (labels)
        actions.push_back({EditorCommand::BarcodeLabels, s("Barkod Yazdır")});
    // Added after the optional label entry so that Close stays last.
    actions.push_back({EditorCommand::Close, s("Çıkış")});
    return actions;
}

// The checks run in a fixed order and the first empty value wins: with both IRSNO and FIRKOD
// empty, the refusal names IRSNO, and FIRKOD is reported only once IRSNO is filled.
std::optional<DocumentEditor::Refusal> noteLineEntryRefusal(const DocRow& h) {
    using Refusal = DocumentEditor::Refusal;
    if (h.isEmpty("FISNO"))
        return Refusal{s("İşlem No Boş İşlem. Yapamazsınız. Lütfen  Üst Paneldeki Alanları Doldurarak  Enter "
                         "Tuşu İle Devam Ediniz"),
                       QStringLiteral("FISNO")};
    if (h.isEmpty("IRSNO"))
        return Refusal{
            s("Sipariş No Boş İşlem. Yapamazsınız. Lütfen Üst Paneldeki Alanları Doldurarak  Enter "
              "Tuşu İle Devam Ediniz"),
            QStringLiteral("IRSNO")};
    if (h.isEmpty("FIRKOD"))
        return Refusal{s("Cari Hesap Kodu Boş. İşlem Yapamazsınız. Lütfen Üst Paneldeki Alanları Doldurarak  "
                         "Enter Tuşu İle Devam Ediniz"),
                       QStringLiteral("FIRKOD")};
    if (h.isEmpty("DOVIZTURU"))
        return Refusal{s("Döviz Türü Seçilmeden İşlem Yapamazsınız"), QStringLiteral("DOVIZTURU")};
    if (h.isEmpty("DOVIZKUR"))
        return Refusal{s("Döviz Kuru Girilmemiş "), QStringLiteral("DOVIZKUR")};
    return std::nullopt;
}

void linesFollowRate(DocumentEditor& note) {
    const double rate = note.header().num("DOVIZKUR");
    // The rate is a divisor below. Without a positive one the lines keep the rate and currency
    // amounts they have.
    if (rate <= 0)
        return;
    for (std::size_t row = 0; row < note.lines().size(); ++row) {
        DocRow& line = note.lines()[row];
        // A line already at this rate is passed over, so repeated calls neither recompute nor
        // mirror it. Its currency amounts are therefore not refreshed here when only its local
        // price has changed.
        if (line.num("DOVIZKURU") == rate)
            continue;
        line.set("DOVIZKURU", rate);
        // At a rate of 40, a FIYATI of 100 gives a DOVIZFIYATI of 2.5, and a TOPLAMSATIRTUTARI of
        // 300 gives a DOVIZTUTAR of 7.5.
        line.set("DOVIZFIYATI", line.num("FIYATI") / rate);
        line.set("DOVIZTUTAR", line.num("TOPLAMSATIRTUTARI") / rate);
        // Comes after all three values are set, so the line is not mirrored with a new rate beside
        // old amounts.
        note.mirrorLineSync(int(row));
    }
}

std::optional<DocumentEditor::Refusal> unknownItemRefusal(db::Database& db, const QString& company,
                                                          const std::vector<DocRow>& lines,
                                                          const QString& message) {
    QStringList marks;
    // The company goes first because its placeholder precedes the IN list. Three lines give "?, ?,
    // ?" and four parameters; each value is bound and none is written into the SQL text.
    QVariantList params{company};
    for (const DocRow& line : lines) {
        marks << QStringLiteral("?");
        params << line.text("MALKODU");
    }
    QSet<QString> known;
    // Without lines the list would be IN (), which MySQL rejects. The query is skipped and the
    // result is nullopt.
    if (!lines.empty())
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT KODU FROM stok WHERE SIRKOD = ? AND KODU IN (%1)")
                         .arg(marks.join(u", ")),
                     params))
            known.insert(row.value(QStringLiteral("KODU")).toString());
    // Walks the lines in their own order, not that of the query's rows, so the refusal carries the
    // index of the topmost unknown line, counted from 0. A code used on several lines needs only
    // one entry in the set.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!known.contains(lines[i].text("MALKODU")))
            return DocumentEditor::Refusal{message, QStringLiteral("MALKODU"), int(i)};
    return std::nullopt;
}

// Assigns only the settings named here and leaves the rest of the profile as it was. A document
// that differs in one of them must set its own value after this call, or it is overwritten.
void declareNoteBasics(DocumentProfile& p) {
    p.tables = {QStringLiteral("irsstkfis"), QStringLiteral("irsstkdet")};
    p.printedNumber = PrintedNumberProposal::Highest;
    p.printedNumberColumn = QStringLiteral("IRSNO");
    p.dateColumn = QStringLiteral("IRSTAR");
    p.lineColumnsFromHeader = {QStringLiteral("IRSNO"), QStringLiteral("IRSTAR")};
    // The note states no VAT mode: prices are without VAT and the tax comes on top.
    p.defaultVatMode.clear();
    p.defaultPaymentType.clear();
    p.lineCalcRules.roundedDiscountAmounts = true;
    p.wholeGeneralPercent = true;
    // The account is posted by the invoice made from the note, never by the note.
    p.movementText.clear();
    p.cancelMovementText.clear();
    p.riskCheck = false;
    p.audit = AuditRows::None;
    // MUHKODU is the note's accounting code.
    p.saveTimeColumn.clear();
    p.electronicInvoice = false;
    p.quantityColumn = QStringLiteral("MIKTAR");
    // Replaces the whole list, so further names to hide must be added afterwards.
    p.hiddenFooter = {"DBEdit5", "RiskLimiti", "SenetBakiye", "CekBakiyesi", "RiskBakiyesi"};
}

}  // namespace zitra::documents
